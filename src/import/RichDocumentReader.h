#pragma once

#include "import/AttributedText.h"

#include <QString>
#include <optional>

// Reads an outside rich document into the rich text of the conversion, judging the format by
// the file's first bytes rather than its name: Word (DOCX, and .doc through LibreOffice),
// OpenDocument text, RTF, RTFD packages, web archives and HTML. The importer's one entry for
// rich files.
namespace RichDocumentReader {

// Larger files are refused before they are read.
constexpr qint64 maxFileBytes = 256 * 1024 * 1024;

// Nothing, with a reason for the user, when the file cannot be read as a rich document.
std::optional<AttributedText> read(const QString& path, QString* error = nullptr);

} // namespace RichDocumentReader
