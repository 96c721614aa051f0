#pragma once

#include <QDBusConnection>
#include <QObject>

// Tells when the session's screen locks or the machine is about to sleep, so that the library
// can lock itself: the screen saver's ActiveChanged(true) on the session bus (the freedesktop
// interface that KDE and others emit, and GNOME's own) and logind's PrepareForSleep(true) on
// the system bus. A bus that is not there is simply not watched.
class ScreenLockWatcher : public QObject {
    Q_OBJECT
public:
    ScreenLockWatcher(QDBusConnection session, QDBusConnection system, QObject* parent = nullptr);

signals:
    void lockRequested();

private slots:
    void activeChanged(bool active);
    void prepareForSleep(bool starting);
};
