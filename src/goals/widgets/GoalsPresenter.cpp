/*
 * Keeps dialogs and the toolbar countdown in line with the application state. Each state signal
 * runs a refresh method that compares the request with the dialog now open, then dismisses,
 * presents or leaves it alone. Traffic also goes the other way: a dialog closed by the user clears
 * its request in the state, which triggers the same refresh again. The guarded pointers tell the
 * two directions apart, so the order in which they are cleared matters.
 */
#include "goals/widgets/GoalsPresenter.h"

#include "goals/GoalReminders.h"
#include "goals/widgets/GroupGoalEditor.h"
#include "goals/widgets/JournalHeader.h"
#include "goals/widgets/SprintResultView.h"
#include "goals/widgets/SprintSetupView.h"
#include "goals/widgets/SprintToolbarItem.h"
#include "goals/widgets/StatsView.h"
#include "navigation/widgets/SheetListView.h"
#include "shell/AppState.h"
#include "workspace/widgets/EditorScreen.h"

#include <QGuiApplication>
#include <QTimer>
#include <QToolBar>

namespace {

// Opens a dialog that `make` builds; `closed` runs once it has gone, unless `current` has
// moved on to another dialog meanwhile.
template <typename Dialog>
void present(QObject* owner, QPointer<Dialog>& current, Dialog* dialog, std::function<void()> closed)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The lambda holds a reference to the owner's member pointer; naming the owner as context ends
    // the connection with the owner, before that reference could dangle.
    QObject::connect(dialog, &QDialog::finished, owner, [&current, dialog, closed] {
        if (current != dialog)
            return;
        // Cleared before `closed` runs, because `closed` changes the state and the refresh that
        // follows must find no dialog left to dismiss.
        current = nullptr;
        closed();
    });
    current = dialog;
    dialog->open();
}

template <typename Dialog> void dismiss(QObject* owner, QPointer<Dialog>& current)
{
    if (!current)
        return;
    // Going away on request: its closing must not clear a new request.
    Dialog* old = current;
    // The pointer is emptied and the connection cut before reject, which emits finished. Otherwise
    // the `closed` callback would clear the request, even one that has just replaced the old one.
    current = nullptr;
    old->disconnect(owner);
    old->reject();
}

} // namespace

GoalsPresenter::GoalsPresenter(AppState& state, QWidget* window)
    : QObject(window), m_state(state), m_window(window)
{
    connect(&state, &AppState::editingGoalGroupChanged, this, &GoalsPresenter::refreshGoalEditor);
    connect(&state, &AppState::showStatsChanged, this, &GoalsPresenter::refreshStats);
    connect(&state, &AppState::showSprintSetupChanged, this, &GoalsPresenter::refreshSprintSetup);
    connect(&state, &AppState::sprintResultChanged, this, &GoalsPresenter::refreshSprintResult);
    connect(&state, &AppState::sprintChanged, this, &GoalsPresenter::refreshSprintItem);
    // Leaving the active state is the moment to bring reminders up to date with what was written
    // meanwhile.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState now) {
        if (now != Qt::ApplicationActive)
            GoalReminders::reschedule(m_state.library());
    });
    // After the window is up, so that start-up is not held by it.
    QTimer::singleShot(0, this, [this] { GoalReminders::reschedule(m_state.library()); });
    // The list is looked up once, so the window must already contain it when the presenter is
    // built; without one no journal header is added.
    if (auto* list = window->findChild<SheetListView*>())
        list->addUnderHeader(new JournalHeader(state.library(), state, state, state, list));
    // Requests set before the connections existed sent no signal to this object, so each is read
    // once now.
    refreshGoalEditor();
    refreshStats();
    refreshSprintSetup();
    refreshSprintResult();
    refreshSprintItem();
}

GroupGoalEditor* GoalsPresenter::goalEditor() const
{
    return m_goalEditor;
}

StatsView* GoalsPresenter::statsView() const
{
    return m_stats;
}

SprintSetupView* GoalsPresenter::sprintSetup() const
{
    return m_sprintSetup;
}

SprintResultView* GoalsPresenter::sprintResult() const
{
    return m_sprintResult;
}

SprintToolbarItem* GoalsPresenter::sprintItem() const
{
    return m_sprintItem;
}

void GoalsPresenter::refreshGoalEditor()
{
    const std::optional<QString> group = m_state.editingGoalGroup();
    // A request that moves from group A to group B dismisses A's editor here; the pointer is then
    // null and the code below opens one for B.
    if (m_goalEditor && (!group || m_goalEditor->group() != *group))
        dismiss(this, m_goalEditor);
    if (!group || m_goalEditor)
        return;
    present<GroupGoalEditor>(this, m_goalEditor, new GroupGoalEditor(m_state.library(), *group, m_window),
                             [this] { m_state.setEditingGoalGroup(std::nullopt); });
}

void GoalsPresenter::refreshStats()
{
    if (!m_state.showStats()) {
        dismiss(this, m_stats);
        return;
    }
    // A repeated request leaves the open dialog as it is.
    if (!m_stats)
        present<StatsView>(this, m_stats, new StatsView(m_state.library(), m_window),
                           [this] { m_state.setShowStats(false); });
}

void GoalsPresenter::refreshSprintSetup()
{
    if (!m_state.showSprintSetup()) {
        dismiss(this, m_sprintSetup);
        return;
    }
    if (!m_sprintSetup)
        present<SprintSetupView>(this, m_sprintSetup, new SprintSetupView(m_state, m_window),
                                 [this] { m_state.setShowSprintSetup(false); });
}

void GoalsPresenter::refreshSprintResult()
{
    const std::optional<AppState::SprintResult> result = m_state.sprintResult();
    // The id tells one finished sprint from the next, so a new result replaces the dialog of the
    // old one while the same result keeps its dialog.
    if (m_sprintResult && (!result || m_sprintResult->resultID() != result->id))
        dismiss(this, m_sprintResult);
    if (!result || m_sprintResult)
        return;
    present<SprintResultView>(this, m_sprintResult, new SprintResultView(m_state, *result, m_window),
                              [this] { m_state.setSprintResult(std::nullopt); });
}

void GoalsPresenter::refreshSprintItem()
{
    // The item is made at the first call that finds an editor toolbar. Until then each sprint
    // change tries again, and afterwards the same item is reused.
    if (!m_sprintItem) {
        auto* screen = m_window->findChild<EditorScreen*>();
        if (!screen || !screen->toolBar())
            return;
        m_sprintItem = new SprintToolbarItem(m_state, screen->toolBar());
        m_sprintAction = screen->toolBar()->addWidget(m_sprintItem);
    }
    // A widget in a QToolBar is shown and hidden through the action that addWidget returned, not
    // through the widget itself.
    if (m_sprintAction)
        m_sprintAction->setVisible(m_state.sprint().has_value());
}
