#pragma once

#include "export/ExportStyle.h"

#include <QSizeF>
#include <QString>
#include <QTextFormat>
#include <memory>

class Hyphenator;
class QTextCharFormat;
class QTextDocument;

// The rich text that the paged outputs (PDF, printout, book pages, DOCX) lay out: the
// renderer's HTML read by QTextDocument inside a page that carries the export style sheet,
// then corrected where that reader falls short of book typography (table columns, space after
// tables, picture sizes, trailing empty lines, first-line indents and line height).
//
// The document lays out at 72 dots per inch, so its lengths are points: the constants below and
// the sizes the image resolver writes mean the same on every screen and printer.
namespace Exporter {

// Widest column a table cell asks for, and the padding added to it.
constexpr double maxCellWidth = 220;
constexpr double cellPadding = 4;
// Space kept between a table and the paragraph after it.
constexpr double spaceAfterTable = 10;
// Widest picture in the text column.
constexpr double maxPictureWidth = 460;

// Qt scales a length that a text format gives in its own units (a fixed line height, a picture's
// width and height) by the page's resolution over the screen's, 72 over 96 on most screens: on
// the 72-dpi page a length L lays out as L × this factor points. Measured once, as Qt lays it
// out, so it holds on any screen.
double formatLengthScale();
// The length a text format must give to lay out as `points` on the page, and back.
inline double formatLength(double points)
{
    return points / formatLengthScale();
}
inline double formatLengthPoints(double length)
{
    return length * formatLengthScale();
}

// A block property (bool) of a paragraph that must not end a page: the standard manuscript's
// headings, which are bold text of the body's size and no HTML heading. Headings of the HTML
// (a heading level in the block format) keep with what follows them without it.
constexpr int keepWithNextProperty = QTextFormat::UserProperty + 0x10;
// Whether the block must stay on a page with the line that follows it.
bool keepsWithNext(const QTextBlockFormat& format);

// The size in points a character format sets, given the size it inherits: Qt's HTML reader
// sizes h1 … h6 by relative steps rather than in points.
double pointSize(const QTextCharFormat& format, double inherited);

// The soft hyphen that marks where the paged layout may break a word; only the laid-out copy
// of a text holds it, and the PDF's text layer leaves it out.
constexpr QChar softHyphen(0x00AD);

// Lets the paged layout break words at the hyphenator's break points: soft hyphens go into
// every paragraph except table cells, headings and code.
void hyphenate(QTextDocument& document, const Hyphenator& hyphenator);

// Narrows the tables that are wider than the text column of `width` points: every column gives
// up the same share of its width, and only a word wider than its new column breaks inside (at
// its hyphenation points where they suffice), so nothing reaches past the column. The document
// must lay out at that width.
void fitTablesToWidth(QTextDocument& document, double width);
// The mark that begins the rest of a line of code that was too wide for the text column.
constexpr QChar codeContinuation(0x21AA);
// Breaks the lines of code (paragraphs kept on one line, outside tables) that are wider than the
// text column of `width` points: each rest starts on a line of its own behind the continuation
// mark and a space, at a space where one fits, so nothing reaches past the column. The document
// must lay out at that width.
void wrapCodeToWidth(QTextDocument& document, double width);
// Scales the pictures that are wider or taller than a text area of `size` points down to fit it:
// a page cannot show more than its text area, and cuts off what passes it.
void fitPicturesToArea(QTextDocument& document, QSizeF size);

// The document of an HTML body, hyphenated in the language of the spell check; never fails.
// Only pictures the image resolver sized for the page (file URLs with width and height) are
// loaded; every other source stays empty.
std::unique_ptr<QTextDocument> attributed(const QString& html, const QString& title);
// The same document without a layout, for a writer that reads only its text and formats (the
// DOCX writer): laying out a whole chapter costs about as much as the rest of its export.
std::unique_ptr<QTextDocument> attributedText(const QString& html, const QString& title);

// The export style's paragraph rules: more space before headings that follow text, the style's
// line height and first-line indents for ordinary paragraphs. Lists, quotes, table cells and
// centred paragraphs keep what the HTML gave them.
void applyStyleParagraphs(QTextDocument& document, const ExportStyle& style);
void applyStyleParagraphs(QTextDocument& document);

} // namespace Exporter
