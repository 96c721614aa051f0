/*
 * Runs the desktop notifier against a recording notification server on a private message bus, with
 * the clock under the test's control. Each test adds reminders, moves the clock and then looks at
 * what the server was asked to show and what is still pending. Messages travel over D-Bus and
 * arrive through the event loop, so the tests wait for them instead of checking at once. The clock
 * and the settings are shared by the whole process and have to be put back after use.
 */
#include "FakeNotificationServer.h"
#include "GoalsFixture.h"

#include "goals/DesktopNotifier.h"
#include "goals/GoalReminders.h"

#include <QDBusConnectionInterface>
#include <QTest>

namespace {

// Member order matters because destruction runs backwards: the server object and the connections
// go first, and the bus daemon they rely on is stopped after them.
class DesktopNotifierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(bus.address.isEmpty()) << "dbus-daemon did not start";
        // Server and client get separate connections, so calls really cross the bus. The names
        // must differ, because Qt keeps connections by name and would hand back the first one
        // again.
        serverBus = bus.connect(QStringLiteral("notification-server"));
        clientBus = bus.connect(QStringLiteral("notification-client"));
        ASSERT_TRUE(serverBus.isConnected() && clientBus.isConnected());
        // The notifier finds the server by this well-known name and the object path below;
        // exporting the slots is what makes them callable from the bus.
        ASSERT_TRUE(serverBus.registerService(QStringLiteral("org.freedesktop.Notifications")));
        ASSERT_TRUE(serverBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server,
                                             QDBusConnection::ExportAllSlots));
        // Two minutes before the 18:00 at which the tests set their first reminders.
        Clock::setNow(QDateTime(QDate(2025, 5, 12), QTime(17, 58)));
    }
    void TearDown() override { Clock::useSystemTime(); }

    ScheduledNotification request(const QString& id, const QDateTime& at,
                                  const QString& body = QStringLiteral("text"))
    {
        return {id, QStringLiteral("Román: čas psát"), body, at};
    }

    PragueTime prague;
    PrivateBus bus;
    // A connection has no default constructor, so both start as unconnected placeholders until
    // SetUp assigns the real ones.
    QDBusConnection serverBus{QString()};
    QDBusConnection clientBus{QString()};
    FakeNotificationServer server{true};
};

TEST_F(DesktopNotifierTest, AReminderIsShownOnceAtItsMinuteEvenAfterTheComputerSlept)
{
    DesktopNotifier notifier(clientBus);
    const QDateTime sixPm(QDate(2025, 5, 12), QTime(18, 0));
    notifier.add(request(QStringLiteral("vellora-plan-Román-0"), sixPm));
    notifier.add(request(QStringLiteral("vellora-plan-Román-1"), sixPm.addDays(1)));

    // From 17:58 to 17:59, still a minute short of the reminder.
    Clock::advanceSeconds(60);
    QTest::qWait(50);
    EXPECT_TRUE(server.shown.isEmpty()) << "never early";

    // Asleep from 17:59 to 19:30: no timer ran, the wall clock jumped.
    Clock::setNow(QDateTime(QDate(2025, 5, 12), QTime(19, 30)));
    // The jump alone only changes the time; advancing by one check interval lets the notifier look
    // at it. The reminder is then an hour and a half late but still of the same day, so it is
    // shown.
    Clock::advance(DesktopNotifier::checkIntervalMs);
    // The minute is only an upper limit for slow machines; the wait ends as soon as the message
    // arrives.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.shown.size() == 1; }, 60000));
    EXPECT_EQ(server.shown[0].summary, QStringLiteral("Román: čas psát"));
    // Ten more intervals must not repeat the message, and tomorrow's reminder must stay pending.
    Clock::advance(10 * DesktopNotifier::checkIntervalMs);
    QTest::qWait(100);
    EXPECT_EQ(server.shown.size(), 1);
    EXPECT_EQ(notifier.pendingIdentifiers(), QStringList{QStringLiteral("vellora-plan-Román-1")});
}

TEST_F(DesktopNotifierTest, RemovedRemindersNeverFireAndStaleDaysAreDropped)
{
    DesktopNotifier notifier(clientBus);
    const QDateTime sixPm(QDate(2025, 5, 12), QTime(18, 0));
    notifier.add(request(QStringLiteral("vellora-plan-Román-0"), sixPm));
    notifier.add(request(QStringLiteral("other"), sixPm.addDays(1)));
    notifier.remove({QStringLiteral("vellora-plan-Román-0")});
    // The whole next day slept through: its reminder is stale by the time the clock is read.
    Clock::setNow(sixPm.addDays(2));
    Clock::advance(DesktopNotifier::checkIntervalMs);
    // A message that must not come can't be waited for, so the event loop gets some time in which
    // a wrong one would arrive.
    QTest::qWait(200);
    EXPECT_TRUE(server.shown.isEmpty());
    EXPECT_TRUE(notifier.pendingIdentifiers().isEmpty());
}

TEST_F(DesktopNotifierTest, ReschedulingCancelsPendingPlanRemindersAndKeepsOthers)
{
    DesktopNotifier notifier(clientBus);
    const QDateTime sixPm(QDate(2025, 5, 12), QTime(18, 0));
    notifier.add(request(QStringLiteral("vellora-plan-Román-0"), sixPm));
    notifier.add(request(QStringLiteral("vellora-plan-Román-1"), sixPm.addDays(1)));
    notifier.add(request(QStringLiteral("other"), sixPm));
    // The last reminder time is gone: the one rescheduling that follows clears ours.
    Settings::instance().setValue(QStringLiteral("planRemindersUsed"), true);
    // An empty library has no goal with a reminder time, so only the setting above gives the
    // rescheduling something to clear.
    QTemporaryDir dir;
    LibraryStore library(dir.path());
    GoalReminders::reschedule(library, notifier, Clock::now());
    // The settings outlive this test, so the flag is taken out again.
    Settings::instance().remove(QStringLiteral("planRemindersUsed"));
    EXPECT_EQ(notifier.pendingIdentifiers(), QStringList{QStringLiteral("other")});
    // At 18:00:30 both the cancelled plan reminder and "other" would be due, so exactly one
    // message proves that the cancelled one is gone.
    Clock::setNow(sixPm.addSecs(30));
    Clock::advance(DesktopNotifier::checkIntervalMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.shown.size() == 1; }, 60000));
    QTest::qWait(100);
    EXPECT_EQ(server.shown.size(), 1);
}

TEST_F(DesktopNotifierTest, BodiesAreEscapedForAServerThatReadsMarkup)
{
    for (const bool markup : {true, false}) {
        SCOPED_TRACE(markup);
        FakeNotificationServer plain(markup);
        // The path must be free before the next server can be registered on it; registering over
        // an existing object fails.
        serverBus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
        ASSERT_TRUE(serverBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &plain,
                                             QDBusConnection::ExportAllSlots));
        // A new notifier in each round has seen no other server, so what it knows about markup
        // comes from this one.
        DesktopNotifier notifier(clientBus);
        notifier.add(request(QStringLiteral("vellora-plan-<b>&-1"), Clock::now().addSecs(1),
                             QStringLiteral("Plán na dnešek: 5 slov, aby <b>& byl hotový v termínu.")));
        Clock::advance(DesktopNotifier::checkIntervalMs);
        ASSERT_TRUE(QTest::qWaitFor([&] { return plain.shown.size() == 1; }, 60000));
        // With markup the characters "<b>&" must arrive as "&lt;b&gt;&amp;", or the server would
        // take them for formatting. Without markup they go out unchanged, or the reader would see
        // the escapes.
        EXPECT_EQ(plain.shown[0].body, markup
                                           ? QStringLiteral("Plán na dnešek: 5 slov, aby &lt;b&gt;&amp; byl "
                                                            "hotový v termínu.")
                                           : QStringLiteral("Plán na dnešek: 5 slov, aby <b>& byl hotový v "
                                                            "termínu."));
    }
}

} // namespace
