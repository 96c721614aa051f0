#pragma once

#include "export/Exporter.h"

#include <QString>
#include <QStringList>
#include <optional>

// The road from a book or one sheet to a file of the chosen format, without any user
// interaction: the dispatch to the writer of each format and option, and the two writers that
// need nothing more than the renderer (the book as one HTML page, as one Markdown text). The
// panels, the progress and the alerts around it live in widgets/ExportRunner.
namespace Exporter {

// Writes the bytes (a document) beside the file and puts them in its place once they are whole
// on the disk; the error text with its cause, or none on success.
std::optional<QString> writeBytes(const QString& path, const QByteArray& bytes);

// Every inline comment removed, together with one space or tab before it.
QString withoutComments(const QString& markdown);

QString bookHTML(const BookSpec& book);
// The book as one Markdown text: its title, author and colophon, then every chapter without its
// comments and front matter, its notes numbered through the whole book. With the folder the
// book is written into, every picture of the library that a chapter links is linked by its path
// relative to that folder, so it resolves from the book's own place whichever folder its chapter
// came from; without one the links stay as the chapters wrote them.
QString bookMarkdown(const BookSpec& book, const std::optional<QString>& folder = std::nullopt);

// The book PDF in the current export style: its paper, margin and page numbers, the title page
// unnumbered.
std::optional<QString> saveBookPdf(const BookSpec& book, const QString& path);

// Writes the book in the format; the error text, or none on success.
std::optional<QString> writeBook(const BookSpec& book, Kind kind, const QString& path);
// Writes one sheet (a book of one chapter) as the single-sheet export does; the error text, or
// none on success.
std::optional<QString> writeSheet(const BookSpec& sheet, Kind kind, const QString& path);

// What the alert after an EPUB export says: its message and its informative text.
struct EpubReport {
    bool ok = true;
    QString message;
    QString details;
};
EpubReport epubReport(const QStringList& problems, bool hasCover, const QString& uiLanguage);

} // namespace Exporter
