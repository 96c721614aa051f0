/*
 * Turns daily word counts into the figures of a writing calendar and a table of twelve months. The
 * dates from weeks feed best and monthLabels; best sets the scale for shade when there is no goal,
 * and opacity turns a shade into a number. Nothing is kept between calls, so the same day has to
 * be passed as today for results that belong together.
 */
#include "goals/CalendarFigures.h"

#include "goals/GoalText.h"
#include "goals/StatsFigures.h"
#include "text/TextTools.h"

namespace CalendarFigures {

QList<Week> weeks(const QDate& today)
{
    const QDate currentWeek = StatsFigures::weekStart(today);
    QList<Week> result;
    // Counting k down puts the oldest week first and the current one last.
    for (int k = weekCount - 1; k >= 0; --k) {
        const QDate monday = currentWeek.addDays(-7 * k);
        Week week;
        for (int d = 0; d < 7; ++d) {
            const QDate date = monday.addDays(d);
            // Days still to come stay as empty entries, so a week has seven places in any case: on
            // its third day the current week holds three dates and four gaps.
            week.append(date <= today ? std::optional<QDate>(date) : std::nullopt);
        }
        result.append(week);
    }
    return result;
}

qint64 best(const WritingStats& stats, const QList<Week>& weeks)
{
    // Starting at 0 means that days with negative counts cannot pull the result below it.
    qint64 result = 0;
    for (const Week& week : weeks) {
        for (const std::optional<QDate>& date : week) {
            if (date)
                result = std::max(result, stats.words(*date));
        }
    }
    return result;
}

// A day is measured against the goal if there is one, otherwise against the best day. With a goal
// of 500, 600 words give 1.2 and the goal shade, 1000 give 2 and the double one. With no goal and
// a best of 1000, 600 words give 0.6 and level3.
Shade shade(qint64 words, qint64 best, std::optional<qint64> goal)
{
    if (words < 1)
        return Shade::empty;
    // The lower limit of 1 prevents a division by zero for a goal or best of 0.
    const double ratio = goal ? double(words) / double(std::max<qint64>(*goal, 1))
                              : double(words) / double(std::max<qint64>(best, 1));
    if (goal && ratio >= 1)
        return ratio >= 2 ? Shade::doubleGoal : Shade::goal;
    if (ratio < 0.25)
        return Shade::level1;
    if (ratio < 0.5)
        return Shade::level2;
    if (ratio < 0.75)
        return Shade::level3;
    // Without a goal the best day itself, at ratio 1, ends up here too.
    return Shade::level4;
}

// The numbers do not rise through all shades: goal at 0.8 is fainter than level4 at 0.9, so
// opacity alone does not rank them.
double opacity(Shade shade)
{
    switch (shade) {
    case Shade::empty:
        return 0.13;
    case Shade::level1:
        return 0.3;
    case Shade::level2:
        return 0.5;
    case Shade::level3:
        return 0.7;
    case Shade::level4:
        return 0.9;
    case Shade::goal:
        return 0.8;
    case Shade::doubleGoal:
        return 1.0;
    }
    return 1.0;
}

QStringList monthLabels(const QList<Week>& weeks)
{
    const QLocale locale = TextTools::uiLocale();
    QStringList labels;
    for (int i = 0; i < weeks.size(); ++i) {
        const std::optional<QDate> monday = weeks[i].value(0);
        // A week is labelled by the month of its first day, and just where that month changes. A
        // week from 29 April to 5 May gets no label for May; the next one does.
        const bool sameAsBefore =
            i > 0 && monday && weeks[i - 1].value(0) && weeks[i - 1].value(0)->month() == monday->month();
        if (!monday || sameAsBefore) {
            labels.append(QString());
            continue;
        }
        // Some languages end short month names with a dot, which is dropped here.
        labels.append(
            locale.standaloneMonthName(monday->month(), QLocale::ShortFormat).remove(QLatin1Char('.')));
    }
    return labels;
}

QString tooltip(const QDate& date, qint64 words)
{
    const qint64 shown = std::max<qint64>(words, 0);
    return GoalText::longDate(date) + QStringLiteral(": ") + TextTools::num(shown) + QLatin1Char(' ') +
           TextTools::words(shown);
}

QList<MonthRow> monthRows(const WritingStats& stats, const QDate& today)
{
    const QLocale locale = TextTools::uiLocale();
    const QList<StatsFigures::DayWords> entries = StatsFigures::perDay(stats);
    QList<MonthRow> rows;
    for (int i = 0; i < 12; ++i) {
        const QDate start = StatsFigures::monthStart(today).addMonths(-i);
        const QDate next = start.addMonths(1);
        MonthRow row;
        row.start = start;
        row.name = locale.standaloneMonthName(start.month(), QLocale::LongFormat) + QLatin1Char(' ') +
                   QString::number(start.year());
        std::optional<StatsFigures::DayWords> best;
        for (const StatsFigures::DayWords& entry : entries) {
            // The next month's first day is excluded, so no day counts in two rows.
            if (entry.date < start || entry.date >= next)
                continue;
            // A negative day lowers the total but does not count as a writing day.
            row.total += entry.words;
            if (entry.words >= 1)
                ++row.writingDays;
            // The strict comparison keeps the first of several equal days, in the order of the
            // entries.
            if (!best || entry.words > best->words)
                best = entry;
        }
        // A best day on 5 March ends in "(5. 3.)". A month without a day of at least one word
        // shows a dash.
        row.bestDay = best && best->words >= 1
                          ? TextTools::num(best->words) + QStringLiteral(" (") +
                                QString::number(best->date.day()) + QStringLiteral(". ") +
                                QString::number(best->date.month()) + QStringLiteral(".)")
                          : QStringLiteral("–");
        rows.append(row);
    }
    return rows;
}

} // namespace CalendarFigures
