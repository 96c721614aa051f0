/*
 * Computes the scroll position that centres the caret, kept within the content, or none when the
 * move is too small.
 */
#include "editor/TypewriterScroll.h"

#include <algorithm>
#include <cmath>

namespace TypewriterScroll {

std::optional<double> target(double topInset, double visibleHeight, double contentHeight, double caretMiddle,
                             double currentTop)
{
    const double lowest = -topInset;
    // Inset 40, height 600, caret 1000: 1000 - 280 - 40 = 680.
    const double centred = caretMiddle - 0.5 * (visibleHeight - topInset) - topInset;
    const double top = std::min(std::max(lowest, contentHeight - visibleHeight), std::max(lowest, centred));
    if (std::abs(top - currentTop) <= deadBand)
        return std::nullopt;
    return top;
}

} // namespace TypewriterScroll
