/*
 * Shows the running sprint and checks it once a second. follow() starts or cancels the repeating
 * call according to whether a sprint exists, and tick() redraws both labels and ends the sprint
 * once its time is up. The stop button goes through the same finishSprint(), with false instead of
 * true.
 */
#include "goals/widgets/SprintToolbarItem.h"

#include "goals/SprintFigures.h"
#include "goals/widgets/GoalLook.h"
#include "platform/Clock.h"
#include "shell/CommandTable.h"
#include "shell/Sprints.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

constexpr qint64 tickMs = 1000;

} // namespace

SprintToolbarItem::SprintToolbarItem(Sprints& sprints, QWidget* parent)
    : QWidget(parent), m_sprints(sprints), m_ticks(std::make_unique<DelayedCall>([this] { tick(); }))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(6);
    auto* symbol = new QLabel(QStringLiteral("⏱"), this);
    m_time = new QLabel(this);
    m_words = new QLabel(this);
    GoalLook::setTextColor(m_words, GoalLook::secondary(this));
    for (QLabel* label : {symbol, m_time, m_words}) {
        label->setFont(GoalLook::callout(this));
        layout->addWidget(label);
    }
    m_stop = new QToolButton(this);
    m_stop->setAutoRaise(true);
    m_stop->setText(QStringLiteral("■"));
    m_stop->setToolTip(tr("Ukončit sprint") + CommandTable::shortcutSuffix(CommandTable::Command::sprint));
    connect(m_stop, &QToolButton::clicked, this, [this] { m_sprints.finishSprint(false); });
    layout->addWidget(m_stop);
    sprints.followSprint(
        this, [this] { follow(); }, [this] { tick(); });
    // The item may be created while a sprint is already running, so the state is read once here
    // instead of waiting for a callback.
    follow();
}

// Defined here because the header only forward-declares DelayedCall, and unique_ptr needs the full
// type to delete it.
SprintToolbarItem::~SprintToolbarItem() = default;

void SprintToolbarItem::follow()
{
    if (m_sprints.sprint())
        m_ticks->startRepeating(tickMs);
    else
        m_ticks->cancel();
    tick();
}

void SprintToolbarItem::tick()
{
    const std::optional<SprintTimer::Sprint> sprint = m_sprints.sprint();
    if (!sprint)
        return;
    // One reading of the clock serves both the label and the end test. With a start at 10:00:00
    // and a duration of 1500 seconds, the first tick at or after 10:25:00 finishes the sprint.
    const QDateTime now = Clock::now();
    m_time->setText(SprintFigures::remaining(*sprint, now));
    m_words->setText(SprintFigures::wordsText(m_sprints.sprintWords(), sprint->goal));
    // The sprint's own timer stands still while the computer sleeps; the wall clock does not.
    if (now >= sprint->start.addMSecs(qint64(sprint->duration * 1000)))
        m_sprints.finishSprint(true);
}
