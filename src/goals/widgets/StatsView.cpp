/*
 * Shows the writing statistics in one scrolled column. The constructor creates the lasting
 * widgets, connects the log's change signal and ends with a first refresh(); after that refresh()
 * runs on each writingChanged and whenever setRange() really changes the period. It reads the
 * statistics and today's date, sets the texts and replaces the chart or calendar with a newly
 * built one. The writing time section gets the library itself and is not touched by refresh().
 */
#include "goals/widgets/StatsView.h"

#include "goals/StatsFigures.h"
#include "goals/widgets/GoalLook.h"
#include "goals/widgets/StatsCharts.h"
#include "goals/widgets/StatsTile.h"
#include "goals/widgets/WritingCalendar.h"
#include "goals/widgets/WritingTimeSection.h"
#include "library/LibraryStore.h"
#include "platform/Clock.h"
#include "text/TextTools.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int narrowWidth = 640;
constexpr int wideWidth = 760;

QLabel* secondaryLabel(QWidget* parent, const QFont& font)
{
    auto* label = new QLabel(parent);
    label->setFont(font);
    GoalLook::setTextColor(label, GoalLook::secondary(parent));
    return label;
}

} // namespace

StatsView::StatsView(LibraryStore& library, QWidget* parent) : QDialog(parent), m_library(library)
{
    setWindowTitle(tr("Statistiky psaní"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    auto* layout = new QVBoxLayout(content);
    // Less on the right, where the scroll bar takes its share of the fixed width.
    layout->setContentsMargins(20, 20, 12, 20);
    layout->setSpacing(16);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(tr("Statistiky psaní"), content);
    QFont titleFont = GoalLook::semibold(font());
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    title->setFont(titleFont);
    header->addWidget(title);
    header->addStretch();
    m_ranges = new QButtonGroup(this);
    m_ranges->setExclusive(true);
    // The number becomes the button's id and the value of m_range; 365 is the one that refresh()
    // shows as a calendar instead of bars.
    const QList<std::pair<QString, int>> choices = {
        {tr("14 dní"), 14}, {tr("30 dní"), 30}, {tr("90 dní"), 90}, {tr("rok"), 365}};
    auto* segments = new QHBoxLayout;
    segments->setSpacing(0);
    for (const auto& [label, days] : choices) {
        auto* button = new QToolButton(content);
        button->setText(label);
        button->setCheckable(true);
        m_ranges->addButton(button, days);
        segments->addWidget(button);
    }
    header->addLayout(segments);
    layout->addLayout(header);
    // idClicked reports clicks only, so the setChecked() calls in the constructor and in
    // setRange() do not lead back here.
    connect(m_ranges, &QButtonGroup::idClicked, this, &StatsView::setRange);

    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(12);
    // refresh() fills the tiles by position, so this order must match its list of values.
    for (const QString& name : {tr("Dnes"), tr("Tento týden"), tr("Tento měsíc"), tr("Celkem")}) {
        auto* tile = new StatsTile(name, 12, content);
        // A tile hides its note until told otherwise; here the note carries the noun that goes
        // with the number.
        tile->note()->show();
        m_tiles.append(tile);
        tiles->addWidget(tile, 1);
    }
    layout->addLayout(tiles);

    // A holder of its own keeps the place in the column while the chart or calendar inside it is
    // replaced.
    m_chartHolder = new QWidget(content);
    m_chartLayout = new QVBoxLayout(m_chartHolder);
    m_chartLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chartHolder);

    auto* labels = new QHBoxLayout;
    labels->setSpacing(18);
    m_streak = secondaryLabel(content, GoalLook::callout(this));
    m_sprints = secondaryLabel(content, GoalLook::callout(this));
    m_best = secondaryLabel(content, GoalLook::callout(this));
    for (QLabel* label : {m_streak, m_sprints, m_best})
        labels->addWidget(label);
    labels->addStretch();
    layout->addLayout(labels);

    layout->addWidget(GoalLook::divider(content));
    m_time = new WritingTimeSection(library, content);
    layout->addWidget(m_time);
    auto* note = secondaryLabel(content, GoalLook::caption(this));
    note->setWordWrap(true);
    note->setText(tr("Počítají se slova, která přibyla v Vellorau. Úpravy v jiných aplikacích a obnovení "
                     "starší verze se nezapočítávají."));
    layout->addWidget(note);
    // Under the scrolled figures, not among them: on a low screen the window is shorter than
    // its content, and the button stays in sight.
    auto* closeRow = new QHBoxLayout;
    closeRow->setContentsMargins(20, 8, 20, 16);
    closeRow->addStretch();
    auto* close = new QPushButton(tr("Zavřít"), this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    closeRow->addWidget(close);
    outer->addLayout(closeRow);

    connect(&library.writingLog(), &WritingLog::writingChanged, this, &StatsView::refresh);
    m_ranges->button(m_range)->setChecked(true);
    // Only the height lasts from this call: refresh() fixes the width right after it.
    resize(narrowWidth, 720);
    refresh();
}

QAbstractButton* StatsView::rangeButton(int days) const
{
    return m_ranges->button(days);
}

// A period without a button changes nothing: setRange(7) returns at once. The button is checked
// here as well because a call from code, unlike a click, has not done so.
void StatsView::setRange(int days)
{
    if (!m_ranges->button(days))
        return;
    m_ranges->button(days)->setChecked(true);
    // Choosing the period already shown spares a rebuild of the chart.
    if (m_range == days)
        return;
    m_range = days;
    refresh();
}

void StatsView::refresh()
{
    const WritingStats& stats = m_library.writing();
    // The local calendar day, read once, so that the tiles, the series and the sprints agree even
    // if midnight passes during the refresh.
    const QDate today = Clock::now().toLocalTime().date();
    const StatsFigures::Tiles figures = StatsFigures::tiles(stats, today);
    const QList<qint64> values = {figures.today, figures.week, figures.month, figures.total};
    for (int i = 0; i < m_tiles.size(); ++i) {
        m_tiles[i]->value()->setText(TextTools::num(values[i]));
        m_tiles[i]->note()->setText(TextTools::words(values[i]));
    }

    // Deleted at once, which also takes the old widget out of the layout, and set to null, so that
    // of chart() and calendar() only the one on show is non-null.
    delete m_chart;
    m_chart = nullptr;
    delete m_calendar;
    m_calendar = nullptr;
    const bool year = m_range == 365;
    if (year) {
        m_calendar = new WritingCalendar(stats, 10, m_chartHolder);
        m_chartLayout->addWidget(m_calendar);
    } else {
        m_chart = StatsCharts::daysChart(StatsFigures::series(stats, m_range, today), stats.dailyGoal,
                                         m_chartHolder);
        m_chart->setFixedHeight(220);
        m_chartLayout->addWidget(m_chart);
    }
    setFixedWidth(year ? wideWidth : narrowWidth);

    m_streak->setText(QStringLiteral("🔥 ") + StatsFigures::streakLabel(stats.streak()));
    const std::optional<QString> sprints =
        StatsFigures::sprintLabel(StatsFigures::sprintsThisWeek(stats, today));
    // Without a text the label is hidden; value_or() then keeps the next line from reading an
    // empty optional. The best day below works the same way.
    m_sprints->setVisible(sprints.has_value());
    m_sprints->setText(QStringLiteral("⏱ ") + sprints.value_or(QString()));
    const std::optional<QString> best = StatsFigures::bestDayLabel(StatsFigures::bestDay(stats));
    m_best->setVisible(best.has_value());
    m_best->setText(QStringLiteral("🏆 ") + best.value_or(QString()));
}
