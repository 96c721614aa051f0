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

} // namespace Exporter
