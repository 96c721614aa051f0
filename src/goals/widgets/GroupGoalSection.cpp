/*
 * Builds the goal's widgets once and afterwards changes only their texts, colours and visibility.
 * Each update goes through refresh(): it asks the library for the nearest goal, shows either the
 * set button or the goal's rows, counts the words of the group that holds the goal and has
 * GoalPlan work out the daily share. The two buttons only hand a path to Panels and leave the
 * library alone. m_groupPath is the group shown, m_holderPath the group whose goal applies;
 * refresh() derives the second from the first.
 */
#include "goals/widgets/GroupGoalSection.h"

#include "goals/GoalPlan.h"
#include "goals/widgets/GoalLook.h"
#include "inspector/widgets/SectionParts.h"
#include "library/LibraryStore.h"
#include "navigation/MenuText.h"
#include "navigation/widgets/MiniRing.h"
#include "platform/Clock.h"
#include "platform/widgets/SymbolIcon.h"
#include "shell/Panels.h"
#include "text/TextTools.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel* wrappedLabel(QWidget* parent, const QFont& font)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setFont(font);
    return label;
}

} // namespace

GroupGoalSection::GroupGoalSection(LibraryStore& library, Panels& panels, QWidget* parent)
    : QWidget(parent), m_library(library), m_panels(panels)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // A long group name in the button ends in "…" within the column.
    m_setButton = SectionParts::plainButton(QString(), this);
    m_setButton->setIcon(SymbolIcon::icon(QStringLiteral("flag")));
    m_setButton->setFont(GoalLook::callout(this));
    // The path is read at the click, so this one connection serves whichever group setGroupPath()
    // has put in.
    connect(m_setButton, &QPushButton::clicked, this, [this] { m_panels.setEditingGoalGroup(m_groupPath); });
    layout->addWidget(m_setButton);

    m_goalRows = new QWidget(this);
    auto* rows = new QVBoxLayout(m_goalRows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    auto* head = new QHBoxLayout;
    m_holder = new QLabel(m_goalRows);
    // In the label's default automatic format a name holding tags would be drawn as rich text.
    m_holder->setTextFormat(Qt::PlainText);
    m_holder->setFont(GoalLook::semibold(font()));
    m_editButton = new QToolButton(m_goalRows);
    m_editButton->setAutoRaise(true);
    m_editButton->setIcon(SymbolIcon::icon(QStringLiteral("pencil"), QStringLiteral("document-edit")));
    if (m_editButton->icon().isNull())
        m_editButton->setText(QStringLiteral("✎"));
    m_editButton->setToolTip(tr("Upravit cíl skupiny"));
    // The group that holds the goal, which may lie above the one shown.
    connect(m_editButton, &QToolButton::clicked, this,
            [this] { m_panels.setEditingGoalGroup(m_holderPath); });
    head->addWidget(m_holder);
    head->addStretch();
    head->addWidget(m_editButton);
    rows->addLayout(head);

    m_bar = new QProgressBar(m_goalRows);
    // Thousandths let the bar move in steps finer than a percent; refresh() scales by maximum(),
    // so the range is stated only here.
    m_bar->setRange(0, 1000);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(6);
    rows->addWidget(m_bar);
    m_counts = new QLabel(m_goalRows);
    const QFont digits = GoalLook::callout(this);
    m_counts->setFont(digits);
    rows->addWidget(m_counts);
    m_summary = wrappedLabel(m_goalRows, GoalLook::callout(this));
    rows->addWidget(m_summary);

    m_todayRow = new QWidget(m_goalRows);
    auto* todayLayout = new QHBoxLayout(m_todayRow);
    todayLayout->setContentsMargins(0, 0, 0, 0);
    todayLayout->setSpacing(8);
    m_ring = new MiniRing(m_todayRow);
    m_ring->setFixedSize(16, 16);
    m_ring->setLineWidth(2.5);
    m_today = wrappedLabel(m_todayRow, GoalLook::callout(this));
    todayLayout->addWidget(m_ring, 0, Qt::AlignVCenter);
    todayLayout->addWidget(m_today, 1, Qt::AlignVCenter);
    rows->addWidget(m_todayRow);

    m_projection = wrappedLabel(m_goalRows, GoalLook::caption(this));
    GoalLook::setTextColor(m_projection, GoalLook::secondary(this));
    rows->addWidget(m_projection);
    layout->addWidget(m_goalRows);

    connect(&library, &LibraryStore::goalsRevisionChanged, this, &GroupGoalSection::refresh);
    connect(&library, &LibraryStore::sheetsChanged, this, &GroupGoalSection::refresh);
    connect(&library.writingLog(), &WritingLog::writingChanged, this, &GroupGoalSection::refresh);
    // A text changed without typing (a restored version, another program's edit) is counted
    // again when its statistics arrive; the goal's figures follow them once per turn.
    connect(&library, &LibraryStore::sheetFieldChanged, this, [this](LibrarySheet* sheet, LibrarySheet::Field field) {
        // The slash keeps neighbours out: with the goal on "Kniha", a sheet under "Kniha/" matches
        // and one under "Kniha 2/" does not. An empty m_holderPath means that no goal is shown, so
        // there is nothing to recount.
        if (field != LibrarySheet::Field::textStats || m_holderPath.isEmpty() || m_refreshPending ||
            !sheet->relPath().startsWith(m_holderPath + QLatin1Char('/')))
            return;
        // Set before the call is queued, so a burst of statistics for many sheets ends in one
        // refresh() from the event loop.
        m_refreshPending = true;
        QMetaObject::invokeMethod(this, &GroupGoalSection::refresh, Qt::QueuedConnection);
    });
    refresh();
}

void GroupGoalSection::setGroupPath(const QString& groupPath)
{
    m_groupPath = groupPath;
    refresh();
}

void GroupGoalSection::refresh()
{
    // Cleared before anything is read, so a change that comes later can queue another refresh.
    m_refreshPending = false;
    const LibraryStore& library = m_library;
    const std::optional<LibraryStore::GoalHolder> found =
        m_groupPath.isEmpty() ? std::nullopt : library.nearestGoal(m_groupPath);
    m_setButton->setVisible(!found);
    m_goalRows->setVisible(found.has_value());
    if (!found) {
        // The empty path also makes the statistics handler pass over sheets until a goal is found
        // again.
        m_holderPath.clear();
        m_setButton->setText(
            MenuText::literal(tr("Nastavit cíl skupiny „%1“").arg(LibraryStore::displayName(m_groupPath))));
        return;
    }
    m_holderPath = found->group;
    const LibraryStore::GroupGoal& goal = found->goal;
    m_holder->setText(LibraryStore::displayName(found->group));

    // Counted over the group that holds the goal, so a subgroup with an inherited goal shows the
    // progress of the whole ancestor.
    const qint64 written = library.wordCount(found->group);
    // The divisor is at least 1, so a target of 0 does not divide by zero. With 12 345 of 50 000
    // words progress is 0.2469, the bar stands at 246 and the text says 24 %; past the target both
    // stay at full.
    const double progress = double(written) / double(std::max<qint64>(goal.target, 1));
    const double shown = std::min(progress, 1.0);
    m_bar->setValue(int(shown * m_bar->maximum()));
    QPalette barPalette = m_bar->palette();
    barPalette.setColor(QPalette::Highlight, progress >= 1 ? GoalLook::green() : GoalLook::accent(this));
    m_bar->setPalette(barPalette);
    // The three-string arg() fills %1 to %3 in one pass and the next one takes the mark left, %4;
    // the last "%" is plain text.
    m_counts->setText(
        tr("%1 / %2 %3 · %4 %")
            .arg(TextTools::num(written), TextTools::num(goal.target), TextTools::wordsGenitive(goal.target))
            .arg(qint64(shown * 100)));

    // One moment serves today's words, the plan and the projection, so they agree on the day even
    // around midnight.
    const QDateTime now = Clock::now();
    const std::optional<GoalPlan> plan =
        GoalPlan::make(goal, written, library.writing().words(now), library.writing().averagePace(14), now);
    m_summary->setVisible(plan.has_value());
    // Today's share makes sense only with at least one day and one word left; otherwise the
    // summary stands without it.
    m_todayRow->setVisible(plan && plan->daysLeft >= 1 && plan->remaining >= 1);
    const std::optional<QString> projection = plan ? plan->projection(now) : std::nullopt;
    m_projection->setVisible(projection.has_value());
    if (!plan)
        return;
    m_summary->setText(plan->summary());
    // Out of days with words still missing: 0 days and 1 200 words left turn the summary red, 0
    // days and 0 words do not.
    const bool late = plan->daysLeft < 1 && plan->remaining > 0;
    GoalLook::setTextColor(m_summary, late ? GoalLook::red() : GoalLook::secondary(this));
    m_ring->setTint(GoalLook::accent(this));
    // The share of today's portion: 300 of 800 words give 0.375. The divisor is kept at 1 or more
    // for a plan that asks for nothing today.
    m_ring->setValue(double(plan->todayWritten) / double(std::max<qint64>(plan->perDay, 1)));
    if (plan->perDay - plan->todayWritten < 1)
        m_today->setText(tr("Dnešní plán splněn (%1 %2).")
                             .arg(TextTools::num(plan->todayWritten), TextTools::words(plan->todayWritten)));
    else
        m_today->setText(tr("Dnes %1 z %2 %3 podle plánu.")
                             .arg(TextTools::num(plan->todayWritten), TextTools::num(plan->perDay),
                                  TextTools::wordsGenitive(plan->perDay)));
    if (projection)
        m_projection->setText(*projection);
}
