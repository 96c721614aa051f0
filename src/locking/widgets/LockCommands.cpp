/*
 * Binds two lock commands to handlers that decide at call time, from the current sheet or the
 * library's lock state, which way to switch.
 */
#include "locking/widgets/LockCommands.h"

#include "library/LibraryLock.h"
#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "shell/CommandHandlers.h"
#include "shell/LockActions.h"
#include "shell/Selection.h"

namespace LockCommands {

void add(CommandHandlers& handlers)
{
    using CommandTable::Command;
    using Context = CommandHandlers::Context;
    // An encrypted sheet can lose its lock even when trashed, but a trashed plain sheet is not
    // locked; without a current sheet nothing happens.
    handlers.add(Command::lockSheet, [](const Context& at) {
        LibrarySheet* sheet = at.selection.currentSheet();
        if (sheet && sheet->encrypted())
            at.lock.removeLock(sheet);
        else if (sheet && !sheet->trashed())
            at.lock.lockSheet(sheet);
    });
    handlers.add(Command::lockAll, [](const Context& at) {
        if (at.library.isUnlocked())
            at.library.libraryLock().lockAll();
        else
            at.lock.requestUnlock();
    });
}

} // namespace LockCommands
