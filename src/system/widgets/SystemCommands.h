#pragma once

class CommandHandlers;

// The commands of the system services: quick capture, the backup, reading aloud, updates.
namespace SystemCommands {

void add(CommandHandlers& handlers);

} // namespace SystemCommands
