#pragma once

#include <QString>

namespace TextTools {

// Czech quotes, apostrophes, dashes, ellipses and the common no-break spaces. The editor's
// typography command stores the result in the sheet, so code, link and image targets, web
// addresses, HTML tags and comments, table separator rows, dashed rules and the front matter
// are left exactly as written.
QString czechTypography(const QString& markdown);

// Only no-break spaces, with a larger rule set (units, digit groups, dates, abbreviations,
// initials). Code, link targets, web addresses and HTML tags are left alone. The renderer runs
// it before rendering when the setting "exportNBSP" is on; the sheet itself is not changed.
QString czechNBSP(const QString& markdown);
// The same written into `out`, which is emptied first; a buffer kept from an earlier call is
// filled again instead of a fresh one being taken.
void czechNBSP(const QString& markdown, QString& out);

// The setting "exportNBSP", as the installed environment gives it: whether exports and the
// preview get the no-break spaces.
bool exportNBSP();

} // namespace TextTools
