#pragma once

#include "library/WritingStats.h"

#include <QWidget>

class QGridLayout;

// A year of writing at a glance: 53 weeks of small squares shaded by each day's words (Monday
// on top, the current week on the right, future days left blank), a legend, and a table of
// the last twelve months. Read-only; `setStats` draws it anew.
class WritingCalendar : public QWidget {
    Q_OBJECT
public:
    WritingCalendar(const WritingStats& stats, qreal cell, QWidget* parent = nullptr);

    void setStats(const WritingStats& stats);
    // The square of a date, in this widget's coordinates; empty for a date not shown.
    QRect cellRect(const QDate& date) const;
    QWidget* grid() const;
    QGridLayout* monthTable() const { return m_table; }

private:
    class Grid;
    void rebuildTable();

    WritingStats m_stats;
    qreal m_cell;
    Grid* m_grid = nullptr;
    QWidget* m_legendGoal = nullptr;
    QGridLayout* m_table = nullptr;
};
