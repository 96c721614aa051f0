/*
 * Turns sprint numbers into the short texts a view shows. The caller passes in the sprint and the
 * present moment, so nothing here reads a clock or keeps state. The countdown text is built on
 * remainingSeconds, and goalReached and verdict use the same boundary: a count equal to the goal
 * meets it.
 */
#include "goals/SprintFigures.h"

#include "text/TextTools.h"

#include <QCoreApplication>
#include <cmath>

namespace SprintFigures {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("SprintFigures", text);
}

} // namespace

std::optional<qint64> startGoal(bool goalOn, qint64 goal)
{
    if (!goalOn)
        return std::nullopt;
    // A goal of 0 or below becomes 1, so a sprint with its goal on has a positive number to reach.
    return std::max<qint64>(goal, 1);
}

qint64 remainingSeconds(const SprintTimer::Sprint& sprint, const QDateTime& now)
{
    // The first term turns negative once the sprint has begun: 1.5 s into a 1500 s sprint gives
    // -1.5 + 1500 = 1498.5, cut to 1498.
    const double left = double(now.msecsTo(sprint.start)) / 1000.0 + sprint.duration;
    return std::max<qint64>(qint64(std::trunc(left)), 0);
}

QString remaining(const SprintTimer::Sprint& sprint, const QDateTime& now)
{
    const qint64 seconds = remainingSeconds(sprint, now);
    // Minutes are not carried into hours: 65 s reads "1:05" and 3600 s reads "60:00".
    return QString::number(seconds / 60) + QLatin1Char(':') +
           QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString wordsText(qint64 words, std::optional<qint64> goal)
{
    QString text = QStringLiteral("· ") + TextTools::num(std::max<qint64>(words, 0));
    if (goal)
        text += QStringLiteral(" / ") + TextTools::num(*goal);
    return text + tr(" sl.");
}

QString rate(qint64 words, qint64 minutes)
{
    // Minutes below 1 count as 1, which keeps the division away from zero.
    return TextTools::uiLocale().toString(double(words) / double(std::max<qint64>(minutes, 1)), 'f', 1);
}

bool goalReached(const SprintTimer::SprintResult& result)
{
    return result.goal && result.words >= *result.goal;
}

std::optional<QString> verdict(const SprintTimer::SprintResult& result)
{
    if (!result.goal)
        return std::nullopt;
    if (result.words < *result.goal) {
        // The verb agrees with the number of words missing.
        const qint64 missing = *result.goal - result.words;
        const QString shortBy =
            TextTools::plural(missing, {"chybělo %1 slovo", "chyběla %1 slova", "chybělo %1 slov"},
                              {"chýbalo %1 slovo", "chýbali %1 slová", "chýbalo %1 slov"},
                              {"missed by %1 word", "missed by %1 words"});
        // The chosen form still holds its own %1, so it is filled with the missing count before it
        // enters the outer sentence.
        return tr("Do cíle %1 %2.").arg(TextTools::num(*result.goal), shortBy.arg(TextTools::num(missing)));
    }
    return tr("Cíl %1 %2 splněn! 🎉")
        .arg(TextTools::num(*result.goal), TextTools::wordsGenitive(*result.goal));
}

} // namespace SprintFigures
