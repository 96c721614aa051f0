/*
 * Stacks the two goal sections and keeps the group section on the folder of the current sheet.
 * follow runs on a change of selection or of the sheets, since a move or trashing can change the
 * folder while the selection stays.
 */
#include "goals/widgets/GoalsOverview.h"

#include "goals/widgets/GroupGoalSection.h"
#include "goals/widgets/TodaySection.h"
#include "shell/AppState.h"

#include <QVBoxLayout>

GoalsOverview::GoalsOverview(AppState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 0);
    layout->setSpacing(16);
    m_today = new TodaySection(state, this);
    layout->addWidget(m_today);
    m_group = new GroupGoalSection(state, this);
    layout->addWidget(m_group);
    connect(&state, &AppState::selectedSheetIDChanged, this, &GoalsOverview::follow);
    connect(&state.library(), &LibraryStore::sheetsChanged, this, &GoalsOverview::follow);
    // The signals report later changes, so the first state is read here.
    follow();
}

void GoalsOverview::follow()
{
    const LibrarySheet* sheet = m_state.currentSheet();
    // Drops the last path part: "a/b/c.md" gives "a/b", and a sheet at the top level gives an
    // empty folder, which hides the section.
    const QString folder =
        sheet && !sheet->trashed() ? sheet->relPath().section(QLatin1Char('/'), 0, -2) : QString();
    m_group->setVisible(!folder.isEmpty());
    if (m_group->groupPath() != folder)
        m_group->setGroupPath(folder);
}
