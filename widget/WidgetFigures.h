#pragma once

#include "WritingSnapshot.h"

#include <QColor>
#include <QString>
#include <optional>

// What the widget draws, computed apart from the drawing: the goal ring's fill and colour,
// the week's bar heights and colours, numbers grouped the Czech way and the word forms that
// fit a count. The words "slovo", "dny" and the weekday abbreviations are fixed texts of the
// widget, chosen here by language, never looked up in the translations.
namespace WidgetFigures {

QColor accent();
QColor green();

// Without a goal: full once a word is written; with one: the share of it, at most 1 (a goal
// below 1 counts as 1).
double ringFraction(qint64 words, std::optional<qint64> goal);
// Green once a set goal is reached, else the accent.
QColor ringColor(qint64 words, std::optional<qint64> goal);

// The value a full bar stands for: the goal (1 without one), the week's best day, at least 1.
qint64 weekTop(const QList<WritingSnapshot::Day>& week, std::optional<qint64> goal);
// A bar's height in an area of `areaHeight`; never below 3, the height of an empty day.
double barHeight(qint64 words, qint64 top, double areaHeight);
// Green when a set goal is reached; else the accent, a little faded except for today.
QColor barColor(qint64 words, std::optional<qint64> goal, bool today);
// An empty day's bar is faint.
double barOpacity(qint64 words);
// "Ne", "Po", … of the day.
QString dayName(const QDate& day);

// The number grouped as in Czech ("1 234" with a no-break space), whatever the language.
QString num(qint64 number);
// The word that fits the count in "cs", "sk" or "en" (anything else is Czech).
QString wordsLabel(qint64 count, const QString& language);
QString daysLabel(qint64 count, const QString& language);

} // namespace WidgetFigures
