/*
 * Draws a year of writing as a grid of day squares with a legend, above a table of months. New
 * figures go through setStats, which stores them, has the grid recompute its weeks, best day and
 * month labels, then rebuilds the table. The grid keeps no statistics of its own but reads them
 * through its calendar, so they must be stored before it refreshes. Painting, tooltips and date
 * lookup share one geometry function and the weeks cached at the last refresh, so what is hit
 * matches what is drawn.
 */
#include "goals/widgets/WritingCalendar.h"

#include "goals/CalendarFigures.h"
#include "goals/widgets/GoalLook.h"
#include "platform/Clock.h"
#include "text/TextTools.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

constexpr int gap = 3;
constexpr int weekdayWidth = 18;
constexpr int labelHeight = 12;
constexpr int labelGap = 4;

// Replaces the colour's alpha instead of multiplying it, so a translucent colour loses its own;
// the opacity must lie between 0 and 1.
QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

// Picks the hue by shade and leaves the strength to CalendarFigures: the secondary colour for an
// empty day, green for the two goal shades, the accent for the rest. Grid and legend both take
// their colours here, so they stay alike.
QColor shadeColor(const QWidget* widget, CalendarFigures::Shade shade)
{
    using CalendarFigures::Shade;
    const double opacity = CalendarFigures::opacity(shade);
    if (shade == Shade::empty)
        return withOpacity(GoalLook::secondary(widget), opacity);
    if (shade == Shade::goal || shade == Shade::doubleGoal)
        return withOpacity(GoalLook::green(), opacity);
    return withOpacity(GoalLook::accent(widget), opacity);
}

void fillSquare(QPainter& painter, const QRectF& rect, const QColor& color)
{
    QPainterPath path;
    path.addRoundedRect(rect, 2.5, 2.5);
    painter.fillPath(path, color);
}

// A square of the legend.
class Swatch : public QWidget {
public:
    Swatch(const QColor& color, QWidget* parent) : QWidget(parent), m_color(color) { setFixedSize(10, 10); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        fillSquare(painter, rect(), m_color);
    }

private:
    QColor m_color;
};

} // namespace

// The month labels, the weekday column and the squares, painted in one pass.
class WritingCalendar::Grid : public QWidget {
public:
    // Refreshes at once, so the calendar's statistics and cell size must already be set; its
    // initialiser list does that before the grid is made.
    Grid(WritingCalendar* calendar) : QWidget(calendar), m_calendar(calendar) { refresh(); }

    // Caches what painting and tooltips read. The weeks come first because the best day and the
    // month labels are worked out from them.
    void refresh()
    {
        m_weeks = CalendarFigures::weeks(Clock::now().toLocalTime().date());
        m_best = CalendarFigures::best(m_calendar->m_stats, m_weeks);
        m_labels = CalendarFigures::monthLabels(m_weeks);
        const qreal cell = m_calendar->m_cell;
        // With 53 weeks and a cell of 12 the width is 18 + 3 + 53 * 15 = 816 and the height 12 + 4
        // + 7 * 15 = 121; the last column and row keep their trailing gap.
        setFixedSize(int(weekdayWidth + gap + m_weeks.size() * (cell + gap)),
                     int(labelHeight + labelGap + 7 * (cell + gap)));
        update();
    }

    // Searches the cached weeks. A blank day equals no date, so future days and dates outside the
    // year end in the null rectangle. Fractional squares are rounded outwards to whole pixels.
    QRect cellRect(const QDate& date) const
    {
        for (int column = 0; column < m_weeks.size(); ++column) {
            for (int row = 0; row < 7; ++row) {
                if (m_weeks[column][row] == date)
                    return squareAt(column, row).toAlignedRect();
            }
        }
        return QRect();
    }

protected:
    // With a cell of 12, column 2 and row 1 start at x = 18 + 3 + 2 * 15 = 51 and y = 12 + 4 + 15
    // = 31.
    QRectF squareAt(int column, int row) const
    {
        const qreal cell = m_calendar->m_cell;
        return QRectF(weekdayWidth + gap + column * (cell + gap), labelHeight + labelGap + row * (cell + gap),
                      cell, cell);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QFont small = font();
        small.setPointSizeF(7);
        painter.setFont(small);
        painter.setPen(GoalLook::secondary(this));
        const qreal cell = m_calendar->m_cell;
        for (int column = 0; column < m_labels.size(); ++column) {
            if (!m_labels[column].isEmpty())
                painter.drawText(QPointF(squareAt(column, 0).left(), labelHeight - 2), m_labels[column]);
        }
        // One entry per row, Monday first; the empty ones keep the index equal to the row number.
        const QStringList weekdays = {WritingCalendar::tr("po"),
                                      QString(),
                                      WritingCalendar::tr("st"),
                                      QString(),
                                      WritingCalendar::tr("pá"),
                                      QString(),
                                      QString()};
        for (int row = 0; row < 7; ++row) {
            const QRectF line(0, squareAt(0, row).top(), weekdayWidth, cell);
            painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, weekdays[row]);
        }
        // The goal in force now shades the whole year, so changing it recolours past days too.
        const std::optional<qint64> goal = m_calendar->m_stats.dailyGoal;
        for (int column = 0; column < m_weeks.size(); ++column) {
            for (int row = 0; row < 7; ++row) {
                if (const std::optional<QDate>& date = m_weeks[column][row]) {
                    const qint64 words = m_calendar->m_stats.words(*date);
                    fillSquare(painter, squareAt(column, row),
                               shadeColor(this, CalendarFigures::shade(words, m_best, goal)));
                }
            }
        }
    }

    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QWidget::event(event);
        const QPoint at = static_cast<QHelpEvent*>(event)->pos();
        for (int column = 0; column < m_weeks.size(); ++column) {
            for (int row = 0; row < 7; ++row) {
                const std::optional<QDate>& date = m_weeks[column][row];
                if (date && squareAt(column, row).contains(at)) {
                    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                                       CalendarFigures::tooltip(*date, m_calendar->m_stats.words(*date)),
                                       this);
                    return true;
                }
            }
        }
        // The pointer is on a gap, a label or a blank day: a tooltip left from another square goes
        // away, and the event is ignored so that it does not count as handled.
        QToolTip::hideText();
        event->ignore();
        return true;
    }

private:
    WritingCalendar* m_calendar;
    QList<CalendarFigures::Week> m_weeks;
    qint64 m_best = 0;
    QStringList m_labels;
};

WritingCalendar::WritingCalendar(const WritingStats& stats, qreal cell, QWidget* parent)
    : QWidget(parent), m_stats(stats), m_cell(cell)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    m_grid = new Grid(this);
    layout->addWidget(m_grid);

    auto* legend = new QHBoxLayout;
    legend->setSpacing(6);
    const auto caption = [this](const QString& text) {
        auto* label = new QLabel(text, this);
        label->setFont(GoalLook::caption(this));
        GoalLook::setTextColor(label, GoalLook::secondary(this));
        return label;
    };
    legend->addWidget(caption(tr("méně")));
    using CalendarFigures::Shade;
    for (Shade shade : {Shade::empty, Shade::level1, Shade::level2, Shade::level3, Shade::level4})
        legend->addWidget(new Swatch(shadeColor(this, shade), this));
    legend->addWidget(caption(tr("více")));
    // Groups the goal's swatch and caption so that setStats can show or hide both at once. The
    // caption is made as a child of the calendar, but adding it to this holder's layout moves it
    // under the holder.
    m_legendGoal = new QWidget(this);
    auto* goalLegend = new QHBoxLayout(m_legendGoal);
    goalLegend->setContentsMargins(8, 0, 0, 0);
    goalLegend->setSpacing(6);
    goalLegend->addWidget(new Swatch(shadeColor(this, Shade::goal), m_legendGoal));
    goalLegend->addWidget(caption(tr("splněný cíl")));
    legend->addWidget(m_legendGoal);
    legend->addStretch();
    layout->addLayout(legend);

    m_table = new QGridLayout;
    m_table->setHorizontalSpacing(18);
    m_table->setVerticalSpacing(5);
    layout->addLayout(m_table);
    // Last, because setStats touches the goal legend, the grid and the month table, which must all
    // exist by then.
    setStats(stats);
}

void WritingCalendar::setStats(const WritingStats& stats)
{
    m_stats = stats;
    m_legendGoal->setVisible(stats.dailyGoal.has_value());
    m_grid->refresh();
    rebuildTable();
}

QWidget* WritingCalendar::grid() const
{
    return m_grid;
}

// Shifts the grid's rectangle by the grid's place in the layout; a null one is passed on
// unshifted, so it still equals an empty QRect.
QRect WritingCalendar::cellRect(const QDate& date) const
{
    const QRect rect = m_grid->cellRect(date);
    return rect.isNull() ? rect : rect.translated(m_grid->pos());
}

void WritingCalendar::rebuildTable()
{
    // takeAt hands over the item and leaves its widget alone, so both are deleted here; otherwise
    // the old labels would stay on screen as children of the calendar.
    while (QLayoutItem* item = m_table->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QStringList heads = {tr("Měsíc"), tr("Slova"), tr("Dny psaní"), tr("Nejlepší den")};
    for (int column = 0; column < heads.size(); ++column) {
        auto* head = new QLabel(heads[column], this);
        head->setFont(GoalLook::caption(this));
        GoalLook::setTextColor(head, GoalLook::secondary(this));
        m_table->addWidget(head, 0, column, column == 0 ? Qt::AlignLeft : Qt::AlignRight);
    }
    const QList<CalendarFigures::MonthRow> rows =
        CalendarFigures::monthRows(m_stats, Clock::now().toLocalTime().date());
    for (int i = 0; i < rows.size(); ++i) {
        const CalendarFigures::MonthRow& row = rows[i];
        const QStringList cells = {row.name, TextTools::num(row.total), QString::number(row.writingDays),
                                   row.bestDay};
        for (int column = 0; column < cells.size(); ++column) {
            auto* label = new QLabel(cells[column], this);
            QFont font = GoalLook::callout(this);
            // Totals above zero stand out in semibold, while a month without words is set in the
            // secondary colour across its whole row.
            if (column == 1 && row.total >= 1)
                font = GoalLook::semibold(font);
            label->setFont(font);
            if (row.total == 0)
                GoalLook::setTextColor(label, GoalLook::secondary(this));
            m_table->addWidget(label, i + 1, column, column == 0 ? Qt::AlignLeft : Qt::AlignRight);
        }
    }
}
