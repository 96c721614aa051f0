/*
 * Words the daily goal, the progress towards it and the streak, from numbers the caller supplies.
 * An empty optional means there is no line to show, or, from typedGoal, no usable goal.
 */
#include "goals/TodayFigures.h"

#include "goals/GoalText.h"
#include "text/TextTools.h"

#include <QCoreApplication>

namespace TodayFigures {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("TodayFigures", text);
}

} // namespace

double progress(qint64 words, qint64 goal)
{
    // A goal below 1 divides as 1, so the result stays finite.
    return double(words) / double(std::max<qint64>(goal, 1));
}

QString percent(double progress)
{
    // The cast cuts the fraction: 499 of 500 words is 99.8 and shows 99, so 100 % waits until the
    // goal is met.
    return QString::number(qint64(std::min(progress, 1.0) * 100)) + QStringLiteral(" %");
}

QString wordsLine(qint64 words)
{
    return tr("<b>%1</b> %2 dnes").arg(TextTools::num(words), TextTools::words(words));
}

std::optional<GoalLine> goalLine(qint64 words, std::optional<qint64> goal)
{
    if (!goal)
        return std::nullopt;
    if (words < *goal)
        return GoalLine{tr("Do cíle %1 zbývá %2").arg(TextTools::num(*goal), TextTools::num(*goal - words)),
                        false};
    return GoalLine{tr("Denní cíl splněn! 🎉"), true};
}

std::optional<QString> streakLine(qint64 streak)
{
    if (streak < 1)
        return std::nullopt;
    return tr("🔥 Série: %1 v řadě").arg(QString::number(streak) + QLatin1Char(' ') + TextTools::days(streak));
}

std::optional<qint64> typedGoal(const QString& text)
{
    const std::optional<qint64> value = GoalText::typedNumber(text);
    // Text without a readable number and a number of 0 or less are refused alike.
    if (!value || *value <= 0)
        return std::nullopt;
    return value;
}

} // namespace TodayFigures
