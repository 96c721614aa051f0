#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

class LibrarySheet;
class LibraryStore;

// Draws a sheet row in the list's density: "compact" one line of 20 px; any other value three
// lines (title with markers, a two-line preview, the meta line), and in "preview" the
// thumbnail of the sheet's first image. A drop that the row would take shows as a bar above it.
class SheetRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int compactHeight = 20;
    static constexpr int rowHeight = 80;

    SheetRowDelegate(LibraryStore& library, QObject* parent = nullptr);

    void setDensity(const QString& density) { m_density = density; }
    QString density() const { return m_density; }
    void setDropTarget(const QModelIndex& index) { m_dropTarget = index; }
    QModelIndex dropTarget() const { return m_dropTarget; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The places of the row's parts that carry a tooltip, for the row's rectangle.
    struct Part {
        QRect rect;
        QString toolTip;
    };
    QList<Part> toolTipParts(const QStyleOptionViewItem& option, const LibrarySheet& sheet) const;

private:
    bool compact() const { return m_density == QLatin1String("compact"); }
    void paintCompact(QPainter& painter, const QStyleOptionViewItem& option, const LibrarySheet& sheet) const;
    void paintFull(QPainter& painter, const QStyleOptionViewItem& option, const LibrarySheet& sheet) const;
    QString thumbnailBase(const LibrarySheet& sheet) const;

    LibraryStore& m_library;
    QString m_density = QStringLiteral("normal");
    QPersistentModelIndex m_dropTarget;
};
