#pragma once

#include "library/WritingStats.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The figures of the statistics window, worked out from the writing statistics and the
// present moment; the window only draws them. Weeks begin on Monday whatever the locale.
namespace StatsFigures {

struct DayWords {
    QDate date;
    qint64 words = 0; // never below 0
    bool operator==(const DayWords&) const = default;
};

// The day of a "yyyy-MM-dd" key; nothing for any other text.
std::optional<QDate> parseDayKey(const QString& key);
// Every entry whose key is a day, its count floored at 0, in key order.
QList<DayWords> perDay(const WritingStats& stats);

QDate weekStart(const QDate& today);
QDate monthStart(const QDate& today);

struct Tiles {
    qint64 today = 0;
    qint64 week = 0;
    qint64 month = 0;
    qint64 total = 0;
    bool operator==(const Tiles&) const = default;
};
Tiles tiles(const WritingStats& stats, const QDate& today);

// The `range` days ending today, oldest first.
QList<DayWords> series(const WritingStats& stats, int range, const QDate& today);
// Days between two labelled marks of the chart's x axis.
int axisStride(int range);
// A bar in the goal's colour: a goal is set and the day reaches it.
bool reachesGoal(qint64 words, std::optional<qint64> goal);

struct Sprints {
    qint64 count = 0;
    qint64 words = 0;
    bool operator==(const Sprints&) const = default;
};
// Sprints recorded on or after this week's Monday, 00:00 local time.
Sprints sprintsThisWeek(const WritingStats& stats, const QDate& today);

// The day with the most words; of days with the same count the earliest (keys are visited in
// date order and only a strictly larger count replaces the best). Nothing without a day of at
// least one word.
std::optional<DayWords> bestDay(const WritingStats& stats);

// "Série: 3 dny", "Sprinty tento týden: 2 (1 200 slov)", "Nejlepší den: 900 slov (5. 1. 2025)".
QString streakLabel(qint64 streak);
std::optional<QString> sprintLabel(const Sprints& sprints);
std::optional<QString> bestDayLabel(const std::optional<DayWords>& best);
// The axis label of a day: day and month in numeric form.
QString axisDate(const QDate& date);

} // namespace StatsFigures

// The figures of the writing time section of the statistics window.
namespace WritingTimeFigures {

// "0 min", "59 min", "1 h 0 min", "2 h 15 min".
QString duration(qint64 minutes);
// Today and the six days before it.
qint64 lastSevenDays(const WritingStats& stats, const QDate& today);
// "3 000 slov/h", or "—" under ten minutes in the last 30 days.
QString pace(const WritingStats& stats);
// The 24 hours' words. A damaged file may hold a list of another length: the hours are read
// by position, a missing hour counts 0 and entries past the 24th are ignored, in the chart,
// the sum and the best hour alike.
QList<qint64> hours(const WritingStats& stats);
// The earliest of the hours with the most words; 0 for an empty day.
int bestHour(const QList<qint64>& hours);
// "Nejvíc píšete mezi 9 a 10 h."
QString bestHourLine(int hour);

} // namespace WritingTimeFigures
