#include "shell/DocumentActionsFixture.h"

#include "app/widgets/MainWindow.h"
#include "app/widgets/VelloraCommands.h"
#include "commands/widgets/CommandPaletteView.h"
#include "commands/widgets/CommandsPresenter.h"
#include "commands/widgets/FindReplaceView.h"
#include "commands/widgets/QuickOpenView.h"
#include "shell/widgets/TextPrompt.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace {

using CommandTable::Command;

// The panels reached from the main window's menus and shortcuts.
class CommandMenuTest : public DocumentActionsFixture {
protected:
    void SetUp() override
    {
        DocumentActionsFixture::SetUp();
        Settings::instance().setValue(QStringLiteral("tourShown"), true);
        sheet = sheetIn(QStringLiteral("Doručené"), QStringLiteral("# Scéna u řeky\n"));
        state->setSelectedSheetID(sheet->id());
        window = std::make_unique<MainWindow>(*state);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        presenter = window->findChild<CommandsPresenter*>();
        ASSERT_NE(presenter, nullptr);
    }

    void TearDown() override
    {
        window.reset();
        DocumentActionsFixture::TearDown();
    }

    QMenu* menuHolding(QAction* action) const
    {
        for (QAction* top : window->menuBar()->actions()) {
            if (top->menu() && top->menu()->actions().contains(action))
                return top->menu();
        }
        return nullptr;
    }

    LibrarySheet* sheet = nullptr;
    std::unique_ptr<MainWindow> window;
    CommandsPresenter* presenter = nullptr;
};

TEST_F(CommandMenuTest, ThePanelsAreInTheMenusWithTheirShortcuts)
{
    struct Case {
        Command command;
        const char* menu;
        QKeySequence keys;
    };
    for (const Case& c :
         {Case{Command::palette, "&Soubor", QKeySequence(QStringLiteral("Ctrl+Shift+K"))},
          Case{Command::quickOpen, "&Soubor", QKeySequence(QStringLiteral("Ctrl+O"))},
          Case{Command::findReplace, "Ú&pravy", QKeySequence(QStringLiteral("Ctrl+Alt+F"))}}) {
        QAction* action = window->commands()->action(c.command);
        ASSERT_NE(action, nullptr);
        QMenu* menu = menuHolding(action);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), QString::fromUtf8(c.menu));
        EXPECT_EQ(action->shortcut(), c.keys);
    }
}

TEST_F(CommandMenuTest, TheShortcutShowsThePaletteAndEscapeClosesIt)
{
    QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(state->showPalette());
    CommandPaletteView* palette = presenter->palette();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->isVisible());
    QTest::keyClick(palette->field(), Qt::Key_Escape);
    EXPECT_FALSE(state->showPalette());
    EXPECT_EQ(presenter->palette(), nullptr);
}

TEST_F(CommandMenuTest, ThePaletteRunsAMenuCommandAfterClosing)
{
    window->commands()->action(Command::palette)->trigger();
    CommandPaletteView* palette = presenter->palette();
    ASSERT_NE(palette, nullptr);
    palette->field()->setText(QStringLiteral("hledat a nahradit"));
    ASSERT_EQ(palette->results().value(0).id, QStringLiteral("find"));
    QTest::keyClick(palette->field(), Qt::Key_Return);
    EXPECT_FALSE(state->showPalette());
    QCoreApplication::processEvents();
    EXPECT_TRUE(state->showFindReplace());
    ASSERT_NE(presenter->findReplace(), nullptr);
    presenter->findReplace()->closeButton()->click();
    EXPECT_FALSE(state->showFindReplace());
}

TEST_F(CommandMenuTest, QuickOpenFromTheMenuOpensASheet)
{
    LibrarySheet* other = sheetIn(QStringLiteral("Kniha"), QStringLiteral("# Kapitola u lesa\n"));
    window->commands()->action(Command::quickOpen)->trigger();
    QuickOpenView* quickOpen = presenter->quickOpen();
    ASSERT_NE(quickOpen, nullptr);
    QTest::keyClicks(quickOpen->field(), QStringLiteral("lesa"));
    QTest::keyClick(quickOpen->field(), Qt::Key_Return);
    EXPECT_EQ(state->selectedSheetID(), other->id());
    EXPECT_FALSE(state->showQuickOpen());
}

} // namespace
