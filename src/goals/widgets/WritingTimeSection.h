#pragma once

#include <QWidget>

class LibraryStore;
class QLabel;

// When and how fast the author writes, in the statistics window: today's and the last seven
// days' writing time, the pace over 30 days, and the words of each hour of the day with the
// best hour. Redrawn whenever the writing statistics change.
class WritingTimeSection : public QWidget {
    Q_OBJECT
public:
    explicit WritingTimeSection(LibraryStore& library, QWidget* parent = nullptr);

    void refresh();

    QLabel* todayValue() const { return m_today; }
    QLabel* weekValue() const { return m_week; }
    QLabel* paceValue() const { return m_pace; }
    QLabel* hourLine() const { return m_hourLine; }
    QWidget* chart() const { return m_chart; }

private:
    LibraryStore& m_library;
    QLabel* m_today = nullptr;
    QLabel* m_week = nullptr;
    QLabel* m_pace = nullptr;
    QWidget* m_chartHolder = nullptr;
    QWidget* m_chart = nullptr;
    QLabel* m_hourLine = nullptr;
};
