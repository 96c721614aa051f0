#pragma once

#include <QDateTime>

class LibraryStore;
class NotificationCenter;

// The plan reminders of group goals: for each goal with a deadline and a reminder time, one
// notification at that time of day for today and each following day (at most seven, never
// past the deadline day), today's only while today's share of the plan is still unwritten.
// Keeps no list of its own: every rescheduling removes all pending plan reminders (the
// identifiers "vellora-plan-…") and makes them anew from the current goals and words; other
// notifications are never touched. Called by the shell at start-up and whenever the window
// loses the focus, and by the group goal editor after it saves or removes a goal.
namespace GoalReminders {

inline constexpr char identifierPrefix[] = "vellora-plan-";

// Does nothing at all, not even a look at the notifications, for a user who never set a
// reminder time (the setting "planRemindersUsed").
void reschedule(LibraryStore& library, NotificationCenter& center, const QDateTime& now);
// The same on the program's desktop notifier, now.
void reschedule(LibraryStore& library);

} // namespace GoalReminders
