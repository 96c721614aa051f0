/*
 * Turns ready figures into a BarChart description and hands it to the drawing code in the extras
 * module. daysChart() and hoursChart() fill in bars, labels and scale, then pass the description
 * to made(), which adds the text and line colours and asks Extras for the function that makes the
 * widget. Colours come from the parent's palette at the moment of building, so the parent must not
 * be null.
 */
#include "goals/widgets/StatsCharts.h"

#include "goals/BarChart.h"
#include "goals/widgets/GoalLook.h"
#include "platform/Extras.h"
#include "text/TextTools.h"

#include <QCoreApplication>
#include <QLabel>

namespace StatsCharts {

namespace {

QColor faded(QColor color, float opacity)
{
    color.setAlphaF(opacity);
    return color;
}

QWidget* made(BarChart chart, QWidget* parent)
{
    // Softer than the text, still readable on the window: the placeholder grey of a light
    // palette is too faint for small figures.
    const QColor text = parent->palette().color(QPalette::WindowText);
    const QColor window = parent->palette().color(QPalette::Window);
    // Blends the two colours into an opaque one: black text on a white window with a share of 0.7
    // gives 0.3 per channel, a dark grey; white on black gives 0.7, a light one.
    const auto mixed = [&](float share) {
        return QColor::fromRgbF(text.redF() * share + window.redF() * (1 - share),
                                text.greenF() * share + window.greenF() * (1 - share),
                                text.blueF() * share + window.blueF() * (1 - share));
    };
    chart.textColor = mixed(0.7f);
    chart.lineColor = mixed(0.15f);
    QString reason;
    // The lookup gets the address of reason, which the label below shows when there is no function
    // to call.
    if (const auto make = Extras::entry<BarChart::Make>(BarChart::entry, &reason))
        return make(chart, parent);
    auto* missing = new QLabel(
        QCoreApplication::translate("StatsCharts", "Graf nelze zobrazit: %1.").arg(reason), parent);
    missing->setWordWrap(true);
    missing->setAlignment(Qt::AlignCenter);
    GoalLook::setTextColor(missing, GoalLook::secondary(parent));
    return missing;
}

} // namespace

QWidget* daysChart(const QList<StatsFigures::DayWords>& days, std::optional<qint64> goal, QWidget* parent)
{
    BarChart chart;
    // Days below the goal at the bottom of the stack, those that reach it above.
    chart.colors = {GoalLook::accent(parent), GoalLook::green()};
    chart.barName = QCoreApplication::translate("StatsCharts", "Slova");
    // Starting from the goal keeps its rule inside the chart even when every day falls short of
    // it.
    qint64 highest = goal.value_or(0);
    for (const StatsFigures::DayWords& day : days) {
        // The second value is an index into chart.colors: 0 the accent, 1 green.
        chart.bars.append({double(day.words), StatsFigures::reachesGoal(day.words, goal) ? 1 : 0});
        highest = std::max(highest, day.words);
    }
    chart.xTitle = QCoreApplication::translate("StatsCharts", "Den");
    const int stride = StatsFigures::axisStride(int(days.size()));
    for (int i = 0; i < days.size(); i += stride)
        chart.xLabels.append({i, StatsFigures::axisDate(days[i].date)});
    chart.yTitle = QCoreApplication::translate("StatsCharts", "Slova");
    // At least 1, so that a period without words still has a scale. The factor leaves air above
    // the tallest bar: a highest of 800 asks for a scale up to 920.
    const BarChart::Scale scale = BarChart::wholeNumberScale(std::max<qint64>(highest, 1) * 1.15);
    chart.yMax = scale.top;
    chart.yTicks = scale.ticks;
    if (goal) {
        chart.rule = BarChart::Rule{
            double(*goal), QCoreApplication::translate("StatsCharts", "Cíl"),
            QCoreApplication::translate("StatsCharts", "denní cíl %1").arg(TextTools::num(*goal)),
            GoalLook::secondary(parent)};
    }
    chart.font = GoalLook::caption(parent);
    chart.locale = TextTools::uiLocale();
    return made(chart, parent);
}

QWidget* hoursChart(const QList<qint64>& hours, int bestHour, QWidget* parent)
{
    BarChart chart;
    const QColor accent = GoalLook::accent(parent);
    chart.colors = {faded(accent, 0.4f), accent};
    chart.barName = QCoreApplication::translate("StatsCharts", "Slova");
    // Starts at 1 so that yMax stays above zero when no hour has words.
    qint64 highest = 1;
    for (int hour = 0; hour < hours.size(); ++hour) {
        chart.bars.append({double(hours[hour]), hour == bestHour ? 1 : 0});
        highest = std::max(highest, hours[hour]);
    }
    chart.xTitle = QCoreApplication::translate("StatsCharts", "Hodina");
    chart.showXTitle = false;
    for (int hour = 0; hour < 24; hour += 3)
        chart.xLabels.append({hour, QString::number(hour) + QStringLiteral(" h")});
    chart.showYAxis = false;
    chart.yMax = double(highest);
    chart.font = GoalLook::caption(parent);
    chart.locale = TextTools::uiLocale();
    return made(chart, parent);
}

} // namespace StatsCharts
