/*
 * Builds the context menu of a sheet row and runs the toolbar above the list; both turn clicks
 * into calls on AppState, LibraryStore or Settings. The context menu is made anew on each call, so
 * its marks and enabled items are those of that moment, while its actions reach the sheet through
 * a guarded pointer or its id when they fire. The toolbar lives on: its two popups are refilled
 * whenever they are about to open, and refresh() derives texts, visibility and check marks from
 * the sidebar, the search, the compose group and the status filter. Clicks do not update the
 * buttons themselves; the change comes back as a signal that runs refresh().
 */
#include "navigation/widgets/SheetListMenu.h"

#include "library/LibraryLock.h"
#include "library/LibraryStore.h"
#include "navigation/FileManager.h"
#include "navigation/MenuText.h"
#include "navigation/SheetListLogic.h"
#include "navigation/StatusMenuItems.h"
#include "navigation/widgets/StatusMenu.h"
#include "platform/Settings.h"
#include "platform/widgets/SymbolIcon.h"
#include "shell/AppState.h"
#include "shell/CommandTable.h"
#include "text/TextTools.h"
#include "workspace/SecondEditors.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QWidgetAction>

namespace {

const QString sortKey = QStringLiteral("sortBy");
const QString densityKey = QStringLiteral("listDensity");
const QString filterKey = QStringLiteral("statusFilter");

// A section's title as a label of its own: the style's section row is one line of the font
// high and cuts what stands above the font's ascent, such as the háček of "Ř".
void addSectionTitle(QMenu* menu, const QString& title)
{
    auto* label = new QLabel(title, menu);
    label->setTextFormat(Qt::PlainText);
    const QFontMetrics metrics(label->font());
    // The top of the bounding rectangle is negative above the baseline, so negating it gives the
    // height of the tallest glyph. With a top of -15 and an ascent of 12 the overhang is 3 and the
    // upper margin below becomes 7; with a top of -9 the difference is -3, which is clamped to 0
    // and leaves the margin at 4.
    const int overhang = std::max(0, -metrics.tightBoundingRect(title).top() - metrics.ascent());
    label->setContentsMargins(8, 4 + overhang, 8, 2);
    // The action takes ownership of the label and the menu owns the action, so the clear() in
    // fillSortMenu() disposes of both.
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(label);
    action->setText(title);
    action->setEnabled(false);
    menu->addAction(action);
}

// The group path of the sheet, compared with the paths of the store's tree in addMoveMenu() and
// handed to freezeOrder() before a manual shift.
QString folderOf(const LibrarySheet* sheet)
{
    return SidebarItem::groupOf(sheet->relPath());
}

// Serves the free functions, which have no class context for translation. Inside the members of
// SheetListToolbar the class's own tr() hides this one, so the same call there looks its text up
// under another context.
QString tr(const char* text)
{
    return QCoreApplication::translate("SheetListMenu", text);
}

void addEntityMenu(QMenu* menu, LibraryStore& library, LibrarySheet* sheet)
{
    QMenu* cards = menu->addMenu(QCoreApplication::translate("SheetListMenu", "Kartotéka"));
    // Makes the slot for one kind. The inner lambda outlives this function, so it holds the sheet
    // by QPointer and does nothing once the sheet is gone. It hands back the aliases as they are
    // at the click, so a change of kind, even to none, does not drop them.
    const auto choose = [&library, sheet](std::optional<EntityKind> kind) {
        return [&library, sheet = QPointer<LibrarySheet>(sheet), kind] {
            if (sheet)
                library.setEntity(sheet, kind, sheet->aliases());
        };
    };
    cards->addAction(StatusMenuItems::marked(QCoreApplication::translate("SheetListMenu", "Běžný list"),
                                             !sheet->entityKind()),
                     choose(std::nullopt));
    for (EntityKind kind : {EntityKind::character, EntityKind::place})
        cards->addAction(StatusMenuItems::marked(label(kind), sheet->entityKind() == kind), choose(kind));
}

// The groups in the order of the store's tree (each under its own parent, as the sidebar
// draws them): the paths alone sort "Kniha 2" between "Kniha" and "Kniha/Díl".
void addTreeOrder(QStringList& paths, const QList<LibraryGroup>& groups)
{
    for (const LibraryGroup& group : groups) {
        // A parent goes in before its children: "Kniha" with the child "Kniha/Díl", followed by
        // "Kniha 2", comes out in just that order. addMoveMenu() relies on it, because it shows
        // only the last part of a path and an entry's parent can be told only from the less
        // indented line above.
        paths << group.relPath;
        addTreeOrder(paths, group.children);
    }
}

// Lists the groups of the library as one flat, indented menu instead of nested submenus, so that a
// group with children can itself be chosen as the target.
void addMoveMenu(QMenu* menu, AppState& state, LibrarySheet* sheet)
{
    QMenu* move = menu->addMenu(QCoreApplication::translate("SheetListMenu", "Přesunout do"));
    const QString folder = folderOf(sheet);
    QStringList paths;
    addTreeOrder(paths, state.library().groups());
    for (const QString& path : std::as_const(paths)) {
        // The number of parts gives the depth: "Kniha" has one part and no indent, "Kniha/Díl" has
        // two and becomes four spaces and "Díl". Splitting keeps empty parts, so even an empty
        // path yields one part and last() is valid.
        const QStringList parts = path.split(QLatin1Char('/'));
        const QString title =
            QString(4 * (parts.size() - 1), QLatin1Char(' ')) + MenuText::literal(parts.last());
        // The id and the path are copied, so the action needs neither the sheet object nor the
        // local list when it fires. The id is passed on as text in upper case without braces.
        QAction* item = move->addAction(title, move, [&state, id = sheet->id(), path] {
            state.move({id.toString(QUuid::WithoutBraces).toUpper()}, path);
        });
        // The group the sheet is already in stays in the menu, only disabled; left out, its
        // children would seem to belong to the entry before it.
        item->setEnabled(path != folder);
    }
}

void addTagMenu(QMenu* menu, AppState& state, LibrarySheet* sheet)
{
    QMenu* tags = menu->addMenu(QCoreApplication::translate("SheetListMenu", "Štítky"));
    LibraryStore& library = state.library();
    const QStringList all = library.allTags();
    for (const QString& tag : all) {
        // The mark shows whether the sheet had the tag when the menu was built, while the click
        // toggles the tag as it is by then.
        tags->addAction(MenuText::literal(StatusMenuItems::marked(tag, sheet->tags().contains(tag))), tags,
                        [&library, sheet = QPointer<LibrarySheet>(sheet), tag] {
                            if (sheet)
                                library.toggleTag(sheet, tag);
                        });
    }
    if (!all.isEmpty())
        tags->addSeparator();
    // Selects the sheet and the inspector tab before showing the dashboard, so both are already
    // set when it appears. Only the id is kept, not the sheet.
    tags->addAction(QCoreApplication::translate("SheetListMenu", "Upravit štítky…"), tags,
                    [&state, id = sheet->id()] {
                        state.setSelectedSheetID(id);
                        state.setInspectorTab(QStringLiteral("prehled"));
                        state.setShowDashboard(true);
                    });
}

} // namespace

namespace SheetListMenu {

// The sheet must not be null, since its state is read at once. The menu belongs to `parent`, and
// the caller shows it and decides whether it goes away sooner.
QMenu* menu(AppState& state, LibrarySheet* sheet, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    LibraryStore& library = state.library();
    const QPointer<LibrarySheet> guarded(sheet);
    // Returns early, so everything after this branch deals with a sheet outside the trash.
    if (sheet->trashed()) {
        menu->addAction(tr("Obnovit"), menu, [&library, guarded] {
            if (guarded)
                library.restore(guarded);
        });
        menu->addAction(tr("Smazat"), menu, [&state, guarded] {
            if (guarded)
                state.deleteForever(guarded);
        });
        return menu;
    }
    menu->addAction(sheet->favorite() ? tr("Odebrat z oblíbených") : tr("Přidat do oblíbených"), menu,
                    [&state, guarded] {
                        if (guarded)
                            state.toggleFavorite(guarded);
                    });
    // QMenu::addMenu() does not take ownership of a menu it is given, so the status menu gets this
    // one as its parent and is deleted with it.
    menu->addMenu(new StatusMenu(library, sheet, menu));
    addEntityMenu(menu, library, sheet);
    addMoveMenu(menu, state, sheet);
    addTagMenu(menu, state, sheet);
    if (sheet->encrypted()) {
        // While the library is locked the action asks for the password first; a sheet the key
        // does not open has no text to free.
        QAction* unlock = menu->addAction(tr("Zrušit zámek listu…"), menu, [&state, guarded] {
            if (guarded)
                state.removeLock(guarded);
        });
        // An unsealed sheet passes by the first test. A sealed one passes only when a lock exists
        // and the library is still locked; sealed although the library is unlocked, it leaves the
        // item grey.
        unlock->setEnabled(!sheet->sealed() || (library.libraryLock().hasLock() && !library.isUnlocked()));
    } else {
        menu->addAction(tr("Zamknout list…"), menu, [&state, guarded] {
            if (guarded)
                state.lockSheet(guarded);
        });
    }
    menu->addAction(tr("Otevřít vedle"), menu, [&state, guarded] {
        if (guarded)
            state.setSecondarySheetID(guarded->id());
    });
    menu->addAction(tr("Otevřít v novém okně"), menu, [&state, guarded] {
        if (guarded)
            SecondEditors::openInWindow(state, *guarded);
    });
    menu->addAction(tr("Zobrazit ve správci souborů"), menu, [&library, guarded] {
        if (!guarded)
            return;
        // The replacement is looked up at the click, so one set after the menu was built still
        // takes effect.
        const auto reveal = revealItem ? revealItem : FileManager::reveal;
        reveal(library.url(guarded->relPath()), FileManager::reportTo(library));
    });
    const std::optional<SidebarItem> selection = state.sidebar();
    if (selection && selection->kind() == SidebarItem::Kind::group) {
        for (const auto& [title, by] :
             {std::pair{tr("Posunout výš"), qint64(-1)}, {tr("Posunout níž"), qint64(1)}}) {
            // `by = by` makes a copy under the same name, because C++17 does not let a lambda
            // capture a structured binding directly. The value is -1 for a step up and 1 for a
            // step down.
            menu->addAction(title, menu, [&state, guarded, by = by] {
                if (!guarded)
                    return;
                // The freeze has to come before the shift, so that it works on the order without
                // this step. The folder is the sheet's own, read at the click, not the group
                // selected in the sidebar.
                state.freezeOrder(folderOf(guarded));
                state.library().shift(guarded, by);
            });
        }
    }
    menu->addSeparator();
    menu->addAction(tr("Přesunout do koše"), menu, [&state, guarded] {
        if (guarded)
            state.trash(guarded);
    });
    return menu;
}

} // namespace SheetListMenu

// `itemCount` is called before the constructor returns, by the refresh() at its end, so whatever
// it reads must exist by then. That refresh() also touches every item, which is why it comes last.
SheetListToolbar::SheetListToolbar(AppState& state, std::function<qsizetype()> itemCount, QWidget* parent)
    : QToolBar(parent), m_state(state), m_itemCount(std::move(itemCount))
{
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonIconOnly);

    m_sort = new QToolButton(this);
    m_sort->setPopupMode(QToolButton::InstantPopup);
    auto* sortMenu = new QMenu(m_sort);
    // The stored choices may change between two openings, so the menu is filled again each time.
    // The fill right below gives it entries before the first opening as well.
    connect(sortMenu, &QMenu::aboutToShow, this, [this, sortMenu] { fillSortMenu(sortMenu); });
    fillSortMenu(sortMenu);
    m_sort->setMenu(sortMenu);
    addWidget(m_sort);

    // Takes up the free width, so the items added after it stand at the right end.
    auto* spacer = new QWidget(this);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(spacer);

    m_book =
        addAction(SymbolIcon::icon(QStringLiteral("book.closed")), tr("Exportovat jako knihu"), this, [this] {
            // The group is read at the click, not when the toolbar was built, and without one
            // nothing happens.
            if (const std::optional<QString> group = selectedGroup())
                m_state.setExportingGroup(*group);
        });
    m_book->setToolTip(tr("Exportovat skupinu jako knihu (DOCX, PDF, EPUB…)"));
    m_compose = addAction(SymbolIcon::icon(QStringLiteral("doc.plaintext"), QStringLiteral("text-x-generic")),
                          tr("Souvislé čtení"));
    m_compose->setCheckable(true);
    m_compose->setToolTip(tr("Všechny listy skupiny v jednom editoru") +
                          CommandTable::shortcutSuffix(CommandTable::Command::compose));
    // Uses triggered, not toggled: setChecked() in refresh() emits only toggled, so bringing the
    // mark in line never writes the compose group back. `on` is the state after the click, and
    // switching off clears the group.
    connect(m_compose, &QAction::triggered, this,
            [this](bool on) { m_state.setComposeGroup(on ? selectedGroup() : std::nullopt); });

    m_emptyTrash = addAction(SymbolIcon::icon(QStringLiteral("trash.slash"), QStringLiteral("edit-delete")),
                             tr("Vysypat koš"), this, &SheetListToolbar::confirmEmptyTrash);
    m_emptyTrash->setToolTip(tr("Smazat všechny listy v koši (soubory půjdou do koše systému)"));

    m_saveSearch = addAction(SymbolIcon::icon(QStringLiteral("line.3.horizontal.decrease.circle.badge.plus"),
                                              QStringLiteral("edit-find")),
                             tr("Uložit hledání"), this, [this] { m_state.saveSearchAsSmartGroup(); });
    m_saveSearch->setToolTip(tr("Uložit hledání jako chytrou skupinu"));

    m_newSheet = new QToolButton(this);
    // A click runs the default action, a new plain sheet, and holding the button opens the menu
    // with the templates.
    m_newSheet->setPopupMode(QToolButton::DelayedPopup);
    m_newSheetItem =
        new QAction(SymbolIcon::icon(QStringLiteral("square.and.pencil"), QStringLiteral("document-new")),
                    tr("Nový list"), m_newSheet);
    m_newSheetItem->setToolTip(tr("Nový list (%1), podržením ze šablony")
                                   .arg(QKeySequence(QKeySequence::New).toString(QKeySequence::NativeText)));
    connect(m_newSheetItem, &QAction::triggered, this, [this] { m_state.newSheet(); });
    m_newSheet->setDefaultAction(m_newSheetItem);
    auto* newMenu = new QMenu(m_newSheet);
    connect(newMenu, &QMenu::aboutToShow, this, [this, newMenu] { fillNewSheetMenu(newMenu); });
    fillNewSheetMenu(newMenu);
    m_newSheet->setMenu(newMenu);
    // A widget in a QToolBar is shown and hidden through the action that addWidget() returns, not
    // through the widget itself. refresh() therefore uses this action; the default action of the
    // button is a different one.
    m_newSheetAction = addWidget(m_newSheet);

    // A change in the number of listed sheets is not among these signals, so the owner of the list
    // has to call refresh() for it.
    connect(&state, &AppState::sidebarChanged, this, &SheetListToolbar::refresh);
    connect(&state, &AppState::composeGroupChanged, this, &SheetListToolbar::refresh);
    connect(&state, &AppState::searchTextChanged, this, &SheetListToolbar::refresh);
    // Of the three keys only the filter shows on the toolbar itself; the sort order and the
    // density appear only as check marks, set when the menu is filled.
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (key == filterKey)
            refresh();
    });
    refresh();
}

void SheetListToolbar::refresh()
{
    // The choice of all sheets stores an empty value, which counts as no filter. Sheets without a
    // status are stored as "bez", so that choice does turn the filter look on.
    const bool filtered = !Settings::instance().stringValue(filterKey).isEmpty();
    m_sort->setText(filtered ? tr("Řazení a filtr (zapnutý)") : tr("Řazení a filtr"));
    m_sort->setIcon(filtered ? SymbolIcon::icon(QStringLiteral("line.3.horizontal.decrease.circle.fill"),
                                                QStringLiteral("view-filter"), m_sort)
                             : SymbolIcon::icon(QStringLiteral("arrow.up.arrow.down"),
                                                QStringLiteral("view-sort"), m_sort));
    const std::optional<SidebarItem> selection = m_state.sidebar();
    const bool inTrash = selection && selection->kind() == SidebarItem::Kind::trash;
    const std::optional<QString> group = selectedGroup();
    m_book->setVisible(group.has_value());
    m_compose->setVisible(group.has_value());
    // Checked only when the group read continuously is the selected one. The test of `group` comes
    // first so that having neither a selected nor a composed group does not count as a match.
    m_compose->setChecked(group && m_state.composeGroup() == group);
    m_emptyTrash->setVisible(inTrash);
    m_emptyTrash->setEnabled(m_itemCount() > 0);
    // Judged by the parsed query, not the raw text, so a search text that yields an empty query
    // does not bring up the command.
    m_saveSearch->setVisible(!inTrash && !SheetListLogic::query(m_state.searchText()).isEmpty());
    m_newSheetAction->setVisible(!inTrash);
}

// Gives nothing both without a selection and for a selection of another kind. refresh() hides the
// book and reading commands by the same answer that their clicks use.
std::optional<QString> SheetListToolbar::selectedGroup() const
{
    const std::optional<SidebarItem> selection = m_state.sidebar();
    if (selection && selection->kind() == SidebarItem::Kind::group)
        return selection->text();
    return std::nullopt;
}

void SheetListToolbar::fillSortMenu(QMenu* menu)
{
    // clear() deletes the actions the menu owns but not the action groups, which are children of
    // the menu too. Without this line a new set of three would be left behind at each opening.
    qDeleteAll(menu->findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly));
    menu->clear();
    Settings& settings = Settings::instance();
    struct Choice {
        QString title;
        QString value;
        QString symbol;
    };
    // Adds one titled section of choices that exclude each other. The lambda uses this function's
    // locals by reference and runs only within it, whereas each action copies its key and value
    // because it fires later.
    const auto picker = [&](const QString& title, const QString& key, const QString& current,
                            const QList<Choice>& choices) {
        addSectionTitle(menu, title);
        auto* group = new QActionGroup(menu);
        for (const Choice& choice : choices) {
            QAction* item = menu->addAction(choice.title, menu, [key, value = choice.value] {
                Settings::instance().setValue(key, value);
            });
            if (!choice.symbol.isEmpty())
                item->setIcon(SymbolIcon::icon(choice.symbol));
            item->setCheckable(true);
            // A stored value that matches no choice leaves the section without a check mark; for
            // example, "title" under the sort key checks the third entry of the first section.
            item->setChecked(choice.value == current);
            group->addAction(item);
        }
    };
    picker(tr("Řadit podle"), sortKey, settings.stringValue(sortKey),
           {{tr("Data úpravy"), QStringLiteral("updated"), {}},
            {tr("Data vytvoření"), QStringLiteral("created"), {}},
            {tr("Názvu"), QStringLiteral("title"), {}},
            {tr("Vlastní pořadí"), QStringLiteral("manual"), {}}});
    picker(tr("Zobrazení"), densityKey, settings.stringValue(densityKey),
           {{tr("Kompaktní"), QStringLiteral("compact"), QStringLiteral("list.bullet")},
            {tr("S úryvkem"), QStringLiteral("normal"), QStringLiteral("text.alignleft")},
            {tr("S obrázkem"), QStringLiteral("preview"), QStringLiteral("photo")}});
    QList<Choice> statuses{{tr("Všechny listy"), QString(), {}}};
    const QList<std::pair<SheetStatus, QString>> symbols{
        {SheetStatus::idea, QStringLiteral("lightbulb")},
        {SheetStatus::draft, QStringLiteral("pencil")},
        {SheetStatus::revision, QStringLiteral("arrow.triangle.2.circlepath")},
        {SheetStatus::editing, QStringLiteral("person.2")},
        {SheetStatus::done, QStringLiteral("checkmark.circle")}};
    for (const auto& [status, symbol] : symbols)
        statuses.append({label(status), rawValue(status), symbol});
    // Translated in the context of StatusMenu, so this entry shares the translation used there.
    statuses.append({QCoreApplication::translate("StatusMenu", "Bez stavu"), QStringLiteral("bez"), {}});
    picker(tr("Zobrazit stav"), filterKey, settings.stringValue(filterKey), statuses);
}

void SheetListToolbar::fillNewSheetMenu(QMenu* menu)
{
    menu->clear();
    menu->addAction(tr("Prázdný list"), menu, [this] { m_state.newSheet(); });
    menu->addSeparator();
    // The templates are read at each filling, so the menu follows changes to them. The action
    // copies the path, since the list lasts only as long as the loop.
    for (const LibraryStore::Template& templ : m_state.library().templateList()) {
        menu->addAction(MenuText::literal(templ.name), menu,
                        [this, path = templ.path] { m_state.newSheetFromTemplate(path); });
    }
}

// The count is put in front, so the forms start with the noun: one trashed sheet gives "1 list se
// přesune…". Czech and Slovak need three forms each, English two.
QString SheetListToolbar::emptyTrashMessage(const LibraryStore& library)
{
    qint64 count = 0;
    for (const LibrarySheet* sheet : library.sheets())
        count += sheet->trashed() ? 1 : 0;
    // The verb and the pronoun agree with the number.
    return QString::number(count) + QLatin1Char(' ') +
           TextTools::plural(
               count,
               {"list se přesune do koše systému. Odtud ho ještě půjde obnovit ve správci souborů.",
                "listy se přesunou do koše systému. Odtud je ještě půjde obnovit ve správci souborů.",
                "listů se přesune do koše systému. Odtud je ještě půjde obnovit ve správci souborů."},
               {"list sa presunie do koša systému. Odtiaľ ho ešte pôjde obnoviť v správcovi súborov.",
                "listy sa presunú do koša systému. Odtiaľ ich ešte pôjde obnoviť v správcovi súborov.",
                "listov sa presunie do koša systému. Odtiaľ ich ešte pôjde obnoviť v správcovi súborov."},
               {"sheet will be moved to the system trash. It can still be restored from there in the file "
                "manager.",
                "sheets will be moved to the system trash. They can still be restored from there in the file "
                "manager."});
}

void SheetListToolbar::confirmEmptyTrash()
{
    const QString title = tr("Vysypat koš?");
    const QString message = emptyTrashMessage(m_state.library());
    // Stays false unless the emptying is expressly confirmed, so each other way out of the dialog
    // leaves the trash as it is.
    bool accepted = false;
    if (confirm) {
        accepted = confirm(title, message);
    } else {
        QMessageBox box(QMessageBox::Warning, title, message, QMessageBox::NoButton, window());
        QPushButton* empty = box.addButton(tr("Vysypat koš"), QMessageBox::DestructiveRole);
        // Return keeps the trash.
        box.setDefaultButton(box.addButton(tr("Zrušit"), QMessageBox::RejectRole));
        box.exec();
        // With custom buttons the result of exec() is not meaningful, so the clicked button is
        // compared instead. Escape and closing the window count as the button with the reject
        // role.
        accepted = box.clickedButton() == static_cast<QAbstractButton*>(empty);
    }
    if (accepted)
        m_state.emptyTrash();
}
