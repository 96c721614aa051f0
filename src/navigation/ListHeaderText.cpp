/*
 * Formats numbers already computed elsewhere into the texts of the list header. It reads no store
 * and keeps no state, so the same input gives the same text under one translation.
 */
#include "navigation/ListHeaderText.h"

#include "text/TextTools.h"

#include <QCoreApplication>
#include <cmath>

namespace ListHeaderText {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("ListHeaderText", text);
}

} // namespace

QString counts(qint64 count, qint64 words)
{
    return QString::number(count) + QLatin1Char(' ') + TextTools::sheets(count) + QStringLiteral(" · ") +
           TextTools::num(words) + QLatin1Char(' ') + TextTools::words(words);
}

std::optional<PlanLine> planLine(const SheetListLogic::GoalPlan& plan)
{
    if (plan.remaining < 1 || plan.daysLeft < 1)
        return std::nullopt;
    // With 500 words a day and 120 written, 380 are left; at 500 or more the plan is done.
    const qint64 left = plan.perDay - plan.todayWritten;
    if (left < 1)
        return PlanLine{tr("Dnešní plán splněn ✓"), true};
    return PlanLine{
        tr("Dnes ještě %1 z %2 %3")
            .arg(TextTools::num(left), TextTools::num(plan.perDay), TextTools::wordsGenitive(plan.perDay)),
        false};
}

double goalProgress(qint64 words, qint64 goal)
{
    // The lower bound of 1 keeps a zero goal from dividing by zero.
    return double(words) / double(std::max<qint64>(goal, 1));
}

QString goalPercent(double progress)
{
    // Rounding down keeps 0.999 at 99 %, so 100 % appears only once the goal is reached.
    return QString::number(qint64(std::floor(std::min(progress, 1.0) * 100.0))) + QStringLiteral(" %");
}

QString goalToolTip(qint64 words, qint64 goal)
{
    return tr("Cíl skupiny: %1 z %2 %3")
        .arg(TextTools::num(words), TextTools::num(goal), TextTools::wordsGenitive(goal));
}

} // namespace ListHeaderText
