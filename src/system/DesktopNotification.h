#pragma once

#include <QDBusConnection>
#include <QString>

// A message in the desktop's notification area (org.freedesktop.Notifications), for what
// happens without a window, such as a capture with nothing selected. Without a notification
// service nothing is shown and false comes back.
namespace DesktopNotification {

bool show(const QString& summary, const QString& body = {},
          QDBusConnection bus = QDBusConnection::sessionBus());

} // namespace DesktopNotification
