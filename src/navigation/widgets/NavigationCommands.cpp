/*
 * Connects navigation commands to the code that carries them out. Apart from the new group, each
 * handler calls the AppState found in the context it is run with, so nothing is captured here.
 */
#include "navigation/widgets/NavigationCommands.h"

#include "navigation/widgets/LibraryView.h"
#include "shell/AppState.h"
#include "shell/CommandHandlers.h"

#include <QWidget>

namespace NavigationCommands {

void add(CommandHandlers& handlers)
{
    using CommandTable::Command;
    using Context = CommandHandlers::Context;
    handlers.add(Command::newSheet, [](const Context& at) { at.state.newSheet(); });
    handlers.add(Command::newGroup, [](const Context& at) {
        // A new group goes through the sidebar, which also selects it and opens its rename.
        // Without a window, or without a LibraryView in it, the command does nothing.
        if (auto* sidebar = at.window ? at.window->findChild<LibraryView*>() : nullptr)
            sidebar->newGroup(std::nullopt);
    });
    handlers.add(Command::favorite, [](const Context& at) {
        if (LibrarySheet* sheet = at.state.currentSheet())
            at.state.toggleFavorite(sheet);
    });
    handlers.add(Command::trash, [](const Context& at) {
        if (LibrarySheet* sheet = at.state.currentSheet())
            at.state.trash(sheet);
    });
    handlers.add(Command::joinNext, [](const Context& at) { at.state.joinNext(); });
    handlers.add(Command::shiftUp, [](const Context& at) { at.state.shiftCurrent(-1); });
    handlers.add(Command::shiftDown, [](const Context& at) { at.state.shiftCurrent(1); });
    handlers.add(Command::board, [](const Context& at) { at.state.setShowBoard(!at.state.showBoard()); });
}

} // namespace NavigationCommands
