#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QLocale>
#include <QString>
#include <optional>
#include <utility>

class QWidget;

// A bar chart of the statistics, described in full by the program and drawn with Qt Charts in
// the extras module (platform/Extras): one bar per x position 0, 1, …, each in one of the
// chart's colours.
struct BarChart {
    struct Bar {
        double value = 0;
        int color = 0; // in `colors`
    };
    // A dashed horizontal rule across the chart with a note above its left end.
    struct Rule {
        double value = 0;
        QString name;
        QString note;
        QColor color;
    };

    QList<Bar> bars;
    // Drawn as stacked sets, one a colour, the first at the bottom.
    QList<QColor> colors;
    QString barName;
    // Labels of the x axis at their positions.
    QList<std::pair<int, QString>> xLabels;
    QString xTitle;
    bool showXTitle = true;
    QString yTitle;
    bool showYAxis = true;
    double yMax = 1;
    // The number of the y axis's ticks, 0 and `yMax` included; 0 leaves them to the axis.
    int yTicks = 0;
    std::optional<Rule> rule;
    QFont font; // of the labels and titles
    // Of the axes' labels and titles, and of their lines and the grid: the window's, so that a
    // dark window gets light labels. Invalid colours leave Qt Charts' own.
    QColor textColor;
    QColor lineColor;
    QLocale locale;

    // A y axis for counts from 0 to at least `highest`: ticks a whole, round step apart (1, 2,
    // 5, 10, 20, …), at most six of them, so no two labels read the same number.
    struct Scale {
        double top = 1;
        int ticks = 2;
    };
    static Scale wholeNumberScale(double highest);

    // The module's entry: the chart's view, a child of `parent`.
    static constexpr char entry[] = "barChart";
    using Make = QWidget* (*)(const BarChart& chart, QWidget* parent);
};
