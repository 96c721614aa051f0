#include "export/PageBreak.h"

namespace Exporter {

namespace {

// A cut that leaves the page emptier than this is worse than the lone line it avoids.
constexpr double kLeastFill = 0.66;
// A heading is set noticeably larger than the text; a slightly larger font is emphasis.
constexpr double kHeadingStep = 1.5;
// More than one line of the paragraph continues on the next page.
constexpr double kOneLineSlack = 1.3;

std::optional<double> cutBefore(const QList<PageLine>& lines, qsizetype c, double available)
{
    const double y = lines[c].top;
    if (y < kLeastFill * available)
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
    if (lines[k].start < lines[k].end && lines[k].fontSize > bodySize + kHeadingStep) {
        if (k == 0)
            return std::nullopt;
        while (k > 0 && lines[k - 1].paragraphStart == lines[k].paragraphStart)
            --k;
        if (k == 0)
            return std::nullopt;
        return cutBefore(lines, k, available);
    }

    if (L.end >= L.paragraphEnd)
        return std::nullopt;
    qsizetype f = last;
    while (f > 0 && lines[f - 1].start >= L.paragraphStart)
        --f;
    if (f == last)
        return cutBefore(lines, f, available);
    if (L.restHeight > kOneLineSlack * L.height)
        return std::nullopt;
    if (last - f <= 1)
        return std::nullopt;
    return cutBefore(lines, last, available);
}

} // namespace Exporter
