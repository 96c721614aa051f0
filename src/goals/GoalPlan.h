#pragma once

#include "library/LibraryMeta.h"

#include <QDateTime>
#include <QString>
#include <optional>

// The daily plan of a group goal with a deadline: days left, the words a day it asks for and
// what is still missing, with its summary and projection sentences. A value computed on
// demand from the library's numbers and the date; never stored. The sheet list's header, the
// group goal section and editor and the plan reminders all build it here and differ only in
// what they pass.
struct GoalPlan {
    // Calendar days from today to the deadline's day, both counted: 1 on the deadline day,
    // 0 on the day after, negative later.
    qint64 daysLeft = 0;
    qint64 perDay = 0;
    // Never negative.
    qint64 remaining = 0;
    // As stored; only its calendar day matters.
    QDateTime deadline;
    // Never negative.
    qint64 todayWritten = 0;
    // Mean words a day over the two weeks before today; 0 where the builder needs none.
    double pace = 0;

    bool operator==(const GoalPlan&) const = default;

    // No plan for a goal without a deadline. `written` is the group's word count, `today`
    // the library-wide words of today; days are local calendar days of `now`.
    static std::optional<GoalPlan> make(const LibraryRecords::GroupGoal& goal, qint64 written, qint64 today,
                                        double pace, const QDateTime& now);
    static std::optional<GoalPlan> make(const LibraryRecords::GroupGoal& goal, qint64 written, qint64 today,
                                        double pace);

    // "Do 5. ledna 2025 zbývá 4 dny – to je 400 slov denně." and its two other forms.
    QString summary() const;
    // When the recent pace would finish, measured against the deadline; nothing once the goal
    // is met or the deadline has passed.
    std::optional<QString> projection(const QDateTime& now) const;
    std::optional<QString> projection() const;
};
