// The lock's actions: whatever needs the library key obtains it first.

#include "shell/AppState.h"

#include "library/LibraryLock.h"
#include "lock/DeviceOwner.h"
#include "lock/ScreenLockWatcher.h"

#include <QPointer>

// Runs the action at once when the library is unlocked; otherwise it keeps the action in
// pendingLockAction and opens the lock set-up or starts unlocking, and runPendingLockAction() runs
// it later. There is one slot, so a newer request replaces one still waiting.
void AppState::withLockReady(const std::function<void()>& action)
{
    LibraryLock& lock = m_library->libraryLock();
    if (!lock.hasLock()) {
        pendingLockAction = action;
        setShowLockSetup(true);
        return;
    }
    if (m_library->isUnlocked()) {
        action();
        return;
    }
    // Stored before the call, because requestUnlock() may already run the pending action before it
    // returns.
    pendingLockAction = action;
    requestUnlock();
}

// With no lock or an open library it only runs what is pending. A remembered key is used after the
// device owner is confirmed; without one the unlock prompt is shown.
void AppState::requestUnlock()
{
    LibraryLock& lock = m_library->libraryLock();
    if (!lock.hasLock() || m_library->isUnlocked()) {
        runPendingLockAction();
        return;
    }
    if (!lock.hasRememberedKey()) {
        setShowUnlock(true);
        return;
    }
    const auto ask = askDeviceOwner ? askDeviceOwner : DeviceOwner::authenticate;
    // The answer may come after the state is gone, hence the QPointer. A refusal and a remembered
    // key that does not open the library both lead to the unlock prompt, and the action stays
    // pending.
    ask(this, [state = QPointer<AppState>(this)](bool granted) {
        if (!state)
            return;
        if (granted && state->m_library->libraryLock().unlockWithRememberedKey())
            state->runPendingLockAction();
        else
            state->setShowUnlock(true);
    });
}

void AppState::runPendingLockAction()
{
    // Taken out and cleared before it runs, so it runs once, and an action that calls
    // withLockReady() itself can store a new one without losing it.
    const std::function<void()> action = std::move(pendingLockAction);
    pendingLockAction = nullptr;
    if (action)
        action();
}

namespace {

// The action on a sheet, while both the state and the sheet still exist.
std::function<void()> onSheet(AppState* state, LibrarySheet* sheet,
                              const std::function<void(AppState&, LibrarySheet*)>& action)
{
    return [state = QPointer<AppState>(state), sheet = QPointer<LibrarySheet>(sheet), action] {
        if (state && sheet)
            action(*state, sheet);
    };
}

// The same guard as onSheet() for actions that need no sheet: a waiting action does nothing once
// the state is gone.
std::function<void()> onState(AppState* state, const std::function<void(AppState&)>& action)
{
    return [state = QPointer<AppState>(state), action] {
        if (state)
            action(*state);
    };
}

} // namespace

void AppState::lockSheet(LibrarySheet* sheet)
{
    withLockReady(onSheet(this, sheet, [](AppState& state, LibrarySheet* target) {
        state.library().libraryLock().lock(target);
        // Checked after the call, so the callback hears only of a sheet that really ended up
        // encrypted.
        if (target->encrypted() && state.afterLocking)
            state.afterLocking({target}, {});
    }));
}

void AppState::removeLock(LibrarySheet* sheet)
{
    withLockReady(onSheet(this, sheet, [](AppState& state, LibrarySheet* target) {
        // Still sealed with the key at hand: not this library's key, nothing to confirm.
        if (target->sealed())
            return;
        // Without a confirmation callback the answer counts as no and the lock stays.
        if (state.confirmRemoveLock && state.confirmRemoveLock(target))
            state.library().libraryLock().removeLock(target);
    }));
}

void AppState::lockGroup(const QString& groupPath)
{
    withLockReady(onState(this, [groupPath](AppState& state) {
        state.library().libraryLock().lockGroup(groupPath);
        if (!state.afterLocking || !state.library().isLockedGroup(groupPath))
            return;
        QList<LibrarySheet*> locked;
        for (LibrarySheet* sheet : state.library().sheets()) {
            // The path without its last part: "A/B/x.md" gives "A/B".
            const QString folder = sheet->relPath().section(QLatin1Char('/'), 0, -2);
            // The added slash takes in subgroups but not groups that merely share a prefix: for
            // "Work", "Work/Notes" matches and "Workshop" does not.
            if (sheet->encrypted() && !sheet->trashed() &&
                (folder == groupPath || folder.startsWith(groupPath + QLatin1Char('/'))))
                locked << sheet;
        }
        state.afterLocking(locked, {groupPath});
    }));
}

void AppState::unlockGroup(const QString& groupPath)
{
    withLockReady(onState(
        this, [groupPath](AppState& state) { state.library().libraryLock().unlockGroup(groupPath); }));
}

void AppState::observeScreenLock(QDBusConnection session, QDBusConnection system)
{
    // Owned by this state as its parent, so it listens as long as the state lives.
    auto* watcher = new ScreenLockWatcher(session, system, this);
    connect(watcher, &ScreenLockWatcher::lockRequested, this, [this] { m_library->libraryLock().lockAll(); });
}
