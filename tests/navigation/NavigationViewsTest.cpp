/*
 * Drives the sidebar, the sheet list, its header, the status menu, the appearance picker and the
 * icon drawing through their own buttons, fields and menu actions, then checks what reached the
 * application state, the library or the disk. Most tests put files in the fixture's directory, let
 * the library load them and build a view on the shared state, so a click shows up as a changed
 * selection, a dialog request or an error message. Where a view follows the state or the settings
 * only through the event loop, the test runs processEvents() before it looks. The ring and icon
 * tests need no library and stand outside the fixture.
 */
#include "NavigationFixture.h"

#include "app/widgets/MainWindow.h"
#include "assistant/StoryTask.h"
#include "navigation/GroupPalette.h"
#include "navigation/ListHeaderText.h"
#include "navigation/SheetListModel.h"
#include "navigation/SidebarModel.h"
#include "navigation/widgets/GroupAppearancePicker.h"
#include "navigation/widgets/GroupIconImage.h"
#include "navigation/widgets/LibraryView.h"
#include "navigation/widgets/ListHeaderView.h"
#include "navigation/widgets/MiniRing.h"
#include "navigation/widgets/SheetListView.h"
#include "navigation/widgets/SheetRowDelegate.h"
#include "navigation/widgets/StatusMenu.h"
#include "shell/widgets/EmptyStateView.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

namespace {

// Gives the view tests a text form of menus and a way to press dialog buttons by their caption, on
// top of the library, state and temporary directory that come from the navigation fixture.
class NavigationViewsTest : public NavigationFixture {
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        // Written after the base set-up has run, so the value holds whatever that set-up leaves in
        // the settings.
        Settings::instance().setValue(QStringLiteral("tourShown"), true);
    }

    // Lists the entries in menu order with "—" for a separator, so one comparison covers the whole
    // layout. Separators keep their place, which means an index in this list is also the index in
    // menu->actions().
    QStringList actionTexts(const QMenu* menu) const
    {
        QStringList texts;
        for (const QAction* action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("—") : action->text());
        return texts;
    }

    // Searches the dialog's whole widget tree and returns the first button whose caption matches
    // exactly, or null. The tests click the result directly, so a caption changed in a dialog has
    // to be changed in the tests too.
    QPushButton* dialogButton(QDialog* dialog, const QString& text) const
    {
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }
};

// Takes one group through creation, a cancelled rename, a refused rename and an accepted one. It
// needs the real main window, because the refusal has to appear as that window's alert.
TEST_F(NavigationViewsTest, NewGroupIsSelectedAndRenamedOrRefused)
{
    // The folder exists before the library starts, so there is already a group for the later name
    // "román" to collide with.
    QDir(dir.path()).mkpath(QStringLiteral("Román"));
    library().start();
    MainWindow window(*state, appServices);
    window.show();
    // The library's alert waits until the window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* sidebar = window.sidebarColumn()->findChild<LibraryView*>();
    ASSERT_TRUE(sidebar);

    // The results are checked with no turn of the event loop in between: the new group is selected
    // in the state and in the tree, and the rename dialog is open with the default name filled in.
    sidebar->newGroupButton()->click();
    EXPECT_EQ(state->sidebar(), SidebarItem::group(QStringLiteral("Nová skupina")));
    EXPECT_EQ(sidebar->tree()->currentIndex(),
              sidebar->model()->indexOf(SidebarItem::group(QStringLiteral("Nová skupina"))));
    ASSERT_TRUE(sidebar->renameDialog() && sidebar->renameDialog()->isVisible());
    EXPECT_EQ(sidebar->renameField()->text(), QStringLiteral("Nová skupina"));

    // "Zrušit" keeps the name.
    dialogButton(sidebar->renameDialog(), QStringLiteral("Zrušit"))->click();
    EXPECT_FALSE(state->renamingGroup());
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("Nová skupina"))).exists());

    // A name taken in another letter case is refused with the library's alert.
    state->setRenamingGroup(QStringLiteral("Nová skupina"));
    // Setting the renaming group in the state is enough to bring up the dialog; no click in the
    // sidebar is needed. The field starts from the group's present name again, not from what an
    // earlier dialog held.
    ASSERT_TRUE(sidebar->renameDialog());
    EXPECT_EQ(sidebar->renameField()->text(), QStringLiteral("Nová skupina"));
    sidebar->renameField()->setText(QStringLiteral("román"));
    dialogButton(sidebar->renameDialog(), QStringLiteral("Uložit"))->click();
    EXPECT_FALSE(state->renamingGroup());
    // The message quotes the name as it was typed, "román", not the spelling of the existing
    // folder "Román".
    EXPECT_EQ(library().errorMessage(), QStringLiteral("Skupina „román“ už existuje."));
    ASSERT_TRUE(window.errorAlert());
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("Nová skupina"))).exists());
    window.errorAlert()->close();

    // A good name renames the folder, and the selection follows.
    state->setRenamingGroup(QStringLiteral("Nová skupina"));
    sidebar->renameField()->setText(QStringLiteral("Povídky"));
    dialogButton(sidebar->renameDialog(), QStringLiteral("Uložit"))->click();
    EXPECT_EQ(state->sidebar(), SidebarItem::group(QStringLiteral("Povídky")));
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("Povídky"))).exists());
}

// Opens the row menu of several kinds of group and triggers entries from it. The steps share one
// state, so the order matters: the dialog opened by the styling entry stays open until its button
// is pressed further down.
TEST_F(NavigationViewsTest, GroupRowMenusOfTheInboxNestedLockedAndPlainGroups)
{
    // The nested group shares its last name with the inbox. Only the top-level "Doručené" loses
    // the rename and delete entries, so the rule has to go by the whole path.
    QDir(dir.path()).mkpath(QStringLiteral("Román/Doručené"));
    QDir(dir.path()).mkpath(QStringLiteral("Tajné/Dopisy"));
    QDir(dir.path()).mkpath(QStringLiteral("R&D"));
    library().start();
    // The lock is put straight into the library's metadata, with no lock dialog involved. Only
    // "Tajné" is listed; "Tajné/Dopisy" is affected just by lying inside it.
    library().changeMeta(
        [](LibraryStore::Meta& meta) { meta.lockedGroups = QStringList{QStringLiteral("Tajné")}; });
    LibraryView sidebar(*state);
    sidebar.model()->refresh();
    // Looks the row up by path and takes over the menu that contextMenu() returns. The named menus
    // are locals declared after the sidebar, so they are destroyed before it.
    const auto menuFor = [&](const QString& path) {
        QMenu* menu = sidebar.contextMenu(sidebar.model()->indexOf(SidebarItem::group(path)), &sidebar);
        EXPECT_TRUE(menu) << path.toStdString();
        return std::unique_ptr<QMenu>(menu);
    };

    const std::unique_ptr<QMenu> inbox = menuFor(QStringLiteral("Doručené"));
    EXPECT_FALSE(actionTexts(inbox.get()).contains("Přejmenovat…"));
    EXPECT_FALSE(actionTexts(inbox.get()).contains("Smazat skupinu"));
    const std::unique_ptr<QMenu> nested = menuFor(QStringLiteral("Román/Doručené"));
    EXPECT_EQ(actionTexts(nested.get()).first(), QStringLiteral("Přejmenovat…"));
    EXPECT_EQ(actionTexts(nested.get()).last(), QStringLiteral("Smazat skupinu"));
    // Every group, locked or not, offers its goal and its book export, all enabled.
    for (const QString& path :
         {QStringLiteral("Tajné"), QStringLiteral("Tajné/Dopisy"), QStringLiteral("Román")}) {
        const std::unique_ptr<QMenu> menu = menuFor(path);
        for (const char* wanted : {"Cíl skupiny…", "Exportovat jako knihu…", "Rozbor textu…"})
            EXPECT_TRUE(actionTexts(menu.get()).contains(QString::fromUtf8(wanted))) << wanted;
        for (const QAction* action : menu->actions())
            EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    }
    // In a Qt menu title a single "&" marks the shortcut letter and disappears, so the name must
    // be doubled to "R&&D" to be shown as "R&D".
    EXPECT_EQ(menuFor(QStringLiteral("R&D"))->title(), QStringLiteral("R&&D"));
    // The lock: a locked group is unlocked, one inside it neither, a plain one locked.
    EXPECT_TRUE(actionTexts(menuFor(QStringLiteral("Tajné")).get())
                    .contains(QStringLiteral("Zrušit zámek skupiny…")));
    const QStringList inner = actionTexts(menuFor(QStringLiteral("Tajné/Dopisy")).get());
    EXPECT_FALSE(inner.contains(QStringLiteral("Zrušit zámek skupiny…")) ||
                 inner.contains(QStringLiteral("Zamknout skupinu…")));
    EXPECT_TRUE(
        actionTexts(menuFor(QStringLiteral("Román")).get()).contains(QStringLiteral("Zamknout skupinu…")));

    // Menu items open their dialogs through the application state.
    const std::unique_ptr<QMenu> plain = menuFor(QStringLiteral("Román"));
    // Entries are found by their text and triggered without showing the menu, which runs the same
    // handler as a click would.
    for (QAction* action : plain->actions()) {
        if (action->text() == QStringLiteral("Ikona a barva…"))
            action->trigger();
    }
    EXPECT_EQ(state->stylingGroup(), QStringLiteral("Román"));
    for (QAction* action : plain->actions()) {
        if (action->text() == QStringLiteral("Exportovat jako knihu…"))
            action->trigger();
    }
    EXPECT_EQ(state->exportingGroup(), QStringLiteral("Román"));
    // Takes the export request back, so the following steps start with no group marked for export.
    state->setExportingGroup(std::nullopt);
    // The story assistant's two jobs sit in the submenu "Claude".
    QSignalSpy windows(state.get(), &AppState::windowRequested);
    for (QAction* action : plain->actions()) {
        if (action->text() == QStringLiteral("Claude")) {
            ASSERT_TRUE(action->menu());
            EXPECT_EQ(actionTexts(action->menu()),
                      (QStringList{"Kontrola návaznosti…", "Napsat synopse kapitol…"}));
            action->menu()->actions().first()->trigger();
        }
    }
    ASSERT_EQ(windows.size(), 1);
    // The signal carries a window kind and a task id. The expected id comes from a second task
    // built here, so two tasks made for the same job and the same group must give equal ids.
    EXPECT_EQ(windows.first(),
              (QVariantList{QStringLiteral("story"), StoryTask::continuity(QStringLiteral("Román")).id()}));
    // This dialog belongs to the styling entry triggered above. Its button ends the styling by
    // clearing the group in the state.
    ASSERT_TRUE(sidebar.appearanceDialog());
    auto* picker = sidebar.appearanceDialog()->findChild<GroupAppearancePicker*>();
    ASSERT_TRUE(picker);
    picker->doneButton()->click();
    EXPECT_FALSE(state->stylingGroup());

    const std::unique_ptr<QMenu> again = menuFor(QStringLiteral("Román"));
    for (QAction* action : again->actions()) {
        if (action->text() == QStringLiteral("Nová podskupina"))
            action->trigger();
    }
    // A subgroup gets the default name under its parent's path, and the full path is both selected
    // and offered for renaming. The last name alone would not tell it from a top-level group.
    EXPECT_EQ(state->sidebar(), SidebarItem::group(QStringLiteral("Román/Nová skupina")));
    EXPECT_EQ(state->renamingGroup(), QStringLiteral("Román/Nová skupina"));
    state->setRenamingGroup(std::nullopt);

    const std::unique_ptr<QMenu> doomed = menuFor(QStringLiteral("Román/Doručené"));
    for (QAction* action : doomed->actions()) {
        if (action->text() == QStringLiteral("Smazat skupinu"))
            action->trigger();
    }
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("Román/Doručené"))).exists());
    // The selection stood on "Román/Nová skupina", not on the group deleted here, and it still has
    // to end on all sheets.
    EXPECT_EQ(state->sidebar(), SidebarItem::all());
}

TEST_F(NavigationViewsTest, WithoutAFileManagerOpeningTheFolderSaysSo)
{
    QDir(dir.path()).mkpath(QStringLiteral("Román"));
    library().start();
    LibraryView sidebar(*state);
    sidebar.model()->refresh();
    QStringList asked;
    // Both openers are replaced by functions that note the path and report failure before they
    // return. The library's message is therefore there right after the click, with no process
    // started and nothing to wait for.
    sidebar.openFolder = [&asked](const QString& path, const FileManager::Failed& failed) {
        asked << path;
        failed();
    };
    sidebar.revealItem = [&asked](const QString& path, const FileManager::Failed& failed) {
        asked << path;
        failed();
    };
    sidebar.folderButton()->click();
    EXPECT_EQ(asked, QStringList{library().root()});
    EXPECT_EQ(library().errorMessage(), FileManager::failureMessage());
    // Cleared so that the second failure has to set the message itself and cannot pass on the one
    // left by the first.
    library().setErrorMessage(std::nullopt);

    std::unique_ptr<QMenu> menu(
        sidebar.contextMenu(sidebar.model()->indexOf(SidebarItem::group(QStringLiteral("Román"))), &sidebar));
    for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("Zobrazit ve správci souborů"))
            action->trigger();
    }
    // The count goes from one to two whichever of the two replaced functions the menu entry calls.
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(library().errorMessage(), FileManager::failureMessage());

    // A desktop that opens it hears nothing more.
    library().setErrorMessage(std::nullopt);
    // This opener never calls back, which stands for success: an error is raised by the failure
    // callback alone, not by the click.
    sidebar.openFolder = [](const QString&, const FileManager::Failed&) {};
    sidebar.folderButton()->click();
    EXPECT_FALSE(library().errorMessage());
}

TEST_F(NavigationViewsTest, TheListHeaderShowsAGroupNameAsTyped)
{
    // The name holds an ampersand, a tag and a lone angle bracket. A label left to guess its
    // format could take it for rich text and drop part of it.
    const QString name = QStringLiteral("R&D <b>x<");
    writeFile(name + QStringLiteral("/a.md"), "# A\n");
    library().start();
    SheetListView list(*state);
    state->setSidebar(SidebarItem::group(name));
    QCoreApplication::processEvents();
    QLabel* title = nullptr;
    for (QLabel* label : list.header()->findChildren<QLabel*>()) {
        if (label->text() == name)
            title = label;
    }
    ASSERT_TRUE(title);
    // Comparing text() is not enough, since a label returns the string it was given in either
    // format. The format decides what is drawn.
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
}

// The desktop's opener as the program finds it on the PATH: one that fails as xdg-open does
// when nothing handles the folder, then one that opens it.
TEST_F(NavigationViewsTest, AFolderTheDesktopDidNotOpenIsTold)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString log = bin.filePath(QStringLiteral("asked"));
    // Keeps the old PATH and puts it back in the destructor, so it is restored even when a failed
    // ASSERT leaves the test early. The value is saved as the guard is built, before PATH is
    // changed below.
    struct PathGuard {
        QByteArray saved = qgetenv("PATH");
        ~PathGuard() { qputenv("PATH", saved); }
    } guard;
    // The directory goes in front, so its xdg-open is found before one the system may have. The
    // old entries stay, because other programs may still be looked up there.
    qputenv("PATH", bin.path().toUtf8() + ':' + guard.saved);
    // Writes a shell script that adds its first argument as a line to the log and then ends with
    // the given code. Truncating lets the second call replace the script, while the log keeps
    // growing across both.
    auto install = [&](int exitCode) {
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\nexit %2\n")
                         .arg(log)
                         .arg(exitCode)
                         .toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    };
    // Returns one entry for each run of the script. Before the first run there is no log, which
    // counts as an empty list, so the function can be polled.
    auto asked = [&] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly)
                   ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                   : QStringList();
    };
    library().start();
    LibraryView sidebar(*state);

    install(4);
    sidebar.folderButton()->click();
    EXPECT_FALSE(library().errorMessage()) << "not before the opener has ended";
    // The outcome is known only when the started process has ended, so the message is polled for
    // up to ten seconds. It cannot be expected right after the click.
    QTRY_COMPARE_WITH_TIMEOUT(library().errorMessage().value_or(QString()), FileManager::failureMessage(),
                              10000);
    EXPECT_EQ(asked(), QStringList{library().root()});
    library().setErrorMessage(std::nullopt);

    install(0);
    sidebar.folderButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(asked().size(), 2, 10000);
    // The script writes its log line before it exits, so the line alone does not prove that the
    // exit code has been handled. The pause gives a wrong message time to turn up.
    QTest::qWait(200);
    EXPECT_FALSE(library().errorMessage());
}

TEST_F(NavigationViewsTest, DeletingTheSelectedSmartGroupSelectsAllSheets)
{
    LibraryStore::SmartGroup smart;
    smart.id = QUuid::createUuid();
    smart.name = QStringLiteral("Bez cíle");
    library().saveSmartGroup(smart);
    LibraryView sidebar(*state);
    sidebar.model()->refresh();
    ASSERT_TRUE(sidebar.newSmartGroupButton());
    // The button only puts a draft with a default name and no text condition into the state. The
    // draft is not stored: after the one saved group is deleted, the library holds no smart groups
    // at all.
    sidebar.newSmartGroupButton()->click();
    ASSERT_TRUE(state->editingSmartGroup());
    EXPECT_EQ(state->editingSmartGroup()->name, QStringLiteral("Nová chytrá skupina"));
    EXPECT_FALSE(state->editingSmartGroup()->text);

    state->setSidebar(SidebarItem::smart(smart.id));
    std::unique_ptr<QMenu> menu(
        sidebar.contextMenu(sidebar.model()->indexOf(SidebarItem::smart(smart.id)), &sidebar));
    ASSERT_TRUE(menu);
    EXPECT_EQ(actionTexts(menu.get()), (QStringList{"Upravit…", "—", "Smazat chytrou skupinu"}));
    menu->actions().last()->trigger();
    EXPECT_EQ(state->sidebar(), SidebarItem::all());
    EXPECT_TRUE(library().smartGroups().isEmpty());
    // The tree's current row is compared only after the event loop has run, while the state itself
    // has changed as soon as the action returns.
    QCoreApplication::processEvents();
    EXPECT_EQ(sidebar.tree()->currentIndex(), sidebar.model()->indexOf(SidebarItem::all()));
}

TEST_F(NavigationViewsTest, SheetListShowsRowsHeaderAndPlaceholders)
{
    LibrarySheet* first = addSheet(QStringLiteral("Román/a.md"), QStringLiteral("# A\njedna dva\n"), 100);
    LibrarySheet* second = addSheet(QStringLiteral("Román/b.md"), QStringLiteral("# B\ntři\n"), 200);
    // Lies in another group, so it must be missing from the rows and from the counts checked
    // below.
    addSheet(QStringLiteral("Doručené/c.md"), QStringLiteral("# C\n"), 300);
    state->setSidebar(SidebarItem::group(QStringLiteral("Román")));
    SheetListView list(*state);
    list.resize(300, 600);
    list.show();
    QCoreApplication::processEvents();

    ASSERT_EQ(list.model()->items(), (QList<LibrarySheet*>{first, second}));
    EXPECT_EQ(list.header()->titleLabel()->text(), QStringLiteral("Román"));
    // Heading words count but the "#" does not: "A jedna dva" gives 3 and "B tři" gives 2, which
    // makes 5 words in 2 sheets.
    EXPECT_EQ(list.header()->countsLabel()->text(), ListHeaderText::counts(2, 5));
    EXPECT_FALSE(list.emptyState());

    // Selecting a row selects the sheet, and the other way round.
    list.list()->setCurrentIndex(list.model()->indexOf(second->id()));
    EXPECT_EQ(state->selectedSheetID(), second->id());
    state->setSelectedSheetID(first->id());
    EXPECT_EQ(list.list()->currentIndex(), list.model()->indexOf(first->id()));

    // Row heights by density.
    for (const auto& [density, height] : {std::pair{"compact", 20}, {"normal", 80}, {"preview", 80}}) {
        // The density travels through the settings, and the list has to pick it up while it is on
        // screen. Only "compact" has a height of its own; the other two share 80.
        Settings::instance().setValue(QStringLiteral("listDensity"), QString::fromLatin1(density));
        QCoreApplication::processEvents();
        EXPECT_EQ(list.list()->visualRect(list.model()->index(0)).height(), height) << density;
        // Rendering the list into an image makes the rows paint themselves in each density, which
        // measuring alone would not do.
        EXPECT_FALSE(list.grab().isNull());
    }

    // No sheet contains this word, so the list gives way to a placeholder. The search field must
    // show the text although it was set in the state and not typed.
    state->setSearchText(QStringLiteral("drak"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(list.emptyState());
    EXPECT_EQ(list.emptyState()->titleLabel()->text(), QStringLiteral("Nic nenalezeno"));
    EXPECT_EQ(list.searchField()->text(), QStringLiteral("drak"));

    // The search is cleared first, so the empty list is down to the missing favourites and the
    // placeholder has to give that reason instead of "Nic nenalezeno".
    state->setSearchText(QString());
    state->setSidebar(SidebarItem::favorites());
    QCoreApplication::processEvents();
    ASSERT_TRUE(list.emptyState());
    EXPECT_EQ(list.emptyState()->titleLabel()->text(), QStringLiteral("Zatím žádné oblíbené"));
    EXPECT_EQ(list.header()->countsLabel()->text(), QStringLiteral("0 listů · 0 slov"));
}

TEST_F(NavigationViewsTest, DroppingOnARowFreezesTheOrderAndPutsTheSheetsBeforeIt)
{
    writeFile(QStringLiteral("Román/a.md"), "# A\n");
    writeFile(QStringLiteral("Román/b.md"), "# B\n");
    writeFile(QStringLiteral("Doručené/c.md"), "# C\n");
    library().start();
    // Starts from a sort order other than "manual", so the switch made by the drop can be seen.
    Settings::instance().setValue(QStringLiteral("sortBy"), QStringLiteral("title"));
    state->setSidebar(SidebarItem::group(QStringLiteral("Román")));
    SheetListModel model(state->library(), *state, *state);
    LibrarySheet* a = sheetAt(QStringLiteral("Román/a.md"));
    LibrarySheet* c = sheetAt(QStringLiteral("Doručené/c.md"));
    ASSERT_TRUE(a && c);

    QMimeData data;
    // Sheets are dragged as plain text holding the id in capitals without braces, the same form
    // that mimeData() is checked to produce at the end.
    data.setText(c->id().toString(QUuid::WithoutBraces).toUpper());
    // Row -1 names no gap between rows, so the target is the parent index itself, the row of sheet
    // a.
    EXPECT_TRUE(model.canDropMimeData(&data, Qt::CopyAction, -1, 0, model.indexOf(a->id())));
    EXPECT_TRUE(model.dropMimeData(&data, Qt::CopyAction, -1, 0, model.indexOf(a->id())));
    EXPECT_EQ(Settings::instance().stringValue(QStringLiteral("sortBy")), QStringLiteral("manual"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Román/c.md"))));
    model.refresh();
    QStringList titles;
    for (const LibrarySheet* sheet : model.items())
        titles << sheet->title();
    // The list read A, B by title. The dropped sheet goes in front of the row it landed on, and
    // the others keep the order they had, which gives C, A, B.
    EXPECT_EQ(titles, (QStringList{"C", "A", "B"}));

    // Outside a group, rows take no drops.
    state->setSidebar(SidebarItem::all());
    model.refresh();
    EXPECT_FALSE(model.canDropMimeData(&data, Qt::CopyAction, -1, 0, model.index(0)));
    const std::unique_ptr<QMimeData> dragged(model.mimeData({model.indexOf(a->id())}));
    EXPECT_EQ(dragged->text(), a->id().toString(QUuid::WithoutBraces).toUpper());
}

TEST_F(NavigationViewsTest, StatusMenuSetsAndClearsTheStatus)
{
    LibrarySheet* sheet = addSheet(QStringLiteral("Doručené/a.md"));
    StatusMenu menu(library(), sheet);
    EXPECT_EQ(menu.title(), QStringLiteral("Stav"));
    // Four spaces take the place of the tick on the entries that do not apply, so the captions
    // stay in line. A sheet without a status has the tick on the last entry.
    EXPECT_EQ(actionTexts(&menu), (QStringList{"    Nápad", "    Koncept", "    Revize", "    K redakci",
                                               "    Hotovo", "—", "✓ Bez stavu"}));
    menu.actions().at(4)->trigger();
    EXPECT_EQ(sheet->status(), SheetStatus::done);
    // The signal is sent by hand because the menu is never opened here. It is the point at which
    // the tick has to match the sheet's present status.
    emit menu.aboutToShow();
    EXPECT_EQ(menu.actions().at(4)->text(), QStringLiteral("✓ Hotovo"));
    menu.actions().last()->trigger();
    EXPECT_FALSE(sheet->status());
}

// Each click must reach the library at once, with nothing held back for the closing button, which
// only calls the function handed to the picker.
TEST_F(NavigationViewsTest, PickerStoresEveryChoiceAtOnce)
{
    const QString path = QStringLiteral("Román");
    bool done = false;
    GroupAppearancePicker picker(library(), path, [&] { done = true; });
    // With nothing stored there is nothing to reset, so the button is off, and the first symbol is
    // shown as the one in use.
    EXPECT_FALSE(picker.defaultButton()->isEnabled());
    EXPECT_TRUE(picker.symbolButtons().first()->isChecked());

    picker.swatchButtons().at(5)->click();
    EXPECT_EQ(library().groupAppearance(path).color, QStringLiteral("modra"));
    EXPECT_TRUE(picker.defaultButton()->isEnabled());
    picker.emojiButtons().first()->click();
    EXPECT_EQ(library().groupAppearance(path).icon, GroupPalette::emoji().first());
    EXPECT_TRUE(picker.emojiButtons().first()->isChecked());
    EXPECT_FALSE(picker.symbolButtons().first()->isChecked());
    // A second click on the chosen swatch takes the colour away again. The icon chosen in between
    // is left alone, as the next check on it shows.
    picker.swatchButtons().at(5)->click();
    EXPECT_FALSE(library().groupAppearance(path).color);

    // Plain letters are no emoji, so the icon stored before must survive them.
    QTest::keyClicks(picker.customEmojiField(), QStringLiteral("ab"));
    EXPECT_EQ(library().groupAppearance(path).icon, GroupPalette::emoji().first());
    picker.customEmojiField()->clear();
    // Emoji and word arrive together, as they would from a paste. The field is cut down to the
    // emoji, and that alone is stored.
    picker.customEmojiField()->setText(QString::fromUtf8("\U0001F525 oheň"));
    EXPECT_EQ(picker.customEmojiField()->text(), QString::fromUtf8("\U0001F525"));
    EXPECT_EQ(library().groupAppearance(path).icon, QString::fromUtf8("\U0001F525"));

    picker.defaultButton()->click();
    EXPECT_TRUE(library().groupAppearance(path).isEmpty());
    picker.doneButton()->click();
    EXPECT_TRUE(done);
}

// The drawn share is held between 0.02 and 1: both 0 and -3 give 0.02, and 1.5 gives 1. The colour
// changes exactly at 1.0, so 0.999 still has the group's tint.
TEST(MiniRingTest, ArcNeverVanishesAndTurnsGreenAtTheGoal)
{
    const QColor tint(Qt::blue);
    EXPECT_DOUBLE_EQ(MiniRing::arcFraction(0), 0.02);
    EXPECT_DOUBLE_EQ(MiniRing::arcFraction(-3), 0.02);
    EXPECT_DOUBLE_EQ(MiniRing::arcFraction(0.999), 0.999);
    EXPECT_DOUBLE_EQ(MiniRing::arcFraction(1.5), 1.0);
    EXPECT_EQ(MiniRing::arcColor(0.999, tint), tint);
    EXPECT_EQ(MiniRing::arcColor(1.0, tint), MiniRing::green());
}

TEST_F(NavigationViewsTest, HeaderShowsPlanAndRingOnlyWhenThereIsAGoal)
{
    ListHeaderView header;
    ListHeaderView::Values values{QStringLiteral("Román"), QStringLiteral("folder"), Qt::blue, 12, 34567};
    header.setValues(values);
    // Thousands are set apart by a no-break space, U+00A0, so 34567 cannot be split across two
    // lines. An ordinary space in the expected text would not match.
    EXPECT_EQ(header.countsLabel()->text(), QStringLiteral("12 listů · 34\u00A0567 slov"));
    // The header is never shown, so isVisible() would be false in any case. isVisibleTo() tells
    // whether the ring would appear along with its header.
    EXPECT_FALSE(header.ring()->isVisibleTo(&header));
    EXPECT_TRUE(header.planLabel()->isHidden());

    values.goal = 34567;
    values.plan = SheetListLogic::GoalPlan{5, 400, 1000, now.addDays(4), 400, 0};
    header.setValues(values);
    EXPECT_TRUE(header.ring()->isVisibleTo(&header));
    EXPECT_EQ(header.percentLabel()->text(), QStringLiteral("100 %"));
    EXPECT_EQ(header.planLabel()->text(), QStringLiteral("Dnešní plán splněn ✓"));
    EXPECT_EQ(header.planLabel()->palette().color(QPalette::WindowText), MiniRing::green());
    // The day's share is 400 words, so 150 written leave 400 - 150 = 250. With 400 written nothing
    // was left, and the label reported the plan as met.
    values.plan->todayWritten = 150;
    header.setValues(values);
    EXPECT_EQ(header.planLabel()->text(), QStringLiteral("Dnes ještě 250 z 400 slov"));
}

TEST(GroupIconImageTest, EverySymbolInUseIsBundledAndNamesNeverLeaveTheBundle)
{
    // Symbols named directly are added to those the palette offers. A name without a bundled
    // drawing fails here under its own name.
    QStringList names = GroupPalette::icons();
    names << "doc.on.doc"
          << "star"
          << "star.fill"
          << "clock"
          << "trash"
          << "tray"
          << "lock.rectangle.stack"
          << "line.3.horizontal.decrease.circle"
          << "person"
          << "mappin.and.ellipse"
          << "plus"
          << "icloud"
          << "magnifyingglass"
          << "square.and.pencil"
          << "paperclip"
          << "lock.fill"
          << "lock.open";
    for (const QString& name : names)
        EXPECT_TRUE(GroupIconImage::hasSymbol(name)) << name.toStdString();
    // A relative or absolute path is no symbol name, whether or not a file lies there, and an
    // unknown plain name is turned down as well.
    EXPECT_FALSE(GroupIconImage::hasSymbol(QStringLiteral("../icons/folder")));
    EXPECT_FALSE(GroupIconImage::hasSymbol(QStringLiteral("/etc/passwd")));
    EXPECT_FALSE(GroupIconImage::hasSymbol(QStringLiteral("neznamy.symbol")));
    const QImage folder = GroupIconImage::pixmap(QStringLiteral("folder"), 16, Qt::red).toImage();
    // One pixel in the full tint is enough. Pixels along the edges may be partly transparent and
    // differ from it, so the picture is not compared as a whole.
    bool tinted = false;
    for (int y = 0; y < 16 && !tinted; ++y) {
        for (int x = 0; x < 16 && !tinted; ++x)
            tinted = folder.pixelColor(x, y) == QColor(Qt::red);
    }
    EXPECT_TRUE(tinted);

    // Emoji are drawn in colour by the colour emoji font.
    const QImage book = GroupIconImage::pixmap(QString::fromUtf8("\U0001F4D6"), 32, Qt::black).toImage();
    // Only fully opaque pixels are counted, because soft edges could yield many values even for a
    // glyph in a single colour. A plain black glyph would give one colour here, well short of the
    // four required.
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (qAlpha(book.pixel(x, y)) == 255)
                colours.insert(book.pixel(x, y));
        }
    }
    EXPECT_GT(colours.size(), 3);
}

} // namespace
