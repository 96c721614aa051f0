#include "goals/widgets/GoalLook.h"

#include "navigation/widgets/MiniRing.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace GoalLook {

namespace {

QFont smaller(const QWidget* widget, qreal by)
{
    QFont font = widget->font();
    font.setPointSizeF(std::max<qreal>(font.pointSizeF() - by, 6));
    return font;
}

} // namespace

QFont callout(const QWidget* widget)
{
    return smaller(widget, 1);
}

QFont caption(const QWidget* widget)
{
    return smaller(widget, 2);
}

QFont semibold(QFont font)
{
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont headline(const QWidget* widget)
{
    return semibold(widget->font());
}

QColor secondary(const QWidget* widget)
{
    return widget->palette().color(QPalette::PlaceholderText);
}

QColor accent(const QWidget* widget)
{
    return widget->palette().color(QPalette::Highlight);
}

QColor green()
{
    return MiniRing::green();
}

QColor red()
{
    return QColor::fromRgbF(0.86f, 0.20f, 0.18f);
}

void setTextColor(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace GoalLook
