#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "platform/KeychainStore.h"

// Every secret of the program (the assistant's key, publishing passwords, the remembered lock
// key) lives in the user's secret store (Secret Service or KWallet, through QtKeychain) under
// one service name, one item per account, the secret as UTF-8. There is no fallback to a
// file: where no secret store runs, saving fails and the caller tells the user so with
// `describe`.
//
// The calls are synchronous and belong on the main thread; while the store answers (it may
// ask the user to unlock it), timers and network events keep running, user input waits.
//
// The variable "VELLORA_TEST_SECRET_" followed by an account name, captured from the
// environment at start, replaces what `read` returns for that account; `save` and `remove`
// still act on the store.
namespace Keychain {

// The program's reverse-DNS identifier, the same name it has on the session bus.
QString service();

// The account's secret, or nothing when there is none or it cannot be read.
std::optional<QString> read(const QString& account);

// Like `read`, saying why there is no secret. An item that is not valid UTF-8 is `failed`.
struct Lookup {
    KeychainStatus status = KeychainStatus::notFound;
    QString secret;
};
Lookup lookup(const QString& account);

// Stores the secret, replacing the account's earlier one only once the new one is stored.
// Returns ok when the item was stored.
KeychainStatus save(const QString& secret, const QString& account);

// Deletes the account's item; a missing item is not an error and nothing is reported.
void remove(const QString& account);

// The sentence that tells the user why `save` failed; empty for ok.
QString describe(KeychainStatus status);

// Replaces the store in use and returns the previous one. Tests install an in-memory store.
std::unique_ptr<KeychainStore> useStore(std::unique_ptr<KeychainStore> store);

} // namespace Keychain
