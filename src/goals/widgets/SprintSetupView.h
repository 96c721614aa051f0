#pragma once

#include <QDialog>

class Sprints;
class QButtonGroup;
class QCheckBox;
class QSpinBox;
class QWidget;

// The sheet in which a writing sprint is set up: its length, an optional word goal and focus
// mode, each kept in the settings as soon as it changes, so "Zrušit" keeps them too. "Začít"
// closes the sheet and starts the sprint.
class SprintSetupView : public QDialog {
    Q_OBJECT
public:
    static constexpr int lengths[] = {10, 15, 25, 45, 60};

    explicit SprintSetupView(Sprints& sprints, QWidget* parent = nullptr);

    QButtonGroup* lengthButtons() const { return m_lengths; }
    QCheckBox* goalToggle() const { return m_goalOn; }
    QSpinBox* goalField() const { return m_goal; }
    QCheckBox* focusToggle() const { return m_focus; }
    void start();

private:
    Sprints& m_sprints;
    QButtonGroup* m_lengths = nullptr;
    QCheckBox* m_goalOn = nullptr;
    QWidget* m_goalRow = nullptr;
    QSpinBox* m_goal = nullptr;
    QCheckBox* m_focus = nullptr;
};
