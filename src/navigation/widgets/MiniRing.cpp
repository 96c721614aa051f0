/*
 * Draws a progress ring, either as a widget or through the static paint() on a painter of the
 * caller's. The setters store their value and schedule a repaint; paintEvent() hands the stored
 * values to paint().
 */
#include "navigation/widgets/MiniRing.h"

#include <QPainter>
#include <QPainterPath>

MiniRing::MiniRing(QWidget* parent) : QWidget(parent), m_tint(palette().color(QPalette::Highlight)) {}

void MiniRing::setValue(double value)
{
    m_value = value;
    update();
}

void MiniRing::setLineWidth(qreal width)
{
    m_lineWidth = width;
    update();
}

void MiniRing::setTint(const QColor& tint)
{
    m_tint = tint;
    update();
}

// The lower bound keeps a visible dot at zero: 0 gives 0.02, an arc of 7.2 degrees.
double MiniRing::arcFraction(double value)
{
    return std::max(std::min(value, 1.0), 0.02);
}

QColor MiniRing::green()
{
    return QColor::fromRgbF(0.20f, 0.70f, 0.35f);
}

QColor MiniRing::arcColor(double value, const QColor& tint)
{
    return value >= 1 ? green() : tint;
}

void MiniRing::paint(QPainter& painter, const QRectF& rect, double value, qreal lineWidth, const QColor& tint,
                     const QColor& track)
{
    // The pen straddles the circle, so the line width comes off the side: a 22 pixel square with a
    // 3 pixel line gets a circle of 19, and the stroke ends at the edge.
    const qreal side = std::min(rect.width(), rect.height()) - lineWidth;
    const QRectF circle(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor faint = track;
    faint.setAlphaF(0.25f);
    painter.setPen(QPen(faint, lineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle);
    QPen arc(arcColor(value, tint), lineWidth, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(arc);
    // Qt measures angles counter-clockwise from three o'clock in 1/16 degrees.
    painter.drawArc(circle, 90 * 16, -int(std::lround(arcFraction(value) * 360 * 16)));
    painter.restore();
}

void MiniRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), m_value, m_lineWidth, m_tint, palette().color(QPalette::PlaceholderText));
}
