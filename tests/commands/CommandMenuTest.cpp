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
#include <QSet>
#include <QShortcut>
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
        window = std::make_unique<MainWindow>(*state, appServices);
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
          Case{Command::findReplace, "Ú&pravy", QKeySequence(QStringLiteral("Ctrl+Alt+Shift+F"))}}) {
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

// What the desktops of Debian 12 take before any window sees the key, in their default
// settings, read from the packages' own files:
// - GNOME 43: the key binding schemas of gsettings-desktop-schemas 43.0
//   (org.gnome.desktop.wm.keybindings), mutter 43.8 (org.gnome.mutter, org.gnome.mutter.wayland),
//   gnome-shell 43.9 (org.gnome.shell.keybindings) and gnome-settings-daemon 43.0 (media-keys);
// - KDE Plasma 5.27: kglobalaccel's defaults compiled into kwin 5.27.5 (libkwin and its effects),
//   plasma-workspace 5.27.5 (ksmserver, plasmashell, klipper, krunner's
//   org.kde.krunner.desktop), khotkeys 5.27.5 (defaults.khotkeys), with kscreenlocker's
//   Ctrl+Alt+L, Konsole's Ctrl+Alt+T and Spectacle's Print keys;
// - Xfce 4.18: xfce4-keyboard-shortcuts.xml of libxfce4ui-common 4.18.2 (its "commands" and
//   "xfwm4" channels; xfwm4's bare Escape and arrows act only while it moves a window or cycles);
// - the X server's Ctrl+Alt+Backspace and the virtual terminals, and IBus's Unicode entry.
// Super belongs to the desktop altogether and is checked apart.
const char* const desktopKeys[] = {
    // workspaces and moving windows between them (GNOME, Xfce; KDE's use Super)
    "Ctrl+Alt+Left",
    "Ctrl+Alt+Right",
    "Ctrl+Alt+Up",
    "Ctrl+Alt+Down",
    "Ctrl+Alt+Home",
    "Ctrl+Alt+End",
    "Ctrl+Shift+Alt+Left",
    "Ctrl+Shift+Alt+Right",
    "Ctrl+Shift+Alt+Up",
    "Ctrl+Shift+Alt+Down",
    "Alt+Ins",
    "Alt+Del",
    "Ctrl+Alt+D",
    // Xfce's workspaces 1 to 12 (KDE's 1 to 4 and its window effects lie among them)
    "Ctrl+F1",
    "Ctrl+F2",
    "Ctrl+F3",
    "Ctrl+F4",
    "Ctrl+F5",
    "Ctrl+F6",
    "Ctrl+F7",
    "Ctrl+F8",
    "Ctrl+F9",
    "Ctrl+F10",
    "Ctrl+F11",
    "Ctrl+F12",
    // Xfce's tiling on the keypad
    "Ctrl+Alt+Num+1",
    "Ctrl+Alt+Num+2",
    "Ctrl+Alt+Num+3",
    "Ctrl+Alt+Num+4",
    "Ctrl+Alt+Num+5",
    "Ctrl+Alt+Num+6",
    "Ctrl+Alt+Num+7",
    "Ctrl+Alt+Num+8",
    "Ctrl+Alt+Num+9",
    // switching windows and the window's own operations
    "Alt+Tab",
    "Shift+Alt+Tab",
    "Alt+Backtab",
    "Shift+Alt+Backtab",
    "Alt+`",
    "Alt+~",
    "Ctrl+Alt+Tab",
    "Ctrl+Shift+Alt+Tab",
    "Alt+Esc",
    "Shift+Alt+Esc",
    "Ctrl+Alt+Esc",
    "Ctrl+Shift+Alt+Esc",
    "Alt+Space",
    "Alt+F1",
    "Alt+F2",
    "Shift+Alt+F2",
    "Alt+F3",
    "Alt+F4",
    "Alt+F5",
    "Alt+F6",
    "Shift+Alt+F6",
    "Alt+F7",
    "Alt+F8",
    "Alt+F9",
    "Alt+F10",
    "Alt+F11",
    "Alt+F12",
    "Shift+Alt+F12",
    "Shift+Alt+PgUp",
    "Shift+Alt+PgDown",
    // menus, launchers and tools: Xfce's file manager, task manager and desktop menu, KDE's system
    // monitor
    "Ctrl+Esc",
    "Ctrl+Shift+Esc",
    "Ctrl+Alt+F",
    "Ctrl+Alt+T",
    // session: lock, log out, restart, power off
    "Ctrl+Alt+L",
    "Ctrl+Alt+Del",
    "Ctrl+Shift+Alt+Del",
    "Ctrl+Shift+Alt+PgUp",
    "Ctrl+Shift+Alt+PgDown",
    // screenshots and screencasts
    "Print",
    "Shift+Print",
    "Alt+Print",
    "Ctrl+Shift+Alt+R",
    // the X server and the virtual terminals
    "Ctrl+Alt+Backspace",
    "Ctrl+Alt+F1",
    "Ctrl+Alt+F2",
    "Ctrl+Alt+F3",
    "Ctrl+Alt+F4",
    "Ctrl+Alt+F5",
    "Ctrl+Alt+F6",
    "Ctrl+Alt+F7",
    "Ctrl+Alt+F8",
    "Ctrl+Alt+F9",
    "Ctrl+Alt+F10",
    "Ctrl+Alt+F11",
    "Ctrl+Alt+F12",
    // IBus's Unicode entry
    "Ctrl+Shift+U",
};

TEST_F(CommandMenuTest, NoShortcutOfTheWindowIsOneADesktopTakesFirst)
{
    QSet<QKeySequence> taken;
    for (const char* keys : desktopKeys) {
        const QKeySequence sequence = QKeySequence::fromString(QString::fromLatin1(keys));
        ASSERT_FALSE(sequence.isEmpty()) << keys;
        ASSERT_FALSE(sequence.toString().contains(QLatin1String("Unknown"))) << keys;
        taken.insert(sequence);
    }
    const QKeySequence captureKey = QKeySequence::fromString(QStringLiteral("Ctrl+Alt+Meta+N"));
    auto check = [&](const QKeySequence& keys, const QString& what) {
        if (keys.isEmpty())
            return;
        SCOPED_TRACE(keys.toString().toStdString() + " " + what.toStdString());
        EXPECT_FALSE(taken.contains(keys));
        // Super only in quick capture's global key, the same combination in the window.
        EXPECT_EQ(keys[0].keyboardModifiers().testFlag(Qt::MetaModifier), keys == captureKey);
    };
    int checked = 0;
    for (const CommandTable::Entry& entry : CommandTable::entries()) {
        check(entry.key, QString::fromUtf8(entry.title));
        EXPECT_EQ(entry.key == captureKey, entry.command == Command::quickCapture) << entry.title;
    }
    // Every menu item and shortcut of the composed window, the command table's among them.
    for (const QAction* action : window->findChildren<QAction*>()) {
        for (const QKeySequence& keys : action->shortcuts()) {
            check(keys, action->text());
            ++checked;
        }
    }
    for (const QShortcut* shortcut : window->findChildren<QShortcut*>()) {
        for (const QKeySequence& keys : shortcut->keys())
            check(keys, shortcut->objectName());
    }
    EXPECT_GT(checked, 40);
}

} // namespace
