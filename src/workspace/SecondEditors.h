#pragma once

#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

class LibrarySheet;
class LibraryStore;
class Opener;
class Selection;

// The logic of the second editors beside the main one: the secondary pane (swap, close) and
// the sheet windows (which sheet a window shows, its title, saving when windows close). The
// views only wire it; tests reach it without a display. Main thread only.
namespace SecondEditors {

// The pane's sheet goes to the main editor and the main editor's sheet into the pane; with
// nothing selected the pane closes.
void swap(Selection& selection, Opener& opener);
void close(Selection& selection);

// Opens the sheet in a window of its own: the application's "sheet" window for the sheet's
// path relative to the library root.
void openInWindow(Opener& opener, const LibrarySheet& sheet);

// What a sheet window follows: the sheet object it showed, and the path it last saw that
// sheet at, so a rename, a move, the trash and a new scan of the folder never lose it.
struct WindowSheet {
    QString relPath;  // the window's value: the path it was opened with; never changes
    QUuid sheetID;    // the sheet shown, once shown
    QString lastPath; // where that sheet was last seen

    // The remembered sheet, else the sheet at the last path seen, else at the window's path.
    LibrarySheet* lookup(const LibraryStore& library) const;
    // Remembers the sheet shown.
    void shown(const LibrarySheet& sheet);
};

// The window's title and subtitle: "1 234 slov · Group" (nothing after the dot at the root).
QString windowSubtitle(const LibrarySheet& sheet);
// Saves the sheet under its final name; what a window does when any window closes.
void flush(LibraryStore& library, LibrarySheet* sheet);

} // namespace SecondEditors
