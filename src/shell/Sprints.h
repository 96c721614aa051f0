#pragma once

#include "shell/SprintTimer.h"

#include <functional>
#include <optional>

class QObject;

// The timed writing sprint: for a view that shows, starts or stops it. The application state
// implements it and lives as long as its library store.
class Sprints {
public:
    virtual std::optional<SprintTimer::Sprint> sprint() const = 0;
    // Words written during the running sprint; 0 without one.
    virtual qint64 sprintWords() const = 0;
    // Replaces a running sprint without recording it.
    virtual void startSprint(qint64 minutes, std::optional<qint64> goal, bool focus) = 0;
    // `completed` only from the sprint's own timer.
    virtual void finishSprint(bool completed) = 0;
    // Calls `changed` whenever a sprint starts or ends and `counted` whenever the words written
    // during it change, both on `context`'s thread until `context` is destroyed.
    virtual void followSprint(QObject* context, const std::function<void()>& changed,
                              const std::function<void()>& counted) = 0;

protected:
    ~Sprints() = default;
};
