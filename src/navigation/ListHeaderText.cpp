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
    const qint64 left = plan.perDay - plan.todayWritten;
    if (left < 1)
        return PlanLine{tr("Dnešní plán splněn ✓"), true};
    return PlanLine{tr("Dnes ještě ") + TextTools::num(left) + tr(" z ") + TextTools::num(plan.perDay) +
                        tr(" slov"),
                    false};
}

double goalProgress(qint64 words, qint64 goal)
{
    return double(words) / double(std::max<qint64>(goal, 1));
}

QString goalPercent(double progress)
{
    return QString::number(qint64(std::floor(std::min(progress, 1.0) * 100.0))) + QStringLiteral(" %");
}

QString goalToolTip(qint64 words, qint64 goal)
{
    return tr("Cíl skupiny: ") + TextTools::num(words) + tr(" z ") + TextTools::num(goal) + tr(" slov");
}

} // namespace ListHeaderText
