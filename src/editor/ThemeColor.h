#pragma once

#include <QColor>

// Whether a view is drawn light or dark.
enum class Appearance { Light, Dark };

// A colour that follows the appearance it is drawn under: one value for dark views and one
// for light ones, picked when the colour is used, so an appearance change needs no new
// palette. A fixed colour has the same value on both sides.
struct ThemeColor {
    QColor light;
    QColor dark;

    static ThemeColor fixed(const QColor& color) { return {color, color}; }
    static ThemeColor rgb(int red, int green, int blue) { return fixed(QColor(red, green, blue)); }
    // Components between 0 and 1, light value first.
    static ThemeColor dynamic(double lr, double lg, double lb, double dr, double dg, double db);

    QColor resolved(Appearance appearance) const { return appearance == Appearance::Dark ? dark : light; }
    ThemeColor withAlpha(double alpha) const;

    bool operator==(const ThemeColor&) const = default;
};
