#pragma once

#include "library/WritingStats.h"

#include <QDate>
#include <QString>
#include <optional>

// The texts of the today section: today's words against the daily goal and the streak.
namespace TodayFigures {

// words ÷ goal, not clamped.
double progress(qint64 words, qint64 goal);
// The ring's label: the whole percent of the progress capped at 1, cut, never rounded: "99 %".
QString percent(double progress);
// "<b>1 200</b> slov dnes", rich text with the number in bold.
QString wordsLine(qint64 words);
struct GoalLine {
    QString text;
    bool met = false;
};
// "Do cíle 500 zbývá 1" or "Denní cíl splněn! 🎉"; nothing without a goal.
std::optional<GoalLine> goalLine(qint64 words, std::optional<qint64> goal);
// "🔥 Série: 3 dny v řadě"; nothing for a streak of 0.
std::optional<QString> streakLine(qint64 streak);
// The goal typed into the popover: its digits, when they read a number above 0.
std::optional<qint64> typedGoal(const QString& text);

} // namespace TodayFigures
