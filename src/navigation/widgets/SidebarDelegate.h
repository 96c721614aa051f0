#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

// Draws a sidebar row: section titles small and quiet; other rows with their tinted icon,
// title and count (none at 0). A group row's icon is white while it is selected, else the
// group's colour or the accent colour; the row a drag hovers over is outlined.
class SidebarDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setDropTarget(const QModelIndex& index) { m_dropTarget = index; }
    QModelIndex dropTarget() const { return m_dropTarget; }

    // The colour of a row's icon.
    static QColor iconColor(const QModelIndex& index, bool selected, const QPalette& palette);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QPersistentModelIndex m_dropTarget;
};
