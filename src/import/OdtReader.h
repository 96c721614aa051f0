#pragma once

#include "import/AttributedText.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The text of an OpenDocument text (ODT) into the rich text of the conversion: paragraphs and
// headings in document order (tables cell by cell), sizes, bold and italic through the style
// chain, links, and list items with their nesting. Notes, annotations, tracked changes and
// the table of contents are not read; pictures become attachments.
namespace OdtReader {

// Nothing, with the reason, when the bytes are no OpenDocument text.
std::optional<AttributedText> read(const QByteArray& bytes, QString* error = nullptr);

} // namespace OdtReader
