#include "shell/widgets/ScrolledControlWheel.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>

namespace {

bool changesAValue(const QObject* object)
{
    return qobject_cast<const QAbstractSpinBox*>(object) || qobject_cast<const QComboBox*>(object) ||
           (qobject_cast<const QAbstractSlider*>(object) && !qobject_cast<const QScrollBar*>(object));
}

bool onAScrolledPage(const QWidget* control)
{
    for (const QWidget* above = control->parentWidget(); above && !above->isWindow();
         above = above->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(above))
            return true;
    }
    return false;
}

} // namespace

bool ScrolledControlWheel::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Wheel && type != QEvent::Polish && type != QEvent::ParentChange)
        return false;
    if (!changesAValue(watched))
        return false;
    auto* control = static_cast<QWidget*>(watched);
    if (!onAScrolledPage(control))
        return false;
    if (type != QEvent::Wheel) {
        // A control that takes the focus from the wheel would get it on the way and then turn.
        if (control->focusPolicy() == Qt::WheelFocus)
            control->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    if (control->hasFocus())
        return false;
    // Ignored, the wheel goes on to the widgets around the control, up to the page's scroll area.
    event->ignore();
    return true;
}
