#pragma once

#include <QObject>
#include <QPointer>

class AppState;
class GroupGoalEditor;
class SprintResultView;
class SprintSetupView;
class SprintToolbarItem;
class StatsView;
class QAction;
class QWidget;

// Shows the goal and statistics dialogs over the main window while the application state asks
// for them (the group goal editor for `editingGoalGroup`, the statistics for `showStats`, the
// sprint setup for `showSprintSetup`, the sprint's result for `sprintResult`) and clears each
// request when its dialog goes, however it is closed. It puts the sprint countdown into the
// editor's toolbar while a sprint runs, and keeps the plan reminders in step: once the library
// has started and whenever the application stops being the active one.
class GoalsPresenter : public QObject {
    Q_OBJECT
public:
    GoalsPresenter(AppState& state, QWidget* window);

    GroupGoalEditor* goalEditor() const;
    StatsView* statsView() const;
    SprintSetupView* sprintSetup() const;
    SprintResultView* sprintResult() const;
    SprintToolbarItem* sprintItem() const;

private:
    void refreshGoalEditor();
    void refreshStats();
    void refreshSprintSetup();
    void refreshSprintResult();
    void refreshSprintItem();

    AppState& m_state;
    QWidget* m_window;
    QPointer<GroupGoalEditor> m_goalEditor;
    QPointer<StatsView> m_stats;
    QPointer<SprintSetupView> m_sprintSetup;
    QPointer<SprintResultView> m_sprintResult;
    QPointer<SprintToolbarItem> m_sprintItem;
    QPointer<QAction> m_sprintAction;
};
