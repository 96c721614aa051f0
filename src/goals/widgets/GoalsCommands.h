#pragma once

class CommandHandlers;

// The commands of goals: today's journal entry, the statistics and the writing sprint.
namespace GoalsCommands {

void add(CommandHandlers& handlers);

} // namespace GoalsCommands
