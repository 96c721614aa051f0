/*
 * Draws an outline around the focused row of an item view and leaves the painter as it found it.
 */
#include "navigation/widgets/KeyboardFocusRing.h"

#include <QPainter>
#include <QStyleOptionViewItem>

namespace KeyboardFocusRing {

void paint(QPainter& painter, const QStyleOptionViewItem& option)
{
    if (!(option.state & QStyle::State_HasFocus))
        return;
    const bool selected = option.state & QStyle::State_Selected;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    // The pen is 2 wide and centred on the inset edge, so the ring stays 1 pixel inside the row.
    painter.drawRoundedRect(QRectF(option.rect).adjusted(2, 2, -2, -2), 5, 5);
    painter.restore();
}

} // namespace KeyboardFocusRing
