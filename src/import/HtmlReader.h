#pragma once

#include "import/AttributedText.h"
#include "import/NestingLimit.h"

#include <QByteArray>
#include <QString>

// HTML into the rich text of the conversion, through Qt's own HTML reader: headings by their
// level, sizes, bold and italic, links, list nesting, table cells and pictures as attachments. Never fails:
// whatever Qt makes of the bytes is the text. Used for HTML files and web archives.
namespace HtmlReader {

// The bytes in the given charset (a web archive names it beside the page), else in the one the
// page declares; a page that declares none (or one Qt does not know) and is not UTF-8 is taken
// as Windows-1250, as text files are.
AttributedText read(const QByteArray& bytes, const QString& charset = {});
AttributedText readHtml(const QString& html);

// The page with every tag that would stand deeper than `maxDepth` elements left out, and the
// end tags of those left out; their text stays. Qt's reader spends time on every element for
// each element around it, and keeps them all. One pass over the page; `leftOutTags` counts the
// start tags left out.
QString limitNesting(const QString& html, int maxDepth = NestingLimit::maxDepth, int* leftOutTags = nullptr);

} // namespace HtmlReader
