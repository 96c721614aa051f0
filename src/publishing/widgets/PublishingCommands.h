#pragma once

class CommandHandlers;

// The command that publishes the current sheet to a blog.
namespace PublishingCommands {

void add(CommandHandlers& handlers);

} // namespace PublishingCommands
