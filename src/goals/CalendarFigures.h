#pragma once

#include "library/WritingStats.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The figures of the writing calendar: a year of days as 53 weeks of 7 (Monday on top, the
// current week on the right), the shade of each day and the table of the last 12 months. Weeks
// begin on Monday and months follow the Gregorian calendar whatever the interface language.
namespace CalendarFigures {

constexpr int weekCount = 53;

// Column by column, oldest first; a day after today is absent.
using Week = QList<std::optional<QDate>>;
QList<Week> weeks(const QDate& today);

// The largest count of any present day; 0 without one.
qint64 best(const WritingStats& stats, const QList<Week>& weeks);

// How a day is shaded: nothing written, four steps of the accent colour, or the goal's green
// (reached, or reached twice over).
enum class Shade { empty, level1, level2, level3, level4, goal, doubleGoal };
Shade shade(qint64 words, qint64 best, std::optional<qint64> goal);
// The opacity of a shade: 0.13, 0.3, 0.5, 0.7, 0.9, 0.8, 1.0.
double opacity(Shade shade);

// The label above each column: the short month name where a new month begins (always above
// the oldest column), else empty.
QStringList monthLabels(const QList<Week>& weeks);

// "5. ledna 2025: 1 200 slov".
QString tooltip(const QDate& date, qint64 words);

struct MonthRow {
    QDate start;
    QString name; // "leden 2025"
    qint64 total = 0;
    qint64 writingDays = 0;
    QString bestDay; // "900 (5. 1.)" or "–"
};
// The current month first, then the eleven before it.
QList<MonthRow> monthRows(const WritingStats& stats, const QDate& today);

} // namespace CalendarFigures
