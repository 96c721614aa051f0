#pragma once

#include "export/DocxPackage.h"
#include "export/Exporter.h"

#include <QString>
#include <optional>

// A book as an EPUB 3 file: title page, optional cover and colophon, one XHTML file per chapter
// with its pictures, the navigation and package documents. The archive is packed in memory
// ("mimetype" first and stored, everything else deflated, no folder entries) and replaces the
// destination only once it is complete. Every page is in the book's language (BookLanguage)
// and is well-formed XML whatever the sheets hold. Called by the book export and the
// single-sheet export.
namespace Exporter {

// The package's files in archive order; none with `error` set when a cover cannot be used.
std::optional<DocxPackage> epubPackage(const BookSpec& book, QString* error = nullptr);

// Writes the EPUB; the error text, or none on success.
std::optional<QString> epub(const BookSpec& book, const QString& path);

// The name a chapter's file has in the package: "c001", "c002", … "c1000".
QString epubChapterName(int number);

} // namespace Exporter
