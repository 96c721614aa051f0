/*
 * Supplies colours as light and dark pairs, the light value first. The functions keep no changing
 * state and build a new value on each call; styleRuleColor picks one of them by name.
 */
#include "editor/EditorColors.h"

#include <QHash>

namespace EditorColors {

namespace {

ThemeColor pair(int lr, int lg, int lb, int dr, int dg, int db)
{
    return {QColor(lr, lg, lb), QColor(dr, dg, db)};
}

} // namespace

ThemeColor text()
{
    return {QColor(0, 0, 0), QColor(255, 255, 255)};
}

ThemeColor secondaryLabel()
{
    // The fourth number is the opacity out of 255, so what lies behind shows through this label
    // colour in both variants.
    return {QColor(0, 0, 0, 128), QColor(255, 255, 255, 140)};
}

ThemeColor black()
{
    return ThemeColor::fixed(QColor(0, 0, 0));
}

ThemeColor white()
{
    return ThemeColor::fixed(QColor(255, 255, 255));
}

ThemeColor red()
{
    return pair(255, 59, 48, 255, 69, 58);
}

ThemeColor orange()
{
    return pair(255, 149, 0, 255, 159, 10);
}

ThemeColor yellow()
{
    return pair(255, 204, 0, 255, 214, 10);
}

ThemeColor green()
{
    return pair(52, 199, 89, 48, 209, 88);
}

ThemeColor teal()
{
    return pair(48, 176, 199, 64, 200, 224);
}

ThemeColor blue()
{
    return pair(0, 122, 255, 10, 132, 255);
}

ThemeColor indigo()
{
    return pair(88, 86, 214, 94, 92, 230);
}

ThemeColor purple()
{
    return pair(175, 82, 222, 191, 90, 242);
}

ThemeColor pink()
{
    return pair(255, 45, 85, 255, 55, 95);
}

ThemeColor brown()
{
    return pair(162, 132, 94, 172, 142, 104);
}

ThemeColor styleRuleColor(const QString& ruleName)
{
    // The table holds functions, not colours, so a colour is built only for the rule asked for.
    // Names match exactly, including case.
    static const QHash<QString, ThemeColor (*)()> colors = {
        {"comma", blue},          {"grammar", red},   {"repetition", orange},
        {"longSentence", indigo}, {"filler", purple}, {"officialese", brown},
        {"anglicism", pink},      {"passive", teal},  {"spacing", red},
    };
    // QHash::value gives a null pointer for an unknown name, which the next line tests before
    // calling.
    const auto make = colors.value(ruleName);
    return make ? make() : secondaryLabel();
}

} // namespace EditorColors
