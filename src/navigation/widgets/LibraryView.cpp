/*
 * Shows the library's groups in a tree with a footer of buttons and ties both to the application
 * state. Choosing a row writes the sidebar item to the state, and the state's signal brings the
 * tree's selection into line, with a flag that stops the echo. Menu commands mostly set a value on
 * the state instead of acting here. The rename and appearance dialogs follow two such values:
 * setting one opens its dialog, and closing the dialog clears it.
 */
#include "navigation/widgets/LibraryView.h"

#include "assistant/StoryTask.h"
#include "library/LibraryStore.h"
#include "navigation/FileManager.h"
#include "navigation/GroupMenuItems.h"
#include "navigation/MenuText.h"
#include "navigation/NavigationActions.h"
#include "navigation/SidebarModel.h"
#include "navigation/widgets/DropOnRow.h"
#include "navigation/widgets/GroupAppearancePicker.h"
#include "navigation/widgets/GroupIconImage.h"
#include "navigation/widgets/SidebarDelegate.h"
#include "shell/AppState.h"
#include "shell/CommandTable.h"
#include "shell/widgets/TextPrompt.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDragMoveEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

LibraryView::LibraryView(AppState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_model = new SidebarModel(state.library(), state, this);
    // The delegate comes first because the tree takes it in its constructor.
    m_delegate = new SidebarDelegate(this);
    m_tree = new DropOnRow<QTreeView, SidebarDelegate>(m_delegate, this);
    m_tree->setModel(m_model);
    m_tree->setItemDelegate(m_delegate);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setIndentation(14);
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows are not edited in place; renaming goes through a dialog.
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setAcceptDrops(true);
    m_tree->setDragDropMode(QAbstractItemView::DropOnly);
    m_tree->setDropIndicatorShown(false);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_tree, 1);

    auto* footer = new QWidget(this);
    auto* footerLayout = new QHBoxLayout(footer);
    footerLayout->setContentsMargins(10, 10, 10, 10);
    m_newGroup = new QToolButton(footer);
    m_newGroup->setAutoRaise(true);
    m_newGroup->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_newGroup->setText(tr("Nová skupina"));
    m_newGroup->setToolTip(tr("Nová skupina") +
                           CommandTable::shortcutSuffix(CommandTable::Command::newGroup));
    connect(m_newGroup, &QToolButton::clicked, this, [this] { newGroup(std::nullopt); });
    footerLayout->addWidget(m_newGroup);
    footerLayout->addStretch();
    m_folder = new QToolButton(footer);
    m_folder->setAutoRaise(true);
    m_folder->setAccessibleName(tr("Otevřít složku knihovny"));
    connect(m_folder, &QToolButton::clicked, this,
            [this] { openFolder(m_state.library().root(), FileManager::reportTo(m_state.library())); });
    footerLayout->addWidget(m_folder);
    layout->addWidget(footer);
    refreshFooter();

    // The selection model exists only once the tree has its model, so this connection has to come
    // after setModel.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &LibraryView::selectionChanged);
    connect(m_tree, &QTreeView::customContextMenuRequested, this, [this](const QPoint& point) {
        const QModelIndex index = m_tree->indexAt(point);
        // Empty space and rows without commands give no menu. A popup returns at once, so the menu
        // deletes itself when it closes.
        if (QMenu* menu = contextMenu(index, this)) {
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(m_tree->viewport()->mapToGlobal(point));
        }
    });
    connect(m_model, &SidebarModel::rebuilt, this, &LibraryView::modelRebuilt);
    connect(m_model, &QAbstractItemModel::dataChanged, m_tree->viewport(), qOverload<>(&QWidget::update));
    connect(&state, &AppState::sidebarChanged, this, &LibraryView::showSelection);
    connect(&state, &AppState::renamingGroupChanged, this, &LibraryView::renamingChanged);
    connect(&state, &AppState::stylingGroupChanged, this, &LibraryView::stylingChanged);
    connect(&state.library(), &LibraryStore::rootChanged, this, &LibraryView::refreshFooter);
    // Expands the tree, adds the section's button and shows the current selection for the first
    // time; the signal connected above covers later rebuilds.
    modelRebuilt();
    // Opened by whoever set them before the sidebar existed.
    if (state.renamingGroup())
        renamingChanged();
    if (state.stylingGroup())
        stylingChanged();
}

LibraryView::~LibraryView()
{
    // The dialogs are children of the window, not of this view, so they would otherwise outlive it
    // while their handlers use its state.
    delete m_renameDialog;
    delete m_appearanceDialog;
}

void LibraryView::refreshFooter()
{
    m_folder->setToolTip(tr("Otevřít složku knihovny: ") + m_state.library().displayPath());
    refreshIcons();
}

// The symbols are tinted with the text colour, which a themed column or the window's
// appearance may change at any time.
void LibraryView::refreshIcons()
{
    const QColor ink = palette().color(QPalette::WindowText);
    m_folder->setIcon(GroupIconImage::icon(QStringLiteral("folder"), ink));
    m_newGroup->setIcon(GroupIconImage::icon(QStringLiteral("plus"), ink));
    // The button does not exist during the constructor's first call, nor while the model has no
    // section of smart groups.
    if (m_newSmart)
        m_newSmart->setIcon(GroupIconImage::icon(QStringLiteral("plus"), ink));
}

void LibraryView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        refreshIcons();
    QWidget::changeEvent(event);
}

void LibraryView::modelRebuilt()
{
    // Each rebuild opens all rows, including those the user had collapsed.
    m_tree->expandAll();
    // The "+" of the smart groups sits in their section's row.
    const QModelIndex smart = m_model->sectionIndex(tr("Chytré skupiny"));
    // The section is found by its translated title, so the text has to match the one the model
    // uses.
    if (smart.isValid()) {
        auto* header = new QWidget;
        auto* row = new QHBoxLayout(header);
        row->setContentsMargins(4, 0, 2, 0);
        auto* title = new QLabel(smart.data().toString());
        QFont font = title->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 0.85);
        title->setFont(font);
        title->setForegroundRole(QPalette::PlaceholderText);
        row->addWidget(title);
        row->addStretch();
        m_newSmart = new QToolButton;
        m_newSmart->setAutoRaise(true);
        m_newSmart->setIcon(
            GroupIconImage::icon(QStringLiteral("plus"), palette().color(QPalette::WindowText)));
        m_newSmart->setToolTip(tr("Nová chytrá skupina"));
        // The new group is only handed to the state for editing, under a fresh id; nothing is
        // written to the library at this point.
        connect(m_newSmart, &QToolButton::clicked, this, [this] {
            LibraryStore::SmartGroup group;
            group.id = QUuid::createUuid();
            group.name = tr("Nová chytrá skupina");
            m_state.setEditingSmartGroup(group);
        });
        row->addWidget(m_newSmart);
        // The tree takes ownership of the header and deletes the one it replaces, so a rebuild
        // leaves the member pointing at the newest button.
        m_tree->setIndexWidget(smart, header);
    }
    showSelection();
}

void LibraryView::selectionChanged()
{
    // Set while the tree is being moved to match the state; without the check that move would be
    // written back as if the user had chosen the row.
    if (m_syncing)
        return;
    // A row that stands for no item, such as a heading, leaves the state's choice as it was.
    if (const std::optional<SidebarItem> item = m_model->optionalItemAt(m_tree->currentIndex()))
        m_state.setSidebar(item);
}

// Brings the tree's selection in line with the state. With no sidebar item, or one the model does
// not hold, the selection is cleared.
void LibraryView::showSelection()
{
    const QModelIndex index = m_state.sidebar() ? m_model->indexOf(*m_state.sidebar()) : QModelIndex();
    m_syncing = true;
    if (index.isValid())
        m_tree->setCurrentIndex(index);
    else
        m_tree->selectionModel()->clearSelection();
    m_syncing = false;
    m_tree->viewport()->update();
}

// Creates a group under the given parent, selects it and starts its rename. When the library
// returns no path, neither the selection nor the rename changes.
void LibraryView::newGroup(const std::optional<QString>& parent)
{
    const std::optional<QString> path = m_state.library().newGroup(parent);
    if (!path)
        return;
    // The tree must know the group before it can show it selected.
    m_model->refresh();
    m_state.setSidebar(SidebarItem::group(*path));
    // Setting this opens the rename dialog through the state's signal, by which time the new group
    // is already selected.
    m_state.setRenamingGroup(*path);
}

// Returns a new menu for the row, or null when it has none. The caller shows it and sees to its
// deletion.
QMenu* LibraryView::contextMenu(const QModelIndex& index, QWidget* parent)
{
    const std::optional<SidebarItem> item = m_model->optionalItemAt(index);
    if (!item)
        return nullptr;
    // Only a row with the group role is treated this way, since the item's text is then used as
    // the group's path.
    if (index.data(SidebarModel::GroupRowRole).toBool())
        return groupMenu(item->text(), parent);
    if (item->kind() == SidebarItem::Kind::smart)
        return smartGroupMenu(item->smartGroupID(), parent);
    return nullptr;
}

QMenu* LibraryView::groupMenu(const QString& path, QWidget* parent)
{
    using Action = GroupMenuItems::Action;
    auto* menu = new QMenu(MenuText::literal(LibraryStore::displayName(path)), parent);
    // Captures the path by value, because the commands run after this function has returned. Each
    // menu action keeps its own copy of this function and of its action code for the same reason.
    const auto run = [this, path](Action action) {
        switch (action) {
        case Action::rename:
            m_state.setRenamingGroup(path);
            break;
        case Action::newSubgroup:
            newGroup(path);
            break;
        case Action::appearance:
            m_state.setStylingGroup(path);
            break;
        case Action::goal:
            m_state.setEditingGoalGroup(path);
            break;
        case Action::exportBook:
            m_state.setExportingGroup(path);
            break;
        case Action::analysis:
            m_state.setAnalyzingGroup(path);
            break;
        case Action::lock:
            m_state.lockGroup(path);
            break;
        case Action::unlock:
            m_state.unlockGroup(path);
            break;
        case Action::reveal:
            revealItem(m_state.library().url(path), FileManager::reportTo(m_state.library()));
            break;
        case Action::remove:
            m_state.deleteGroup(path);
            break;
        case Action::continuity:
            m_state.openWindow(QStringLiteral("story"), StoryTask::continuity(path).id());
            break;
        case Action::synopses:
            m_state.openWindow(QStringLiteral("story"), StoryTask::synopses(path).id());
            break;
        default:
            break;
        }
    };
    for (const GroupMenuItems::Entry& entry : GroupMenuItems::entries(m_state.library(), path)) {
        if (entry.action == Action::separator) {
            // An entry with children becomes a submenu, one level deep; the rest become plain
            // commands.
            menu->addSeparator();
        } else if (!entry.submenu.isEmpty()) {
            QMenu* submenu = menu->addMenu(entry.title);
            for (const GroupMenuItems::Entry& item : entry.submenu)
                submenu->addAction(item.title, this, [run, a = item.action] { run(a); });
        } else {
            menu->addAction(entry.title, this, [run, a = entry.action] { run(a); });
        }
    }
    return menu;
}

// The commands hold only the id. The group is looked up at the click, so editing starts from its
// present definition, and nothing happens if it has gone meanwhile.
QMenu* LibraryView::smartGroupMenu(const QUuid& id, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->addAction(tr("Upravit…"), this, [this, id] {
        for (const LibraryStore::SmartGroup& group : m_state.library().smartGroups()) {
            if (group.id == id) {
                m_state.setEditingSmartGroup(group);
                return;
            }
        }
    });
    menu->addSeparator();
    menu->addAction(tr("Smazat chytrou skupinu"), this, [this, id] {
        // The view moves to all sheets before the deletion, so the sidebar never points at a group
        // that no longer exists. Any other selection stays.
        if (m_state.sidebar() == SidebarItem::smart(id))
            m_state.setSidebar(SidebarItem::all());
        m_state.library().deleteSmartGroup(id);
    });
    return menu;
}

// Follows the state's rename value: none closes an open dialog, and a path opens one or refills
// the one already there.
void LibraryView::renamingChanged()
{
    const std::optional<QString> path = m_state.renamingGroup();
    if (!path) {
        if (m_renameDialog)
            m_renameDialog->close();
        return;
    }
    if (!m_renameDialog) {
        auto* dialog =
            new TextPrompt(tr("Přejmenovat skupinu"), tr("Přejmenovat skupinu"), QString(), window());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        m_renameField = dialog->field();
        m_renameField->setPlaceholderText(tr("Název skupiny"));
        // The path is read from the state at this moment because the dialog may have been refilled
        // for another group. The value must therefore still be set when this runs; the finished
        // handler is what clears it.
        connect(dialog, &QDialog::accepted, this, [this] {
            if (const std::optional<QString> renaming = m_state.renamingGroup())
                NavigationActions::renameGroup(m_state.library(), m_state, *renaming, m_renameField->text());
        });
        // However the alert goes away, the rename is over.
        connect(dialog, &QDialog::finished, this, [this] { m_state.setRenamingGroup(std::nullopt); });
        m_renameDialog = dialog;
    }
    // Only the last part of the path is offered: for "A/B" the field holds "B", selected so that
    // typing replaces it.
    m_renameField->setText(path->section(QLatin1Char('/'), -1));
    m_renameField->selectAll();
    m_renameDialog->open();
}

// Follows the state's styling value. Unlike the rename dialog, this one is replaced and not
// refilled, since a picker keeps the path it was built with.
void LibraryView::stylingChanged()
{
    const std::optional<QString> path = m_state.stylingGroup();
    if (m_appearanceDialog) {
        // Keyed by the path: another group gets a picker of its own.
        m_appearanceDialog->disconnect(this);
        // The dialog is disconnected before it closes. Its finished handler would otherwise clear
        // the styling value, wiping the path that was just set for the next group.
        m_appearanceDialog->close();
        // Dropped at once, because a dialog that deletes itself on close does so only later.
        m_appearanceDialog = nullptr;
    }
    if (!path)
        return;
    auto* dialog = new QDialog(window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("Ikona a barva"));
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    // The Done button accepts the dialog. That leads to the same finished signal as dismissing it,
    // so both ways clear the state's value.
    layout->addWidget(new GroupAppearancePicker(
        m_state.library(), *path, [dialog] { dialog->accept(); }, dialog));
    connect(dialog, &QDialog::finished, this, [this] { m_state.setStylingGroup(std::nullopt); });
    m_appearanceDialog = dialog;
    dialog->open();
}
