#include "platform/SingleInstance.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

SingleInstance::SingleInstance(QDBusConnection bus, const QString& service, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_service(service)
{
}

SingleInstance::~SingleInstance()
{
    if (m_owner) {
        m_bus.unregisterObject(objectPath);
        m_bus.unregisterService(m_service);
    }
}

bool SingleInstance::claim()
{
    if (m_owner)
        return true;
    if (!m_bus.isConnected())
        return true;
    // Register the object first, so a launch that finds the name can call it at once.
    if (!m_bus.registerObject(objectPath, this, QDBusConnection::ExportScriptableSlots))
        return true;
    QDBusConnectionInterface* names = m_bus.interface();
    const auto reply = names ? names->registerService(m_service, QDBusConnectionInterface::DontQueueService,
                                                      QDBusConnectionInterface::DontAllowReplacement)
                             : QDBusReply<QDBusConnectionInterface::RegisterServiceReply>();
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        m_owner = true;
        return true;
    }
    m_bus.unregisterObject(objectPath);
    if (!reply.isValid())
        return true;
    const QDBusMessage call = QDBusMessage::createMethodCall(
        m_service, objectPath, QStringLiteral("org.vellora.Vellora"), QStringLiteral("Activate"));
    // Waits with the event loop running, so an owner in this same process can answer.
    m_bus.call(call, QDBus::BlockWithGui, 5000);
    return false;
}

void SingleInstance::Activate()
{
    emit activated();
}
