#pragma once

#include <QDateTime>
#include <QUuid>
#include <optional>

// The arithmetic of a timed writing sprint: what it counts as written, how long it lasted in
// whole minutes and when it is worth a record in the writing statistics.
namespace SprintTimer {

// A running sprint.
struct Sprint {
    QDateTime start;
    double duration = 0; // planned length in seconds
    std::optional<qint64> goal;
    qint64 startWords = 0;     // the store's session words at the start
    bool enteredFocus = false; // the sprint switched focus mode on and switches it off again

    bool operator==(const Sprint&) const = default;
};

// The outcome of a finished sprint; a new id for every result.
struct SprintResult {
    QUuid id;
    qint64 words = 0;
    qint64 minutes = 1;
    std::optional<qint64> goal;
    bool completed = false;

    bool operator==(const SprintResult&) const = default;
};

// The words written since the start; deleting more than was written counts as none.
qint64 words(qint64 sessionWords, qint64 startWords);
// Elapsed time rounded to whole minutes, halves up, and at least one.
qint64 minutes(qint64 elapsedMs);
// A sprint that ran its length is always recorded; one stopped by hand only when words were
// written in it.
bool isRecorded(qint64 sessionWords, qint64 startWords, bool completed);

} // namespace SprintTimer
