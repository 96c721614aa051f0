#pragma once

#include "goals/StatsFigures.h"

#include <QList>
#include <optional>

class QWidget;

// The two bar charts of the statistics window, drawn with Qt Charts (BarChart, in the extras
// module) from figures worked out elsewhere. Where the module cannot be loaded, a chart is a
// line that says why.
namespace StatsCharts {

// Words per day: green bars where the daily goal is reached, a dashed rule at the goal with
// its note, and an x-axis mark every `StatsFigures::axisStride` days.
QWidget* daysChart(const QList<StatsFigures::DayWords>& days, std::optional<qint64> goal, QWidget* parent);
// Words per hour of the day, the best hour in the full accent colour; no y axis.
QWidget* hoursChart(const QList<qint64>& hours, int bestHour, QWidget* parent);

} // namespace StatsCharts
