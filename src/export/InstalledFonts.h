#pragma once

#include <QString>

// The export style names its fonts as a style sheet does: a list of families that ends with a
// generic kind ("New York", Georgia, serif). A web view picks the first one installed; Qt's text
// layout does not, and falls back to a sans-serif face when the first family is missing. The
// paged outputs and the style editor's preview therefore use the family resolved here, so a
// serif style is set and embedded in a serif face on any machine, and both show the same one.
namespace InstalledFonts {

// The first family of the list that is installed, else the installed family fontconfig gives
// the list's generic kind (serif, sans-serif, monospace; the system's UI font counts as
// sans-serif); empty when there is neither.
QString family(const QString& fontFamilyList);

// The style sheet with every font-family list that resolves replaced by its family, quoted.
QString resolved(const QString& css);

} // namespace InstalledFonts
