/*
 * Supplies the shared look of the goal dialogs: fonts stepped down from a widget's own, colours
 * mostly from its palette, and the frame that holds a form above its buttons. The fonts and
 * palette colours are read at the moment of the call, so a caller keeps a copy that does not
 * change by itself.
 */
#include "goals/widgets/GoalLook.h"

#include "navigation/widgets/MiniRing.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>
#include <QWidget>

namespace GoalLook {

namespace {

QFont smaller(const QWidget* widget, qreal by)
{
    QFont font = widget->font();
    // The floor of 6 points keeps small text legible; it also catches a font sized in pixels,
    // whose point size Qt reports as -1.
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

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QHBoxLayout* formSheet(QWidget* dialog, QWidget* form)
{
    auto* layout = new QVBoxLayout(dialog);
    // The outer layout has no margins so that the divider spans the dialog from edge to edge; the
    // form and the button row bring their own 14 pixels.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* formLayout = new QVBoxLayout;
    formLayout->setContentsMargins(14, 14, 14, 0);
    formLayout->addWidget(form);
    formLayout->addStretch();
    layout->addLayout(formLayout, 1);
    layout->addWidget(divider(dialog));
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(14, 14, 14, 14);
    layout->addLayout(buttons);
    return buttons;
}

} // namespace GoalLook
