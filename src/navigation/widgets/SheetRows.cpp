/*
 * Holds back selection by the left button until the click ends, so that a press can still become a
 * drag. mousePressEvent() records the pressed row and point, and selectionCommand() and
 * mouseMoveEvent() decide by them. They must be recorded before the base class handles the press,
 * because it asks for the selection command while doing so.
 */
#include "navigation/widgets/SheetRows.h"

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>

QItemSelectionModel::SelectionFlags SheetRows::selectionCommand(const QModelIndex& index,
                                                                const QEvent* event) const
{
    if (event && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
                  event->type() == QEvent::MouseMove)) {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        // A move has no button() of its own, only held buttons(), hence both tests.
        if (mouse->button() == Qt::LeftButton || (mouse->buttons() & Qt::LeftButton)) {
            // The press waits; the release on the pressed row selects it; moving selects nothing.
            const bool click =
                event->type() == QEvent::MouseButtonRelease && index.isValid() && index == m_pressed;
            return click ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                         : QItemSelectionModel::NoUpdate;
        }
    }
    return DropOnRow::selectionCommand(index, event);
}

void SheetRows::mousePressEvent(QMouseEvent* event)
{
    m_pressAt = event->position().toPoint();
    m_pressed = event->button() == Qt::LeftButton ? QPersistentModelIndex(indexAt(m_pressAt))
                                                  : QPersistentModelIndex();
    DropOnRow::mousePressEvent(event);
}

void SheetRows::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_pressed.isValid()) {
        DropOnRow::mouseMoveEvent(event);
        return;
    }
    if ((event->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    startDrag(model()->supportedDragActions());
    // Cleared only now, as startDrag() reads it and returns when the drag is over; a later release
    // no longer counts as a click.
    m_pressed = QPersistentModelIndex();
    setState(NoState);
}

void SheetRows::startDrag(Qt::DropActions supportedActions)
{
    const QModelIndex row = m_pressed.isValid() ? QModelIndex(m_pressed) : currentIndex();
    if (!row.isValid())
        return;
    QMimeData* data = model()->mimeData({row});
    if (!data)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    const QRect rect = visualRect(row);
    drag->setPixmap(viewport()->grab(rect));
    // Keeps the picture under the pointer at the point where the row was pressed.
    drag->setHotSpot(m_pressAt - rect.topLeft());
    drag->exec(supportedActions, defaultDropAction());
}
