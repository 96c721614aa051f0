#pragma once

#include "lock/LockInfo.h"
#include "lock/LockKey.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class LibrarySheet;
class LibraryStore;
struct FileStamp;
namespace LibraryRecords {
struct Meta;
}

// The lock state of one library: setting up its one password, unlocking (by password or with
// the key remembered in the secret store), locking everything, the idle auto-lock, the
// password change, and locking single sheets and whole groups. The store owns it and holds
// the key itself, so that every read and write of a sheet file sees it.
//
// Operations never throw and show nothing: they answer false or do nothing, and only the
// store's own save path, an unfinished password change and a metadata write that failed set
// the store's error message. The record is the only way from a password to the key: no sheet
// is sealed, and no step that relies on the metadata (the locked groups, a sheet freed inside
// one, a new record) is taken, before that change is written, synced and read back from disk.
// Key derivation is slow on purpose (310 000 rounds): the dialogs derive off the main thread
// with `findKey` and `newKey` and hand the result to the key-taking overloads; the password
// overloads derive on the calling thread. Everything else runs on the main thread.
//
// A password change survives being cut short: the new record is stored as pending first,
// each file is re-sealed atomically, and the pending record replaces the old one only when
// every file succeeded. Until then either password opens both keys (see PendingLock), and
// the next unlock carries the change on.
class LibraryLock : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 checkIntervalMs = 20000;

    explicit LibraryLock(LibraryStore& store);

    // ----- the record

    bool hasLock() const;
    // The keychain account of the remembered key: "zamek-" and the first 12 characters of
    // the record's salt; nothing without a record.
    std::optional<QString> account() const;
    static QString account(const LockInfo& info);
    // The record and, while a change is unfinished, the pending one: the records a typed
    // password may match.
    QList<LockInfo> records() const;

    // ----- deriving keys (pure, safe on any thread)

    struct NewKey {
        LockKey key;
        QByteArray salt;
    };
    // The key of the password under the first record it verifies against; nothing when none.
    static std::optional<LockKey> findKey(const QString& password, const QList<LockInfo>& records);
    // A fresh salt and the password's key under it; nothing when the system refuses.
    static std::optional<NewKey> newKey(const QString& password);

    // ----- set-up and unlocking

    // First set-up; false when a record exists (also one another program wrote meanwhile)
    // or the password is empty.
    bool setupLock(const QString& password, const QString& hint, bool remember);
    bool setupLock(const NewKey& created, const QString& hint, bool remember);
    // False for a wrong password.
    bool unlock(const QString& password, bool remember);
    bool unlock(const LockKey& key, bool remember);
    // Unlocks with the key remembered in the secret store; a remembered key that no longer
    // fits is deleted. The caller has asked the device owner first.
    bool unlockWithRememberedKey();
    bool hasRememberedKey() const;
    void forgetRememberedKey();
    // Remembers the loaded key, as unlocking with "remember" does; nothing while locked.
    void rememberLoadedKey();

    // Forgets the key and seals every open locked sheet. A sheet whose last write fails
    // stays open, so no text is lost.
    void lockAll();
    // One auto-lock check: locks when `autoLockMinutes` (never below 1) of idleness passed.
    void checkAutoLock();

    enum class Change { done, wrongPassword, failed };
    // Re-seals every locked sheet and version file under the new password. `failed` keeps
    // the change pending (both passwords work) and says why in the store's error message.
    Change changeLockPassword(const QString& oldPassword, const QString& newPassword, const QString& hint);
    Change changeLockPassword(const LockKey& oldKey, const NewKey& created, const QString& hint);
    // Carries an unfinished change on with the loaded keys; true when none is left.
    bool finishChange();

    // ----- sheets and groups (they need the key; without it nothing happens)

    void lock(LibrarySheet* sheet);
    void removeLock(LibrarySheet* sheet);
    // A group's lock or unlock is one step: cut short, it is finished when the key is next at
    // hand, at the opening or at the next unlock (see `finishGroupChanges`).
    void lockGroup(const QString& groupPath);
    void unlockGroup(const QString& groupPath);
    // Finishes the group locks and unlocks a crash cut short; nothing without the key.
    void finishGroupChanges();
    // A sheet file at the path is kept sealed: it lies in a locked group, and its lock was not
    // removed there. A plain text there is one that a sync tool brought in from a computer
    // that had not seen the lock yet.
    bool keepsSealed(const QString& relPath) const;
    // Such a sheet is shown sealed: the key is not at hand, and a password exists to bring it.
    bool holdsSealed(const QString& relPath) const;
    // What arrived plain where only sealed text belongs (a sheet of a locked group, a sync
    // tool's conflict copy of a locked sheet) is sealed on disk when the key is at hand, and
    // held sealed in memory while it is not, so that a locked library never shows it. Run
    // after every scan, at every unlock, when locking all and when the locked groups change.
    void sealArrivals();
    // Seals a plain file in place, keeping its attributes; a file another program changes
    // meanwhile is left to the next pass. True when the file is sealed.
    bool sealFile(const QString& path);
    // Adds the group to the metadata's locked groups, or takes it out.
    static void listLocked(LibraryRecords::Meta& meta, const QString& groupPath, bool locked);

    // For tests: called before each file of a password change is re-sealed, with its index
    // and path. `refuse` fails that one file, `stop` ends the change there as a crash would.
    enum class Step { go, refuse, stop };
    std::function<Step(int index, const QString& path)> beforeReseal;

signals:
    // The record or the key changed (set-up, unlock, lock, password change).
    void changed();
    // Sheets were locked or freed: what holds plain copies of sheet texts must follow.
    void sheetsLockChanged();

private:
    // The key to hold for a verified key: with an unfinished change, the new key that still
    // opens what the old one sealed.
    std::optional<LockKey> keyRing(const LockKey& verified) const;
    void install(const LockKey& key, bool remember);
    void remember(const LockKey& key);
    enum class Resealed { done, untouched, failed, stopped };
    Resealed reseal(const QString& path, const LockKey& ring, int& index);
    // Seals every plain version file of the sheet.
    void sealVersions(LibrarySheet* sheet);
    // The sync tools' conflict copies beside the sheet follow its lock.
    void sealCopies(LibrarySheet* sheet);
    void openCopies(LibrarySheet* sheet);
    // Replaces the file's text atomically, keeping its tags and dates.
    // With `seen`, only over the file as it was seen (see SheetFile::replace).
    static bool rewrite(const QString& path, const QString& text, const FileStamp* seen = nullptr);
    // Locks every plain sheet of a locked group, with `freedToo` also those whose lock was
    // removed there; true when none is left plain.
    bool sealLockedGroups(bool freedToo);
    // Without the key: every plain sheet that must be sealed, and has no unsaved edits, is
    // loaded again, which holds it sealed.
    void holdArrivals();
    // Notes in the metadata that the sheet was freed inside a locked group, or takes the note away.
    void noteFreed(LibrarySheet* sheet, bool freed);
    // Opens every locked sheet in the group that no locked group holds; true when none is left.
    bool openGroup(const QString& groupPath);
    QStringList versionFiles(LibrarySheet* sheet) const;
    // Locks one sheet; the record that leads to the key is known to be on disk.
    void seal(LibrarySheet* sheet);
    // The record in `meta` opens with the key the sheets are sealed with.
    static bool leadsTo(const LibraryRecords::Meta& meta, const LockKey& key);
    // Writes a change of the metadata that the next steps rely on, flushed with its folder to
    // the disk and read back, which `holds` must accept. When it is not safely on disk, `undo`
    // takes the change back from the record (no later write may carry it behind the
    // operation's back), the store's error message is `refusal` with the file's name (%1) and
    // the reason (%2), and false is returned.
    bool commitRecord(const std::function<void(LibraryRecords::Meta&)>& change,
                      const std::function<void(LibraryRecords::Meta&)>& undo,
                      const std::function<bool(const LibraryRecords::Meta&)>& holds, const QString& refusal);
    // The record on disk leads to the loaded key, written again from memory when it does not;
    // false with `refusal` as the error message when it cannot be made so.
    bool recordOnDisk(const QString& refusal);

    LibraryStore& m_store;
};
