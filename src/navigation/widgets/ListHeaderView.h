#pragma once

#include "navigation/SheetListLogic.h"

#include <QColor>
#include <QWidget>
#include <optional>

class MiniRing;
class QLabel;

// The band above the sheet list: the selection's icon and name, its sheets and words, and for
// a group goal the ring and today's share of the plan.
class ListHeaderView : public QWidget {
    Q_OBJECT
public:
    struct Values {
        QString title;
        QString icon;
        QColor tint;
        qint64 count = 0;
        qint64 words = 0;
        std::optional<qint64> goal;
        std::optional<SheetListLogic::GoalPlan> plan;
    };

    explicit ListHeaderView(QWidget* parent = nullptr);

    void setValues(const Values& values);

    QLabel* titleLabel() const { return m_title; }
    QLabel* countsLabel() const { return m_counts; }
    QLabel* planLabel() const { return m_plan; }
    QLabel* percentLabel() const { return m_percent; }
    MiniRing* ring() const { return m_ring; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_tile = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_counts = nullptr;
    QLabel* m_plan = nullptr;
    QWidget* m_goal = nullptr;
    MiniRing* m_ring = nullptr;
    QLabel* m_percent = nullptr;
};
