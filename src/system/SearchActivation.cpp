/*
 * Lets another process ask the running program over D-Bus to open a sheet. `request` is the
 * sending side; `OpenSheet` is the receiving side, which checks the caller's user before handing
 * the path to the callback given at construction.
 */
#include "system/SearchActivation.h"

#include "library/LibraryStore.h"
#include "platform/SingleInstance.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <unistd.h>

bool sameUserCaller(const QDBusContext& context)
{
    // A direct call from within the program has no bus sender to check and is allowed.
    if (!context.calledFromDBus())
        return true;
    QDBusConnectionInterface* bus = context.connection().interface();
    // The bus itself is asked which user owns the sender's connection. A missing interface or a
    // failed query leaves the reply invalid, and the call is refused.
    const QDBusReply<uint> uid = bus ? bus->serviceUid(context.message().service()) : QDBusReply<uint>();
    if (uid.isValid() && uid.value() == ::getuid())
        return true;
    context.sendErrorReply(QDBusError::AccessDenied,
                           QStringLiteral("Only the user's own programs may call Vellora."));
    return false;
}

SearchActivation::SearchActivation(std::function<bool(const QString&)> open, QObject* parent)
    : QObject(parent), m_open(std::move(open))
{
}

bool SearchActivation::registerOn(QDBusConnection bus)
{
    // Exports only slots marked `Q_SCRIPTABLE`; other slots stay unreachable from the bus.
    return bus.isConnected() &&
           bus.registerObject(objectPath, interfaceName, this, QDBusConnection::ExportScriptableSlots);
}

LibrarySheet* SearchActivation::sheetAt(const LibraryStore& store, const QString& relPath)
{
    for (LibrarySheet* sheet : store.sheets()) {
        if (sheet->relPath() == relPath)
            return sheet;
    }
    return nullptr;
}

void SearchActivation::request(QDBusConnection bus, const QString& relPath)
{
    QDBusMessage call = QDBusMessage::createMethodCall(SingleInstance::serviceName, objectPath, interfaceName,
                                                       QStringLiteral("OpenSheet"));
    call << relPath;
    call.setAutoStartService(true);
    // Sent without waiting for an answer, so the caller does not learn whether the sheet was
    // found.
    bus.send(call);
}

bool SearchActivation::OpenSheet(const QString& relPath)
{
    if (!sameUserCaller(*this))
        return false;
    // An empty callback counts as no sheet opened.
    return m_open && m_open(relPath);
}
