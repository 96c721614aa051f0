/*
 * Answers both palette questions of ThemeScheme through Appearance, so the two share one source.
 */
#include "workspace/widgets/ThemeScheme.h"

#include "shell/Appearance.h"

namespace ThemeScheme {

QPalette windowPalette(bool dark)
{
    return dark ? Appearance::darkPalette() : Appearance::lightPalette();
}

bool isDark(const QPalette& palette)
{
    return Appearance::isDark(palette);
}

} // namespace ThemeScheme
