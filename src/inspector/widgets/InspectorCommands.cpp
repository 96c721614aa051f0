#include "inspector/widgets/InspectorCommands.h"

#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "shell/AppState.h"
#include "shell/CommandHandlers.h"

namespace InspectorCommands {

void add(CommandHandlers& handlers)
{
    using CommandTable::Command;
    using Context = CommandHandlers::Context;
    handlers.add(Command::saveVersion, [](const Context& at) { at.state.saveVersion(); });
    handlers.add(Command::saveNamedVersion, [](const Context& at) {
        LibrarySheet* sheet = at.state.currentSheet();
        if (sheet && !sheet->trashed())
            at.state.setAskNamedVersion(true);
    });
    handlers.add(Command::revision, [](const Context& at) {
        LibrarySheet* sheet = at.state.currentSheet();
        if (!sheet || sheet->trashed())
            return;
        if (sheet->inRevision())
            at.state.library().endRevision(sheet);
        else
            at.state.library().startRevision(sheet);
    });
    handlers.add(Command::dashboard,
                 [](const Context& at) { at.state.setShowDashboard(!at.state.showDashboard()); });
}

} // namespace InspectorCommands
