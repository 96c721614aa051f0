#pragma once

class CommandHandlers;

// The commands of the editor screen: finding in the sheet, Czech typography and the Format menu
// (posted to the editor that has the keyboard focus), focus and typewriter, the outline, the
// preview, reading a group as one text, the second editor and the editor's display settings.
namespace WorkspaceCommands {

void add(CommandHandlers& handlers);

} // namespace WorkspaceCommands
