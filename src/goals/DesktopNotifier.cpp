/*
 * Holds reminders in memory and passes each one to the desktop's notification service over D-Bus
 * when it falls due. add() starts the repeating check, check() takes the due reminders out of
 * m_pending, and show() sends them or parks them in m_waiting until the server has said what it
 * supports. The check is cancelled whenever nothing is pending.
 */
#include "goals/DesktopNotifier.h"

#include "platform/Clock.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#include <utility>

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");

} // namespace

DesktopNotifier::DesktopNotifier(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(bus), m_check(std::make_unique<DelayedCall>([this] { check(); }))
{
}

DesktopNotifier::~DesktopNotifier() = default;

DesktopNotifier& DesktopNotifier::shared()
{
    // Created at first use and not deleted here, so its destructor does not run while the program
    // shuts down.
    static DesktopNotifier* notifier = new DesktopNotifier();
    return *notifier;
}

QStringList DesktopNotifier::pendingIdentifiers() const
{
    QStringList identifiers;
    for (const ScheduledNotification& request : m_pending)
        identifiers.append(request.identifier);
    return identifiers;
}

void DesktopNotifier::remove(const QStringList& identifiers)
{
    m_pending.removeIf(
        [&](const ScheduledNotification& request) { return identifiers.contains(request.identifier); });
    if (m_pending.isEmpty())
        m_check->cancel();
}

void DesktopNotifier::add(const ScheduledNotification& request)
{
    // Removing first keeps an identifier unique in m_pending: a second add replaces the earlier
    // request.
    remove({request.identifier});
    m_pending.append(request);
    // A running check is left alone, so a series of adds does not keep putting it off.
    if (!m_check->isPending())
        m_check->startRepeating(checkIntervalMs);
}

void DesktopNotifier::check()
{
    const QDateTime now = Clock::now();
    const QDate today = now.toLocalTime().date();
    QList<ScheduledNotification> due;
    // A reminder for 18:00 stays in the list at 17:59:59, is shown by a check at 18:00:10 and is
    // dropped unseen by a first check after midnight.
    m_pending.removeIf([&](const ScheduledNotification& request) {
        if (request.fireAt > now)
            return false;
        // A reminder of a day that has gone (the computer slept through it) is stale.
        if (request.fireAt.toLocalTime().date() == today)
            due.append(request);
        return true;
    });
    // Cancelled before anything is shown: a slot on shown() may add a reminder, and the check that
    // add() then starts must survive.
    if (m_pending.isEmpty())
        m_check->cancel();
    for (const ScheduledNotification& request : std::as_const(due))
        show(request);
}

void DesktopNotifier::show(const ScheduledNotification& request)
{
    // Tests whether the answer is known, not what it is: a stored false also sends at once.
    if (m_bodyMarkup) {
        send(request);
        return;
    }
    m_waiting.append(request);
    if (m_askingCapabilities)
        return;
    // Reminders that come due while the question is open only join m_waiting, so the server is
    // asked once.
    m_askingCapabilities = true;
    const QDBusMessage ask =
        QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(ask), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        m_askingCapabilities = false;
        const QDBusPendingReply<QStringList> reply = *watcher;
        // Without an answer, plain text is the safe reading.
        m_bodyMarkup = !reply.isError() && reply.value().contains(QStringLiteral("body-markup"));
        const QList<ScheduledNotification> waiting = std::exchange(m_waiting, {});
        for (const ScheduledNotification& request : waiting)
            send(request);
    });
}

void DesktopNotifier::send(const ScheduledNotification& request)
{
    // A server that reads markup would take a group named "<b>" as formatting.
    const QString body = m_bodyMarkup.value_or(false) ? request.body.toHtmlEscaped() : request.body;
    QVariantMap hints;
    hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("vellora"));
    QDBusMessage notify = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    // The casts fix the D-Bus types: the id must travel as an unsigned and the timeout as a signed
    // 32-bit integer, or the call would not match the signature of Notify.
    notify << QStringLiteral("Vellora") << uint(0) << QStringLiteral("vellora") << request.title << body
           << QStringList() << hints << int(-1);
    // Nothing is reported: a server that refuses the message just shows nothing.
    m_bus.asyncCall(notify);
    emit shown(request.identifier);
}
