#pragma once

#include <QObject>

// On a scrolled page (the settings, the inspector, a dialog's long form) the wheel scrolls the
// page: a slider, spin box or drop-down under the pointer takes the wheel only once it has the
// keyboard focus (a click or Tab), so scrolling past a control never changes a setting. The
// application installs one on itself; controls outside a scrolled page keep the wheel.
class ScrolledControlWheel : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
