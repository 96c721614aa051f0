/*
 * Keeps three panels in step with three flags of the application state, in both directions. A
 * change of a flag reaches its refresh method, and `presentWhile` opens or rejects the dialog; a
 * dialog that ends by itself clears its flag, which may bring the same refresh round once more
 * with nothing left to do. `services` supplies the functions through which the palette reaches the
 * menu and the windows.
 */
#include "commands/widgets/CommandsPresenter.h"

#include "assistant/StoryTask.h"

#include "commands/widgets/CommandPaletteView.h"
#include "commands/widgets/FindReplaceView.h"
#include "commands/widgets/QuickOpenView.h"
#include "editor/EditorBus.h"
#include "platform/Clock.h"
#include "shell/AppState.h"
#include "shell/widgets/TextPrompt.h"

#include <QAction>

namespace {

// Shows the dialog while `wanted` holds; however it goes, `closed` runs once.
template <typename Dialog>
void presentWhile(bool wanted, QPointer<Dialog>& shown, const std::function<Dialog*()>& make,
                  const std::function<void()>& closed)
{
    // Rejecting emits `finished`, so the handler connected below clears the pointer and runs
    // `closed` in this case too.
    if (!wanted) {
        if (shown)
            shown->reject();
        return;
    }
    if (shown)
        return;
    Dialog* dialog = make();
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The pointer is cleared before `closed` runs, because `closed` changes the flag and can lead
    // straight back into this function, which would otherwise reject a dialog already finishing.
    // `closed` is captured by copy since the parameter is gone by then; `shown` is captured by
    // reference and must be a member that outlives the dialog.
    QObject::connect(dialog, &QDialog::finished, dialog, [&shown, dialog, closed] {
        if (shown == dialog)
            shown = nullptr;
        closed();
    });
    // Set before `open`, so that a state change during the opening finds this dialog and does not
    // make a second one.
    shown = dialog;
    dialog->open();
}

} // namespace

CommandsPresenter::CommandsPresenter(AppState& state, QWidget* window,
                                     std::function<QAction*(CommandTable::Command)> menuAction,
                                     std::function<void()> refreshMenu)
    : QObject(window), m_state(state), m_window(window), m_menuAction(std::move(menuAction)),
      m_refreshMenu(std::move(refreshMenu)), m_jump(std::make_unique<DelayedCall>([] {}, this))
{
    connect(&state, &AppState::showPaletteChanged, this, &CommandsPresenter::refreshPalette);
    connect(&state, &AppState::showQuickOpenChanged, this, &CommandsPresenter::refreshQuickOpen);
    connect(&state, &AppState::showFindReplaceChanged, this, &CommandsPresenter::refreshFindReplace);
    // A flag set before the connections were made sends no signal, so each one is read once here.
    refreshPalette();
    refreshQuickOpen();
    refreshFindReplace();
}

// Defined here because destroying the `DelayedCall` needs its complete type, which the header only
// declares.
CommandsPresenter::~CommandsPresenter() = default;

CommandPaletteView* CommandsPresenter::palette() const
{
    return m_palette;
}

QuickOpenView* CommandsPresenter::quickOpen() const
{
    return m_quickOpen;
}

FindReplaceView* CommandsPresenter::findReplace() const
{
    return m_findReplace;
}

CommandPaletteItems::Services CommandsPresenter::services() const
{
    // The functions below capture copies of the menu functions and a reference to the state, not
    // the presenter, so a copy of the services depends on the state staying alive.
    CommandPaletteItems::Services services;
    // The menu makes an action exactly for the commands the program offers.
    services.offers = [action = m_menuAction](CommandTable::Command command) {
        return action && action(command);
    };
    services.run = [action = m_menuAction, refresh = m_refreshMenu](CommandTable::Command command) {
        if (!action)
            return;
        // The refresh comes before the lookup and the trigger, since a `QAction` still disabled
        // from an earlier state ignores `trigger`.
        if (refresh)
            refresh();
        if (QAction* item = action(command))
            item->trigger();
    };
    services.openSettings = [&state = m_state] { state.openWindow(QStringLiteral("settings")); };
    // The application declares every window the palette names (the themes, the export styles).
    services.hasWindow = [](const QString&) { return true; };
    services.openWindow = [&state = m_state](const QString& identifier) { state.openWindow(identifier); };
    services.startStoryJob = [&state = m_state](const QString& job, const QString& groupPath) {
        // Only the exact word `synopses` selects that task; every other job name gives the
        // continuity task.
        const StoryTask task = job == QLatin1String("synopses") ? StoryTask::synopses(groupPath)
                                                                : StoryTask::continuity(groupPath);
        state.openWindow(QStringLiteral("story"), task.id());
    };
    return services;
}

void CommandsPresenter::refreshPalette()
{
    // The presenter passes itself as the runner, since the palette is deleted on closing while the
    // chosen action still waits.
    presentWhile<CommandPaletteView>(
        m_state.showPalette(), m_palette,
        [this] { return new CommandPaletteView(m_state, m_folds, services(), this, m_window); },
        [this] { m_state.setShowPalette(false); });
}

void CommandsPresenter::refreshQuickOpen()
{
    presentWhile<QuickOpenView>(
        m_state.showQuickOpen(), m_quickOpen,
        [this] { return new QuickOpenView(m_state.library(), m_state, m_folds, m_window); },
        [this] { m_state.setShowQuickOpen(false); });
}

void CommandsPresenter::refreshFindReplace()
{
    presentWhile<FindReplaceView>(
        m_state.showFindReplace(), m_findReplace,
        [this] {
            auto* view = new FindReplaceView(m_state, m_folds, m_window);
            // The view emits this after `accept`, when its deletion is already due, so the delayed
            // call belongs to the presenter.
            connect(view, &FindReplaceView::jumpRequested, this, [this](const QUuid& id, TextRange range) {
                // The editor of the sheet just opened exists only after this turn of the event
                // loop and the layout that follows.
                m_jump = std::make_unique<DelayedCall>(
                    [id, range] { EditorBus::postJump(range.location, range.length, id); }, this);
                m_jump->start(jumpDelayMs);
            });
            return view;
        },
        [this] { m_state.setShowFindReplace(false); });
}
