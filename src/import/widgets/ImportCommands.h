#pragma once

class CommandHandlers;

// The command that imports files into the library.
namespace ImportCommands {

void add(CommandHandlers& handlers);

} // namespace ImportCommands
