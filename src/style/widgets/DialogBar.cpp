/*
 * Paints a rounded track, the filled part over it and the percentage to the right, all from one
 * share fixed at construction. sizeHint() and paintEvent() use the same caption font and gap, so
 * the hinted width has room for the text.
 */
#include "style/widgets/DialogBar.h"

#include "style/GroupAnalysis.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr int gap = 6;

QFont caption(const QFont& base)
{
    QFont font(base);
    font.setPointSizeF(base.pointSizeF() * 0.85);
    return font;
}

} // namespace

DialogBar::DialogBar(double share, QWidget* parent) : QWidget(parent), m_share(share) {}

// Only the drawing is clamped: a share of 0.5 fills 18 of the 36 pixels, and 1.2 fills all 36,
// while text() still works from 120.
double DialogBar::filledWidth() const
{
    return barWidth * std::clamp(m_share, 0.0, 1.0);
}

QString DialogBar::text() const
{
    return GroupAnalysis::percentText(std::llround(m_share * 100.0));
}

QSize DialogBar::sizeHint() const
{
    const QFontMetrics metrics(caption(font()));
    return {barWidth + gap + metrics.horizontalAdvance(text()), std::max(barHeight, metrics.height())};
}

void DialogBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The bar keeps its fixed height and is centred vertically, however tall the table row makes
    // the widget.
    const QRectF track(0, (height() - barHeight) / 2.0, barWidth, barHeight);
    const double radius = barHeight / 2.0;
    QColor trackColor = palette().color(QPalette::PlaceholderText);
    trackColor.setAlphaF(0.18f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColor);
    painter.drawRoundedRect(track, radius, radius);
    if (filledWidth() > 0) {
        painter.setBrush(palette().color(QPalette::Highlight));
        painter.drawRoundedRect(QRectF(track.topLeft(), QSizeF(filledWidth(), barHeight)), radius, radius);
    }
    painter.setFont(caption(font()));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(QRectF(barWidth + gap, 0, width() - barWidth - gap, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
}
