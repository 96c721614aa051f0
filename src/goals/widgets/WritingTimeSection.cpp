/*
 * Fills three tiles and an hour chart with writing-time figures. The constructor lays out the
 * fixed parts once; refresh then reads the library's statistics and sets the texts, at once and
 * again after each change the writing log signals. Only the chart is made afresh, inside a holder
 * that stays in place.
 */
#include "goals/widgets/WritingTimeSection.h"

#include "goals/StatsFigures.h"
#include "goals/widgets/GoalLook.h"
#include "goals/widgets/StatsCharts.h"
#include "goals/widgets/StatsTile.h"
#include "library/LibraryStore.h"
#include "platform/Clock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

WritingTimeSection::WritingTimeSection(LibraryStore& library, QWidget* parent)
    : QWidget(parent), m_library(library)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* heading = new QLabel(tr("Čas psaní"), this);
    heading->setFont(GoalLook::headline(this));
    layout->addWidget(heading);
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(12);
    StatsTile* today = new StatsTile(tr("Dnes"), 10, this);
    StatsTile* week = new StatsTile(tr("Posledních 7 dní"), 10, this);
    StatsTile* pace = new StatsTile(tr("Tempo (30 dní)"), 10, this);
    m_today = today->value();
    m_week = week->value();
    m_pace = pace->value();
    for (StatsTile* tile : {today, week, pace})
        tiles->addWidget(tile, 1);
    layout->addLayout(tiles);
    // Keeps the chart's place between the tiles and the line of text, so that refresh can swap the
    // chart without touching the outer layout.
    m_chartHolder = new QWidget(this);
    m_chartHolder->setFixedHeight(90);
    auto* holder = new QVBoxLayout(m_chartHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chartHolder);
    m_hourLine = new QLabel(this);
    m_hourLine->setWordWrap(true);
    m_hourLine->setFont(GoalLook::callout(this));
    GoalLook::setTextColor(m_hourLine, GoalLook::secondary(this));
    layout->addWidget(m_hourLine);
    connect(&library.writingLog(), &WritingLog::writingChanged, this, &WritingTimeSection::refresh);
    refresh();
}

void WritingTimeSection::refresh()
{
    const WritingStats& stats = m_library.writing();
    const QDate today = Clock::now().toLocalTime().date();
    m_today->setText(WritingTimeFigures::duration(stats.minutesOn(today)));
    m_week->setText(WritingTimeFigures::duration(WritingTimeFigures::lastSevenDays(stats, today)));
    m_pace->setText(WritingTimeFigures::pace(stats));
    const QList<qint64> hours = WritingTimeFigures::hours(stats);
    const bool any = std::any_of(hours.cbegin(), hours.cend(), [](qint64 words) { return words > 0; });
    // Deleting the old chart also takes it out of the holder's layout. The pointer is cleared at
    // once because chart() hands it out and the path without words returns before a new one is
    // made.
    delete m_chart;
    m_chart = nullptr;
    m_chartHolder->setVisible(any);
    if (!any) {
        m_hourLine->setText(tr("Až budete psát, uvidíte tu, ve kterých hodinách vám to jde nejlíp."));
        return;
    }
    // Reached only when some hour has words, so there is a best hour to find.
    const int best = WritingTimeFigures::bestHour(hours);
    m_chart = StatsCharts::hoursChart(hours, best, m_chartHolder);
    m_chartHolder->layout()->addWidget(m_chart);
    m_hourLine->setText(WritingTimeFigures::bestHourLine(best));
}
