#pragma once

#include "import/AttributedText.h"

#include <QHash>
#include <QString>

// Turns a rich text read from an outside document into the program's Markdown: headings by the
// level the document gives them, else judged by font size against the body text, bold and
// italic, links, bullet and numbered lists with their nesting, tables as pipe tables (the first
// row as the header), notes as footnotes defined at the end, paragraphs separated by blank
// lines. Pictures, colours and fonts are dropped; the text stays. Pure; used by the importer
// for every rich format.
namespace AttributedMarkdown {

// Markdown ending in exactly one line feed, or the empty string for an empty text.
QString convert(const AttributedText& text);

// The point size with the largest total of characters (rounded sizes, each with its total);
// of equally frequent sizes the smaller, so the result does not depend on hash order. The
// fallback when there is none.
double mostCommonSize(const QHash<qint64, qsizetype>& totals, double fallback);

// Whether a link target may stay in the text: a link that would run a script or open a local
// file when clicked keeps only its text.
bool isSafeLinkTarget(const QString& target);

} // namespace AttributedMarkdown
