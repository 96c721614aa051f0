#pragma once

#include <QDialog>

class LibraryStore;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QVBoxLayout;
class StatsTile;
class WritingCalendar;
class WritingTimeSection;

// The statistics window: words written today, this week, this month and in all; words per day
// over 14, 30 or 90 days, or the year's calendar; the streak, this week's sprints and the best
// day; the writing time. It only reads the writing statistics and follows their changes while
// it is open. The period starts at 30 days on every opening.
class StatsView : public QDialog {
    Q_OBJECT
public:
    explicit StatsView(LibraryStore& library, QWidget* parent = nullptr);

    int range() const { return m_range; }
    void setRange(int days);
    void refresh();

    QList<StatsTile*> tiles() const { return m_tiles; }
    QWidget* chart() const { return m_chart; }
    WritingCalendar* calendar() const { return m_calendar; }
    QLabel* streakLabel() const { return m_streak; }
    QLabel* sprintLabel() const { return m_sprints; }
    QLabel* bestLabel() const { return m_best; }
    WritingTimeSection* timeSection() const { return m_time; }
    QAbstractButton* rangeButton(int days) const;

private:
    LibraryStore& m_library;
    int m_range = 30;
    QButtonGroup* m_ranges = nullptr;
    QList<StatsTile*> m_tiles;
    QWidget* m_chartHolder = nullptr;
    QVBoxLayout* m_chartLayout = nullptr;
    QWidget* m_chart = nullptr;
    WritingCalendar* m_calendar = nullptr;
    QLabel* m_streak = nullptr;
    QLabel* m_sprints = nullptr;
    QLabel* m_best = nullptr;
    WritingTimeSection* m_time = nullptr;
};
