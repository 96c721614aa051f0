#include "shell/DocumentActionsFixture.h"

#include "app/widgets/MainWindow.h"
#include "app/widgets/VelloraCommands.h"
#include "commands/CommandPaletteItems.h"
#include "commands/widgets/CommandsPresenter.h"
#include "export/widgets/BookExportDialog.h"
#include "export/widgets/ExportRunner.h"
#include "goals/Journal.h"
#include "goals/widgets/JournalHeader.h"
#include "library/LibraryLock.h"
#include "navigation/SidebarModel.h"
#include "navigation/widgets/LibraryView.h"
#include "navigation/widgets/SheetListMenu.h"
#include "shell/widgets/TextPrompt.h"

#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

using CommandTable::Command;

// The running main window as a user meets it, on a library with a password set up and open,
// a group selected, a sheet in it current and a second one beside it: every command has its
// object. The test walks what a user can reach: the menu bar, the sheet list's toolbar and
// context menu, the group menu, the palette and the journal header.
class ReachabilityTest : public DocumentActionsFixture {
protected:
    void SetUp() override
    {
        DocumentActionsFixture::SetUp();
        Settings::instance().setValue(QStringLiteral("tourShown"), true);
        ASSERT_TRUE(library().libraryLock().setupLock(QStringLiteral("heslo123"), {}, false));
        sheet = sheetIn(QStringLiteral("Román"), QStringLiteral("# Scéna u řeky\n\nText.\n"));
        beside = sheetIn(QStringLiteral("Román"), QStringLiteral("# Druhá\n"));
        window = std::make_unique<MainWindow>(*state, appServices);
        window->show();
        state->setSidebar(SidebarItem::group(QStringLiteral("Román")));
        state->setSelectedSheetID(sheet->id());
        state->setSecondarySheetID(beside->id());
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        window.reset();
        DocumentActionsFixture::TearDown();
    }

    static QList<QAction*> leaves(QMenu* menu)
    {
        QList<QAction*> found;
        for (QAction* item : menu->actions()) {
            if (item->menu())
                found << leaves(item->menu());
            else if (!item->isSeparator())
                found << item;
        }
        return found;
    }

    static QAction* named(const QList<QAction*>& actions, const QString& text)
    {
        for (QAction* action : actions) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

    // Whether anything listens to the item: an item nobody listens to does nothing.
    struct Listened : QAction {
        using QObject::isSignalConnected;
    };
    static bool acts(QAction* action)
    {
        return static_cast<const Listened*>(action)->isSignalConnected(
            QMetaMethod::fromSignal(&QAction::triggered));
    }

    void closeBookExport()
    {
        for (auto* dialog : window->findChildren<BookExportDialog*>())
            dialog->reject();
        QCoreApplication::processEvents();
    }

    LibrarySheet* sheet = nullptr;
    LibrarySheet* beside = nullptr;
    std::unique_ptr<MainWindow> window;
};

TEST_F(ReachabilityTest, EveryMenuItemIsThereEnabledAndDoesSomething)
{
    VelloraCommands* commands = window->commands();
    commands->refresh();
    QList<QAction*> items;
    for (QAction* top : window->menuBar()->actions()) {
        emit top->menu()->aboutToShow();
        items << leaves(top->menu());
    }
    QStringList titles;
    for (QAction* item : std::as_const(items)) {
        // A key the menu writes itself follows the title after a tab.
        titles << item->text().section(u'\t', 0, 0);
        SCOPED_TRACE(item->text().toStdString());
        EXPECT_TRUE(item->isEnabled());
        EXPECT_TRUE(acts(item));
    }
    // Every command of the table that the program has, and File's export of the sheet.
    for (const CommandTable::Entry& entry : CommandTable::entries()) {
        if (entry.command == Command::checkUpdates && !entry.offered)
            continue; // a build without an update feed has nothing to check
        EXPECT_TRUE(commands->action(entry.command)) << entry.title;
        EXPECT_TRUE(
            titles.contains(CommandTable::look(entry.command, CommandTable::Inputs::of(*state)).title))
            << entry.title;
    }
    QStringList exportItems;
    for (const Exporter::Kind kind : Exporter::kinds())
        exportItems << Exporter::label(kind) + QStringLiteral("…");
    exportItems << QStringLiteral("Word pro redakci (změny a komentáře)…");
    QStringList shown;
    for (QAction* item : leaves(commands->exportSheetMenu()))
        shown << item->text();
    EXPECT_EQ(shown, exportItems);

    // The view toggles that were long held back.
    const bool preview = state->showPreview();
    commands->action(Command::preview)->trigger();
    EXPECT_NE(state->showPreview(), preview);
    commands->action(Command::preview)->trigger();
    const bool dashboard = state->showDashboard();
    commands->action(Command::dashboard)->trigger();
    EXPECT_NE(state->showDashboard(), dashboard);

    // Each export of the sheet asks where to save it, in its format.
    QList<Exporter::Kind> asked;
    const ExportRunner::Services kept = ExportRunner::services();
    const auto restore = qScopeGuard([kept] { ExportRunner::services() = kept; });
    ExportRunner::services().savePanel = [&](QWidget*, const QString&, Exporter::Kind kind) {
        asked << kind;
        return std::optional<QString>();
    };
    for (QAction* item : leaves(commands->exportSheetMenu()))
        item->trigger();
    EXPECT_EQ(asked, Exporter::kinds() + QList<Exporter::Kind>{Exporter::Kind::docx});

    // The group's book export opens its dialog.
    commands->action(Command::exportBook)->trigger();
    EXPECT_FALSE(window->findChildren<BookExportDialog*>().isEmpty());
    closeBookExport();

    // A backup asked for by hand tells how it went.
    QTemporaryDir backups;
    Settings::instance().setValue(QStringLiteral("backupFolder"), backups.path());
    const auto forget = qScopeGuard([] { Settings::instance().remove(QStringLiteral("backupFolder")); });
    commands->action(Command::backup)->trigger();
    QMessageBox* outcome = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        outcome = window->findChild<QMessageBox*>(QStringLiteral("backupOutcome"));
        return outcome != nullptr;
    }));
    if (outcome) {
        EXPECT_EQ(outcome->text(), QStringLiteral("Záloha je hotová"));
        EXPECT_TRUE(outcome->informativeText().startsWith(QDir::toNativeSeparators(backups.path())));
        outcome->accept();
    }
}

TEST_F(ReachabilityTest, ToolbarsContextMenusThePaletteAndTheJournalReachTheBuiltFeatures)
{
    // The sheet list's toolbar, for the selected group.
    auto* toolbar = window->findChild<SheetListToolbar*>();
    ASSERT_TRUE(toolbar);
    for (QAction* action : {toolbar->bookAction(), toolbar->composeAction()}) {
        SCOPED_TRACE(action->text().toStdString());
        EXPECT_TRUE(action->isVisible() && action->isEnabled() && acts(action));
    }
    toolbar->composeAction()->trigger();
    EXPECT_EQ(state->composeGroup(), QStringLiteral("Román"));
    toolbar->composeAction()->trigger();
    EXPECT_EQ(state->composeGroup(), std::nullopt);
    toolbar->bookAction()->trigger();
    EXPECT_FALSE(window->findChildren<BookExportDialog*>().isEmpty());
    closeBookExport();

    // The group's context menu.
    auto* sidebar = window->findChild<LibraryView*>();
    ASSERT_TRUE(sidebar);
    // The sidebar lists the groups once its model has caught up with the library.
    QModelIndex romanIndex;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        romanIndex = sidebar->model()->indexOf(SidebarItem::group(QStringLiteral("Román")));
        return romanIndex.isValid();
    }));
    const std::unique_ptr<QMenu> groupMenu(sidebar->contextMenu(romanIndex, sidebar));
    ASSERT_TRUE(groupMenu);
    for (QAction* item : leaves(groupMenu.get())) {
        SCOPED_TRACE(item->text().toStdString());
        EXPECT_TRUE(item->isEnabled() && acts(item));
    }
    QAction* book = named(leaves(groupMenu.get()), QStringLiteral("Exportovat jako knihu…"));
    ASSERT_TRUE(book);
    book->trigger();
    EXPECT_FALSE(window->findChildren<BookExportDialog*>().isEmpty());
    closeBookExport();

    // The palette, with the services of the running window.
    auto* presenter = window->findChild<CommandsPresenter*>();
    ASSERT_TRUE(presenter);
    const QList<CommandPaletteItems::Item> palette =
        CommandPaletteItems::commands(*state, presenter->services());
    QStringList ids;
    for (const CommandPaletteItems::Item& item : palette) {
        ids << item.id;
        EXPECT_TRUE(item.action) << item.id.toStdString();
    }
    for (const char* wanted :
         {"new",          "journal", "newgroup",   "focus",    "typewriter", "preview",  "board",
          "dashboard",    "stats",   "sprint",     "find",     "typo",       "outline",  "version",
          "namedversion", "publish", "tour",       "settings", "themes",     "graph",    "styles",
          "compose",      "book",    "goal",       "analysis", "continuity", "synopses", "fav",
          "revision",     "editing", "wordimport", "lock",     "lockall"})
        EXPECT_TRUE(ids.contains(QString::fromLatin1(wanted))) << wanted;
    const auto run = [&](const char* id) {
        for (const CommandPaletteItems::Item& item : palette) {
            if (item.id == QLatin1String(id))
                item.action();
        }
    };
    QSignalSpy windows(state.get(), &AppState::windowRequested);
    run("styles");
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows.first().first().toString(), QStringLiteral("exportStyles"));
    const bool preview = state->showPreview();
    run("preview");
    EXPECT_NE(state->showPreview(), preview);
    run("book");
    EXPECT_FALSE(window->findChildren<BookExportDialog*>().isEmpty());
    closeBookExport();

    // The sheet's context menu locks it, with the password already open.
    const std::unique_ptr<QMenu> sheetMenu(SheetListMenu::menu(*state, sheet, window.get()));
    QAction* lock = named(sheetMenu->actions(), QStringLiteral("Zamknout list…"));
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock->isEnabled());
    lock->trigger();
    EXPECT_TRUE(sheet->encrypted());

    // The journal's header locks the journal.
    state->setSidebar(SidebarItem::group(Journal::group));
    QCoreApplication::processEvents();
    auto* journal = window->findChild<JournalHeader*>();
    ASSERT_TRUE(journal);
    ASSERT_TRUE(journal->lockButton()->isVisible());
    journal->lockButton()->click();
    EXPECT_TRUE(library().isLockedGroup(Journal::group));
}

} // namespace
