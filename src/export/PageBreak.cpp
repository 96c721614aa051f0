#include "export/PageBreak.h"

#include <limits>

namespace Exporter {

namespace {

// A cut that leaves the page emptier than this is worse than the lone line it avoids.
constexpr double kLeastFill = 0.66;
// A heading is set noticeably larger than the text; a slightly larger font is emphasis.
constexpr double kHeadingStep = 1.5;
// More than one line of the paragraph continues on the next page.
constexpr double kOneLineSlack = 1.3;

bool isHeading(const PageLine& line, double bodySize)
{
    return line.start < line.end && (line.heading || line.fontSize > bodySize + kHeadingStep);
}

// Where a cut before line c goes once the headings right above it (blank lines between them
// counted in) go down with it: the first line of the uppermost of them, or c itself. The lines
// beside line c (the cells of a table row) go down with it anyway.
qsizetype withHeadingsAbove(const QList<PageLine>& lines, qsizetype c, double bodySize)
{
    while (true) {
        const double cut = c < lines.size() ? lines[c].top : std::numeric_limits<double>::infinity();
        qsizetype k = c - 1;
        while (k >= 0 && (lines[k].blank || lines[k].top >= cut))
            --k;
        if (k < 0 || !isHeading(lines[k], bodySize))
            return c;
        while (k > 0 && lines[k - 1].paragraphStart == lines[k].paragraphStart)
            --k;
        c = k;
    }
}

// A cut before line c, the headings above it taken along. A heading left at the foot of a page
// is worse than any space the cut leaves: the fill limit holds only for a cut that takes none.
std::optional<double> cutBefore(const QList<PageLine>& lines, qsizetype c, double available, double bodySize)
{
    const qsizetype cut = withHeadingsAbove(lines, c, bodySize);
    if (cut == 0)
        return std::nullopt;
    const double y = lines[cut].top;
    if (cut == c && y < kLeastFill * available)
        return std::nullopt;
    return y;
}

} // namespace

std::optional<double> pageBreakAdjustment(const QList<PageLine>& lines, double available, double bodySize)
{
    if (lines.size() < 4)
        return std::nullopt;
    const qsizetype last = lines.size() - 1;
    const PageLine& L = lines[last];

    qsizetype k = 0;
    for (qsizetype i = last; i >= 1; --i) {
        if (!lines[i].blank) {
            k = i;
            break;
        }
    }
    if (isHeading(lines[k], bodySize)) {
        // The heading is taken along by a cut right below it; one that begins the page stays.
        if (k == 0)
            return std::nullopt;
        return cutBefore(lines, k + 1, available, bodySize);
    }

    if (L.end >= L.paragraphEnd)
        return std::nullopt;
    qsizetype f = last;
    while (f > 0 && lines[f - 1].start >= L.paragraphStart)
        --f;
    if (f == last) {
        // A lone first line that may not move keeps the heading above it company.
        if (lines[f].top < kLeastFill * available)
            return std::nullopt;
        return cutBefore(lines, f, available, bodySize);
    }
    if (L.restHeight > kOneLineSlack * L.height)
        return std::nullopt;
    if (last - f <= 1)
        return std::nullopt;
    return cutBefore(lines, last, available, bodySize);
}

} // namespace Exporter
