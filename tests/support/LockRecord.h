#pragma once

#include "library/LibraryStore.h"
#include "lock/LockInfo.h"
#include "lock/LockKey.h"
#include "lock/SheetCrypto.h"

// Stores a password record that the key belongs to, as setting up the password does: nothing
// is sealed under a key whose record is not on disk. For tests that hand the store a key.
inline void storeRecordOf(LibraryStore& store, const LockKey& key)
{
    LockInfo record;
    record.salt = QString::fromLatin1(QByteArray(16, '\x07').toBase64());
    record.check = SheetCrypto::makeCheck(key);
    record.rounds = LockInfo::DefaultRounds;
    store.changeMeta([&](LibraryStore::Meta& meta) { meta.lock = record; });
}
