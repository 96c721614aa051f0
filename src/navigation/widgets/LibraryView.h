#pragma once

#include "navigation/FileManager.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <optional>

class AppState;
class QMenu;
class QTreeView;
class SidebarDelegate;
class SidebarModel;

// The sidebar: the library's views, the group tree, smart groups, the card index and the tags,
// each with its count; a footer with "Nová skupina" and the library folder. Choosing a row sets
// `AppState::sidebar`. Shows the rename alert while `renamingGroup` is set and the appearance
// picker while `stylingGroup` is set.
class LibraryView : public QWidget {
    Q_OBJECT
public:
    explicit LibraryView(AppState& state, QWidget* parent = nullptr);
    ~LibraryView() override;

    SidebarModel* model() const { return m_model; }
    QTreeView* tree() const { return m_tree; }
    QToolButton* newGroupButton() const { return m_newGroup; }
    QToolButton* folderButton() const { return m_folder; }
    QToolButton* newSmartGroupButton() const { return m_newSmart; }
    // The rename alert while it is open.
    QDialog* renameDialog() const { return m_renameDialog; }
    QLineEdit* renameField() const { return m_renameField; }
    // The appearance picker's window while it is open.
    QDialog* appearanceDialog() const { return m_appearanceDialog; }

    // The context menu of a row (group or smart group); nothing for other rows.
    QMenu* contextMenu(const QModelIndex& index, QWidget* parent);

    // "Nová skupina" and "Nová podskupina": the new group is selected and its rename opens.
    void newGroup(const std::optional<QString>& parent);

    // The file manager's calls; a failure is told in the library's error alert. Tests put a
    // desktop without a file manager in their place.
    std::function<void(const QString&, FileManager::Failed)> openFolder = FileManager::open;
    std::function<void(const QString&, FileManager::Failed)> revealItem = FileManager::reveal;

protected:
    void changeEvent(QEvent* event) override;

private:
    void refreshIcons();
    void selectionChanged();
    void showSelection();
    void modelRebuilt();
    void renamingChanged();
    void stylingChanged();
    void refreshFooter();
    QMenu* groupMenu(const QString& path, QWidget* parent);
    QMenu* smartGroupMenu(const QUuid& id, QWidget* parent);

    AppState& m_state;
    SidebarModel* m_model = nullptr;
    SidebarDelegate* m_delegate = nullptr;
    QTreeView* m_tree = nullptr;
    QToolButton* m_newGroup = nullptr;
    QToolButton* m_folder = nullptr;
    QPointer<QToolButton> m_newSmart;
    QPointer<QDialog> m_renameDialog;
    QPointer<QLineEdit> m_renameField;
    QPointer<QDialog> m_appearanceDialog;
    bool m_syncing = false;
};
