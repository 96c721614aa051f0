#include "goals/widgets/GoalsCommands.h"

#include "goals/Journal.h"
#include "platform/Clock.h"
#include "shell/AppState.h"
#include "shell/CommandHandlers.h"

namespace GoalsCommands {

void add(CommandHandlers& handlers)
{
    using CommandTable::Command;
    using Context = CommandHandlers::Context;
    handlers.add(Command::journal,
                 [](const Context& at) { Journal::open(at.state.library(), at.state, at.state, Clock::now()); });
    handlers.add(Command::stats, [](const Context& at) { at.state.setShowStats(true); });
    handlers.add(Command::sprint, [](const Context& at) {
        // The same command stops a running sprint.
        if (at.state.sprint())
            at.state.finishSprint(false);
        else
            at.state.setShowSprintSetup(true);
    });
}

} // namespace GoalsCommands
