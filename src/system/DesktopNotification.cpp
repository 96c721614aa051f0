/*
 * Sends one notification over D-Bus and waits for the service's answer, so the result tells
 * whether the request was accepted, not whether the user saw it.
 */
#include "system/DesktopNotification.h"

#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace DesktopNotification {

bool show(const QString& summary, const QString& body, QDBusConnection bus)
{
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // app name, replaces id, icon, summary, body, actions, hints, timeout (the server's own)
    call << QStringLiteral("Vellora") << uint(0) << QStringLiteral("org.vellora.Vellora") << summary << body
         << QStringList() << QVariantMap() << int(-1);
    // The call blocks for at most 3 seconds; an error reply or a timeout gives false.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 3000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace DesktopNotification
