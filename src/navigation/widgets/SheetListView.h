#pragma once

#include <QPointer>
#include <QWidget>

class AppState;
class EmptyStateView;
class ListHeaderView;
class QLineEdit;
class QListView;
class QStackedWidget;
class SheetListModel;
class SheetRowDelegate;
class SheetListToolbar;
class QMenu;
class QModelIndex;

// The middle column: the sheets of the sidebar's selection under a pinned header, searched,
// filtered by status and sorted, or a placeholder saying why there are none. Selecting a row
// sets `AppState::selectedSheetID`; rows drag as their sheet's id, and in a group sheets
// dropped on a row are put before it.
class SheetListView : public QWidget {
    Q_OBJECT
public:
    explicit SheetListView(AppState& state, QWidget* parent = nullptr);

    SheetListModel* model() const { return m_model; }
    QListView* list() const { return m_list; }
    SheetRowDelegate* delegate() const { return m_delegate; }
    ListHeaderView* header() const { return m_header; }
    QLineEdit* searchField() const { return m_search; }
    // The placeholder while the list is empty, else nothing.
    EmptyStateView* emptyState() const;
    SheetListToolbar* toolbar() const { return m_toolbar; }
    // The context menu of the row, or nothing off the rows; the caller owns it.
    QMenu* contextMenu(const QModelIndex& index);
    // A section of another folder (the journal's calendar) between the header and the list;
    // it shows and hides itself.
    void addUnderHeader(QWidget* section);

private:
    void refresh();
    void rebuilt();
    void selectionChanged();
    void showSelection();
    void densityChanged();

    AppState& m_state;
    SheetListModel* m_model = nullptr;
    SheetListToolbar* m_toolbar = nullptr;
    SheetRowDelegate* m_delegate = nullptr;
    QLineEdit* m_search = nullptr;
    ListHeaderView* m_header = nullptr;
    QStackedWidget* m_stack = nullptr;
    QListView* m_list = nullptr;
    QPointer<EmptyStateView> m_empty;
    QString m_emptyKey;
    bool m_syncing = false;
};
