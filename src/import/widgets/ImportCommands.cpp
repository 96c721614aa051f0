/*
 * Binds the import command to the import dialog, passing the window, library and selection from
 * the context of each call.
 */
#include "import/widgets/ImportCommands.h"

#include "import/widgets/ImportRunner.h"
#include "shell/CommandHandlers.h"

namespace ImportCommands {

void add(CommandHandlers& handlers)
{
    handlers.add(CommandTable::Command::import, [](const CommandHandlers::Context& at) {
        ImportRunner::run(at.window, at.library, at.selection);
    });
}

} // namespace ImportCommands
