#pragma once

#include <QColor>
#include <QWidget>

// The small goal ring: a faint full circle and an arc of the progress from the top, clockwise;
// green once the goal is reached, and never shorter than a dot.
class MiniRing : public QWidget {
    Q_OBJECT
public:
    explicit MiniRing(QWidget* parent = nullptr);

    void setValue(double value);
    void setLineWidth(qreal width);
    void setTint(const QColor& tint);
    double value() const { return m_value; }

    // The colour of a reached goal.
    static QColor green();
    // The arc's share of the circle: the value clamped to 0.02 … 1.
    static double arcFraction(double value);
    static QColor arcColor(double value, const QColor& tint);
    static void paint(QPainter& painter, const QRectF& rect, double value, qreal lineWidth,
                      const QColor& tint, const QColor& track);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_value = 0;
    qreal m_lineWidth = 2;
    QColor m_tint;
};
