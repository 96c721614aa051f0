/*
 * Keeps at most one current analysis window in step with the group named in the application state.
 * Every change of that group leads to refresh(), which closes a window for another group and opens
 * one for the new group; a window that finishes by itself clears the group in turn.
 */
#include "style/widgets/GroupAnalysisPresenter.h"

#include "shell/AppState.h"
#include "style/widgets/GroupAnalysisView.h"

GroupAnalysisPresenter::GroupAnalysisPresenter(AppState& state, QWidget* window)
    : QObject(window), m_state(state), m_window(window)
{
    connect(&state, &AppState::analyzingGroupChanged, this, &GroupAnalysisPresenter::refresh);
    // Picks up a group that was already set before the signal was connected.
    refresh();
}

GroupAnalysisView* GroupAnalysisPresenter::view() const
{
    return m_view;
}

void GroupAnalysisPresenter::refresh()
{
    const std::optional<QString> group = m_state.analyzingGroup();
    if (m_view && (!group || m_view->groupPath() != *group)) {
        // Another group replaces the open analysis; its closing must not clear the new request.
        GroupAnalysisView* old = m_view;
        m_view = nullptr;
        old->disconnect(this);
        old->reject();
    }
    if (!group || m_view)
        return;
    auto* view = new GroupAnalysisView(m_state.library(), m_state, *group, m_window);
    view->setAttribute(Qt::WA_DeleteOnClose);
    connect(view, &QDialog::finished, this, [this, view] {
        if (m_view != view)
            return;
        // Cleared before the state changes, so a refresh() triggered by that change finds no
        // window left to reject.
        m_view = nullptr;
        m_state.setAnalyzingGroup(std::nullopt);
    });
    m_view = view;
    view->open();
}
