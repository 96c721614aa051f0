/*
 * Grows a dialog to the height its layout needs at its present width, whenever it is shown or its
 * layout asks to be redone.
 */
#include "shell/widgets/DialogHeight.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>

namespace DialogHeight {

namespace {

class Follower : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = static_cast<QWidget*>(watched);
        if ((event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) && dialog->layout()) {
            // Pending layout changes are settled before measuring.
            dialog->layout()->activate();
            const int needed = dialog->layout()->totalHeightForWidth(dialog->width());
            // It only grows, so a height the user enlarged stays.
            if (needed > dialog->height())
                dialog->resize(dialog->width(), needed);
        }
        return false;
    }
};

} // namespace

void followContent(QWidget* dialog)
{
    // The dialog owns the filter.
    dialog->installEventFilter(new Follower(dialog));
}

} // namespace DialogHeight
