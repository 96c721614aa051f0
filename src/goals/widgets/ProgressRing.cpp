/*
 * Paints a faint full circle, an arc for the progress over it and the percentage in the middle;
 * setProgress() asks for a repaint only when the value differs.
 */
#include "goals/widgets/ProgressRing.h"

#include "goals/TodayFigures.h"
#include "goals/widgets/GoalLook.h"

#include <QPainter>

ProgressRing::ProgressRing(double progress, int size, qreal lineWidth, QWidget* parent)
    : QWidget(parent), m_progress(progress), m_size(size), m_lineWidth(lineWidth)
{
    setFixedSize(size, size);
}

void ProgressRing::setProgress(double progress)
{
    if (m_progress == progress)
        return;
    m_progress = progress;
    update();
}

QString ProgressRing::label() const
{
    return TodayFigures::percent(m_progress);
}

QColor ProgressRing::arcColor() const
{
    return m_progress >= 1 ? GoalLook::green() : GoalLook::accent(this);
}

void ProgressRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on its path, so half its width would fall outside the widget without this
    // inset.
    const qreal inset = m_lineWidth / 2;
    const QRectF circle = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QColor track = palette().color(QPalette::WindowText);
    track.setAlphaF(0.12f);
    painter.setPen(QPen(track, m_lineWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawEllipse(circle);
    // The arc stops at a full circle. Progress 0.25 gives a span of -1440, a quarter turn
    // clockwise from the top.
    const double shown = std::clamp(m_progress, 0.0, 1.0);
    // At 0 the round cap could still leave a dot, so no arc is drawn.
    if (shown > 0) {
        painter.setPen(QPen(arcColor(), m_lineWidth, Qt::SolidLine, Qt::RoundCap));
        // Qt counts angles in 1/16 degree, anticlockwise from three o'clock.
        painter.drawArc(circle, 90 * 16, -int(shown * 360 * 16));
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(largeLabel() ? GoalLook::headline(this) : GoalLook::semibold(GoalLook::caption(this)));
    painter.drawText(rect(), Qt::AlignCenter, label());
}
