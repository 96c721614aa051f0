/*
 * Rounds a highest value up to an axis top with at most five steps: 37 needs too many at 1, 2 and
 * 5, but four at 10, giving top 40 and five ticks.
 */
#include "goals/BarChart.h"

#include <algorithm>
#include <cmath>

BarChart::Scale BarChart::wholeNumberScale(double highest)
{
    // For infinity or NaN the search below would never end.
    if (!std::isfinite(highest))
        return Scale{};
    const double wanted = std::max(highest, 1.0);
    constexpr int mostSteps = 5;
    for (double magnitude = 1;; magnitude *= 10) {
        for (const double factor : {1.0, 2.0, 5.0}) {
            const double step = factor * magnitude;
            const double steps = std::ceil(wanted / step);
            if (steps <= mostSteps)
                return Scale{steps * step, int(steps) + 1};
        }
    }
}
