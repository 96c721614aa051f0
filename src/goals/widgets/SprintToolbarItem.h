#pragma once

#include <QWidget>

class Sprints;
class DelayedCall;
class QLabel;
class QToolButton;

// The countdown of the running sprint in the editor's toolbar: the time left, the words
// written so far and a stop button. It ticks once a second against the wall clock, and a tick
// that finds the end already passed (the computer slept through the sprint's own timer) ends
// the sprint as completed.
class SprintToolbarItem : public QWidget {
    Q_OBJECT
public:
    explicit SprintToolbarItem(Sprints& sprints, QWidget* parent = nullptr);
    ~SprintToolbarItem() override;

    void tick();
    QLabel* timeLabel() const { return m_time; }
    QLabel* wordsLabel() const { return m_words; }
    QToolButton* stopButton() const { return m_stop; }

private:
    void follow();

    Sprints& m_sprints;
    QLabel* m_time = nullptr;
    QLabel* m_words = nullptr;
    QToolButton* m_stop = nullptr;
    std::unique_ptr<DelayedCall> m_ticks;
};
