#pragma once

class QPainter;
class QStyleOptionViewItem;

// The row that takes the keys while its list has the keyboard focus wears a ring: the rows
// draw their own selection, which looks the same with the focus and without, and Down would
// otherwise change the open sheet without a sign of where the keys go. Drawn in the
// selection's text colour on a selected row and in the accent colour elsewhere, so it shows
// in the light and the dark theme alike.
namespace KeyboardFocusRing {

void paint(QPainter& painter, const QStyleOptionViewItem& option);

} // namespace KeyboardFocusRing
