#pragma once

#include <QAbstractItemView>
#include <QDragMoveEvent>
#include <QMimeData>

// An item view whose rows take drops: the row under a drag that its model would accept is
// handed to the delegate (which marks it), and a drop goes to the model for that row. Other
// places of the view take nothing.
template <typename View, typename Delegate> class DropOnRow : public View {
public:
    DropOnRow(Delegate* delegate, QWidget* parent) : View(parent), m_delegate(delegate)
    {
        this->setAcceptDrops(true);
        this->setDropIndicatorShown(false);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (event->mimeData()->hasText())
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        const QModelIndex index = this->indexAt(event->position().toPoint());
        const bool accepted = index.isValid() &&
                              this->model()->canDropMimeData(event->mimeData(), Qt::CopyAction, -1, 0, index);
        setTarget(accepted ? index : QModelIndex());
        if (accepted)
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dragLeaveEvent(QDragLeaveEvent* event) override
    {
        View::dragLeaveEvent(event);
        setTarget({});
    }
    void dropEvent(QDropEvent* event) override
    {
        setTarget({});
        const QModelIndex index = this->indexAt(event->position().toPoint());
        if (index.isValid() && this->model()->dropMimeData(event->mimeData(), Qt::CopyAction, -1, 0, index)) {
            event->setDropAction(Qt::CopyAction);
            event->accept();
        } else {
            event->ignore();
        }
    }

private:
    void setTarget(const QModelIndex& index)
    {
        if (m_delegate->dropTarget() == index)
            return;
        m_delegate->setDropTarget(index);
        this->viewport()->update();
    }

    Delegate* m_delegate;
};
