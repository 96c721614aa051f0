#pragma once

#include <QByteArray>
#include <QString>

// How a keychain operation ended. `Keychain` turns every failure into "no secret" for readers
// that do not care why, but callers that remember what they read must not take a locked or
// missing secret store for "there is no secret".
enum class KeychainStatus {
    ok,
    notFound,    // the store answered: no item for that account
    denied,      // the store is locked and was not unlocked, or the user refused access
    unavailable, // no secret store runs in this session (no Secret Service, no KWallet)
    failed,      // anything else, an unreadable item included
};

struct KeychainRead {
    KeychainStatus status = KeychainStatus::notFound;
    QByteArray data; // the item's bytes when status is ok
};

// Where `Keychain` keeps the items: the user's secret store in the running program, an
// in-memory one in tests. One item per account, all under the one service of the program.
class KeychainStore {
public:
    // The extras module's entry (platform/Extras): the user's secret store, its items under
    // `service`.
    static constexpr char systemStoreEntry[] = "keychainStore";
    using MakeSystemStore = KeychainStore* (*)(const QString& service);

    virtual ~KeychainStore() = default;
    virtual KeychainRead read(const QString& account) = 0;
    // Stores the bytes as the account's item, replacing an existing item in the same step:
    // a failed write leaves the old item in place.
    virtual KeychainStatus write(const QString& account, const QByteArray& data) = 0;
    // Removing an account that has no item is not a failure.
    virtual KeychainStatus remove(const QString& account) = 0;
};
