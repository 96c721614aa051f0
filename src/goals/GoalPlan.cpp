/*
 * Turns a goal's target, word counts and deadline into a daily quota and puts the result into
 * sentences. make() works out the figures and clamps those that must not go negative; summary()
 * and projection() start from the finished value. Days are counted in local time, and the
 * overloads without a time take it from the program's clock.
 */
#include "goals/GoalPlan.h"

#include "goals/GoalText.h"
#include "platform/Clock.h"
#include "text/TextTools.h"

#include <QCoreApplication>
#include <cmath>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("GoalPlan", text);
}

QString dayCount(qint64 n)
{
    return QString::number(n) + QLatin1Char(' ') + TextTools::days(n);
}

} // namespace

std::optional<GoalPlan> GoalPlan::make(const LibraryRecords::GroupGoal& goal, qint64 written, qint64 today,
                                       double pace, const QDateTime& now)
{
    if (!goal.deadline)
        return std::nullopt;
    GoalPlan plan;
    plan.todayWritten = std::max<qint64>(today, 0);
    plan.remaining = std::max<qint64>(goal.target - written, 0);
    const QDate todayDate = now.toLocalTime().date();
    const QDate deadlineDay = goal.deadline->isValid() ? goal.deadline->toLocalTime().date() : QDate();
    // An unusable date gives 0, which the rest of the plan treats as a passed deadline.
    plan.daysLeft = todayDate.isValid() && deadlineDay.isValid() ? todayDate.daysTo(deadlineDay) + 1 : 0;
    // What was missing at the start of today, so the day's quota does not shrink while the
    // author writes during the day.
    const qint64 base = goal.target - std::max<qint64>(written - plan.todayWritten, 0);
    // After the deadline everything missing is due at once. Before it, rounding up makes the
    // shares cover the whole base: target 10000, written 6500 with 500 of them today and 10 days
    // left gives base 4000 and 400 a day. After 400 more words (6900 and 900) it is still 400.
    if (plan.daysLeft <= 0)
        plan.perDay = plan.remaining;
    else
        plan.perDay = qint64(std::ceil(double(std::max<qint64>(base, 0)) / double(plan.daysLeft)));
    plan.deadline = *goal.deadline;
    plan.pace = pace;
    return plan;
}

std::optional<GoalPlan> GoalPlan::make(const LibraryRecords::GroupGoal& goal, qint64 written, qint64 today,
                                       double pace)
{
    return make(goal, written, today, pace, Clock::now());
}

QString GoalPlan::summary() const
{
    const QString date = GoalText::longDate(deadline.toLocalTime().date());
    // Tested before the date, so a goal that was met still reads as met after its deadline.
    if (remaining == 0)
        return tr("Cíl splněn (termín %1).").arg(date);
    if (daysLeft <= 0)
        return tr("Termín %1 už uplynul – %2.")
            .arg(date, TextTools::plural(remaining, {"chybí %1 slovo", "chybí %1 slova", "chybí %1 slov"},
                                         {"chýba %1 slovo", "chýbajú %1 slová", "chýba %1 slov"},
                                         {"%1 word is missing", "%1 words are missing"})
                           .arg(TextTools::num(remaining)));
    return tr("Do %1 zbývá %2 – to je %3 %4 denně.")
        .arg(date, dayCount(daysLeft), TextTools::num(perDay), TextTools::words(perDay));
}

std::optional<QString> GoalPlan::projection(const QDateTime& now) const
{
    if (remaining <= 0 || daysLeft <= 0)
        return std::nullopt;
    // This also keeps a pace of zero away from the division below.
    if (pace < 1)
        return tr("Za poslední dva týdny jste nepsali – s plánem začněte dnes.");
    // With 1000 words missing at 300 a day, 4 days are needed and the finish is today plus 3. If
    // the deadline is tomorrow, the difference is 2, two days late.
    const qint64 daysNeeded = qint64(std::ceil(double(remaining) / pace));
    // A remainder that fits into one day finishes today.
    const QDate finish = now.toLocalTime().date().addDays(daysNeeded - 1);
    const QDate deadlineDay = deadline.toLocalTime().date();
    if (!finish.isValid())
        return std::nullopt;
    const qint64 difference = deadlineDay.isValid() ? deadlineDay.daysTo(finish) : 0;
    // Rounded for the sentence only; the finish date uses the exact pace, so 1.4 is shown as 1.
    const qint64 perDayNow = qint64(std::round(pace));
    const QString start =
        tr("Při současném tempu (%1 %2 denně) skončíte %3")
            .arg(TextTools::num(perDayNow), TextTools::words(perDayNow), GoalText::longDate(finish));
    if (difference == 0)
        return start + tr(" – přesně v termín.");
    if (difference < 0)
        return start + tr(" – %1 před termínem.").arg(dayCount(-difference));
    return start + tr(" – %1 po termínu.").arg(dayCount(difference));
}

std::optional<QString> GoalPlan::projection() const
{
    return projection(Clock::now());
}
