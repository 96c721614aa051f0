/*
 * Tests the menu commands through a live main window. The command table gives each command its
 * title, shortcut and whether it is offered; a test looks up the action, triggers it or presses
 * its shortcut, and then reads the effect from the editor, sheet, state, library or settings.
 * Settings is one object shared by the whole process, so keys that the toggles write are removed
 * both before and after a test. The window must be active before keys are sent, and it must be
 * gone before the base fixture is torn down.
 */
#include "shell/DocumentActionsFixture.h"

#include "app/widgets/MainWindow.h"
#include "app/widgets/VelloraCommands.h"
#include "editor/widgets/VelloraTextView.h"
#include "navigation/widgets/LibraryView.h"
#include "shell/widgets/TextPrompt.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

using CommandTable::Command;

// The main window on a started library, shown and active, with one sheet selected.
class MenuCommandsTest : public DocumentActionsFixture {
protected:
    void SetUp() override
    {
        DocumentActionsFixture::SetUp();
        // The toggles start from their defaults, whatever an earlier test has stored.
        for (const char* key :
             {"showInvisibles", "styleCheck", "hideMarkup", "showOutline", "showAuthorship"})
            Settings::instance().remove(QString::fromLatin1(key));
        Settings::instance().setValue(QStringLiteral("tourShown"), true);
        sheet = sheetIn(QStringLiteral("Doručené"), QStringLiteral("# Scéna u řeky\n"));
        // The sheet is selected before the window is built, so the window opens on it.
        state->setSelectedSheetID(sheet->id());
        window = std::make_unique<MainWindow>(*state, appServices);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override
    {
        // The window works on the base fixture's state and services, so it goes first.
        window.reset();
        for (const char* key :
             {"showInvisibles", "styleCheck", "hideMarkup", "showOutline", "showAuthorship"})
            Settings::instance().remove(QString::fromLatin1(key));
        DocumentActionsFixture::TearDown();
    }

    // Answers null for a command that the table does not offer.
    QAction* action(Command command) const { return window->commands()->action(command); }

    // Takes the first text view found in the window, or null if there is none. Events run once
    // after the focus change, so that it has been handled before the caller sends keys.
    VelloraTextView* focusedEditor() const
    {
        auto* view = window->findChild<VelloraTextView*>();
        if (view) {
            view->setFocus(Qt::OtherFocusReason);
            QCoreApplication::processEvents();
        }
        return view;
    }

    // Sets the editor's text and selects all of it.
    void setText(VelloraTextView* view, const QString& text) const
    {
        view->setText(text);
        view->selectAll();
    }

    // Takes the keys from the table, so the tests follow a changed shortcut. Only the first key
    // combination is sent; a shortcut of several strokes would not be completed.
    void press(QWidget* target, Command command) const
    {
        const QKeyCombination keys = CommandTable::shortcut(command)[0];
        QTest::keyClick(target, keys.key(), keys.keyboardModifiers());
    }

    LibrarySheet* sheet = nullptr;
    std::unique_ptr<MainWindow> window;
};

TEST_F(MenuCommandsTest, MenusHoldOnlyOfferedCommandsEachWithTheTablesShortcut)
{
    QStringList titles;
    QSet<QAction*> inMenus;
    for (QAction* top : window->menuBar()->actions()) {
        titles << top->text();
        // Walks the menus with a queue, so commands in nested submenus are found too. An item that
        // opens a submenu is not itself counted as a command; its menu is queued instead.
        QList<QMenu*> menus{top->menu()};
        while (!menus.isEmpty()) {
            QMenu* menu = menus.takeFirst();
            for (QAction* item : menu->actions()) {
                if (item->menu())
                    menus << item->menu();
                else if (!item->isSeparator())
                    inMenus.insert(item);
            }
        }
    }
    EXPECT_EQ(titles, (QStringList{"&Soubor", "Ú&pravy", "&Text", "&Formát", "&Zobrazení", "&Nápověda"}));
    for (const CommandTable::Entry& entry : CommandTable::entries()) {
        SCOPED_TRACE(entry.title);
        QAction* found = action(entry.command);
        // Checks both directions: an offered command without an action fails, and so does an
        // action for a command that is not offered.
        EXPECT_EQ(found != nullptr, entry.offered);
        if (!found)
            continue;
        EXPECT_TRUE(inMenus.contains(found));
        EXPECT_EQ(found->shortcut(), entry.key);
        // A key the menu writes itself (one with Super) follows the title after a tab.
        EXPECT_EQ(found->text().section(u'\t', 0, 0),
                  CommandTable::look(entry.command, CommandTable::Inputs::of(*state)).title);
    }
}

TEST_F(MenuCommandsTest, EveryCommandOfTheTableHasExactlyOneHandler)
{
    const CommandHandlers& handlers = window->commands()->handlers();
    // Together the two empty lists mean exactly one handler: the first rules out none, the second
    // rules out two or more.
    EXPECT_EQ(handlers.missing(), QList<Command>()) << "commands nothing handles";
    EXPECT_EQ(handlers.repeated(), QList<Command>()) << "commands two features handle";
}

TEST_F(MenuCommandsTest, EveryFormatShortcutChangesTheFocusedEditorOnly)
{
    VelloraTextView* view = focusedEditor();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->hasFocus());
    for (const CommandTable::Entry& entry : CommandTable::entries()) {
        // The split has its own test; every other keyed format request is a Format item.
        if (CommandTable::formatAction(entry.command).isEmpty() || entry.key.isEmpty() ||
            entry.command == Command::split)
            continue;
        SCOPED_TRACE(entry.title);
        // A plain paragraph stays one: the paragraph command gets a heading to undo.
        const QString before =
            entry.command == Command::paragraph ? QStringLiteral("# slovo") : QStringLiteral("slovo");
        // The text is replaced and selected anew for each command, so one format cannot build on
        // the one before it.
        setText(view, before);
        press(view, entry.command);
        // Only a change is asked for here, not which markup appears.
        EXPECT_NE(view->text(), before);
    }

    // With the focus in the sidebar no editor takes the request.
    setText(view, QStringLiteral("slovo"));
    QWidget* sidebar = window->findChild<LibraryView*>()->tree();
    sidebar->setFocus(Qt::OtherFocusReason);
    // The editor still has its selected word, so a bold request that reached it from the sidebar
    // would show up in the text.
    press(sidebar, Command::bold);
    EXPECT_EQ(view->text(), QStringLiteral("slovo"));
}

TEST_F(MenuCommandsTest, CtrlKInTheEditorMakesALinkAndKillsNoLine)
{
    VelloraTextView* view = focusedEditor();
    ASSERT_TRUE(view);
    view->setText(QStringLiteral("první řádek\ndruhý"));
    QTextCursor cursor = view->textCursor();
    // The caret stands at the start with nothing selected. Qt's text editors can bind Ctrl+K to
    // deleting up to the end of the line, which from here would remove the whole first line; the
    // link command has to win.
    cursor.setPosition(0);
    view->setTextCursor(cursor);
    QTest::keyClick(view, Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(view->text().startsWith(QStringLiteral("[](")));
    // The old text must follow the inserted link with both of its lines whole.
    EXPECT_TRUE(view->text().contains(QStringLiteral("první řádek\ndruhý")));
}

TEST_F(MenuCommandsTest, SplitShortcutCutsTheSheetAtTheCaret)
{
    VelloraTextView* view = focusedEditor();
    ASSERT_TRUE(view);
    view->setText(QStringLiteral("# Scéna u řeky\n\nDruhá část."));
    QTextCursor cursor = view->textCursor();
    // The heading has 14 characters and two line breaks follow, so the caret lands at 16, right
    // before the second part.
    cursor.setPosition(int(view->text().indexOf(QStringLiteral("Druhá"))));
    view->setTextCursor(cursor);
    const qsizetype sheets = library().sheets().size();
    press(view, Command::split);
    EXPECT_EQ(library().sheets().size(), sheets + 1);
    // The split also selects the new sheet, which holds the text from the caret on.
    ASSERT_NE(state->currentSheet(), sheet);
    EXPECT_TRUE(state->currentSheet()->content().startsWith(QStringLiteral("Druhá část.")));
}

TEST_F(MenuCommandsTest, ItemsFollowTheSheetAndDoNothingWithoutOne)
{
    EXPECT_TRUE(action(Command::saveNamedVersion)->isEnabled());
    EXPECT_TRUE(action(Command::revision)->isEnabled());
    // One action both starts and ends the revision. Its title follows the sheet at once, without
    // the menu being opened.
    action(Command::revision)->trigger();
    EXPECT_TRUE(sheet->inRevision());
    EXPECT_EQ(action(Command::revision)->text(), QStringLiteral("Ukončit revize (přijmout změny)"));
    action(Command::revision)->trigger();
    EXPECT_FALSE(sheet->inRevision());
    EXPECT_EQ(action(Command::revision)->text(), QStringLiteral("Zahájit revize"));

    state->trash(sheet);
    // A trashed sheet can still be selected, and the commands then have to respect that it is in
    // the trash.
    state->setSelectedSheetID(sheet->id());
    EXPECT_FALSE(action(Command::saveNamedVersion)->isEnabled());
    // Saving a version stays enabled for a trashed sheet but has no effect, unlike the named
    // version, which is disabled.
    EXPECT_TRUE(action(Command::saveVersion)->isEnabled());
    const qsizetype versions = library().versions(sheet).size();
    // The text is changed first, so an unchanged sheet cannot be the reason why no version is
    // added.
    type(sheet, QStringLiteral("# Kapitola\n\nV koši.\n"));
    press(window.get(), Command::saveVersion);
    EXPECT_EQ(library().versions(sheet).size(), versions);

    // A null id means that no sheet is selected.
    state->setSelectedSheetID(QUuid());
    for (Command disabled : {Command::saveAsTemplate, Command::saveNamedVersion, Command::revision})
        EXPECT_FALSE(action(disabled)->isEnabled()) << action(disabled)->text().toStdString();
    const int sheets = int(library().sheets().size());
    // The shortcuts are pressed anyway: without a sheet they must do nothing, not act on the one
    // selected before.
    for (Command command : {Command::saveVersion, Command::favorite, Command::trash})
        press(window.get(), command);
    EXPECT_EQ(library().sheets().size(), sheets);
    EXPECT_FALSE(sheet->favorite());
}

TEST_F(MenuCommandsTest, FlippingInvisiblesOnAFreshInstallStoresFalseThenTrue)
{
    Settings& settings = Settings::instance();
    ASSERT_FALSE(settings.isStored(QStringLiteral("showInvisibles")));
    // With nothing stored, invisibles count as shown, so the first flip has to store false.
    // Storing true would make the user's first click look as if it did nothing.
    action(Command::invisibles)->trigger();
    ASSERT_TRUE(settings.isStored(QStringLiteral("showInvisibles")));
    EXPECT_FALSE(settings.boolValue(QStringLiteral("showInvisibles")));
    action(Command::invisibles)->trigger();
    EXPECT_TRUE(settings.boolValue(QStringLiteral("showInvisibles")));

    // The other toggles flip what they read, the default included.
    const bool styleCheck = settings.boolValue(QStringLiteral("styleCheck"));
    action(Command::styleCheck)->trigger();
    EXPECT_EQ(settings.boolValue(QStringLiteral("styleCheck")), !styleCheck);
    // Focus mode is kept in the state, not in the settings.
    action(Command::focusMode)->trigger();
    EXPECT_TRUE(state->focusMode());
}

TEST_F(MenuCommandsTest, TemplateSavedAMomentAgoIsInTheSubmenu)
{
    QMenu* templates = window->commands()->templateMenu();
    // Reads the actions afresh on each call, because the same menu object is filled again when a
    // template is added.
    const auto names = [templates] {
        QStringList list;
        for (const QAction* item : templates->actions())
            list << item->text();
        return list;
    };
    EXPECT_FALSE(names().contains(QStringLiteral("Scéna u řeky")));
    action(Command::saveAsTemplate)->trigger();
    TextPrompt* dialog = window->commands()->templateDialog();
    ASSERT_TRUE(dialog);
    // The suggested name is the sheet's heading without its # mark.
    EXPECT_EQ(dialog->field()->text(), QStringLiteral("Scéna u řeky"));
    dialog->saveButton()->click();
    // The submenu is up to date right after saving, although it has not been opened in between.
    EXPECT_TRUE(names().contains(QStringLiteral("Scéna u řeky")));

    // Choosing it makes a sheet of its text.
    for (QAction* item : templates->actions()) {
        if (item->text() == QStringLiteral("Scéna u řeky"))
            item->trigger();
    }
    // The new sheet has the same text as the old one, so only this comparison shows that another
    // sheet was made.
    ASSERT_NE(state->currentSheet(), sheet);
    EXPECT_EQ(state->currentSheet()->content(), QStringLiteral("# Scéna u řeky\n"));
}

TEST_F(MenuCommandsTest, NamedVersionPromptSavesWithTheTypedNameOrDiscardsIt)
{
    action(Command::saveNamedVersion)->trigger();
    TextPrompt* prompt = window->namedVersionPrompt();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->windowTitle(), QStringLiteral("Pojmenovaná verze"));
    EXPECT_EQ(prompt->field()->placeholderText(), QStringLiteral("Např. Před redakcí"));
    prompt->field()->setText(QStringLiteral("Zahozená"));
    prompt->reject();
    // Cancelling has to reset the request in the state as well as close the prompt.
    EXPECT_FALSE(state->askNamedVersion());
    EXPECT_TRUE(library().versions(sheet).isEmpty());

    // Setting the flag opens the prompt without going through the menu.
    state->setAskNamedVersion(true);
    // The prompt is fetched again, since the rejected one may not be the one now in use.
    prompt = window->namedVersionPrompt();
    ASSERT_TRUE(prompt);
    // The name typed before cancelling must not come back.
    EXPECT_EQ(prompt->field()->text(), QString());
    prompt->field()->setText(QStringLiteral("Před redakcí"));
    // Return in the field saves, just as confirming the prompt does.
    QTest::keyClick(prompt->field(), Qt::Key_Return);
    EXPECT_FALSE(state->askNamedVersion());
    ASSERT_EQ(library().versions(sheet).size(), 1);
    EXPECT_EQ(library().versions(sheet).first().name, QStringLiteral("Před redakcí"));
}

} // namespace

namespace {

// Finds a visible message box among all top-level widgets of the application, or null if none is
// open. With several open it answers the first one found.
QMessageBox* shownAlert()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Asked for by hand, the backup says where the archive went.
TEST_F(MenuCommandsTest, BackupNowTellsWhereTheArchiveWent)
{
    QTemporaryDir backups;
    ASSERT_TRUE(backups.isValid());
    // The archive goes to a temporary folder that is deleted when the test ends.
    Settings::instance().setValue(QStringLiteral("backupFolder"), backups.path());
    action(Command::backup)->trigger();
    // The backup finishes later, so the event loop is run until the alert appears, for at most 20
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(shownAlert(), 20000);
    QMessageBox* alert = shownAlert();
    EXPECT_EQ(alert->text(), QStringLiteral("Záloha je hotová"));
    // The informative text is the path itself, which lets the next check look for the file.
    EXPECT_TRUE(alert->informativeText().startsWith(backups.path() + QLatin1Char('/')));
    EXPECT_TRUE(QFile::exists(alert->informativeText()));
    alert->close();
    // TearDown does not cover these two keys. Left behind, the folder setting would point later
    // tests at a deleted directory.
    for (const char* key : {"backupFolder", "backupLast"})
        Settings::instance().remove(QString::fromLatin1(key));
}

} // namespace
