#pragma once

#include "navigation/LibraryWatch.h"
#include "shell/SidebarItem.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QStandardItemModel>
#include <optional>

class LibraryStore;
class SheetActions;
class LibraryGroup;

// The sidebar's rows as a tree: one top-level row per section ("Knihovna", "Skupiny",
// "Chytré skupiny", "Kartotéka", "Štítky"), the choosable rows below them, groups nested as in
// the library. Follows the store: a change that keeps the rows only updates counts, icons and
// colours in place, so the view keeps its selection and what is expanded.
class SidebarModel : public QStandardItemModel {
    Q_OBJECT
public:
    enum Role {
        // Present on every choosable row; sections have none.
        ItemRole = Qt::UserRole + 1,
        CountRole,
        // A symbol name or an emoji.
        SymbolRole,
        // The group's own colour; absent for the accent colour.
        TintRole,
        SectionRole,
        // The row is a group of the tree (drop target, group menu).
        GroupRowRole,
    };

    explicit SidebarModel(LibraryStore& library, SheetActions& actions, QObject* parent = nullptr);

    // The number of sheets that belong to the item, as the badges show it.
    static int count(const SidebarItem& item, const LibraryStore& library);

    SidebarItem itemAt(const QModelIndex& index) const;
    std::optional<SidebarItem> optionalItemAt(const QModelIndex& index) const;
    QModelIndex indexOf(const SidebarItem& item) const;
    QModelIndex sectionIndex(const QString& title) const;
    QStringList sectionTitles() const;

    // Rebuilds now; changes of the library arrive coalesced through the event loop.
    void refresh();

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

signals:
    // After the rows were built anew (not after an update in place).
    void rebuilt();

private:
    struct Row {
        QString id; // structure key: kind and payload
        QString title;
        QString symbol;
        QString toolTip;
        std::optional<SidebarItem> item;
        bool groupRow = false;
        QList<Row> children;
    };

    QList<Row> build() const;
    Row groupRow(const LibraryGroup& group) const;
    static QStringList signature(const QList<Row>& rows, int depth = 0);
    QStandardItem* makeItem(const Row& row);
    void update(QStandardItem* item, const Row& row);
    QModelIndex find(const QModelIndex& parent, const SidebarItem& item) const;
    // The sheets of every row, a group's sub-groups included, in one pass over the library:
    // asking each of hundreds of rows would pass over thousands of sheets hundreds of times.
    void countRows();
    // The counted rows a sheet adds to beyond those its folder, tags, kind and marks decide:
    // "Posledních 7 dní" and each smart group, one bit each.
    QList<bool> editableMarks(const LibrarySheet& sheet, const QDateTime& recentSince) const;
    void noteEdit(LibrarySheet* sheet);
    // Rebuilds only if an edited sheet now counts elsewhere.
    void applyEdits();

    LibraryStore& m_library;
    SheetActions& m_actions;
    QHash<QString, int> m_groupCounts; // by group path
    QHash<SidebarItem, int> m_counts;  // the rows that are no group
    QList<SidebarItem> m_items;
    QStringList m_signature;
    LibraryWatch* m_watch = nullptr;
    QHash<const LibrarySheet*, QList<bool>> m_marks;
    QSet<LibrarySheet*> m_edited;
};
