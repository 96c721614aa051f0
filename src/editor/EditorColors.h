#pragma once

#include "editor/ThemeColor.h"

#include <QString>

// The desktop colours the editor draws with where it does not take a theme colour: label
// colours and the named signal colours (yellow comments, purple and blue authorship tints,
// teal and green entity underlines, the style rules' underlines). Linux desktops have no
// shared set of such named colours, so the editor carries its own light and dark values.
namespace EditorColors {

ThemeColor text();           // body text on the paper of the automatic theme
ThemeColor secondaryLabel(); // quieter text: quotations, comments, notes
ThemeColor black();
ThemeColor white();

ThemeColor red();
ThemeColor orange();
ThemeColor yellow();
ThemeColor green();
ThemeColor teal();
ThemeColor blue();
ThemeColor indigo();
ThemeColor purple();
ThemeColor pink();
ThemeColor brown();

// The underline colour of a style rule, by the rule's stored name ("comma", "grammar", …);
// an unknown name gets the secondary label colour.
ThemeColor styleRuleColor(const QString& ruleName);

} // namespace EditorColors
