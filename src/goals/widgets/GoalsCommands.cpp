/*
 * Registers what the three goal commands do. The handlers capture nothing and take the library,
 * panels and sprints from the context of each call. The statistics and sprint setup commands just
 * set a request in the panels and build no dialog themselves.
 */
#include "goals/widgets/GoalsCommands.h"

#include "goals/Journal.h"
#include "platform/Clock.h"
#include "shell/CommandHandlers.h"
#include "shell/Panels.h"
#include "shell/Sprints.h"

namespace GoalsCommands {

void add(CommandHandlers& handlers)
{
    using CommandTable::Command;
    using Context = CommandHandlers::Context;
    handlers.add(Command::journal,
                 [](const Context& at) { Journal::open(at.library, at.selection, at.lock, Clock::now()); });
    handlers.add(Command::stats, [](const Context& at) { at.panels.setShowStats(true); });
    handlers.add(Command::sprint, [](const Context& at) {
        // The same command stops a running sprint.
        if (at.sprints.sprint())
            at.sprints.finishSprint(false);
        else
            at.panels.setShowSprintSetup(true);
    });
}

} // namespace GoalsCommands
