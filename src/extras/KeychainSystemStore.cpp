#include "extras/KeychainSystemStore.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace {

// Whether any secret store can answer on the session bus, running or startable on demand.
bool secretStoreOnBus()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const QStringList names = bus.interface()->registeredServiceNames().value() +
                              bus.interface()->activatableServiceNames().value();
    for (const char* store : {"org.freedesktop.secrets", "org.kde.kwalletd5", "org.kde.kwalletd6"}) {
        if (names.contains(QLatin1String(store)))
            return true;
    }
    return false;
}

KeychainStatus statusOf(const QKeychain::Job& job)
{
    switch (job.error()) {
    case QKeychain::NoError:
        return KeychainStatus::ok;
    case QKeychain::EntryNotFound:
        return KeychainStatus::notFound;
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return KeychainStatus::denied;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return KeychainStatus::unavailable;
    default:
        // libsecret reports a missing Secret Service as just another error.
        return secretStoreOnBus() ? KeychainStatus::failed : KeychainStatus::unavailable;
    }
}

void prepare(QKeychain::Job& job, const QString& account)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(account);
}

void runToEnd(QKeychain::Job& job)
{
    bool done = false;
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&done, &loop] {
        done = true;
        loop.quit();
    });
    job.start();
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

KeychainSystemStore::KeychainSystemStore(const QString& service) : m_service(service) {}

KeychainRead KeychainSystemStore::read(const QString& account)
{
    QKeychain::ReadPasswordJob job(m_service);
    prepare(job, account);
    runToEnd(job);
    const KeychainStatus status = statusOf(job);
    if (status != KeychainStatus::ok)
        return {status, {}};
    return {status, job.binaryData()};
}

KeychainStatus KeychainSystemStore::write(const QString& account, const QByteArray& data)
{
    // Stored as text (the item holds the UTF-8 bytes as they are), which is what other tools
    // such as secret-tool show; the store replaces an item with the same account in place.
    QKeychain::WritePasswordJob job(m_service);
    prepare(job, account);
    job.setTextData(QString::fromUtf8(data));
    runToEnd(job);
    return statusOf(job);
}

KeychainStatus KeychainSystemStore::remove(const QString& account)
{
    QKeychain::DeletePasswordJob job(m_service);
    prepare(job, account);
    runToEnd(job);
    const KeychainStatus status = statusOf(job);
    return status == KeychainStatus::notFound ? KeychainStatus::ok : status;
}
