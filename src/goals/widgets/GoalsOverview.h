#pragma once

#include <QWidget>

class AppState;
class GroupGoalSection;

// The goal sections of the inspector's overview for the selected sheet: the goal of its group
// (hidden for a sheet outside any group, in the trash, or without a sheet).
class GoalsOverview : public QWidget {
    Q_OBJECT
public:
    GoalsOverview(AppState& state, QWidget* parent = nullptr);

    GroupGoalSection* groupSection() const { return m_group; }

private:
    void follow();

    AppState& m_state;
    GroupGoalSection* m_group = nullptr;
};
