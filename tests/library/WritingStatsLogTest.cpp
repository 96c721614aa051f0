/*
 * Checks the log of writing minutes, words, sprints and the daily goal that is kept in
 * .vellora/statistiky.json. Tests load a log for a temporary folder, record something and compare
 * the statistics in memory with the JSON on disk, which is saved without a separate call. Time
 * comes from a shared clock that the fixture stops at a fixed moment, so days, hours, file names
 * and the delayed widget file are exact. Damaged files and a missing folder are covered too, where
 * loading, recording and saving have to happen in a set order.
 */
#include <gtest/gtest.h>

#include "library/WritingLog.h"
#include "platform/Clock.h"
#include "system/WidgetBridge.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

const QDateTime start(QDate(2026, 3, 10), QTime(15, 30, 10));

struct WritingLogTest : ::testing::Test {
    QTemporaryDir root;
    // The log holds a pointer to the bridge, so the bridge is declared first: it is built before
    // the log and destroyed after it.
    WidgetBridge bridge{root.filePath("data/widget.json")};
    WritingLog log{&bridge};

    void SetUp() override
    {
        // The clock is set before a test loads or records, as calls without a moment of their own
        // take the time from it.
        Clock::setNow(start);
        // Saving does not create this folder, and without it a save is skipped.
        ASSERT_TRUE(QDir(root.path()).mkpath(".vellora"));
    }
    // The clock is shared by the whole process, so a stopped time would carry over into later
    // tests.
    void TearDown() override { Clock::useSystemTime(); }

    QString statsPath() const { return root.filePath(".vellora/statistiky.json"); }

    void writeStatsFile(const QByteArray& bytes) const
    {
        QFile file(statsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray statsBytes() const
    {
        // A missing file gives empty bytes, and statsOnDisk() then gives an empty object. A check
        // that a key is absent therefore also passes when nothing was saved.
        QFile file(statsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QJsonObject statsOnDisk() const { return QJsonDocument::fromJson(statsBytes()).object(); }

    QStringList velloraFiles() const
    {
        return QDir(root.filePath(".vellora")).entryList(QDir::Files, QDir::Name);
    }
};

TEST_F(WritingLogTest, MissingFileGivesEmptyStatisticsAndWritesNothing)
{
    log.load(root.path());
    EXPECT_EQ(log.writing(), WritingStats());
    EXPECT_EQ(log.writing().streak(), 0);
    EXPECT_EQ(log.writing().wordsPerHour(7), std::nullopt);
    EXPECT_TRUE(velloraFiles().isEmpty());
    EXPECT_TRUE(bridge.isPending()) << "the widget hears of every load";
}

TEST_F(WritingLogTest, EditsInTheSameMinuteCountOnce)
{
    log.load(root.path());
    QSignalSpy changed(&log, &WritingLog::writingChanged);
    log.noteWritingMinute(start);
    log.noteWritingMinute(start.addSecs(40)); // 15:30:50, same minute
    EXPECT_EQ(log.writing().minutesOn(start), 1);
    EXPECT_EQ(changed.count(), 1);
    log.noteWritingMinute(start.addSecs(55)); // 15:31:05
    EXPECT_EQ(log.writing().minutesOn(start), 2);
    // The index is the hour of the day, 0 to 23, so 15:30 and 15:31 both land in slot 15.
    EXPECT_EQ(log.writing().hourMinutes->at(15), 2);
    EXPECT_EQ(log.writing().hourMinutes->at(14), 0);

    const QJsonObject disk = statsOnDisk();
    EXPECT_EQ(disk["minutes"].toObject()["2026-03-10"].toInteger(), 2);
    EXPECT_EQ(disk["hourMinutes"].toArray().size(), 24);
    // No words were recorded, so their hour list is left out instead of being written as zeros.
    EXPECT_FALSE(disk.contains("hourWords"));
}

TEST_F(WritingLogTest, MinutesAndWordsLandOnTheLocalDayOfTheirMoment)
{
    log.load(root.path());
    const QDateTime lateEvening(QDate(2026, 3, 9), QTime(23, 59, 30));
    log.noteWritingMinute(lateEvening);
    // 120 seconds after 23:59:30 is 00:01:30 on the next day, so the second minute belongs to 10
    // March and hour 0.
    log.noteWritingMinute(lateEvening.addSecs(120));
    // The moment passed in decides the day, not the clock, which stands at 15:30 on 10 March.
    log.recordWords(40, lateEvening);
    log.recordWords(60, lateEvening.addSecs(120));
    EXPECT_EQ(log.writing().days, (QMap<QString, qint64>{{"2026-03-09", 40}, {"2026-03-10", 60}}));
    EXPECT_EQ(*log.writing().minutes, (QMap<QString, qint64>{{"2026-03-09", 1}, {"2026-03-10", 1}}));
    EXPECT_EQ(log.writing().hourWords->at(23), 40);
    EXPECT_EQ(log.writing().hourWords->at(0), 60);
}

TEST_F(WritingLogTest, WordDeltasMoveTheDayAndSessionButOnlyGainsTheHours)
{
    log.load(root.path());
    QSignalSpy session(&log, &WritingLog::sessionWordsChanged);
    log.recordWords(0);
    EXPECT_TRUE(velloraFiles().isEmpty()) << "a zero delta saves nothing";
    EXPECT_EQ(session.count(), 0);

    log.recordWords(100);
    log.recordWords(-30);
    // 100 - 30 = 70 for the session and the day, while the hour keeps the full 100 because
    // deletions are not taken from it.
    EXPECT_EQ(log.sessionWords(), 70);
    EXPECT_EQ(log.writing().words(start), 70);
    EXPECT_EQ(log.writing().hourWords->at(15), 100);

    log.recordWords(-200);
    EXPECT_EQ(log.writing().days.value("2026-03-10"), -130) << "stored below zero";
    EXPECT_EQ(log.writing().words(start), 0) << "but never read below zero";
    EXPECT_EQ(statsOnDisk()["days"].toObject()["2026-03-10"].toInteger(), -130);
}

TEST_F(WritingLogTest, SprintListKeepsTheNewest500)
{
    log.load(root.path());
    for (int i = 1; i <= 501; ++i) {
        // The word count doubles as a serial number: the 501st sprint pushes out the first,
        // leaving 2 to 501.
        log.recordSprint(25, i);
        // Moves on after recording, so sprint i is dated i - 1 seconds after the start and the
        // last one 500 seconds after it.
        Clock::advance(1000);
    }
    const QList<SprintRecord>& sprints = *log.writing().sprints;
    ASSERT_EQ(sprints.size(), 500);
    EXPECT_EQ(sprints.first().words, 2);
    EXPECT_EQ(sprints.last().words, 501);
    EXPECT_EQ(sprints.last().date, start.addSecs(500));

    // A second log reads the same file, so equality shows that saving and loading lose nothing,
    // the sprint dates included.
    WritingLog reread(&bridge);
    reread.load(root.path());
    EXPECT_EQ(reread.writing(), log.writing());
}

TEST_F(WritingLogTest, DailyGoalIsAtLeastOneAndAbsentLeavesTheFile)
{
    log.load(root.path());
    log.setDailyGoal(0);
    EXPECT_EQ(log.writing().dailyGoal, 1);
    EXPECT_EQ(statsOnDisk()["dailyGoal"].toInteger(), 1);
    log.setDailyGoal(750);
    EXPECT_EQ(statsOnDisk()["dailyGoal"].toInteger(), 750);
    log.setDailyGoal(std::nullopt);
    EXPECT_FALSE(statsOnDisk().contains("dailyGoal"));
    // Also proves that the file exists, since the check above would pass without one.
    EXPECT_TRUE(statsOnDisk().contains("days"));
}

TEST_F(WritingLogTest, HandEditedGoalAndShortHourListsAreRepairedOnLoad)
{
    writeStatsFile(
        R"({"days":{"2026-03-10":3,"2026-03-09":2},"dailyGoal":0,"hourWords":[1],"hourMinutes":[]})");
    log.load(root.path());
    EXPECT_EQ(log.writing().dailyGoal, 1);
    EXPECT_EQ(log.writing().streak(), 2);
    // Hour 23 lies beyond both short lists, so the calls below work only if loading filled them up
    // to 24 entries.
    Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(23, 10)));
    log.noteWritingMinute();
    log.recordWords(5);
    EXPECT_EQ(log.writing().hourMinutes->at(23), 1);
    // The one value in the file stays in slot 0, so the missing hours are added at the end.
    EXPECT_EQ(log.writing().hourWords->at(0), 1);
    EXPECT_EQ(log.writing().hourWords->at(23), 5);
    EXPECT_EQ(statsOnDisk()["hourWords"].toArray().size(), 24);
}

TEST_F(WritingLogTest, DamagedFileIsKeptAsideBeforeTheFirstSaveAndReportedOnce)
{
    // In turn: JSON cut off in the middle, an object without days, a word count that is not whole,
    // and bytes that are not UTF-8. Parsing as JSON is thus not enough for a file to be accepted.
    const QByteArray damagedFiles[] = {
        "{\"days\": {\"2026-03-09\": 1200",
        R"({"dailyGoal":500})",
        R"({"days":{"2026-03-09":12.5}})",
        "\xff\xfe garbage",
    };
    for (const QByteArray& damaged : damagedFiles) {
        // The clock stands still, so a copy left from the previous round would have the same name
        // and the new one would get a number.
        QDir(root.filePath(".vellora")).removeRecursively();
        QDir(root.path()).mkpath(".vellora");
        writeStatsFile(damaged);
        WritingLog fresh(&bridge);
        QSignalSpy errors(&fresh, &WritingLog::errorOccurred);
        fresh.load(root.path());
        EXPECT_EQ(fresh.writing(), WritingStats()) << damaged.constData();
        EXPECT_EQ(statsBytes(), damaged) << "loading alone keeps the file as it is";

        fresh.recordWords(10);
        // The second save finds a valid file, so it makes no further copy and reports no further
        // error.
        fresh.recordWords(5);
        const QStringList files = velloraFiles();
        // The copy is named after the clock's time, 10 March 2026 15:30:10. It sorts first because
        // '-' comes before '.', which files.first() below relies on.
        ASSERT_EQ(files, (QStringList{"statistiky-poskozeny-20260310-153010.json", "statistiky.json"}))
            << damaged.constData();
        QFile aside(root.filePath(".vellora/" + files.first()));
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), damaged);
        EXPECT_EQ(statsOnDisk()["days"].toObject()["2026-03-10"].toInteger(), 15);
        ASSERT_EQ(errors.count(), 1);
        EXPECT_TRUE(errors.first().first().toString().contains("statistiky-poskozeny-20260310-153010.json"));
    }
}

TEST_F(WritingLogTest, DamagedFilesOfTheSameSecondDoNotOverwriteEachOther)
{
    for (int round = 0; round < 2; ++round) {
        writeStatsFile("not json");
        WritingLog fresh(&bridge);
        fresh.load(root.path());
        // Saving a goal sets the damaged file aside just as saving words does. In the second round
        // the plain name is taken, so the copy gets -2.
        fresh.setDailyGoal(10);
    }
    EXPECT_EQ(velloraFiles(), (QStringList{"statistiky-poskozeny-20260310-153010-2.json",
                                           "statistiky-poskozeny-20260310-153010.json", "statistiky.json"}));
}

TEST_F(WritingLogTest, SaveWithoutTheFolderIsIgnoredAndTheNextSaveCatchesUp)
{
    log.load(root.path());
    QDir(root.filePath(".vellora")).removeRecursively();
    // The save is skipped but the 10 words stay in memory, so the next save, with the folder back,
    // writes 10 + 5 = 15.
    log.recordWords(10);
    EXPECT_FALSE(QFile::exists(statsPath()));
    EXPECT_EQ(log.writing().words(start), 10);
    QDir(root.path()).mkpath(".vellora");
    log.recordWords(5);
    EXPECT_EQ(statsOnDisk()["days"].toObject()["2026-03-10"].toInteger(), 15);
}

TEST_F(WritingLogTest, WidgetDataFollowsEverySaveTwoSecondsLater)
{
    log.load(root.path());
    // Lets the widget write pending from the load run out. With its file then removed, a new one
    // can only come from the words recorded below.
    Clock::advance(5000);
    QFile::remove(bridge.filePath());
    log.recordWords(300);
    // One millisecond short of the 2000 ms delay, so the two steps pin it exactly.
    Clock::advance(1999);
    EXPECT_FALSE(QFile::exists(bridge.filePath()));
    Clock::advance(1);
    QFile widget(bridge.filePath());
    ASSERT_TRUE(widget.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(widget.readAll())["days"]["2026-03-10"].toInteger(), 300);
}

} // namespace
