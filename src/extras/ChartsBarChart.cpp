/*
 * Builds a Qt Charts view from a BarChart description: the bars first, then the two axes, then the
 * optional rule with its note. A series must be in the chart before an axis is attached to it,
 * which fixes the order of the calls. The view owns the chart, and the chart owns its series and
 * axes, so the returned widget is all that a caller has to hold.
 */
#include "extras/ChartsBarChart.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

namespace ChartsBarChart {

QWidget* make(const BarChart& description, QWidget* parent)
{
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setLocalizeNumbers(true);
    chart->setLocale(description.locale);
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setStyleSheet(QStringLiteral("background: transparent"));

    // One stacked set per colour, 0 where a bar has another, gives each bar its own colour.
    auto* bars = new QStackedBarSeries;
    // Three bars with colours 0, 1, 0 and values 5, 3, 2 give set 0 the values 5, 0, 2 and set 1
    // the values 0, 3, 0. Each set needs one entry per bar, or later values would slide onto the
    // wrong position.
    for (int index = 0; index < description.colors.size(); ++index) {
        const QColor& color = description.colors[index];
        auto* set = new QBarSet(description.barName);
        for (const BarChart::Bar& bar : description.bars)
            *set << (bar.color == index ? bar.value : 0);
        set->setColor(color);
        set->setBorderColor(color);
        bars->append(set);
    }
    bars->setBarWidth(0.7);
    chart->addSeries(bars);

    // Bar n is centred on x = n, so half a unit more on both sides keeps the outer bars whole: 7
    // bars give -0.5 to 6.5.
    const double left = -0.5;
    const double right = double(description.bars.size()) - 0.5;
    auto* x = new QCategoryAxis;
    x->setTitleText(description.xTitle);
    x->setTitleVisible(description.showXTitle);
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setRange(left, right);
    // The axis accepts a label only if its text is new and its position lies beyond the last one,
    // so xLabels has to ascend without repeated texts.
    for (const auto& [position, label] : description.xLabels)
        x->append(label, position);
    x->setGridLineVisible(true);
    x->setLabelsFont(description.font);
    x->setTitleFont(description.font);
    chart->addAxis(x, Qt::AlignBottom);
    auto* y = new QValueAxis;
    y->setTitleText(description.yTitle);
    y->setTitleFont(description.font);
    y->setLabelsFont(description.font);
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setRange(0, description.yMax);
    // An axis needs at least two ticks, one at each end; with fewer asked for, its own default
    // stays.
    if (description.yTicks > 1)
        y->setTickCount(description.yTicks);
    y->setVisible(description.showYAxis);
    chart->addAxis(y, Qt::AlignLeft);
    bars->attachAxis(x);
    bars->attachAxis(y);
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(x), static_cast<QAbstractAxis*>(y)}) {
        if (description.textColor.isValid()) {
            axis->setLabelsBrush(description.textColor);
            axis->setTitleBrush(description.textColor);
        }
        if (description.lineColor.isValid()) {
            axis->setLinePenColor(description.lineColor);
            axis->setGridLineColor(description.lineColor);
        }
    }

    if (const std::optional<BarChart::Rule>& given = description.rule) {
        auto* rule = new QLineSeries;
        rule->setName(given->name);
        rule->append(left, given->value);
        rule->append(right, given->value);
        QPen pen(given->color, 1);
        // Dash lengths count in pen widths, here 4 pixels drawn and 3 left out.
        pen.setDashPattern({4, 3});
        rule->setPen(pen);
        chart->addSeries(rule);
        rule->attachAxis(x);
        rule->attachAxis(y);
        auto* note = new QGraphicsSimpleTextItem(given->note, chart);
        note->setFont(description.font);
        note->setBrush(given->color);
        // The note is a plain graphics item that does not follow the axes, so its place is worked
        // out from the rule's left end: 2 pixels to the right and 1 above the line. The mapping
        // needs the rule to be attached to both axes. A rule above the top of the y axis hides its
        // note, which would otherwise float outside the plot.
        const auto place = [chart, note, rule, y, left] {
            const QPointF at = chart->mapToPosition(QPointF(left, rule->at(0).y()), rule);
            note->setPos(at.x() + 2, at.y() - note->boundingRect().height() - 1);
            note->setVisible(rule->at(0).y() <= y->max());
        };
        // The plot area changes with the view's size, and the note has to move along. The chart as
        // context ends the connection together with the objects that the lambda points to.
        QObject::connect(chart, &QChart::plotAreaChanged, chart, place);
        place();
    }
    return view;
}

} // namespace ChartsBarChart
