#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// A reminder the program shows once at a given moment.
struct ScheduledNotification {
    QString identifier;
    QString title;
    QString body;
    QDateTime fireAt;

    bool operator==(const ScheduledNotification&) const = default;
};

// Where reminders wait until their moment. The desktop's notification server shows a message
// at once and keeps nothing for later, so the program keeps the pending ones itself
// (DesktopNotifier); tests put a recording fake in its place.
class NotificationCenter {
public:
    virtual ~NotificationCenter() = default;
    virtual QStringList pendingIdentifiers() const = 0;
    virtual void remove(const QStringList& identifiers) = 0;
    // A request with an identifier already pending replaces it.
    virtual void add(const ScheduledNotification& request) = 0;
};
