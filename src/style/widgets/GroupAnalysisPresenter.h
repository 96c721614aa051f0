#pragma once

#include <QObject>
#include <QPointer>

class AppState;
class GroupAnalysisView;
class QWidget;

// Shows the group analysis over a window while the application state names a group to
// analyse, and clears that request when the analysis window goes, however it is closed.
class GroupAnalysisPresenter : public QObject {
    Q_OBJECT
public:
    GroupAnalysisPresenter(AppState& state, QWidget* window);

    // The analysis window while it is open.
    GroupAnalysisView* view() const;

private:
    void refresh();

    AppState& m_state;
    QWidget* m_window;
    QPointer<GroupAnalysisView> m_view;
};
