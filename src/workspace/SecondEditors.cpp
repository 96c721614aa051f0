/*
 * Moves sheets between the main editor and the second pane, and keeps a window attached to its
 * sheet. A window calls `lookup` to find the sheet and `shown` to record its id and path, which
 * later lookups prefer over the opening path.
 */
#include "workspace/SecondEditors.h"

#include "library/LibraryStore.h"
#include "library/SheetPaths.h"
#include "shell/Opener.h"
#include "shell/Selection.h"
#include "text/TextTools.h"

#include <QCoreApplication>

namespace SecondEditors {

void swap(Selection& selection, Opener& opener)
{
    LibrarySheet* pane = selection.secondarySheet();
    if (!pane)
        return;
    // Read before the pane's sheet is opened in the main editor, which replaces the selection.
    const QUuid main = selection.selectedSheetID();
    opener.open(pane);
    selection.setSecondarySheetID(main);
}

void close(Selection& selection)
{
    selection.setSecondarySheetID({});
}

void openInWindow(Opener& opener, const LibrarySheet& sheet)
{
    opener.openWindow(QStringLiteral("sheet"), sheet.relPath());
}

LibrarySheet* WindowSheet::lookup(const LibraryStore& library) const
{
    const QList<LibrarySheet*> sheets = library.sheets();
    if (!sheetID.isNull()) {
        for (LibrarySheet* sheet : sheets) {
            if (sheet->id() == sheetID)
                return sheet;
        }
    }
    // Reached when no id is remembered or no sheet has it. The last path goes first, because after
    // a move another sheet may occupy the opening path.
    for (const QString& path : {lastPath, relPath}) {
        if (path.isEmpty())
            continue;
        for (LibrarySheet* sheet : sheets) {
            if (sheet->relPath() == path)
                return sheet;
        }
    }
    return nullptr;
}

void WindowSheet::shown(const LibrarySheet& sheet)
{
    sheetID = sheet.id();
    lastPath = sheet.relPath();
}

QString windowSubtitle(const LibrarySheet& sheet)
{
    const QString folder = SheetPaths::folderOf(sheet.relPath());
    const int words = sheet.textStats().words;
    // Only the last folder is named: "Books/Draft" shows "Draft".
    return TextTools::num(words) + u' ' + TextTools::words(words) + QStringLiteral(" · ") +
           folder.section(u'/', -1);
}

void flush(LibraryStore& library, LibrarySheet* sheet)
{
    if (sheet)
        library.writeWithFinalName(sheet);
}

} // namespace SecondEditors
