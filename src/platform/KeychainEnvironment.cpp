/*
 * Keeps secret variables in one table behind a mutex after taking them out of the process
 * environment. Lookups read only that table, and the first one fills it if `capture` has not run.
 */
#include "platform/KeychainEnvironment.h"

#include <QHash>
#include <QMutex>
#include <QProcessEnvironment>

namespace KeychainEnvironment {

namespace {

struct Captured {
    QMutex mutex;
    QHash<QString, QString> values;
    bool done = false;
};

Captured& captured()
{
    static Captured instance;
    return instance;
}

bool isSecretVariable(const QString& name)
{
    return name == claudeKeyVariable || name.startsWith(testSecretPrefix);
}

// The caller must already hold the mutex: `value` checks `done` and captures under one lock, and a
// QMutex locked twice by the same thread would deadlock.
void captureLocked(Captured& state)
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys()) {
        if (!isSecretVariable(name))
            continue;
        state.values.insert(name, environment.value(name));
        qunsetenv(name.toLocal8Bit().constData());
    }
    state.done = true;
}

} // namespace

void capture()
{
    Captured& state = captured();
    QMutexLocker lock(&state.mutex);
    captureLocked(state);
}

std::optional<QString> value(const QString& name)
{
    Captured& state = captured();
    QMutexLocker lock(&state.mutex);
    if (!state.done)
        captureLocked(state);
    const auto found = state.values.constFind(name);
    if (found == state.values.constEnd())
        return std::nullopt;
    return *found;
}

std::optional<QString> testSecret(const QString& account)
{
    return value(testSecretPrefix + account);
}

void reset()
{
    Captured& state = captured();
    QMutexLocker lock(&state.mutex);
    // `done` stays set, so a variable put into the environment afterwards is seen only after
    // another `capture`.
    state.values.clear();
}

} // namespace KeychainEnvironment
