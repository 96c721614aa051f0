/*
 * Connects the version, revision and dashboard commands to their actions; each handler reads the
 * current sheet and panels from the context it is given when it runs, so nothing is captured here.
 */
#include "inspector/widgets/InspectorCommands.h"

#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "shell/CommandHandlers.h"
#include "shell/Panels.h"
#include "shell/Selection.h"
#include "shell/SheetActions.h"

namespace InspectorCommands {

void add(CommandHandlers& handlers)
{
    using CommandTable::Command;
    using Context = CommandHandlers::Context;
    handlers.add(Command::saveVersion, [](const Context& at) { at.sheets.saveVersion(); });
    handlers.add(Command::saveNamedVersion, [](const Context& at) {
        LibrarySheet* sheet = at.selection.currentSheet();
        // Only raises the request in the panels; without a sheet, or with a trashed one, nothing
        // is asked.
        if (sheet && !sheet->trashed())
            at.panels.setAskNamedVersion(true);
    });
    handlers.add(Command::revision, [](const Context& at) {
        LibrarySheet* sheet = at.selection.currentSheet();
        if (!sheet || sheet->trashed())
            return;
        // One command both starts and ends a revision, depending on the sheet's state at that
        // moment.
        if (sheet->inRevision())
            at.library.endRevision(sheet);
        else
            at.library.startRevision(sheet);
    });
    handlers.add(Command::dashboard,
                 [](const Context& at) { at.panels.setShowDashboard(!at.panels.showDashboard()); });
}

} // namespace InspectorCommands
