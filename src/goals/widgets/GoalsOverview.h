#pragma once

#include <QWidget>

class AppState;
class GroupGoalSection;
class TodaySection;

// The goal sections of the inspector's overview: today's writing, and the goal of the selected
// sheet's group (hidden for a sheet outside any group, in the trash, or without a sheet).
class GoalsOverview : public QWidget {
    Q_OBJECT
public:
    GoalsOverview(AppState& state, QWidget* parent = nullptr);

    TodaySection* todaySection() const { return m_today; }
    GroupGoalSection* groupSection() const { return m_group; }

private:
    void follow();

    AppState& m_state;
    TodaySection* m_today = nullptr;
    GroupGoalSection* m_group = nullptr;
};
