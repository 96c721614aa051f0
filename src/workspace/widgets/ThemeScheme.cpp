/*
 * Decides whether a theme is drawn dark or light and derives palettes and colours from that.
 * forcedDark() is asked first by apply() and, through drawnAppearance(), by background() and
 * accent(); when the theme leaves the choice open, apply() clears the widget's own palette and the
 * two colour functions read the widget's current one.
 */
#include "workspace/widgets/ThemeScheme.h"

#include "editor/Theme.h"
#include "shell/WindowAppearance.h"

#include <QWidget>

namespace {

Appearance drawnAppearance(const QString& themeId, const QWidget* widget)
{
    if (const std::optional<bool> dark = ThemeScheme::forcedDark(themeId))
        return *dark ? Appearance::Dark : Appearance::Light;
    // Reached only when the theme forces nothing: a theme that forces light gives Light even on a
    // widget with a dark palette.
    return ThemeScheme::isDark(widget->palette()) ? Appearance::Dark : Appearance::Light;
}

} // namespace

namespace ThemeScheme {

std::optional<bool> forcedDark(const QString& themeId)
{
    const Theme::Palette palette = Theme::palette(themeId);
    if (!palette.appearance)
        return std::nullopt;
    return *palette.appearance == Appearance::Dark;
}

void apply(QWidget* widget, const QString& themeId)
{
    const std::optional<bool> dark = forcedDark(themeId);
    // An empty palette resolves nothing of its own: the window's scheme shows through.
    widget->setPalette(dark ? windowPalette(*dark) : QPalette());
}

QColor background(const QString& themeId, const QWidget* widget)
{
    return Theme::palette(themeId).background.resolved(drawnAppearance(themeId, widget));
}

QColor accent(const QString& themeId, const QWidget* widget)
{
    return Theme::palette(themeId).accent.resolved(drawnAppearance(themeId, widget));
}

QPalette windowPalette(bool dark)
{
    return dark ? WindowAppearance::darkPalette() : WindowAppearance::lightPalette();
}

bool isDark(const QPalette& palette)
{
    return WindowAppearance::isDark(palette);
}

} // namespace ThemeScheme
