#pragma once

#include "import/AttributedText.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The text of a Word document (DOCX) into the rich text of the conversion: paragraphs in body
// order, table cells with their row and column, headings from their outline level, bold, italic
// and sizes through the style chain, hyperlinks, footnotes and endnotes, and numbered or
// bulleted paragraphs with their list level. Deleted text of tracked changes is left out,
// inserted text kept; pictures become attachments. The parts are read as streams, so memory
// follows the text rather than the markup. Comments, text boxes and equations are counted as
// left out; headers and footers are not read. The Word review reader deals with reviews.
namespace DocxReader {

// Nothing, with the reason, when the bytes are no Word document.
std::optional<AttributedText> read(const QByteArray& bytes, QString* error = nullptr);

} // namespace DocxReader
