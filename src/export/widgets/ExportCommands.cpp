#include "export/widgets/ExportCommands.h"

#include "export/widgets/ExportRunner.h"
#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "shell/AppState.h"
#include "shell/CommandHandlers.h"

namespace ExportCommands {

namespace {

// The current sheet, when it is out of the trash and has its text.
LibrarySheet* readableSheet(const AppState& state)
{
    LibrarySheet* sheet = state.currentSheet();
    return sheet && !sheet->trashed() && !sheet->sealed() ? sheet : nullptr;
}

// The group chosen in the sidebar without its sealed sheets, else the current sheet.
void exportForWeb(AppState& state, QWidget* window)
{
    LibraryStore& library = state.library();
    QList<LibrarySheet*> sheets;
    const std::optional<SidebarItem> sidebar = state.sidebar();
    if (sidebar && sidebar->kind() == SidebarItem::Kind::group) {
        sheets = library.orderedSheets(sidebar->text(), true);
        sheets.removeIf([](const LibrarySheet* s) { return s->sealed(); });
    } else if (LibrarySheet* current = state.currentSheet()) {
        sheets = {current};
    }
    if (sheets.isEmpty())
        return;
    // The export reads each sheet as stored, under its final name.
    for (LibrarySheet* sheet : std::as_const(sheets))
        library.writeWithFinalName(sheet);
    ExportRunner::exportForWeb(window, library, sheets);
}

} // namespace

void add(CommandHandlers& handlers)
{
    using CommandTable::Command;
    using Context = CommandHandlers::Context;
    handlers.add(Command::print, [](const Context& at) {
        if (LibrarySheet* sheet = readableSheet(at.state))
            ExportRunner::print(at.window, at.state.library(), *sheet);
    });
    handlers.add(Command::copyFormatted, [](const Context& at) {
        if (LibrarySheet* sheet = readableSheet(at.state))
            ExportRunner::copyFormatted(*sheet);
    });
    handlers.add(Command::exportForWeb, [](const Context& at) { exportForWeb(at.state, at.window); });
    handlers.add(Command::exportBook,
                 [](const Context& at) { at.state.setExportingGroup(at.state.bookGroup()); });
}

} // namespace ExportCommands
