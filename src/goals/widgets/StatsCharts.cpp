#include "goals/widgets/StatsCharts.h"

#include "goals/widgets/GoalLook.h"
#include "text/TextTools.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

namespace StatsCharts {

namespace {

QChart* bareChart()
{
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setLocalizeNumbers(true);
    chart->setLocale(TextTools::uiLocale());
    return chart;
}

QChartView* viewOf(QChart* chart, QWidget* parent)
{
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setStyleSheet(QStringLiteral("background: transparent"));
    return view;
}

QColor faded(QColor color, float opacity)
{
    color.setAlphaF(opacity);
    return color;
}

void styleSet(QBarSet* set, const QColor& color)
{
    set->setColor(color);
    set->setBorderColor(color);
}

} // namespace

QChartView* daysChart(const QList<StatsFigures::DayWords>& days, std::optional<qint64> goal, QWidget* parent)
{
    QChart* chart = bareChart();
    QChartView* view = viewOf(chart, parent);
    // Two stacked sets, one of them 0 on every day, give each bar its own colour.
    auto* reached = new QBarSet(QCoreApplication::translate("StatsCharts", "Slova"));
    auto* below = new QBarSet(QCoreApplication::translate("StatsCharts", "Slova"));
    qint64 highest = goal.value_or(0);
    for (const StatsFigures::DayWords& day : days) {
        const bool green = StatsFigures::reachesGoal(day.words, goal);
        *reached << (green ? day.words : 0);
        *below << (green ? 0 : day.words);
        highest = std::max(highest, day.words);
    }
    styleSet(reached, GoalLook::green());
    styleSet(below, GoalLook::accent(view));
    auto* bars = new QStackedBarSeries;
    bars->append(below);
    bars->append(reached);
    bars->setBarWidth(0.7);
    chart->addSeries(bars);

    auto* x = new QCategoryAxis;
    x->setTitleText(QCoreApplication::translate("StatsCharts", "Den"));
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setRange(-0.5, days.size() - 0.5);
    const int stride = StatsFigures::axisStride(int(days.size()));
    for (int i = 0; i < days.size(); i += stride)
        x->append(StatsFigures::axisDate(days[i].date), i);
    x->setGridLineVisible(true);
    QFont small = GoalLook::caption(view);
    x->setLabelsFont(small);
    x->setTitleFont(small);
    chart->addAxis(x, Qt::AlignBottom);
    auto* y = new QValueAxis;
    y->setTitleText(QCoreApplication::translate("StatsCharts", "Slova"));
    y->setTitleFont(small);
    y->setLabelsFont(small);
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setRange(0, std::max<qint64>(highest, 1) * 1.15);
    y->applyNiceNumbers();
    chart->addAxis(y, Qt::AlignLeft);
    bars->attachAxis(x);
    bars->attachAxis(y);

    if (goal) {
        auto* rule = new QLineSeries;
        rule->setName(QCoreApplication::translate("StatsCharts", "Cíl"));
        rule->append(-0.5, double(*goal));
        rule->append(days.size() - 0.5, double(*goal));
        QPen pen(GoalLook::secondary(view), 1);
        pen.setDashPattern({4, 3});
        rule->setPen(pen);
        chart->addSeries(rule);
        rule->attachAxis(x);
        rule->attachAxis(y);
        auto* note = new QGraphicsSimpleTextItem(
            QCoreApplication::translate("StatsCharts", "denní cíl %1").arg(TextTools::num(*goal)), chart);
        note->setFont(small);
        note->setBrush(GoalLook::secondary(view));
        const auto place = [chart, note, rule, y] {
            const QPointF at = chart->mapToPosition(QPointF(-0.5, rule->at(0).y()), rule);
            note->setPos(at.x() + 2, at.y() - note->boundingRect().height() - 1);
            note->setVisible(rule->at(0).y() <= y->max());
        };
        QObject::connect(chart, &QChart::plotAreaChanged, chart, place);
        place();
    }
    return view;
}

QChartView* hoursChart(const QList<qint64>& hours, int bestHour, QWidget* parent)
{
    QChart* chart = bareChart();
    QChartView* view = viewOf(chart, parent);
    auto* best = new QBarSet(QCoreApplication::translate("StatsCharts", "Slova"));
    auto* other = new QBarSet(QCoreApplication::translate("StatsCharts", "Slova"));
    qint64 highest = 1;
    for (int hour = 0; hour < hours.size(); ++hour) {
        *best << (hour == bestHour ? hours[hour] : 0);
        *other << (hour == bestHour ? 0 : hours[hour]);
        highest = std::max(highest, hours[hour]);
    }
    styleSet(best, GoalLook::accent(view));
    styleSet(other, faded(GoalLook::accent(view), 0.4f));
    auto* bars = new QStackedBarSeries;
    bars->append(other);
    bars->append(best);
    bars->setBarWidth(0.7);
    chart->addSeries(bars);
    auto* x = new QCategoryAxis;
    x->setTitleText(QCoreApplication::translate("StatsCharts", "Hodina"));
    x->setTitleVisible(false);
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setRange(-0.5, 23.5);
    for (int hour = 0; hour < 24; hour += 3)
        x->append(QString::number(hour) + QStringLiteral(" h"), hour);
    x->setLabelsFont(GoalLook::caption(view));
    chart->addAxis(x, Qt::AlignBottom);
    auto* y = new QValueAxis;
    y->setRange(0, double(highest));
    y->setVisible(false);
    chart->addAxis(y, Qt::AlignLeft);
    bars->attachAxis(x);
    bars->attachAxis(y);
    return view;
}

} // namespace StatsCharts
