#pragma once

#include "platform/KeychainStore.h"

// The user's secret store through QtKeychain, in the extras module: Secret Service (GNOME
// Keyring, KeePassXC…) or KWallet, whichever the desktop offers. QtKeychain's insecure
// fallback (a plain settings file when no store runs) stays off.
//
// QtKeychain names each item "<account>@<service>" itself; the label cannot be chosen.
// QtKeychain's jobs are asynchronous; each call here waits for its job in a local event
// loop that leaves user input queued, so that no button can be pressed twice meanwhile.
class KeychainSystemStore : public KeychainStore {
public:
    explicit KeychainSystemStore(const QString& service);

    KeychainRead read(const QString& account) override;
    KeychainStatus write(const QString& account, const QByteArray& data) override;
    KeychainStatus remove(const QString& account) override;

private:
    QString m_service;
};
