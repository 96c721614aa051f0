#pragma once

#include <QList>
#include <QStringList>
#include <functional>

class LibrarySheet;
class QObject;

// The lock's actions on the library. What needs the library key goes through
// `withLockReady`: at once with the key, else after the set-up or the unlock dialog (or the
// device-owner check), and not at all when that is cancelled. A newer request replaces a
// waiting one. The actions hold their sheet weakly. The application state implements them
// and lives as long as its library store.
class LockActions {
public:
    virtual void withLockReady(const std::function<void()>& action) = 0;
    // Unlocks for the waiting action (device owner first when a key is remembered, then the
    // password), or runs it at once when nothing needs unlocking.
    virtual void requestUnlock() = 0;
    // Takes the waiting action, clears it and runs it.
    virtual void runPendingLockAction() = 0;
    virtual void lockSheet(LibrarySheet* sheet) = 0;
    // Asks `confirmRemoveLock` once the key is there.
    virtual void removeLock(LibrarySheet* sheet) = 0;
    virtual void lockGroup(const QString& groupPath) = 0;
    virtual void unlockGroup(const QString& groupPath) = 0;
    // Shows (or hides) the password dialog, whatever key is remembered.
    virtual void setShowUnlock(bool value) = 0;

    // An action that waits for the lock key or the first lock set-up.
    std::function<void()> pendingLockAction;
    // Set by the window: the question before a sheet is stored as plain text again.
    std::function<bool(LibrarySheet*)> confirmRemoveLock;
    // Set by the window: what follows a lock the user asked for, with the sheets now locked
    // and the group locked (if one was): the offer to put away backups that still hold their
    // text in plain.
    std::function<void(const QList<LibrarySheet*>& sheets, const QStringList& groups)> afterLocking;
    // The device-owner check before a remembered key is used; polkit unless replaced.
    std::function<void(QObject* context, const std::function<void(bool)>& done)> askDeviceOwner;

protected:
    ~LockActions() = default;
};
