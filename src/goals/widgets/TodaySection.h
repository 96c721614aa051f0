#pragma once

#include <QWidget>

class LibraryStore;
class Panels;
class ProgressRing;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// Today's writing for the inspector's overview: the words written today, the daily goal with
// its ring, the streak, a popover in which the goal is set, changed or removed, and the way
// into the statistics window. Redrawn whenever the writing statistics change.
class TodaySection : public QWidget {
    Q_OBJECT
public:
    explicit TodaySection(LibraryStore& library, Panels& panels, QWidget* parent = nullptr);

    void refresh();
    // Opens the goal popover with the field filled in.
    void editGoal();
    // Stores the typed goal when it reads a number above 0, then closes the popover.
    void saveGoal();
    void removeGoal();

    ProgressRing* ring() const { return m_ring; }
    QLabel* wordsLabel() const { return m_words; }
    QLabel* goalLabel() const { return m_goal; }
    QLabel* streakLabel() const { return m_streak; }
    QToolButton* goalButton() const { return m_goalButton; }
    QToolButton* statsButton() const { return m_statsButton; }
    QWidget* popover() const { return m_popover; }
    QLineEdit* goalField() const { return m_goalField; }
    QPushButton* removeButton() const { return m_remove; }

private:
    LibraryStore& m_library;
    Panels& m_panels;
    ProgressRing* m_ring = nullptr;
    QLabel* m_words = nullptr;
    QLabel* m_goal = nullptr;
    QLabel* m_streak = nullptr;
    QToolButton* m_goalButton = nullptr;
    QToolButton* m_statsButton = nullptr;
    QWidget* m_popover = nullptr;
    QLineEdit* m_goalField = nullptr;
    QPushButton* m_remove = nullptr;
};
