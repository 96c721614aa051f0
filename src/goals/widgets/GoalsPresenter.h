#pragma once

#include <QObject>
#include <QPointer>

class AppState;
class GroupGoalEditor;
class QWidget;

// Shows the goal dialogs over the main window while the application state asks for them (the
// group goal editor for `editingGoalGroup`) and clears each request when its dialog goes,
// however it is closed. It also keeps the plan reminders in step: once the library has
// started and whenever the application stops being the active one.
class GoalsPresenter : public QObject {
    Q_OBJECT
public:
    GoalsPresenter(AppState& state, QWidget* window);

    GroupGoalEditor* goalEditor() const;

private:
    void refreshGoalEditor();

    AppState& m_state;
    QWidget* m_window;
    QPointer<GroupGoalEditor> m_goalEditor;
};
