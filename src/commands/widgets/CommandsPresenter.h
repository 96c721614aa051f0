#pragma once

#include "commands/CommandPaletteItems.h"
#include "commands/SheetFolds.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class AppState;
class CommandPaletteView;
class DelayedCall;
class FindReplaceView;
class QuickOpenView;
class QAction;
class QWidget;

// Shows the command palette, quick open and library find and replace over the main window
// while the application state asks for them, and clears the request when a panel goes,
// however it is closed. It keeps the folded sheet texts between two showings, and it runs
// what a panel leaves to do after closing: a palette entry's action, the selection of a find
// hit once its sheet's editor exists.
class CommandsPresenter : public QObject {
    Q_OBJECT
public:
    // The palette reaches the menu's commands through `menuAction` (none: the command is not
    // offered), and brings the menu's states up to date with `refreshMenu` before it runs one.
    CommandsPresenter(AppState& state, QWidget* window,
                      std::function<QAction*(CommandTable::Command)> menuAction,
                      std::function<void()> refreshMenu = {});
    ~CommandsPresenter() override;

    // The panels while they are open.
    CommandPaletteView* palette() const;
    QuickOpenView* quickOpen() const;
    FindReplaceView* findReplace() const;
    // What the palette reaches in the running window: the menu's commands, its windows.
    CommandPaletteItems::Services services() const;

    // How long after opening a hit its selection is asked for.
    static constexpr qint64 jumpDelayMs = 250;

private:
    void refreshPalette();
    void refreshQuickOpen();
    void refreshFindReplace();

    AppState& m_state;
    QWidget* m_window;
    std::function<QAction*(CommandTable::Command)> m_menuAction;
    std::function<void()> m_refreshMenu;
    SheetFolds m_folds;
    QPointer<CommandPaletteView> m_palette;
    QPointer<QuickOpenView> m_quickOpen;
    QPointer<FindReplaceView> m_findReplace;
    std::unique_ptr<DelayedCall> m_jump;
};
