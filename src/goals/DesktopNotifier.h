#pragma once

#include "goals/NotificationCenter.h"

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <memory>
#include <optional>

class DelayedCall;

// Reminders for the desktop: the program keeps each pending reminder and hands it to the
// freedesktop notification server (org.freedesktop.Notifications) once its moment has come.
// Due reminders are found by comparing the wall clock on a short repeating check, not by a
// timer set to the moment, because such a timer stands still while the computer sleeps: after
// a resume or a clock jump a due reminder is shown at the next check, and never early. One
// whose day has already passed is dropped. Nothing fires while the program is not running.
// The bus is contacted only when a reminder is shown; calls are asynchronous, so a slow or
// missing server never blocks the window.
class DesktopNotifier : public QObject, public NotificationCenter {
    Q_OBJECT
public:
    static constexpr qint64 checkIntervalMs = 15 * 1000;

    explicit DesktopNotifier(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    ~DesktopNotifier() override;

    // The program's notifier on the session bus.
    static DesktopNotifier& shared();

    QStringList pendingIdentifiers() const override;
    void remove(const QStringList& identifiers) override;
    void add(const ScheduledNotification& request) override;

    QList<ScheduledNotification> pending() const { return m_pending; }

signals:
    // A reminder went to the notification server.
    void shown(const QString& identifier);

private:
    void check();
    void show(const ScheduledNotification& request);
    void send(const ScheduledNotification& request);

    QDBusConnection m_bus;
    QList<ScheduledNotification> m_pending;
    std::unique_ptr<DelayedCall> m_check;
    // Whether the server reads markup in message bodies; unknown until it has been asked.
    std::optional<bool> m_bodyMarkup;
    bool m_askingCapabilities = false;
    QList<ScheduledNotification> m_waiting;
};
