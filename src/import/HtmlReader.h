#pragma once

#include "import/AttributedText.h"

#include <QByteArray>
#include <QString>

// HTML into the rich text of the conversion, through Qt's own HTML reader: headings by their
// level, sizes, bold and italic, links, list nesting and pictures as attachments. Never fails:
// whatever Qt makes of the bytes is the text. Used for HTML files and web archives.
namespace HtmlReader {

// The bytes in the given charset (a web archive names it beside the page), else in the one the
// page declares; a page that declares none (or one Qt does not know) and is not UTF-8 is taken
// as Windows-1250, as text files are.
AttributedText read(const QByteArray& bytes, const QString& charset = {});
AttributedText readHtml(const QString& html);

} // namespace HtmlReader
