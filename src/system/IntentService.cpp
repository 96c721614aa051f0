/*
 * Offers the intents as D-Bus slots and passes them on to AppIntents or to the capture function.
 * Each slot checks the caller before it asks for the library, so a refused call never reaches the
 * store.
 */
#include "system/IntentService.h"

#include "system/AppIntents.h"

#include <QDBusConnectionInterface>
#include <unistd.h>

IntentService::IntentService(std::function<LibraryStore&()> library,
                             std::function<void(const QString&)> capture, QObject* parent)
    : QObject(parent), m_library(std::move(library)), m_capture(std::move(capture))
{
}

bool IntentService::registerOn(QDBusConnection bus)
{
    // Only slots marked scriptable are exported, so other members stay off the bus.
    return bus.isConnected() &&
           bus.registerObject(objectPath, interfaceName, this, QDBusConnection::ExportScriptableSlots);
}

bool IntentService::callerAllowed()
{
    // A direct call from within the process carries no D-Bus message whose sender could be
    // checked.
    if (!calledFromDBus())
        return true;
    QDBusConnectionInterface* bus = connection().interface();
    const QDBusReply<uint> uid = bus ? bus->serviceUid(message().service()) : QDBusReply<uint>();
    if (uid.isValid() && uid.value() == ::getuid())
        return true;
    // The caller gets this error as its reply; the false a slot returns afterwards is not sent.
    sendErrorReply(QDBusError::AccessDenied,
                   QStringLiteral("Only the user's own programs may call Vellora."));
    return false;
}

bool IntentService::NewSheet(const QString& text, const QString& group, QString& message)
{
    if (!callerAllowed())
        return false;
    const AppIntents::Result result = AppIntents::newSheet(m_library(), text, group);
    message = result.message;
    return result.ok;
}

bool IntentService::Append(const QString& sheetTitle, const QString& text, QString& message)
{
    if (!callerAllowed())
        return false;
    const AppIntents::Result result = AppIntents::appendText(m_library(), sheetTitle, text);
    message = result.message;
    return result.ok;
}

void IntentService::Capture(const QString& text)
{
    if (callerAllowed() && m_capture)
        m_capture(text);
}
