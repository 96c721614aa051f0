#pragma once

#include "research/ResearchItem.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

class LibraryStore;

// The research material of each book: plain files in the hidden folder ".podklady" of the
// book's top-level group, shared by every sheet of the book. Listing, adding a file, a web
// clip or a note, and removing; each add and removal bumps the store's research revision so
// that views list again. New names come from the title made file-name safe and never replace
// an existing file; every write is checked to land inside the library. Main thread only.
namespace ResearchLibrary {

inline const QString folderName = QStringLiteral(".podklady");
// The stem of a file whose title or name is empty.
inline const QString fallbackStem = QStringLiteral("Podklad");

// The first component of the group path; the inbox for the empty path.
QString bookRoot(const QString& groupPath);
// The group of a sheet's path: its folder, the inbox for a sheet in the root.
QString sheetGroup(const QString& relPath);
// The research folder of the group's book; not created here.
QString folder(const LibraryStore& library, const QString& groupPath);

// Newest first; empty while the folder does not exist. Hidden entries and drawing files
// (shown through their ".kresba.png" pictures) are left out.
QList<ResearchItem> items(const LibraryStore& library, const QString& groupPath);

// Copies a file in; the source stays. A failure sets the store's error message.
std::optional<QString> addFile(LibraryStore& library, const QString& sourcePath, const QString& groupPath);
// Writes "# title", the source line with today's date and the readable text.
std::optional<QString> addWebClip(LibraryStore& library, const QString& title, const QUrl& source,
                                  const QString& text, const QString& groupPath);
// A downloaded page as a web clip: the body read as UTF-8 (invalid bytes replaced), titled by
// its title element, else its host, else "Stránka".
std::optional<QString> saveWebPage(LibraryStore& library, const QUrl& source, const QByteArray& body,
                                   const QString& groupPath);
struct Readable;
// The same in two steps: the page made readable, which may run on any thread, and the clip
// written from it.
Readable readablePage(const QByteArray& body);
std::optional<QString> saveReadable(LibraryStore& library, const QUrl& source, const Readable& page,
                                    const QString& groupPath);
// Writes "# title" and an empty line.
std::optional<QString> addNote(LibraryStore& library, const QString& groupPath, const QString& title);
// Moves the file to the Trash, and the drawing behind a drawing's picture with it.
void remove(LibraryStore& library, const ResearchItem& item);

// The content of a web clip file saved on `date`.
QString webClipText(const QString& title, const QUrl& source, const QString& text, const QDate& date);
// The source address written in a web clip file, when the file has one.
std::optional<QUrl> webSource(const QString& path);
// The first free name "stem.ext", "stem 2.ext", "stem 3.ext" … in the folder.
QString freeName(const QString& folder, const QString& stem, const QString& extension);

struct Readable {
    QString title;
    QString text;
};
// The title and the readable paragraphs of a web page: the article or main element when
// there is one, without scripts, styles, navigation, headers, footers, side bars, forms and
// comments, with the common entities decoded. Pure, and linear in the page's length.
Readable readableText(const QString& html);

} // namespace ResearchLibrary
