#pragma once

class CommandHandlers;

// The command that turns the style check on and off.
namespace StyleCommands {

void add(CommandHandlers& handlers);

} // namespace StyleCommands
