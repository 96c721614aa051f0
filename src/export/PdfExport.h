#pragma once

#include "export/ExportStyle.h"
#include "export/Exporter.h"
#include "export/PaginatedDocument.h"

#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>

class QIODevice;
class QTextDocument;

// The PDF files and printouts made of pages: a sheet as the export style sets it, and the
// writing of any laid-out pages into a file.
namespace Exporter {

// A4 with the margins of a plain print job; the paged jobs set them to 0 and place the text by
// their own margins.
QPageLayout a4();

// The renderer's footnote sections link every note back to its reference; pages cannot follow
// such links, so they are dropped.
QString withoutBackLinks(const QString& html);

// A chapter or sheet as rich text for pages: rendered with linked notes, back-links dropped,
// local pictures sized for the 460-point column, read by the rich-text reader.
std::unique_ptr<QTextDocument> chapterPage(const BookChapter& chapter);

// The pages of one sheet in the export style: its paper, its margin (1.15 × at the bottom) and,
// for a file, its page numbers.
std::unique_ptr<PaginatedDocumentView> sheetPages(const BookChapter& sheet, const ExportStyle& style,
                                                  bool pageNumbers);

// Paints the pages as a PDF with embedded fonts into the device; false when the painter could
// not start or end. A device that fails to take the bytes says so itself.
bool paintPdf(const PaginatedDocumentView& view, QIODevice& device, const QString& title);
// Writes the pages into a PDF file beside `path` that replaces it once whole on the disk; the
// error text with its cause, or none on success.
std::optional<QString> writePdf(const PaginatedDocumentView& view, const QString& path, const QString& title);

// The PDF of one sheet in the current export style; the error text, or none on success.
std::optional<QString> saveSheetPdf(const BookChapter& sheet, const QString& path);

} // namespace Exporter
