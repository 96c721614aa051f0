/*
 * Builds colours from separate light and dark components, and makes copies that have the same
 * opacity on both sides.
 */
#include "editor/ThemeColor.h"

ThemeColor ThemeColor::dynamic(double lr, double lg, double lb, double dr, double dg, double db)
{
    return {QColor::fromRgbF(float(lr), float(lg), float(lb)),
            QColor::fromRgbF(float(dr), float(dg), float(db))};
}

ThemeColor ThemeColor::withAlpha(double alpha) const
{
    ThemeColor copy = *this;
    copy.light.setAlphaF(float(alpha));
    copy.dark.setAlphaF(float(alpha));
    return copy;
}
