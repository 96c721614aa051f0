#pragma once

#include "navigation/LibraryWatch.h"
#include "navigation/SheetListLogic.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QSet>

class LibraryStore;
class Selection;
class SheetActions;
class LibrarySheet;

// The sheets the list shows, one row each, following the sidebar, the search, the status
// filter, the sort and every listed field of the sheets. Rows drag as their sheet's id; in a
// group, sheets dropped on a row are put before it.
class SheetListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { SheetRole = Qt::UserRole + 1 };

    SheetListModel(LibraryStore& library, Selection& selection, SheetActions& actions,
                   QObject* parent = nullptr);

    const QList<LibrarySheet*>& items() const { return m_items; }
    LibrarySheet* sheetAt(const QModelIndex& index) const;
    QModelIndex indexOf(const QUuid& id) const;
    // Sheets dropped on rows are accepted only while the sidebar shows a group.
    bool reorderable() const;

    // Recomputes now; changes arrive coalesced through the event loop.
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

signals:
    // The listed sheets changed as a set (not only their order): the view starts anew.
    void rebuilt();
    // Anything the header or the placeholder show may have changed.
    void refreshed();

private:
    void noteEdit(LibrarySheet* sheet, LibrarySheet::Field field);
    void noteHeader();
    // The edited sheets' rows only, unless one of them joins, leaves or moves.
    void applyEdits();

    LibrarySheet* dropTarget(int row, const QModelIndex& parent) const;

    LibraryStore& m_library;
    Selection& m_selection;
    SheetActions& m_actions;
    QList<LibrarySheet*> m_items;
    LibraryWatch* m_watch = nullptr;
    SheetListLogic::FoldedTexts m_folded;
    // Sheets edited since the last turn of the event loop; dropped by a full refresh.
    QSet<LibrarySheet*> m_edited;
    bool m_headerStale = false;
    bool m_editsScheduled = false;
};
