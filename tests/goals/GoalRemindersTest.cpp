/*
 * Checks which reminders are scheduled for group goals, with a fake notification centre that
 * stores requests instead of showing them. Each test sets goals in the library, calls reschedule
 * and compares the identifiers, times and texts that reached the centre. An identifier ends in the
 * number of days from today, so a list of identifiers shows which days were chosen. The setting
 * "planRemindersUsed" carries state from one rescheduling to the next: it tells whether there may
 * be old reminders to clear once no goal has a reminder time.
 */
#include "GoalsFixture.h"

#include "goals/GoalReminders.h"
#include "goals/NotificationCenter.h"

namespace {

using Goal = LibraryRecords::GroupGoal;

// Records every call; holds what was added as pending.
class FakeCenter : public NotificationCenter {
public:
    // Even asking for the list counts as a call, so a call count of zero means that the centre was
    // left entirely alone.
    QStringList pendingIdentifiers() const override
    {
        ++calls;
        QStringList ids = foreign;
        for (const ScheduledNotification& request : added)
            ids.append(request.identifier);
        return ids;
    }
    // Identifiers are taken out of both lists, so removing another program's notification by
    // mistake would show up in the foreign list.
    void remove(const QStringList& identifiers) override
    {
        ++calls;
        removed += identifiers;
        added.removeIf([&](const ScheduledNotification& r) { return identifiers.contains(r.identifier); });
        foreign.removeIf([&](const QString& id) { return identifiers.contains(id); });
    }
    // Requests are appended without looking for an equal identifier, so a rescheduling that failed
    // to clear its old reminders would leave duplicates behind.
    void add(const ScheduledNotification& request) override
    {
        ++calls;
        added.append(request);
    }
    QStringList addedIds() const
    {
        QStringList ids;
        for (const ScheduledNotification& request : added)
            ids.append(request.identifier);
        return ids;
    }

    // Mutable because the const query has to count itself as well.
    mutable int calls = 0;
    QStringList foreign = {QStringLiteral("other-app-1")};
    QStringList removed;
    QList<ScheduledNotification> added;
};

class GoalRemindersTest : public GoalsFixture {
protected:
    void reschedule() { GoalReminders::reschedule(library(), center, Clock::now()); }
    // The deadline is at 20:00 on the given day counted from today. The reminder time is in
    // minutes after midnight, so 18 * 60 means 18:00; no value means no reminder.
    void setGoal(const QString& group, qint64 target, qint64 deadlineIn, std::optional<qint64> minutes)
    {
        library().setGroupGoal(
            group, Goal{target, QDateTime(local.date().addDays(deadlineIn), QTime(20, 0)), minutes});
    }
    // The numbers are day offsets, not a running count: a skipped day leaves a gap, as in {0, 2,
    // 3}.
    QStringList ids(const QString& group, const QList<int>& days) const
    {
        QStringList result;
        for (int d : days)
            result << QStringLiteral("vellora-plan-") + group + QLatin1Char('-') + QString::number(d);
        return result;
    }

    FakeCenter center;
};

TEST_F(GoalRemindersTest, WithoutAnyReminderTimeTheNotificationsAreNeverTouched)
{
    setGoal(QStringLiteral("Román"), 1000, 5, std::nullopt);
    reschedule();
    EXPECT_EQ(center.calls, 0);
    EXPECT_FALSE(Settings::instance().boolValue(QStringLiteral("planRemindersUsed")));
}

TEST_F(GoalRemindersTest, RemindersRunForAtMostSevenDaysAndNeverPastTheDeadline)
{
    struct Case {
        const char* name;
        QTime now;
        qint64 deadlineIn;
        qint64 todayWords;
        QList<int> days;
    };
    // With a target of 1200 and 3 days left the share is 400, so 400 words today drop today's
    // reminder but not those of later days. Ten days left are cut to offsets 0 to 6.
    const QList<Case> cases = {
        {"ten days left", QTime(10, 0), 9, 0, {0, 1, 2, 3, 4, 5, 6}},
        {"three days left", QTime(10, 0), 2, 0, {0, 1, 2}},
        {"the time has passed today", QTime(19, 0), 2, 0, {1, 2}},
        {"today's share written", QTime(10, 0), 2, 400, {1, 2}},
        {"deadline passed", QTime(10, 0), -1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock has to be set first, because the log entry and the deadline below are both
        // counted from that day.
        at(QDate(2025, 5, 12), c.now);
        center.added.clear();
        // The rounds share one library and the log adds up, so only the difference is recorded.
        // After the round with 400 words the next one records −400 and is back at zero.
        library().writingLog().recordWords(c.todayWords - library().writing().words(local), local);
        setGoal(QStringLiteral("Román"), 1200, c.deadlineIn, 18 * 60);
        reschedule();
        EXPECT_EQ(center.addedIds(), ids(QStringLiteral("Román"), c.days));
        for (const ScheduledNotification& request : center.added) {
            EXPECT_EQ(request.fireAt.time(), QTime(18, 0));
            EXPECT_GT(request.fireAt, local);
        }
    }
    // Still on although the last round scheduled nothing: the goal has a reminder time, even if
    // its deadline has passed.
    EXPECT_TRUE(Settings::instance().boolValue(QStringLiteral("planRemindersUsed")));
}

TEST_F(GoalRemindersTest, TitlesAndBodiesNameTheGroupAndTheDaysShare)
{
    at(QDate(2025, 5, 12), QTime(10, 0));
    addWords(QStringLiteral("Knihy/Román"), 200);
    library().writingLog().recordWords(150, local);
    library().setGroupGoal(QStringLiteral("Knihy/Román"), Goal{2000, local.addDays(3), 18 * 60 + 30});
    reschedule();
    // One for today and one for each of the three days up to the deadline.
    ASSERT_EQ(center.added.size(), 4);
    // base 2000 − (200 − 150) = 1950 over 4 days: 488 a day, 338 still missing today.
    EXPECT_EQ(center.added[0].title, QStringLiteral("Román: čas psát"));
    // Today's text gives what is missing from the share, 488 − 150 = 338, while later days name
    // the whole share. 1950 / 4 is 487.5 and is rounded up, so that the days together reach the
    // target.
    EXPECT_EQ(center.added[0].body, QStringLiteral("Do dnešního plánu chybí 338 slov."));
    EXPECT_EQ(center.added[0].fireAt, QDateTime(QDate(2025, 5, 12), QTime(18, 30)));
    EXPECT_EQ(center.added[1].body,
              QStringLiteral("Plán na dnešek: 488 slov, aby Román byl hotový v termínu."));
    // The title uses only the last part of the group's path, the identifier the whole path.
    EXPECT_EQ(center.added[1].identifier, QStringLiteral("vellora-plan-Knihy/Román-1"));
}

TEST_F(GoalRemindersTest, RemovingTheLastReminderClearsOursOnceAndLeavesOthers)
{
    setGoal(QStringLiteral("Román"), 1000, 5, 18 * 60);
    // A goal without a reminder time beside the other one; it must not keep the setting on after
    // the first loses its time.
    setGoal(QStringLiteral("Povídky"), 1000, 5, std::nullopt);
    reschedule();
    ASSERT_FALSE(center.added.isEmpty());

    setGoal(QStringLiteral("Román"), 1000, 5, std::nullopt);
    reschedule();
    EXPECT_TRUE(center.added.isEmpty());
    EXPECT_EQ(center.foreign, QStringList{QStringLiteral("other-app-1")});
    EXPECT_FALSE(Settings::instance().boolValue(QStringLiteral("planRemindersUsed")));

    // With the setting off again, a further rescheduling must stop before it even asks the centre
    // for its list.
    const int calls = center.calls;
    reschedule();
    EXPECT_EQ(center.calls, calls);
}

TEST_F(GoalRemindersTest, AGoalWithoutDeadlineOrAlreadyMetGetsNoneButKeepsTheSettingOn)
{
    // Neither goal can produce a reminder: one has no deadline to plan for, the other has its 50
    // of 50 words. The setting depends on the reminder time alone, so it stays on.
    library().setGroupGoal(QStringLiteral("Román"), Goal{1000, std::nullopt, 18 * 60});
    addWords(QStringLiteral("Hotovo"), 50);
    setGoal(QStringLiteral("Hotovo"), 50, 5, 18 * 60);
    reschedule();
    EXPECT_TRUE(center.added.isEmpty());
    EXPECT_TRUE(Settings::instance().boolValue(QStringLiteral("planRemindersUsed")));
}

TEST_F(GoalRemindersTest, ATimeInTheSpringGapIsSkippedThatDayAndWallTimeHoldsAcrossTheChange)
{
    // The clocks skip 2:00–3:00 on 30 March 2025 and go back on 26 October 2025.
    at(QDate(2025, 3, 29), QTime(1, 0));
    setGoal(QStringLiteral("Román"), 1000, 5, 2 * 60 + 30);
    reschedule();
    // 2:30 doesn't exist on 30 March, which is offset 1, so that day is left out rather than moved
    // to another hour. Offset 0 remains because 2:30 on the 29th is still ahead of 1:00.
    EXPECT_EQ(center.addedIds(), ids(QStringLiteral("Román"), {0, 2, 3, 4, 5}));

    center.added.clear();
    at(QDate(2025, 10, 25), QTime(10, 0));
    setGoal(QStringLiteral("Román"), 1000, 3, 18 * 60);
    reschedule();
    // The four days are 25 to 28 October, with the change on the second. Adding 24 hours to 18:00
    // on the 25th would give 17:00 on the 26th, so each day's time must be set anew from the wall
    // clock.
    ASSERT_EQ(center.added.size(), 4);
    for (const ScheduledNotification& request : center.added)
        EXPECT_EQ(request.fireAt.time(), QTime(18, 0)) << request.identifier.toStdString();
}

TEST_F(GoalRemindersTest, GroupsWithTheSameNameGetTheSameTitleButTheirOwnIdentifiers)
{
    // The deadline is today at 20:00 and the reminder at 23:00, yet each goal gets one: the
    // deadline limits the days, not the hour.
    setGoal(QStringLiteral("A/Román"), 1000, 0, 23 * 60);
    setGoal(QStringLiteral("B/Román"), 1000, 0, 23 * 60);
    reschedule();
    ASSERT_EQ(center.added.size(), 2);
    EXPECT_EQ(center.added[0].title, center.added[1].title);
    EXPECT_NE(center.added[0].identifier, center.added[1].identifier);
}

} // namespace
