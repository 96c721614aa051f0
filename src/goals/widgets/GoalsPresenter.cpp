#include "goals/widgets/GoalsPresenter.h"

#include "goals/GoalReminders.h"
#include "goals/widgets/GroupGoalEditor.h"
#include "shell/AppState.h"

#include <QGuiApplication>
#include <QTimer>

GoalsPresenter::GoalsPresenter(AppState& state, QWidget* window)
    : QObject(window), m_state(state), m_window(window)
{
    connect(&state, &AppState::editingGoalGroupChanged, this, &GoalsPresenter::refreshGoalEditor);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState now) {
        if (now != Qt::ApplicationActive)
            GoalReminders::reschedule(m_state.library());
    });
    // After the window is up, so that start-up is not held by it.
    QTimer::singleShot(0, this, [this] { GoalReminders::reschedule(m_state.library()); });
    refreshGoalEditor();
}

GroupGoalEditor* GoalsPresenter::goalEditor() const
{
    return m_goalEditor;
}

void GoalsPresenter::refreshGoalEditor()
{
    const std::optional<QString> group = m_state.editingGoalGroup();
    if (m_goalEditor && (!group || m_goalEditor->group() != *group)) {
        // Another group replaces the open editor; its closing must not clear the new request.
        GroupGoalEditor* old = m_goalEditor;
        m_goalEditor = nullptr;
        old->disconnect(this);
        old->reject();
    }
    if (!group || m_goalEditor)
        return;
    auto* editor = new GroupGoalEditor(m_state, *group, m_window);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    connect(editor, &QDialog::finished, this, [this, editor] {
        if (m_goalEditor != editor)
            return;
        m_goalEditor = nullptr;
        m_state.setEditingGoalGroup(std::nullopt);
    });
    m_goalEditor = editor;
    editor->open();
}
