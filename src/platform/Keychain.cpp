/*
 * Maps each account to one item of a secret store, turning text into UTF-8 on the way in and back
 * on the way out. Calls reach the store through `store()`, which fills a single slot at first use
 * and keeps it until `useStore` swaps it. The slot and the recorded reason for a missing module
 * are plain statics without a lock, which is why the calls stay on one thread.
 */
#include "platform/Keychain.h"

#include <QCoreApplication>

#include "platform/Extras.h"
#include "platform/KeychainEnvironment.h"
#include "platform/SingleInstance.h"
#include "platform/TextFile.h"

namespace Keychain {

namespace {

std::unique_ptr<KeychainStore>& storeSlot()
{
    static std::unique_ptr<KeychainStore> store;
    return store;
}

// Why the user's secret store cannot be reached at all: the module that speaks to it is missing.
QString& missingModule()
{
    static QString reason;
    return reason;
}

// Where the module is missing: no store answers, as where none runs.
class NoStore final : public KeychainStore {
public:
    KeychainRead read(const QString&) override { return {KeychainStatus::unavailable, {}}; }
    KeychainStatus write(const QString&, const QByteArray&) override { return KeychainStatus::unavailable; }
    KeychainStatus remove(const QString&) override { return KeychainStatus::unavailable; }
};

KeychainStore& store()
{
    std::unique_ptr<KeychainStore>& slot = storeSlot();
    // An empty slot counts as not yet looked up, so after `useStore(nullptr)` the next call asks
    // for the system's store again.
    if (!slot) {
        QString reason;
        if (const auto make =
                Extras::entry<KeychainStore::MakeSystemStore>(KeychainStore::systemStoreEntry, &reason)) {
            // The slot owns the object the module's function returns and deletes it when it is
            // replaced or the program ends.
            slot.reset(make(service()));
        } else {
            slot = std::make_unique<NoStore>();
            missingModule() = reason;
        }
    }
    return *slot;
}

} // namespace

QString service()
{
    return SingleInstance::serviceName;
}

Lookup lookup(const QString& account)
{
    // An override answers ok even when it is empty, and the store is then not asked at all, so
    // nothing prompts the user to unlock it.
    if (const std::optional<QString> secret = KeychainEnvironment::testSecret(account))
        return {KeychainStatus::ok, *secret};
    const KeychainRead item = store().read(account);
    if (item.status != KeychainStatus::ok)
        return {item.status, {}};
    const std::optional<QString> text = TextFile::decodeUtf8(item.data);
    if (!text)
        return {KeychainStatus::failed, {}};
    return {KeychainStatus::ok, *text};
}

std::optional<QString> read(const QString& account)
{
    const Lookup found = lookup(account);
    if (found.status != KeychainStatus::ok)
        return std::nullopt;
    return found.secret;
}

KeychainStatus save(const QString& secret, const QString& account)
{
    return store().write(account, secret.toUtf8());
}

void remove(const QString& account)
{
    store().remove(account);
}

QString describe(KeychainStatus status)
{
    switch (status) {
    case KeychainStatus::ok:
    // An account without an item is an ordinary answer, so it gets no sentence either.
    case KeychainStatus::notFound:
        return {};
    case KeychainStatus::denied:
        return QCoreApplication::translate(
            "Keychain", "Úložiště hesel je zamčené nebo odepřelo přístup; údaj nebyl uložen.");
    case KeychainStatus::unavailable:
        // Two cases share `unavailable`: a recorded reason means the module did not load, an empty
        // one that the store itself gave this answer.
        if (!missingModule().isEmpty())
            return QCoreApplication::translate("Keychain",
                                               "Úložiště hesel není dostupné: %1; údaj nebyl uložen.")
                .arg(missingModule());
        return QCoreApplication::translate("Keychain",
                                           "V systému neběží žádné úložiště hesel (Secret Service "
                                           "ani KWallet), proto údaj nelze bezpečně uložit.");
    case KeychainStatus::failed:
        break;
    }
    return QCoreApplication::translate("Keychain", "Údaj se nepodařilo uložit do úložiště hesel.");
}

std::unique_ptr<KeychainStore> useStore(std::unique_ptr<KeychainStore> replacement)
{
    // Moving out leaves the slot empty, and the caller becomes the owner of the previous store,
    // which is null if none was made yet.
    std::unique_ptr<KeychainStore> previous = std::move(storeSlot());
    storeSlot() = std::move(replacement);
    // The reason belongs to the store just taken out; kept, it would make `describe` blame the
    // module for an answer of the replacement.
    missingModule().clear();
    return previous;
}

} // namespace Keychain
