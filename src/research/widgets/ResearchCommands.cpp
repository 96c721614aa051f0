/*
 * Registers the handler for the linkGraph command, which asks the opener in the call's context for
 * the "graph" window.
 */
#include "research/widgets/ResearchCommands.h"

#include "shell/CommandHandlers.h"
#include "shell/Opener.h"

namespace ResearchCommands {

void add(CommandHandlers& handlers)
{
    handlers.add(CommandTable::Command::linkGraph, [](const CommandHandlers::Context& at) {
        at.opener.openWindow(QStringLiteral("graph"));
    });
}

} // namespace ResearchCommands
