/*
 * Subscribes to D-Bus signals once, in the constructor, and turns both kinds into the single
 * signal lockRequested().
 */
#include "lock/ScreenLockWatcher.h"

ScreenLockWatcher::ScreenLockWatcher(QDBusConnection session, QDBusConnection system, QObject* parent)
    : QObject(parent)
{
    // Any sender and any path: each desktop publishes the screen saver under its own name.
    if (session.isConnected()) {
        // Both subscriptions stay active, so a desktop that emits on both interfaces causes two
        // requests for one lock.
        for (const QString& interface :
             {QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("org.gnome.ScreenSaver")})
            session.connect(QString(), QString(), interface, QStringLiteral("ActiveChanged"), this,
                            SLOT(activeChanged(bool)));
    }
    if (system.isConnected())
        system.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                       QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                       this, SLOT(prepareForSleep(bool)));
}

void ScreenLockWatcher::activeChanged(bool active)
{
    if (active)
        emit lockRequested();
}

void ScreenLockWatcher::prepareForSleep(bool starting)
{
    // logind sends true before sleep and false after waking; locking on the first keeps the
    // request ahead of the sleep.
    if (starting)
        emit lockRequested();
}
