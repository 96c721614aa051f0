#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <optional>

class QWidget;

// The colours a theme imposes on the views around the editor.
namespace ThemeScheme {

// Whether the theme forces a dark (true) or light (false) scheme; none: it follows the system.
std::optional<bool> forcedDark(const QString& themeId);

// Gives the widget the scheme the theme demands, or lets it inherit the window's again.
void apply(QWidget* widget, const QString& themeId);

// The theme's background as drawn under the scheme the widget shows.
QColor background(const QString& themeId, const QWidget* widget);
// The theme's accent colour, likewise.
QColor accent(const QString& themeId, const QWidget* widget);

// The shell's light and dark window palettes, and its reading of a palette as dark.
QPalette windowPalette(bool dark);
bool isDark(const QPalette& palette);

} // namespace ThemeScheme
