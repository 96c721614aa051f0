/*
 * Rebuilds the pending writing reminders from scratch: it clears its own, computes a GoalPlan for
 * each goal with a reminder time and a deadline, and adds up to one notification per remaining
 * day. The plans are snapshots, so the texts for later days keep the figures of this run until the
 * next one. The single value now decides the date, the plan and which moments have passed.
 */
#include "goals/GoalReminders.h"

#include "goals/DesktopNotifier.h"
#include "goals/GoalPlan.h"
#include "goals/NotificationCenter.h"
#include "library/LibraryStore.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "text/TextTools.h"

#include <QCoreApplication>

namespace GoalReminders {

namespace {

constexpr qint64 maxDays = 7;

QString tr(const char* text)
{
    return QCoreApplication::translate("GoalReminders", text);
}

QString groupName(const QString& groupPath)
{
    // The last part of the path: "A/B" gives "B", and a path without a slash is returned whole.
    return groupPath.section(QLatin1Char('/'), -1);
}

// The reminder's moment on a day, on the wall clock: 18:00 stays 18:00 on the days the clocks
// change. Nothing where that local time does not exist (the hour skipped in spring), so that
// day gets no reminder.
std::optional<QDateTime> fireTime(const QDate& day, qint64 minutes)
{
    constexpr qint64 minutesPerDay = 24 * 60;
    if (minutes < 0)
        return std::nullopt;
    // 1110 minutes is 18:30; 1500 carries over and gives 01:00 on the following day.
    const QTime time(int(minutes % minutesPerDay / 60), int(minutes % 60));
    const QDateTime at(day.addDays(minutes / minutesPerDay), time);
    // Qt may mark a skipped local time invalid or move it to one that exists; the two tests catch
    // both.
    if (!at.isValid() || at.time() != time)
        return std::nullopt;
    return at;
}

} // namespace

void reschedule(LibraryStore& library, NotificationCenter& center, const QDateTime& now)
{
    const QList<std::pair<QString, LibraryStore::GroupGoal>> goals = library.allGroupGoals();
    const bool someReminder = std::any_of(goals.cbegin(), goals.cend(), [](const auto& entry) {
        return entry.second.reminderMinutes.has_value();
    });
    Settings& settings = Settings::instance();
    const QString usedKey = QStringLiteral("planRemindersUsed");
    if (!someReminder && !settings.boolValue(usedKey))
        return;
    // Once the last reminder time has been cleared, the flag is still set from before: that run
    // goes on to remove the leftovers and stores false, so the next one returns above.
    settings.setValue(usedKey, someReminder);

    QStringList old;
    for (const QString& identifier : center.pendingIdentifiers()) {
        if (identifier.startsWith(QLatin1String(identifierPrefix)))
            old.append(identifier);
    }
    if (!old.isEmpty())
        center.remove(old);

    const qint64 today = library.writing().words(now.toLocalTime().date());
    const QDate firstDay = now.toLocalTime().date();
    for (const auto& [groupPath, goal] : goals) {
        if (!goal.reminderMinutes || !goal.deadline)
            continue;
        // The pace is 0 because it serves projection(), which is not called here.
        const std::optional<GoalPlan> plan =
            GoalPlan::make(goal, library.wordCount(groupPath), today, 0, now);
        if (!plan || plan->remaining <= 0 || plan->daysLeft <= 0)
            continue;
        const QString name = groupName(groupPath);
        // With 3 days left, d runs from 0 to 2, and 2 is the deadline day itself.
        for (qint64 d = 0; d < std::min(plan->daysLeft, maxDays); ++d) {
            const std::optional<QDateTime> at = fireTime(firstDay.addDays(d), *goal.reminderMinutes);
            if (!at || *at <= now)
                continue;
            // With a quota of 400 and 400 or more words written today there is nothing to remind
            // of. This also keeps the missing count at 1 or more where today's text uses it.
            if (d == 0 && plan->perDay - plan->todayWritten < 1)
                continue;
            ScheduledNotification request;
            // The number counts from the day of the run, so "-1" means a different date tomorrow.
            // Identifiers therefore cannot be matched across runs, and the old ones are removed
            // first.
            request.identifier =
                QLatin1String(identifierPrefix) + groupPath + QLatin1Char('-') + QString::number(d);
            request.title = tr("%1: čas psát").arg(name);
            const qint64 missing = plan->perDay - plan->todayWritten;
            request.body =
                d == 0 ? tr("Do dnešního plánu %1.")
                             .arg(TextTools::plural(missing,
                                                    {"chybí %1 slovo", "chybí %1 slova", "chybí %1 slov"},
                                                    {"chýba %1 slovo", "chýbajú %1 slová", "chýba %1 slov"},
                                                    {"%1 word is missing", "%1 words are missing"})
                                      .arg(TextTools::num(missing)))
                       : tr("Plán na dnešek: %1 %2, aby %3 byl hotový v termínu.")
                             .arg(TextTools::num(plan->perDay), TextTools::words(plan->perDay), name);
            request.fireAt = *at;
            center.add(request);
        }
    }
}

void reschedule(LibraryStore& library)
{
    reschedule(library, DesktopNotifier::shared(), Clock::now());
}

} // namespace GoalReminders
