#pragma once

#include "library/LibraryFolders.h"
#include <QColor>
#include <QString>
#include <optional>

class LibraryStore;

// A group's icon and colour as the sidebar, the list header and the picker show them, and the
// picker's choices, each stored at once through the store.
namespace GroupStyle {

inline const QString& inboxPath = LibraryFolders::inbox;
inline const QString& journalPath = LibraryFolders::journal;

// The stored icon, else "tray" for the inbox, "book.closed" for the journal,
// "lock.rectangle.stack" for a locked group, else "folder".
QString groupIcon(const LibraryStore& library, const QString& groupPath);
// The palette colour of the stored appearance; nothing without one.
std::optional<QColor> groupColor(const LibraryStore& library, const QString& groupPath);

// A swatch clicked in the picker: its id becomes the colour, or, when it already was the
// colour, the colour is cleared. The icon stays.
void chooseColor(LibraryStore& library, const QString& groupPath, const QString& swatchID);
// A symbol or emoji cell clicked: "folder" clears the icon (back to the group's default),
// anything else becomes the icon. The colour stays.
void chooseIcon(LibraryStore& library, const QString& groupPath, const QString& icon);
// "Výchozí": neither icon nor colour.
void resetAppearance(LibraryStore& library, const QString& groupPath);
// The symbol cell shown as chosen: the stored icon, or "folder" while none is stored.
QString chosenSymbol(const LibraryStore& library, const QString& groupPath);

// The field "Jiné emoji" changed to `text`: when its first character is an emoji it is stored
// as the icon and the field keeps only that character. Returns the text the field should hold.
QString typeCustomEmoji(LibraryStore& library, const QString& groupPath, const QString& text);

} // namespace GroupStyle
