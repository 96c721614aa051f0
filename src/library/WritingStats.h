#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

// One finished sprint, as kept in statistiky.json.
struct SprintRecord {
    QDateTime date;
    qint64 minutes = 0;
    qint64 words = 0;

    bool operator==(const SprintRecord&) const = default;
};

// The library's running account of the author's writing: the content of
// `.vellora/statistiky.json`. A plain value; WritingLog owns the copy that is kept on disk.
struct WritingStats {
    // Sprints beyond this many drop the oldest, which bounds the file.
    static constexpr qsizetype maxSprints = 500;
    static constexpr int hoursPerDay = 24;

    QMap<QString, qint64> days;
    std::optional<qint64> dailyGoal;
    std::optional<QList<SprintRecord>> sprints;
    std::optional<QMap<QString, qint64>> minutes;
    std::optional<QList<qint64>> hourWords;
    std::optional<QList<qint64>> hourMinutes;

    bool operator==(const WritingStats&) const = default;

    // The calendar day of a moment in the local time zone, "yyyy-MM-dd", independent of
    // the user's locale: the key of every per-day map.
    static QString dayKey(const QDateTime& moment);
    static QString dayKey(const QDate& day);

    // Pretty-printed JSON with sorted keys; absent optional fields are left out.
    QByteArray toJson() const;
    // Strict: a missing "days", a value of the wrong type or a fractional count makes the
    // whole file unreadable. Null optional fields count as absent.
    static std::optional<WritingStats> fromJson(const QByteArray& json);

    // Hand-edited files may hold a goal below 1 or hour lists shorter than a day; every
    // reader can then use the goal as a divisor and index the lists by hour safely.
    WritingStats repaired() const;

    // Queries. "Today" is the current day of Clock::now().
    qint64 words(const QDateTime& moment) const;
    qint64 words(const QDate& day) const;
    qint64 minutesOn(const QDateTime& moment) const;
    qint64 minutesOn(const QDate& day) const;
    // Words per writing hour over the last n days including today; absent under 10 minutes.
    std::optional<qint64> wordsPerHour(qint64 n) const;
    // Mean words of the n days before today (today excluded).
    double averagePace(qint64 n) const;
    // Consecutive days that reached the goal, ending today, or yesterday while today has
    // not reached it yet.
    qint64 streak() const;
    // The goal the queries measure against: the daily goal, at least 1, 1 when unset.
    qint64 effectiveGoal() const;
};
