/*
 * Draws a push button with its text cut to the room the style leaves. Painting and the tooltip
 * both ask shownText, so the tooltip appears just when the drawn text is shortened.
 */
#include "inspector/widgets/ElidedButton.h"

#include <QHelpEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>

ElidedButton::ElidedButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    // A push button never shrinks below its text; this one may, down to its minimum.
    setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
}

QSize ElidedButton::minimumSizeHint() const
{
    // Room for a few letters and the ellipsis; the rest is elided.
    QSize size = QPushButton::minimumSizeHint();
    // Takes the smaller width, so a button with a very short text is not made wider than it needs.
    size.setWidth(std::min(size.width(), fontMetrics().horizontalAdvance(QStringLiteral("Mmm…")) + 8));
    return size;
}

QString ElidedButton::shownText() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const int room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
    // An icon takes its own width and a gap of 4 pixels from the text: 100 pixels of room with a
    // 16 pixel icon leave 80.
    const int iconRoom = icon().isNull() ? 0 : iconSize().width() + 4;
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, room - iconRoom));
}

void ElidedButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = shownText();
    painter.drawControl(QStyle::CE_PushButton, option);
}

bool ElidedButton::event(QEvent* event)
{
    // A tooltip set by the caller goes first and is handled by the base class.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && shownText() != text()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QPushButton::event(event);
}
