#pragma once

#include <QList>
#include <optional>

// Where a page of laid-out lines should end so that a heading stays with the text after it and
// no paragraph leaves a lone first or last line at a page end. The rules work on plain line
// records, so they can be checked without laying any text out.
namespace Exporter {

struct PageLine {
    // Top edge and height of the line on the page, in points from the text area's top.
    double top = 0;
    double height = 0;
    // Characters of the line, and of the paragraph that holds its first character (its
    // separator included), as positions in the page source.
    int start = 0;
    int end = 0;
    int paragraphStart = 0;
    int paragraphEnd = 0;
    // Nothing but white space and line breaks.
    bool blank = false;
    // The font size at the line's first character.
    double fontSize = 0;
    // The line belongs to a heading, whatever its size: a style may set the lower levels no
    // larger than the text, and the manuscript sets them in bold only.
    bool heading = false;
    // Height of the paragraph's text after this line, laid out at the page width.
    double restHeight = 0;
};

// The lines that fill one page, in order, and the page's text height; returns a smaller page
// height that moves the last lines to the next page, or none to keep the page as it is. No cut
// leaves a heading at the foot of the page: the heading goes down with the text it heads.
std::optional<double> pageBreakAdjustment(const QList<PageLine>& lines, double available, double bodySize);

} // namespace Exporter
