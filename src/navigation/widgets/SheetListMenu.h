#pragma once

#include "navigation/FileManager.h"

#include <QToolBar>
#include <functional>
#include <optional>

class AppState;
class LibraryStore;
class LibrarySheet;
class QMenu;
class QToolButton;
class QWidget;

// The context menu of a sheet row. A trashed sheet offers only restoring and deleting; any
// other sheet its favourite, status, card, folder and tag choices, its lock, the manual order pair
// while the sidebar shows a group, and moving to the trash.
namespace SheetListMenu {

QMenu* menu(AppState& state, LibrarySheet* sheet, QWidget* parent);
// Shows the sheet's file in the file manager; replaced by tests.
inline std::function<void(const QString&, FileManager::Failed)> revealItem;

} // namespace SheetListMenu

// The commands above the sheet list: sort and filter, a selected group's book export and
// continuous reading, emptying the trash (with its confirmation), saving the search as a smart group and new
// sheets, plain or from a template.
class SheetListToolbar : public QToolBar {
    Q_OBJECT
public:
    // `itemCount` answers how many sheets the list shows now.
    SheetListToolbar(AppState& state, std::function<qsizetype()> itemCount, QWidget* parent = nullptr);

    QToolButton* sortButton() const { return m_sort; }
    QAction* emptyTrashAction() const { return m_emptyTrash; }
    // Shown while the sidebar selects a group: its book export and its continuous reading.
    QAction* bookAction() const { return m_book; }
    QAction* composeAction() const { return m_compose; }
    QAction* saveSearchAction() const { return m_saveSearch; }
    QToolButton* newSheetButton() const { return m_newSheet; }
    // The message of the confirmation: every trashed sheet of the library, whatever is shown.
    static QString emptyTrashMessage(const LibraryStore& library);
    // Asks, then empties the trash; `confirm` replaces the dialog in tests.
    void confirmEmptyTrash();
    std::function<bool(const QString& title, const QString& message)> confirm;

    // Brings the items in line with the selection, the search and the list.
    void refresh();

private:
    std::optional<QString> selectedGroup() const;
    void fillSortMenu(QMenu* menu);
    void fillNewSheetMenu(QMenu* menu);

    AppState& m_state;
    std::function<qsizetype()> m_itemCount;
    QToolButton* m_sort = nullptr;
    QAction* m_book = nullptr;
    QAction* m_compose = nullptr;
    QAction* m_emptyTrash = nullptr;
    QAction* m_saveSearch = nullptr;
    QToolButton* m_newSheet = nullptr;
    QAction* m_newSheetAction = nullptr;
    QAction* m_newSheetItem = nullptr;
};
