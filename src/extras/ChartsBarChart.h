#pragma once

#include "goals/BarChart.h"

// The statistics' bar charts through Qt Charts.
namespace ChartsBarChart {

QWidget* make(const BarChart& chart, QWidget* parent);

} // namespace ChartsBarChart
