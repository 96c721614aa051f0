#pragma once

#include "shell/SprintTimer.h"

#include <QDateTime>
#include <QString>
#include <optional>

// The texts of the sprint views: the countdown, the rate and the verdict of a finished sprint.
namespace SprintFigures {

// The goal a sprint starts with: at least 1 when the goal is on, none when it is off.
std::optional<qint64> startGoal(bool goalOn, qint64 goal);
// The whole seconds left, never below 0 (the end may have passed while the computer slept).
qint64 remainingSeconds(const SprintTimer::Sprint& sprint, const QDateTime& now);
// "24:59", "0:00".
QString remaining(const SprintTimer::Sprint& sprint, const QDateTime& now);
// "· 120 / 500 sl."
QString wordsText(qint64 words, std::optional<qint64> goal);
// Words a minute with one decimal place in the interface locale: "12,5".
QString rate(qint64 words, qint64 minutes);
bool goalReached(const SprintTimer::SprintResult& result);
// "Do cíle 500 chybělo 380 slov." or "Cíl 500 slov splněn! 🎉"; nothing without a goal.
std::optional<QString> verdict(const SprintTimer::SprintResult& result);

} // namespace SprintFigures
