/*
 * Registers three handlers that each switch one flag of the application state on; they capture
 * nothing and reach the state through the context they are called with.
 */
#include "commands/widgets/PaletteCommands.h"

#include "shell/AppState.h"
#include "shell/CommandHandlers.h"

namespace PaletteCommands {

void add(CommandHandlers& handlers)
{
    using CommandTable::Command;
    using Context = CommandHandlers::Context;
    handlers.add(Command::quickOpen, [](const Context& at) { at.state.setShowQuickOpen(true); });
    handlers.add(Command::palette, [](const Context& at) { at.state.setShowPalette(true); });
    handlers.add(Command::findReplace, [](const Context& at) { at.state.setShowFindReplace(true); });
}

} // namespace PaletteCommands
