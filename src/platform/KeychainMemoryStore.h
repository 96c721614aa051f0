#pragma once

#include <QHash>

#include "platform/KeychainStore.h"

// A secret store that keeps its items in memory, for tests of everything that uses
// `Keychain`. It can play a locked or missing store, and it counts what it was asked.
class KeychainMemoryStore : public KeychainStore {
public:
    KeychainRead read(const QString& account) override;
    KeychainStatus write(const QString& account, const QByteArray& data) override;
    KeychainStatus remove(const QString& account) override;

    // The stored items, account → bytes.
    QHash<QString, QByteArray> items;
    // When not ok, every operation fails with this status and changes nothing.
    KeychainStatus failure = KeychainStatus::ok;
    int reads = 0;
    int writes = 0;
};
