#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QPainter;
class QRectF;

// Draws an icon text of a group or a sidebar row: an emoji as text, anything else as the
// bundled symbol of that name, tinted. Names are looked up among the bundled symbols only,
// so a name from the library file never becomes a path; an unknown name draws nothing.
namespace GroupIconImage {

// Makes the bundled symbols known to QIcon::fromTheme as well (a fallback search path), so
// views that ask the icon theme by name find them.
void registerSymbols();

// Whether a symbol of that name is bundled.
bool hasSymbol(const QString& name);

// The icon drawn into the rectangle, at the given point size for emoji.
void paint(QPainter& painter, const QRectF& rect, const QString& icon, const QColor& color);
QPixmap pixmap(const QString& icon, int size, const QColor& color, qreal devicePixelRatio = 1.0);
QIcon icon(const QString& icon, const QColor& color);

} // namespace GroupIconImage
