/*
 * Makes the publish command raise the showPublish request in AppState, but only for a current
 * sheet that is neither trashed nor sealed.
 */
#include "publishing/widgets/PublishingCommands.h"

#include "library/LibrarySheet.h"
#include "shell/AppState.h"
#include "shell/CommandHandlers.h"

namespace PublishingCommands {

void add(CommandHandlers& handlers)
{
    handlers.add(CommandTable::Command::publish, [](const CommandHandlers::Context& at) {
        const LibrarySheet* sheet = at.state.currentSheet();
        if (sheet && !sheet->trashed() && !sheet->sealed())
            at.state.setShowPublish(true);
    });
}

} // namespace PublishingCommands
