#pragma once

#include "import/AttributedText.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The text of an OpenDocument text (ODT) into the rich text of the conversion: paragraphs and
// headings with their outline level in document order, table cells with their row and column,
// sizes, bold and italic through the style chain, links, notes, and list items with their
// nesting. The parts are read as streams, so memory follows the text rather than the markup.
// Annotations are counted as left out; tracked changes and the table of contents are not read;
// pictures become attachments.
namespace OdtReader {

// Nothing, with the reason, when the bytes are no OpenDocument text.
std::optional<AttributedText> read(const QByteArray& bytes, QString* error = nullptr);

} // namespace OdtReader
