/*
 * Lays out a title, a value and a note and paints a rounded tint behind them; value and note start
 * empty, the note also hidden, and the owner fills them through the accessors.
 */
#include "goals/widgets/StatsTile.h"

#include "goals/widgets/GoalLook.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

StatsTile::StatsTile(const QString& title, int margin, QWidget* parent) : QFrame(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(2);
    auto* heading = new QLabel(title, this);
    heading->setFont(GoalLook::caption(this));
    GoalLook::setTextColor(heading, GoalLook::secondary(this));
    layout->addWidget(heading);
    m_value = new QLabel(this);
    QFont big = GoalLook::semibold(font());
    big.setPointSizeF(big.pointSizeF() * 1.4);
    m_value->setFont(big);
    layout->addWidget(m_value);
    m_note = new QLabel(this);
    m_note->setFont(GoalLook::caption(this));
    GoalLook::setTextColor(m_note, GoalLook::secondary(this));
    m_note->hide();
    layout->addWidget(m_note);
}

void StatsTile::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The tint is the text colour at 5 % opacity, so it darkens a light window and lightens a dark
    // one without a colour of its own.
    QColor fill = palette().color(QPalette::WindowText);
    fill.setAlphaF(0.05f);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(path, fill);
    // After the fill, so that a frame, if one is set, is drawn on top of it.
    QFrame::paintEvent(event);
}
