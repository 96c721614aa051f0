/*
 * Small helpers that derive fonts, label colours and the light or dark choice from what a widget
 * already has.
 */
#include "style/widgets/StyleLook.h"

#include "shell/WindowAppearance.h"

#include <QLabel>

namespace StyleLook {

QFont scaled(const QFont& base, double factor, QFont::Weight weight)
{
    QFont font(base);
    // Needs a base sized in points, as one sized in pixels reports -1; 12 points times 0.85 gives
    // 10.2.
    font.setPointSizeF(base.pointSizeF() * factor);
    font.setWeight(weight);
    return font;
}

QLabel* secondaryLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // A palette role, not a fixed colour, so the label follows palette changes.
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

Appearance appearanceOf(const QWidget* widget)
{
    return WindowAppearance::isDark(widget->palette()) ? Appearance::Dark : Appearance::Light;
}

} // namespace StyleLook
