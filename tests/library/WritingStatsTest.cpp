/*
 * Checks the per-day writing counts: how days become text keys, how the counts travel to JSON and
 * back, and which figures are worked out from them. Each test fills the public fields of a
 * WritingStats by hand and then asks for a result. The fixture pins the clock to one afternoon,
 * because streak, pace and words per hour are all reckoned back from the current day. Day keys
 * come from the same dayKey function the code under test offers, so entries and lookups agree.
 */
#include <gtest/gtest.h>

#include "library/WritingStats.h"
#include "platform/Clock.h"

namespace {

const QDate today(2026, 3, 10);

struct WritingStatsTest : ::testing::Test {
    void SetUp() override { Clock::setNow(QDateTime(today, QTime(15, 30))); }
    // Clock is static, so a pinned time would otherwise carry over into later tests of the same
    // run.
    void TearDown() override { Clock::useSystemTime(); }

    // Counts backwards: key(0) is 2026-03-10 and key(1) is 2026-03-09.
    static QString key(int daysBack) { return WritingStats::dayKey(today.addDays(-daysBack)); }
};

TEST_F(WritingStatsTest, DayKeysAreLocalCalendarDaysInFixedDigits)
{
    // Two minutes apart but on either side of midnight, so the two times need different keys.
    EXPECT_EQ(WritingStats::dayKey(QDateTime(QDate(2026, 1, 5), QTime(23, 59))), "2026-01-05");
    EXPECT_EQ(WritingStats::dayKey(QDateTime(QDate(2026, 1, 6), QTime(0, 1))), "2026-01-06");
    // Padding the year to four digits keeps the text order of keys equal to their date order.
    EXPECT_EQ(WritingStats::dayKey(QDate(987, 11, 30)), "0987-11-30");
}

TEST_F(WritingStatsTest, EncodesPrettyPrintedWithSortedKeysAndNoAbsentFields)
{
    WritingStats stats;
    // The newer day is given first, yet the older one must be written first. A negative count is
    // stored as it is; only the figures worked out from it treat it as zero.
    stats.days = {{"2026-03-10", 120}, {"2026-03-09", -10}};
    EXPECT_EQ(stats.toJson(), QByteArray("{\n"
                                         "    \"days\": {\n"
                                         "        \"2026-03-09\": -10,\n"
                                         "        \"2026-03-10\": 120\n"
                                         "    }\n"
                                         "}\n"));

    stats.dailyGoal = 500;
    stats.minutes = QMap<QString, qint64>{{"2026-03-10", 3}};
    stats.hourWords = QList<qint64>(24, 0);
    stats.hourMinutes = QList<qint64>(24, 1);
    // 2001-01-01 plus 794 000 000.5 s: dates are seconds since the reference date.
    const QDateTime sprintDate = QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC).addMSecs(794000000500);
    stats.sprints = QList<SprintRecord>{{sprintDate, 25, 640}};
    const QByteArray json = stats.toJson();
    const QList<QByteArray> order = {"\"dailyGoal\": 500", "\"days\"",    "\"hourMinutes\"",
                                     "\"hourWords\"",      "\"minutes\"", "\"sprints\""};
    // Each member must be found after the one before it. A missing member gives -1, which is not
    // greater than the previous position and so fails as well.
    qsizetype previous = -1;
    for (const QByteArray& member : order) {
        const qsizetype at = json.indexOf(member);
        EXPECT_GT(at, previous) << member.constData();
        previous = at;
    }
    EXPECT_TRUE(json.contains("\"date\": 794000000.5,\n"
                              "            \"minutes\": 25,\n"
                              "            \"words\": 640\n"));
    EXPECT_FALSE(json.contains("null"));
    EXPECT_EQ(WritingStats::fromJson(json), stats);
}

TEST_F(WritingStatsTest, DecodingIsStrictAboutTypesAndLenientAboutNullsAndExtraKeys)
{
    struct Case {
        const char* json;
        bool readable;
    };
    // Only "days" is required, and null counts as absent for the optional members alone. A number
    // may be written 5.0 because it is whole, while 12.5 is refused. One bad element, such as the
    // 4 after a good sprint, makes the whole text unreadable.
    const Case cases[] = {
        {R"({"days":{}})", true},
        {R"({"days":{"2026-03-10":5},"dailyGoal":null,"sprints":null,"extra":[1]})", true},
        {R"({"days":{"2026-03-10":5.0}})", true},
        {R"({"days":{"2026-03-10":9007199254740993}})", true},
        {R"({"dailyGoal":500})", false},
        {R"({"days":[]})", false},
        {R"({"days":null})", false},
        {R"({"days":{"2026-03-10":12.5}})", false},
        {R"({"days":{"2026-03-10":"12"}})", false},
        {R"({"days":{},"dailyGoal":"500"})", false},
        {R"({"days":{},"hourWords":[1,2,"3"]})", false},
        {R"({"days":{},"minutes":{"2026-03-10":true}})", false},
        {R"({"days":{},"sprints":[{"date":1,"minutes":2}]})", false},
        {R"({"days":{},"sprints":[{"date":"2026","minutes":2,"words":3}]})", false},
        {R"({"days":{},"sprints":[{"date":1,"minutes":2,"words":3}, 4]})", false},
        {R"([{"days":{}}])", false},
        {R"({"days":{})", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WritingStats::fromJson(c.json).has_value(), c.readable) << c.json;

    // This is 2^53 + 1, the first whole number a double cannot hold. Reading it through a double
    // would give 9007199254740992.
    EXPECT_EQ(WritingStats::fromJson(R"({"days":{"d":9007199254740993}})")->days.value("d"),
              Q_INT64_C(9007199254740993));
}

TEST_F(WritingStatsTest, RepairClampsTheGoalAndPadsShortHourLists)
{
    WritingStats stats;
    stats.dailyGoal = 0;
    stats.hourWords = QList<qint64>{4, 5};
    const WritingStats repaired = stats.repaired();
    EXPECT_EQ(repaired.dailyGoal, 1);
    // The size has to be asserted, since at(23) on a shorter list would be out of range. The two
    // given hours keep their places and zeros follow.
    ASSERT_EQ(repaired.hourWords->size(), 24);
    EXPECT_EQ(repaired.hourWords->at(1), 5);
    EXPECT_EQ(repaired.hourWords->at(23), 0);
    // Padding applies to a list that is present; an absent one stays absent.
    EXPECT_FALSE(repaired.hourMinutes.has_value());
    EXPECT_EQ(WritingStats().repaired(), WritingStats());
}

TEST_F(WritingStatsTest, WordsOfADayNeverGoBelowZero)
{
    WritingStats stats;
    stats.days = {{key(0), -10}, {key(1), 300}};
    EXPECT_EQ(stats.words(Clock::now()), 0);
    EXPECT_EQ(stats.words(today.addDays(-1)), 300);
    EXPECT_EQ(stats.words(today.addDays(-2)), 0);
    EXPECT_EQ(stats.minutesOn(today), 0);
}

TEST_F(WritingStatsTest, StreakCountsGoalDaysEndingTodayOrYesterday)
{
    struct Case {
        std::optional<qint64> goal;
        QList<qint64> wordsFromToday;
        qint64 streak;
    };
    // Today may still fall short without ending the streak. In the first row 120 misses the goal
    // of 500 and is passed over, 600 and 700 count, and 0 ends it at 2. With no goal one word is
    // enough, so 0, 1, 1, 1, -4 gives 3.
    const Case cases[] = {
        {500, {120, 600, 700, 0, 900}, 2},
        {500, {500, 600, 700, 0, 900}, 3},
        {500, {0, 0, 700}, 0},
        {500, {499, 500}, 1},
        {std::nullopt, {0, 1, 1, 1, -4, 1}, 3},
        {std::nullopt, {}, 0},
        // Goals a hand-edited file may hold count as 1, and the count still ends.
        {0, {0, 5, 5, 0, 5}, 2},
        {-20, {3, 0}, 1},
    };
    for (const Case& c : cases) {
        WritingStats stats;
        stats.dailyGoal = c.goal;
        for (int i = 0; i < c.wordsFromToday.size(); ++i)
            stats.days[key(i)] = c.wordsFromToday[i];
        EXPECT_EQ(stats.streak(), c.streak) << c.goal.value_or(-1) << " " << c.wordsFromToday.size();
    }
}

TEST_F(WritingStatsTest, WordsPerHourNeedsTenMinutesAndCountsTodayAndNegativeDaysAsZero)
{
    WritingStats stats;
    EXPECT_EQ(stats.wordsPerHour(7), std::nullopt);

    // A window of 7 days reaches from key(0) to key(6), so the large figures at key(7) must stay
    // out. The rest is 4 + 5 = 9 minutes, one too few for a result.
    stats.days = {{key(0), 200}, {key(6), 300}, {key(7), 5000}};
    stats.minutes = QMap<QString, qint64>{{key(0), 4}, {key(6), 5}, {key(7), 600}};
    EXPECT_EQ(stats.wordsPerHour(7), std::nullopt) << "9 minutes";
    stats.minutes->insert(key(3), 1);
    EXPECT_EQ(stats.wordsPerHour(7), 3000) << "500 words in 10 minutes";
    EXPECT_EQ(stats.wordsPerHour(0), std::nullopt);

    // The day's words count as 0 but its minute still counts: 500 words in 10 minutes remain 3000
    // per hour.
    stats.days[key(3)] = -1000;
    EXPECT_EQ(stats.wordsPerHour(7), 3000);

    // 7 words in 12 minutes: 35 per hour; 1 word in 24 minutes: 2.5, rounded away from zero.
    WritingStats slow;
    slow.days = {{key(0), 7}};
    slow.minutes = QMap<QString, qint64>{{key(0), 12}};
    EXPECT_EQ(slow.wordsPerHour(1), 35);
    slow.days = {{key(0), 1}};
    slow.minutes = QMap<QString, qint64>{{key(0), 24}};
    EXPECT_EQ(slow.wordsPerHour(1), 3);
}

TEST_F(WritingStatsTest, AveragePaceIgnoresTodayAndDaysBeyondTheWindow)
{
    WritingStats stats;
    // Days 1 to 14 count: (700 + 700) / 14 = 100. Days without an entry still count in the
    // divisor, and the -50 adds zero; subtracting it would give about 96.4.
    stats.days = {{key(0), 9999}, {key(1), 700}, {key(14), 700}, {key(15), 9999}, {key(5), -50}};
    EXPECT_DOUBLE_EQ(stats.averagePace(14), 100.0);
    // An empty window gives 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(stats.averagePace(0), 0.0);
}

} // namespace
