#pragma once

class CommandHandlers;

// The commands of the sidebar and the sheet list: new sheets and groups, favourites, the trash,
// joining and ordering sheets, the board.
namespace NavigationCommands {

void add(CommandHandlers& handlers);

} // namespace NavigationCommands
