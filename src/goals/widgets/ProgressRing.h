#pragma once

#include <QWidget>

// The ring of today's progress towards the daily goal: a faint full track, an arc from the top
// clockwise over the progress (green once the goal is reached) and the percentage inside.
class ProgressRing : public QWidget {
    Q_OBJECT
public:
    ProgressRing(double progress, int size, qreal lineWidth, QWidget* parent = nullptr);

    void setProgress(double progress);
    double progress() const { return m_progress; }
    QString label() const;
    // The label's font: the headline above 60 points, a semibold caption up to 60.
    bool largeLabel() const { return m_size > 60; }
    QColor arcColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_progress;
    int m_size;
    qreal m_lineWidth;
};
