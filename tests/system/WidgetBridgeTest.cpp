/*
 * Checks how writing statistics become the JSON snapshot that the widget reads. post waits until
 * two seconds have passed without another call, while write acts at once. The waiting runs on the
 * faked clock, which a test moves forward by hand, so two seconds cost no real time. Day keys are
 * counted back from a fixed date so that the window of days is predictable.
 */
#include <gtest/gtest.h>

#include "library/WritingLog.h"
#include "platform/Clock.h"
#include "system/WidgetBridge.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const QDate today(2026, 3, 10);
const QDateTime start(today, QTime(9, 15, 42));

struct WidgetBridgeTest : ::testing::Test {
    QTemporaryDir folder;
    // The Vellora folder does not exist yet, so the bridge has to create it. This member must stay
    // below folder, whose path it needs when it is initialised.
    WidgetBridge bridge{folder.filePath("Vellora/widget.json")};

    void SetUp() override { Clock::setNow(start); }
    void TearDown() override { Clock::useSystemTime(); }

    QByteArray widgetBytes() const
    {
        QFile file(bridge.filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Negative values give days in the future.
    static QString key(int daysBack) { return WritingStats::dayKey(today.addDays(-daysBack)); }
    static QByteArray utcNow() { return Clock::now().toUTC().toString(Qt::ISODate).toLatin1(); }
};

TEST_F(WidgetBridgeTest, WritesCompactSortedSnapshotTwoSecondsAfterTheLastChange)
{
    WritingStats stats;
    stats.days = {{key(0), 120}, {key(1), 600}};
    stats.dailyGoal = 500;
    bridge.post(stats);
    // The second post restarts the wait: 1999 ms after it the first one is already 2999 ms old,
    // yet nothing has been written.
    Clock::advance(1000);
    stats.days[key(0)] = 180;
    bridge.post(stats);
    Clock::advance(1999);
    EXPECT_FALSE(QFile::exists(bridge.filePath()));
    Clock::advance(1);
    // Confirms the time in the literal below: 09:15:42 plus 1000, 1999 and 1 ms is 09:15:45. It
    // holds where local time is UTC.
    EXPECT_EQ(utcNow(), "2026-03-10T09:15:45Z");
    EXPECT_EQ(
        widgetBytes(),
        R"({"dailyGoal":500,"days":{"2026-03-09":600,"2026-03-10":180},"updated":"2026-03-10T09:15:45Z"})");
}

TEST_F(WidgetBridgeTest, RewritesOnlyWhenTheWindowOrTheGoalChanged)
{
    WritingStats stats;
    stats.days = {{key(0), 10}};
    bridge.post(stats);
    Clock::advance(2000);
    const QByteArray first = widgetBytes();
    ASSERT_FALSE(first.isEmpty());

    // Other statistics (minutes, hours) changing alone leave the file and the widget alone.
    stats.minutes = QMap<QString, qint64>{{key(0), 3}};
    bridge.post(stats);
    // After a minute a rewrite would carry a new updated time, so equal bytes prove that none took
    // place.
    Clock::advance(60000);
    EXPECT_EQ(widgetBytes(), first);

    stats.dailyGoal = 200;
    bridge.post(stats);
    Clock::advance(2000);
    EXPECT_EQ(widgetBytes(), R"({"dailyGoal":200,"days":{")" + key(0).toLatin1() + R"(":10},"updated":")" +
                                 utcNow() + R"("})");

    // The same content is not written again, even when the file went missing meanwhile.
    QFile::remove(bridge.filePath());
    bridge.post(stats);
    Clock::advance(2000);
    EXPECT_FALSE(QFile::exists(bridge.filePath()));
}

TEST_F(WidgetBridgeTest, KeepsTheLastSixtyDaysWithCountsNotBelowZero)
{
    WritingStats stats;
    // The window holds today and the 59 days before it. Day 60 and tomorrow fall outside, and -5
    // is written as 0.
    stats.days = {{key(0), -5}, {key(59), 70}, {key(60), 80}, {key(-1), 90}};
    bridge.write(stats);
    const QJsonObject snapshot = QJsonDocument::fromJson(widgetBytes()).object();
    EXPECT_EQ(snapshot.keys(), (QStringList{"days", "updated"}));
    EXPECT_EQ(snapshot["days"].toObject(), (QJsonObject{{key(0), 0}, {key(59), 70}}));

    // Statistics with no day inside the window still produce a file, with an empty days object.
    WidgetBridge empty(folder.filePath("empty/widget.json"));
    WritingStats old;
    old.days = {{key(61), 5}};
    empty.write(old);
    QFile file(empty.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith(R"({"days":{},"updated":")"));
}

TEST_F(WidgetBridgeTest, MidnightMovesTheWindowAndThatIsAChange)
{
    WritingStats stats;
    stats.days = {{key(59), 70}};
    bridge.write(stats);
    const QByteArray before = widgetBytes();
    EXPECT_TRUE(before.contains(key(59).toLatin1()));

    // One second past midnight, the day that was 59 days back is 60 days back and leaves the
    // window. The same statistics therefore give a new snapshot.
    Clock::setNow(QDateTime(today.addDays(1), QTime(0, 0, 1)));
    bridge.write(stats);
    EXPECT_TRUE(widgetBytes().startsWith(R"({"days":{},)"));
}

TEST(WidgetBridgeSharedTest, TheLibraryStatisticsReachTheApplicationDataFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(".vellora"));
    Clock::setNow(start);
    const QString expected =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/widget.json");
    WidgetBridge bridge(WidgetBridge::defaultFilePath());
    EXPECT_EQ(bridge.filePath(), expected);
    EXPECT_TRUE(expected.startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
    // Removes a file left by an earlier run, so the one read below was written here.
    QFile::remove(expected);

    // As the program wires it at start-up.
    WritingLog log(&bridge);
    log.load(root.path());
    // The log hands the changed goal to the bridge it was built with, whose two-second wait then
    // starts.
    log.setDailyGoal(1000);
    Clock::advance(2000);
    QFile file(expected);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(file.readAll())["dailyGoal"].toInteger(), 1000);
    Clock::useSystemTime();
}

} // namespace
