#pragma once

#include "export/Exporter.h"
#include "export/PrintSpec.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QTextDocument;

// A book as pages: title page, colophon page and chapters, and the print-ready PDF of them with
// bleed, mirrored margins and the trim and bleed boxes a printer needs.
namespace Exporter {

std::vector<std::unique_ptr<QTextDocument>> bookPages(const BookSpec& book);

// Writes the print-ready PDF; the error text, or none on success.
std::optional<QString> printPDF(const BookSpec& book, const PrintSpec& spec, const QString& path);

// Sets every page's bleed box to its media box and its trim box inside it by `bleed` points;
// false when the file cannot be read as a PDF or written back.
bool setPrintBoxes(const QString& path, double bleed);

} // namespace Exporter
