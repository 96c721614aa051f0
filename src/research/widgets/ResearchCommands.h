#pragma once

class CommandHandlers;

// The command that opens the link map.
namespace ResearchCommands {

void add(CommandHandlers& handlers);

} // namespace ResearchCommands
