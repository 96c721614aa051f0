#pragma once

#include "import/AttributedText.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The text of a Word document (DOCX) into the rich text of the conversion: paragraphs in body
// and table order, headings from their outline level, bold, italic and sizes through the style
// chain, hyperlinks, and numbered or bulleted paragraphs with their list level. Deleted text
// of tracked changes is left out, inserted text kept; pictures become attachments. Comments,
// notes, headers and footers are not read: the Word review reader deals with reviews.
namespace DocxReader {

// Nothing, with the reason, when the bytes are no Word document.
std::optional<AttributedText> read(const QByteArray& bytes, QString* error = nullptr);

} // namespace DocxReader
