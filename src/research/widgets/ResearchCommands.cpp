#include "research/widgets/ResearchCommands.h"

#include "shell/AppState.h"
#include "shell/CommandHandlers.h"

namespace ResearchCommands {

void add(CommandHandlers& handlers)
{
    handlers.add(CommandTable::Command::linkGraph, [](const CommandHandlers::Context& at) {
        at.state.openWindow(QStringLiteral("graph"));
    });
}

} // namespace ResearchCommands
