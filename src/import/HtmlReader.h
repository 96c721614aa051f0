#pragma once

#include "import/AttributedText.h"

#include <QByteArray>
#include <QString>

// HTML into the rich text of the conversion, through Qt's own HTML reader: headings by their
// level, sizes, bold and italic, links, list nesting and pictures as attachments. Never fails:
// whatever Qt makes of the bytes is the text. Used for HTML files and web archives.
namespace HtmlReader {

// The bytes in the charset the document declares (UTF-8 when it declares none or an unknown one).
AttributedText read(const QByteArray& bytes);
AttributedText readHtml(const QString& html);

} // namespace HtmlReader
