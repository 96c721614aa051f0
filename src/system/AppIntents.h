#pragma once

#include <QString>
#include <optional>

class LibraryStore;

// What the program does for the outside without a window: a new sheet from a text, and a text
// appended to the sheet that bears a title (or a new sheet of that title). The command line
// (`vellora new-sheet`, `vellora append`) and the D-Bus interface of the running program both
// end here, so both give the same files. Nothing here selects a sheet or opens a window.
//
// A group named from outside is checked before the store sees it: it must be a path of
// visible names inside the library (no absolute path, no "..", no empty or hidden part).
// A sealed sheet is never appended to, and a write the store refused is a failure, never
// reported as done.
namespace AppIntents {

struct Result {
    bool ok = false;
    // The Czech sentence for the user: the confirmation, or why it failed.
    QString message;
    // The sheet's title when one was made or appended to.
    QString title;
};

// Why the group may not be used, or nothing. A blank group is the inbox and passes.
std::optional<QString> groupRefusal(const QString& group);

// A blank group means the inbox; the text is trimmed and ends in one line break.
Result newSheet(LibraryStore& store, const QString& text, const QString& group);
// The first sheet outside the trash whose title equals `sheetTitle` ignoring case and
// accents gets a blank line and the trimmed text; without one a new sheet "# <title>" in the
// inbox does. The text is on disk when this returns.
Result appendText(LibraryStore& store, const QString& sheetTitle, const QString& text);

} // namespace AppIntents
