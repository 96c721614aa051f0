#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class LibrarySheet;

// Wiki links between the sheets of a library, found by scanning the sheets' current texts:
// there is no index to fall out of step. Titles and link targets compare by their title key.
namespace LibraryLinks {

struct Backlink {
    LibrarySheet* sheet = nullptr;
    // The linking line as plain text on one line, at most 140 characters and "…".
    QString snippet;
};

// The sheet bearing the title: of several, the first outside the trash, else the first.
LibrarySheet* sheetTitled(const QList<LibrarySheet*>& sheets, const QString& title);

// One backlink per other sheet outside the trash that links to the sheet, newest first.
QList<Backlink> backlinks(const QList<LibrarySheet*>& sheets, const LibrarySheet* target);

// The link targets of the sheet that name no sheet, once per title key, as first written.
QStringList missingLinks(const QList<LibrarySheet*>& sheets, const LibrarySheet* sheet);

// The line of a backlink as its snippet.
QString snippet(const QString& line);

// The text with every link to the old title key pointing at the new title, the shown text
// kept; nothing when no link changed.
std::optional<QString> relinked(const QString& text, const QString& oldKey, const QString& newTitle);

// Whether a title can stand inside a link at all: one holding "[", "]", "|" or a line break
// would break every link to it into plain text.
bool isLinkableTitle(const QString& title);

} // namespace LibraryLinks
