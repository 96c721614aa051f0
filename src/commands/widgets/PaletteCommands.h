#pragma once

class CommandHandlers;

// The commands that open the command palette, quick open and the library's find and replace.
namespace PaletteCommands {

void add(CommandHandlers& handlers);

} // namespace PaletteCommands
