/*
 * Serves items from a hash, checking `failure` before it touches them.
 */
#include "platform/KeychainMemoryStore.h"

KeychainRead KeychainMemoryStore::read(const QString& account)
{
    // Counted before the failure check, so a refused read counts too; `write` does the same, while
    // `remove` is not counted.
    ++reads;
    if (failure != KeychainStatus::ok)
        return {failure, {}};
    const auto found = items.constFind(account);
    if (found == items.constEnd())
        return {KeychainStatus::notFound, {}};
    return {KeychainStatus::ok, *found};
}

KeychainStatus KeychainMemoryStore::write(const QString& account, const QByteArray& data)
{
    ++writes;
    if (failure != KeychainStatus::ok)
        return failure;
    items.insert(account, data);
    return KeychainStatus::ok;
}

KeychainStatus KeychainMemoryStore::remove(const QString& account)
{
    if (failure != KeychainStatus::ok)
        return failure;
    items.remove(account);
    return KeychainStatus::ok;
}
