/*
 * Runs the process that answers desktop searches over D-Bus. `run` builds the service, which
 * registers the two provider objects and then takes the bus name. Both providers share one
 * catalog, and a single idle timer, restarted by events sent to either, ends the process.
 */
#include "system/SearchProviderService.h"

#include "platform/SingleInstance.h"
#include "system/SearchActivation.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

SearchProviderService::SearchProviderService(QDBusConnection bus, const QString& indexPath, QObject* parent)
    : QObject(parent), m_bus(bus), m_catalog(indexPath),
      m_gnome(
          m_catalog, [this](const QString& id) { SearchActivation::request(m_bus, id); },
          [this] {
              QDBusMessage call =
                  QDBusMessage::createMethodCall(SingleInstance::serviceName, SingleInstance::objectPath,
                                                 SingleInstance::serviceName, QStringLiteral("Activate"));
              // Sent without waiting for a reply, so the provider's call is not held up.
              m_bus.send(call);
          }),
      m_krunner(m_catalog, [this](const QString& id) { SearchActivation::request(m_bus, id); })
{
    registerSearchProviderTypes();
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleMs);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        // Give the name back first, so a search that comes now starts a fresh process.
        if (m_bus.interface())
            m_bus.interface()->unregisterService(serviceName);
        QCoreApplication::quit();
    });
    // Every call reaches a provider as an event: any of them keeps the process alive.
    m_gnome.installEventFilter(this);
    m_krunner.installEventFilter(this);
}

// The idle timer starts only once both objects are registered.
bool SearchProviderService::registerObjects()
{
    if (!m_bus.isConnected())
        return false;
    const bool registered =
        m_bus.registerObject(GnomeSearchProvider::objectPath, &m_gnome, QDBusConnection::ExportAllSlots) &&
        m_bus.registerObject(KRunnerProvider::objectPath, &m_krunner, QDBusConnection::ExportAllSlots);
    if (registered)
        m_idle.start();
    return registered;
}

// Starting a running timer begins its interval anew. The event itself is passed on untouched.
bool SearchProviderService::eventFilter(QObject* watched, QEvent* event)
{
    m_idle.start();
    return QObject::eventFilter(watched, event);
}

int SearchProviderService::run(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Both names must be set before `defaultFilePath` is called, as they are part of the
    // AppDataLocation path.
    QCoreApplication::setApplicationName(QStringLiteral("Vellora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Vellora"));
    SearchProviderService service(QDBusConnection::sessionBus(), SearchIndex::defaultFilePath());
    // The objects come before the name, so whoever sees the name on the bus finds them already
    // there.
    if (!service.registerObjects() || !QDBusConnection::sessionBus().registerService(serviceName))
        return 1;
    return app.exec();
}
