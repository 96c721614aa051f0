/*
 * Builds the band above the sheet list once, then refills it from one Values struct. The
 * constructor lays out the tinted icon tile, the text column and the goal column, and setValues()
 * pushes a full set of values into those same widgets, hiding the plan line and the goal column
 * when they have nothing to show. The texts and the progress number come from ListHeaderText, so
 * this class only places and colours them.
 */
#include "navigation/widgets/ListHeaderView.h"

#include "navigation/ListHeaderText.h"
#include "navigation/widgets/GroupIconImage.h"
#include "navigation/widgets/MiniRing.h"
#include "shell/widgets/ElidedLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

// The stretch of 1 on the text column gives it the spare width, so the tile and the goal column
// keep to the edges.
ListHeaderView::ListHeaderView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 9);
    layout->setSpacing(10);
    m_tile = new QLabel(this);
    m_tile->setFixedSize(30, 30);
    m_tile->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_tile);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    m_title = new ElidedLabel(this);
    QFont serif(QStringLiteral("serif"));
    serif.setPointSize(17);
    serif.setBold(true);
    m_title->setFont(serif);
    texts->addWidget(m_title);
    m_counts = new QLabel(this);
    m_counts->setForegroundRole(QPalette::PlaceholderText);
    texts->addWidget(m_counts);
    m_plan = new QLabel(this);
    QFont small = m_plan->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_plan->setFont(small);
    texts->addWidget(m_plan);
    layout->addLayout(texts, 1);

    // The ring and the percentage share one parent widget, so one setVisible() hides both and one
    // tool tip serves both.
    m_goal = new QWidget(this);
    auto* goal = new QVBoxLayout(m_goal);
    goal->setContentsMargins(0, 0, 0, 0);
    goal->setSpacing(2);
    m_ring = new MiniRing(m_goal);
    m_ring->setFixedSize(22, 22);
    m_ring->setLineWidth(3);
    goal->addWidget(m_ring, 0, Qt::AlignHCenter);
    m_percent = new QLabel(m_goal);
    QFont tiny = m_percent->font();
    tiny.setPointSize(9);
    m_percent->setFont(tiny);
    m_percent->setForegroundRole(QPalette::PlaceholderText);
    goal->addWidget(m_percent, 0, Qt::AlignHCenter);
    layout->addWidget(m_goal);
}

void ListHeaderView::setValues(const Values& values)
{
    QColor faint = values.tint;
    faint.setAlphaF(0.14f);
    // HexArgb keeps the alpha in the colour name; the default name has none and would paint the
    // tile opaque.
    m_tile->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 8px;").arg(faint.name(QColor::HexArgb)));
    m_tile->setPixmap(GroupIconImage::pixmap(values.icon, 18, values.tint, devicePixelRatioF()));
    m_title->setText(values.title);
    m_counts->setText(ListHeaderText::counts(values.count, values.words));

    // There are two ways to no line: the values carry no plan, or planLine() returns nothing for
    // it. The label is hidden in both.
    const std::optional<ListHeaderText::PlanLine> line =
        values.plan ? ListHeaderText::planLine(*values.plan) : std::nullopt;
    m_plan->setVisible(line.has_value());
    if (line) {
        m_plan->setText(line->text);
        QPalette palette = m_plan->palette();
        palette.setColor(QPalette::WindowText, line->done ? MiniRing::green() : values.tint);
        m_plan->setPalette(palette);
    }

    m_goal->setVisible(values.goal.has_value());
    if (values.goal) {
        const double progress = ListHeaderText::goalProgress(values.words, *values.goal);
        m_ring->setValue(progress);
        m_ring->setTint(values.tint);
        m_percent->setText(ListHeaderText::goalPercent(progress));
        m_goal->setToolTip(ListHeaderText::goalToolTip(values.words, *values.goal));
    }
}

void ListHeaderView::paintEvent(QPaintEvent*)
{
    // The last pixel row is height() - 1; a line drawn at height() would fall outside the widget.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, height() - 1, width(), height() - 1);
}
