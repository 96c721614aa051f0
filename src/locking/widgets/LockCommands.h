#pragma once

class CommandHandlers;

// The commands of the lock: lock or unlock the current sheet, and lock every sheet again.
namespace LockCommands {

void add(CommandHandlers& handlers);

} // namespace LockCommands
