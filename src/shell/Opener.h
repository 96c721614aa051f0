#pragma once

#include <QString>

class LibrarySheet;

// What opens a sheet in the main editor, follows a wiki link or brings a window of the
// application forward: for a view that shows sheets or windows and keeps nothing of the view
// state. The application state implements it and lives as long as its library store.
class Opener {
public:
    // Shows the sheet in the main editor: the sidebar keeps its selection when that contains
    // the sheet, else shows all sheets; the search text is cleared. A sheet in the trash is
    // shown too.
    virtual void open(LibrarySheet* sheet) = 0;
    // Follows a wiki link written in `source`: saves the source under its final name, then
    // opens the sheet with that title (one outside the trash first), or creates it in the
    // source's group (the inbox for a sheet in the root or the trash) and opens it. A refusal
    // to create is left in the store's error message and opens nothing.
    virtual void openLink(const QString& title, LibrarySheet* source) = 0;
    // Opens the window `identifier` of the application (for `value` in a group of windows
    // kept one per value), or brings it to the front.
    virtual void openWindow(const QString& identifier, const QString& value = {}) = 0;

protected:
    ~Opener() = default;
};
