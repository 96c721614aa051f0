/*
 * Tells the time and runs delayed actions, by the system clock or by one set by hand. While a
 * manual clock exists, a DelayedCall that is started enters that clock's queue instead of starting
 * its QTimer, and advance fires the queued calls as their deadlines are reached. Either way the
 * call ends in fire().
 */
#include "platform/Clock.h"

#include <algorithm>
#include <map>
#include <optional>

namespace {

struct ManualClock {
    qint64 nowMs = 0;
    quint64 sequence = 0;
    // deadline, then order of scheduling: calls due at the same moment fire as they were set
    std::multimap<std::pair<qint64, quint64>, DelayedCall*> queue;
};

std::optional<ManualClock>& manual()
{
    static std::optional<ManualClock> clock;
    return clock;
}

} // namespace

QDateTime Clock::now()
{
    if (manual())
        return QDateTime::fromMSecsSinceEpoch(manual()->nowMs);
    return QDateTime::currentDateTime();
}

qint64 Clock::nowMs()
{
    if (manual())
        return manual()->nowMs;
    return QDateTime::currentMSecsSinceEpoch();
}

bool Clock::isManual()
{
    return manual().has_value();
}

void Clock::setNow(const QDateTime& time)
{
    if (!manual())
        manual().emplace();
    manual()->nowMs = time.toMSecsSinceEpoch();
}

void Clock::useSystemTime()
{
    manual().reset();
}

void Clock::advance(qint64 ms)
{
    if (!manual())
        return;
    const qint64 target = manual()->nowMs + ms;
    while (true) {
        auto& queue = manual()->queue;
        if (queue.empty() || queue.begin()->first.first > target)
            break;
        auto first = queue.begin();
        // A call can be overdue when setNow has jumped ahead; max keeps the clock from running
        // back to its deadline. A call repeating every 100 ms from 0 fires at 100 and 200 under
        // advance(250), and the clock ends at 250.
        manual()->nowMs = std::max(manual()->nowMs, first->first.first);
        DelayedCall* call = first->second;
        // The entry leaves the queue before the call fires, because the action may start, cancel
        // or delete the call.
        queue.erase(first);
        call->fire();
        // The action may have gone back to the system clock, which takes the queue with it.
        if (!manual())
            return;
    }
    manual()->nowMs = target;
}

void Clock::schedule(DelayedCall* call, qint64 deadlineMs)
{
    unschedule(call);
    manual()->queue.emplace(std::make_pair(deadlineMs, manual()->sequence++), call);
}

void Clock::unschedule(DelayedCall* call)
{
    if (!manual())
        return;
    auto& queue = manual()->queue;
    for (auto it = queue.begin(); it != queue.end();) {
        if (it->second == call)
            it = queue.erase(it);
        else
            ++it;
    }
}

DelayedCall::DelayedCall(std::function<void()> action, QObject* parent)
    : QObject(parent), m_action(std::move(action))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DelayedCall::fire);
}

DelayedCall::~DelayedCall()
{
    Clock::unschedule(this);
}

void DelayedCall::start(qint64 delayMs)
{
    m_repeatMs = 0;
    m_pending = true;
    if (Clock::isManual()) {
        m_timer.stop();
        Clock::schedule(this, Clock::nowMs() + delayMs);
    } else {
        m_timer.start(int(delayMs));
    }
}

void DelayedCall::startRepeating(qint64 intervalMs)
{
    start(intervalMs);
    // Set after start(), which resets the interval to zero.
    m_repeatMs = intervalMs;
}

void DelayedCall::cancel()
{
    m_pending = false;
    m_repeatMs = 0;
    m_timer.stop();
    Clock::unschedule(this);
}

void DelayedCall::fireNow()
{
    if (!m_pending)
        return;
    m_timer.stop();
    Clock::unschedule(this);
    fire();
}

void DelayedCall::fire()
{
    m_pending = false;
    const qint64 repeat = m_repeatMs;
    // The next round is armed before the action runs, so the action can end the repetition with
    // cancel().
    if (repeat > 0)
        startRepeating(repeat);
    if (m_action)
        m_action();
}
