#pragma once

#include <QColor>
#include <QFont>

class QFrame;
class QHBoxLayout;
class QLabel;
class QWidget;

// The fonts and colours the goal and statistics views share, taken from the widget's own font
// and palette so that they follow the desktop theme.
namespace GoalLook {

// One step below the body text.
QFont callout(const QWidget* widget);
// Two steps below, for notes under a figure.
QFont caption(const QWidget* widget);
QFont semibold(QFont font);
QFont headline(const QWidget* widget);
QColor secondary(const QWidget* widget);
QColor accent(const QWidget* widget);
QColor green();
QColor red();
void setTextColor(QLabel* label, const QColor& color);
QFrame* divider(QWidget* parent);
// The layout of the goal and sprint dialogs: the form on top, a divider, and below it the row
// of buttons, which the caller fills.
QHBoxLayout* formSheet(QWidget* dialog, QWidget* form);

} // namespace GoalLook
