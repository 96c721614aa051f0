#pragma once

#include "navigation/widgets/DropOnRow.h"
#include "navigation/widgets/SheetRowDelegate.h"

#include <QListView>
#include <QPersistentModelIndex>

// The rows of the sheet list. A press only points at a row: the click that ends on it selects
// its sheet, a drag from it carries its sheet and selects nothing. So dragging a sheet onto the
// board leaves the selection, and the group the board follows with it, as they were.
class SheetRows : public DropOnRow<QListView, SheetRowDelegate> {
public:
    using DropOnRow::DropOnRow;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    QPersistentModelIndex m_pressed;
    QPoint m_pressAt;
};
