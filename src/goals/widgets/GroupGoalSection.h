#pragma once

#include <QString>
#include <QWidget>

class LibraryStore;
class Panels;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;
class MiniRing;

// The goal that applies to a group, for the inspector's overview: the goal of the group itself
// or of its nearest ancestor, the progress towards its target, the plan sentence, today's share
// of the plan with a small ring and the projection of the finish date. Without any goal on the
// path it is one button that opens the goal editor for the group. Keeps no state: everything
// is built again from the library whenever goals, words or statistics change.
class GroupGoalSection : public QWidget {
    Q_OBJECT
public:
    GroupGoalSection(LibraryStore& library, Panels& panels, QWidget* parent = nullptr);

    QString groupPath() const { return m_groupPath; }
    void setGroupPath(const QString& groupPath);
    void refresh();

    // What it shows, for tests: the button or the goal's rows.
    QPushButton* setButton() const { return m_setButton; }
    QToolButton* editButton() const { return m_editButton; }
    QLabel* holderLabel() const { return m_holder; }
    QProgressBar* progressBar() const { return m_bar; }
    QLabel* countsLabel() const { return m_counts; }
    QLabel* summaryLabel() const { return m_summary; }
    QWidget* todayRow() const { return m_todayRow; }
    QLabel* todayLabel() const { return m_today; }
    QLabel* projectionLabel() const { return m_projection; }

private:
    LibraryStore& m_library;
    Panels& m_panels;
    QString m_groupPath;
    QString m_holderPath;
    bool m_refreshPending = false;
    QPushButton* m_setButton = nullptr;
    QWidget* m_goalRows = nullptr;
    QLabel* m_holder = nullptr;
    QToolButton* m_editButton = nullptr;
    QProgressBar* m_bar = nullptr;
    QLabel* m_counts = nullptr;
    QLabel* m_summary = nullptr;
    QWidget* m_todayRow = nullptr;
    MiniRing* m_ring = nullptr;
    QLabel* m_today = nullptr;
    QLabel* m_projection = nullptr;
};
