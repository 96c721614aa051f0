#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

// The widget's copy of `widget.json`, which the program writes (WidgetBridge): words per day,
// the daily goal and when it was written, with the day arithmetic the views need. Days are
// local calendar days, keyed "yyyy-MM-dd" like the program's statistics.
struct WritingSnapshot {
    QMap<QString, qint64> days;
    std::optional<qint64> dailyGoal;
    QDateTime updated;

    struct Day {
        QDate date;
        qint64 words = 0;
        bool operator==(const Day&) const = default;
    };

    // The file the program writes: WidgetBridge::defaultFilePath().
    static QString filePath();
    // The file's snapshot; nothing when it is missing, unreadable or not the expected JSON
    // ("days" and "updated" are required, "dailyGoal" is optional, other keys are ignored).
    static std::optional<WritingSnapshot> read(const QString& path);
    static std::optional<WritingSnapshot> decode(const QByteArray& bytes);
    // The placeholder: the last seven days up to `now` wrote 420, 0, 610, 780, 350, 900, 512
    // words against a goal of 500.
    static WritingSnapshot sample(const QDateTime& now);
    // When the shown entry must be made again: an hour after `now`, or at the next midnight
    // when that comes sooner.
    static QDateTime nextReload(const QDateTime& now);

    // The words of the local day that holds `moment`; never below 0.
    qint64 words(const QDateTime& moment) const;
    qint64 words(const QDate& day) const;
    // Consecutive days that reached the goal (1 word without one), ending today or, while
    // today has not reached it yet, yesterday.
    int streak(const QDateTime& moment) const;
    // Seven days, the oldest first and the day of `moment` last.
    QList<Day> lastWeek(const QDateTime& moment) const;
};
