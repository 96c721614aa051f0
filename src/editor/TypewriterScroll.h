#pragma once

#include <optional>

// Typewriter mode keeps the caret's line in the middle of the part of the view below the top
// inset. Positions are in the scrolled content's coordinates.
namespace TypewriterScroll {

// Moves smaller than this are not made, so the text does not tremble while typing on a line.
constexpr double deadBand = 1.0;
constexpr int animationMs = 220;

// The new top of the visible area for a caret line whose middle lies at `caretMiddle`, with
// `topInset` above the text, a visible height `visibleHeight` and a content height
// `contentHeight`; none when it lies within the dead band of `currentTop`.
std::optional<double> target(double topInset, double visibleHeight, double contentHeight, double caretMiddle,
                             double currentTop);

} // namespace TypewriterScroll
