#pragma once

class CommandHandlers;

// The commands of the inspector's sections: versions, the revision and the overview.
namespace InspectorCommands {

void add(CommandHandlers& handlers);

} // namespace InspectorCommands
