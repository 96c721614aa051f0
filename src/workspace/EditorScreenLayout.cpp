/*
 * Works in two steps: one function copies what matters from the live state and sheet into a plain
 * struct, the other derives the layout from that struct alone. The second step reads no live
 * object, so equal inputs give equal layouts, which `operator==` can confirm. The width check for
 * the outline rail is separate arithmetic and does not feed the flags.
 */
#include "workspace/EditorScreenLayout.h"

#include "editor/EditorGeometry.h"

#include "library/LibrarySheet.h"
#include "library/SheetPaths.h"
#include "shell/AppState.h"

EditorScreenLayout::Inputs EditorScreenLayout::Inputs::of(const AppState& state, const LibrarySheet* sheet,
                                                          bool showOutline)
{
    Inputs inputs;
    if (sheet) {
        inputs.hasSheet = true;
        inputs.sealed = sheet->sealed();
        inputs.trashed = sheet->trashed();
        inputs.inRevision = sheet->inRevision();
        inputs.hasConflict = sheet->hasConflict();
        inputs.favorite = sheet->favorite();
    }
    inputs.composing = state.composeGroup().has_value();
    inputs.showBoard = state.showBoard();
    const std::optional<QString> board = state.bookGroup();
    // Without a sheet or a board group this stays false. Folders must be equal: a sheet in folder
    // "A/B" is not a card of board "A".
    inputs.sheetOnBoard = sheet && board && SheetPaths::folderOf(sheet->relPath()) == *board;
    inputs.showPreview = state.showPreview();
    inputs.focusMode = state.focusMode();
    inputs.showOutline = showOutline;
    inputs.sprintRunning = state.sprint().has_value();
    return inputs;
}

EditorScreenLayout EditorScreenLayout::of(const Inputs& in)
{
    EditorScreenLayout layout;
    // Continuous reading of a group wins over the board, and both over the selected sheet.
    if (in.composing)
        layout.content = Content::Composite;
    else if (in.showBoard)
        layout.content = Content::Board;
    else if (in.hasSheet)
        layout.content = in.sealed ? Content::Locked : Content::Sheet;

    // For any other content these five flags keep their default, false.
    if (layout.content == Content::Sheet) {
        layout.outline = in.showOutline && !in.showPreview && !in.focusMode;
        layout.preview = in.showPreview;
        layout.revisionPill = in.inRevision && !in.trashed && !in.showPreview;
        layout.conflictBanner = in.hasConflict && !in.trashed;
        layout.trashPill = in.trashed;
    }

    // The board shows a group: the count of a sheet that is not one of its cards would belong
    // to no text on the screen.
    layout.wordCountPill = in.hasSheet && (layout.content != Content::Board || in.sheetOnBoard);
    layout.sprintItem = in.sprintRunning;
    layout.sheetControls = in.hasSheet && !in.trashed && !in.sealed;
    layout.favoriteEntry = in.hasSheet && !in.trashed;
    layout.favoriteRemoves = in.favorite;
    layout.typographyEntry = in.hasSheet && !in.trashed;
    // A sealed sheet keeps the entry but cannot use it; a trashed one loses the entry altogether.
    layout.typographyEnabled = !in.sealed;
    layout.sprintEntryEnabled = !in.sprintRunning;
    return layout;
}

bool EditorScreenLayout::outlineFits(double pageWidth, double railWidth, double fontSize)
{
    // At font size 17 the column needs 20 × 17 = 340 plus both insets; a page exactly that much
    // wider than the rail still fits.
    const double readable = readableColumnFontWidths * fontSize + 2 * EditorGeometry::minimumHorizontalInset;
    return pageWidth >= railWidth + readable;
}
