#pragma once

class CommandHandlers;

// The export commands: printing, the formatted copy, the export for the web and the book.
namespace ExportCommands {

void add(CommandHandlers& handlers);

} // namespace ExportCommands
