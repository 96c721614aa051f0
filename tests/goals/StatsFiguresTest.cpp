/*
 * Checks the arithmetic behind the statistics views: word totals, chart series, sprints, writing
 * time, hours and the year calendar. The input is a WritingStats filled by hand, whose days map
 * "yyyy-MM-dd" keys to words. Most functions take today as an argument; pace reads the clock, so
 * its test sets it. Several rules recur throughout: a negative day counts as zero, a malformed key
 * is skipped, and the earliest of equal bests wins.
 */
#include "GoalsFixture.h"

#include "goals/CalendarFigures.h"
#include "goals/StatsFigures.h"

namespace {

class StatsFiguresTest : public GoalsFixture {
protected:
    static WritingStats stats(const QMap<QString, qint64>& days, std::optional<qint64> goal = std::nullopt)
    {
        WritingStats result;
        result.days = days;
        result.dailyGoal = goal;
        return result;
    }
    // Wednesday 12 March 2025.
    const QDate wednesday{2025, 3, 12};
};

TEST_F(StatsFiguresTest, TilesSumFromMondayAndTheFirstOfTheMonthFloorNegativesAndSkipBadKeys)
{
    // Each day is floored before it is added, so today's -40 shows as 0 and takes nothing from the
    // week: 100 + 7 = 107. The month adds 200 and 300 for 607, and the last figure adds February's
    // 400 for 1007. The three bad keys would each add 1000.
    const WritingStats s = stats({{"2025-03-12", -40},
                                  {"2025-03-10", 100}, // Monday of this week
                                  {"2025-03-09", 200}, // Sunday before
                                  {"2025-03-01", 300},
                                  {"2025-02-28", 400},
                                  {"2025-3-11", 1000}, // not a day key
                                  {"včera", 1000},
                                  {"2025-02-30", 1000}, // no such day
                                  {"2025-03-20", 7}});  // later than today still counts
    EXPECT_EQ(StatsFigures::tiles(s, wednesday), (StatsFigures::Tiles{0, 107, 607, 1007}));
    // A Monday is its own week start; a Sunday belongs to the week before.
    EXPECT_EQ(StatsFigures::weekStart(QDate(2025, 3, 10)), QDate(2025, 3, 10));
    EXPECT_EQ(StatsFigures::weekStart(QDate(2025, 3, 16)), QDate(2025, 3, 10));
    EXPECT_EQ(StatsFigures::tiles(WritingStats(), wednesday), StatsFigures::Tiles{});
}

TEST_F(StatsFiguresTest, TheSeriesEndsTodayAndStridesFollowTheRange)
{
    // Fourteen days with today as the last begin on 27 February, 13 days back. Days without a
    // record are filled in, so the list has no gaps.
    const QList<StatsFigures::DayWords> days = StatsFigures::series(
        stats({{"2025-03-12", 5}, {"2025-02-27", 9}, {"2025-03-11", -3}}), 14, wednesday);
    ASSERT_EQ(days.size(), 14);
    EXPECT_EQ(days.first(), (StatsFigures::DayWords{QDate(2025, 2, 27), 9}));
    EXPECT_EQ(days.last(), (StatsFigures::DayWords{wednesday, 5}));
    // Index 12 is 11 March, whose -3 is drawn as 0.
    EXPECT_EQ(days[12].words, 0);
    for (const auto& [range, stride] : QList<std::pair<int, int>>{{14, 2}, {30, 5}, {90, 15}})
        EXPECT_EQ(StatsFigures::axisStride(range), stride) << range;
    // Exactly the goal is enough. Without a goal no count reaches it.
    EXPECT_TRUE(StatsFigures::reachesGoal(500, 500));
    EXPECT_FALSE(StatsFigures::reachesGoal(499, 500));
    EXPECT_FALSE(StatsFigures::reachesGoal(10000, std::nullopt));
}

TEST_F(StatsFiguresTest, LabelsCountThisWeeksSprintsAndNameTheEarliestBestDay)
{
    WritingStats s = stats({{"2025-03-05", 900}, {"2025-03-01", 900}, {"2025-03-11", 1}, {"bad", 5000}});
    // The first sprint starts a minute before Monday and belongs to last week; the second starts
    // at midnight exactly and counts. That leaves two sprints with 1200 + 100 = 1300 words.
    s.sprints = QList<SprintRecord>{{QDateTime(QDate(2025, 3, 9), QTime(23, 59)), 25, 400},
                                    {QDateTime(QDate(2025, 3, 10), QTime(0, 0)), 25, 1200},
                                    {QDateTime(QDate(2025, 3, 12), QTime(8, 0)), 10, 100}};
    EXPECT_EQ(StatsFigures::sprintsThisWeek(s, wednesday), (StatsFigures::Sprints{2, 1300}));
    EXPECT_EQ(StatsFigures::sprintLabel({2, 1300}),
              QStringLiteral("Sprinty tento týden: 2 (1\u00A0300 slov)"));
    // With no sprints there is no label at all, rather than one showing zero.
    EXPECT_FALSE(StatsFigures::sprintLabel({}));
    // Two days tie at 900 and the earlier one wins. The bad key's 5000 is larger but has no date.
    EXPECT_EQ(StatsFigures::bestDay(s), (StatsFigures::DayWords{QDate(2025, 3, 1), 900}));
    EXPECT_EQ(StatsFigures::bestDayLabel(StatsFigures::DayWords{QDate(2025, 3, 1), 1}),
              QStringLiteral("Nejlepší den: 1 slovo (1. bře 2025)"));
    // A best day needs at least one word, so zeros and negatives give none.
    EXPECT_FALSE(StatsFigures::bestDay(stats({{"2025-03-01", 0}, {"2025-03-02", -5}})));
    EXPECT_EQ(StatsFigures::streakLabel(0), QStringLiteral("Série: 0 dní"));
}

TEST_F(StatsFiguresTest, WritingTimeTexts)
{
    for (const auto& [minutes, text] : QList<std::pair<qint64, QString>>{
             {0, "0 min"}, {59, "59 min"}, {60, "1 h 0 min"}, {61, "1 h 1 min"}, {135, "2 h 15 min"}})
        EXPECT_EQ(WritingTimeFigures::duration(minutes), text) << minutes;

    WritingStats s;
    // Seven days including today reach back to 6 March: 5 + 7 = 12. The 100 minutes of 5 March
    // fall just outside.
    s.minutes = QMap<QString, qint64>{{"2025-03-12", 5}, {"2025-03-06", 7}, {"2025-03-05", 100}};
    EXPECT_EQ(WritingTimeFigures::lastSevenDays(s, wednesday), 12);

    // pace() takes no date, so the clock has to stand on the day that the figures below belong to.
    at(wednesday, QTime(12, 0));
    WritingStats pace;
    EXPECT_EQ(WritingTimeFigures::pace(pace), QStringLiteral("—"));
    pace.days = {{"2025-03-12", 500}};
    // Nine minutes are too few to give a speed. At ten it appears: 500 words * 60 / 10 = 3000 an
    // hour.
    pace.minutes = QMap<QString, qint64>{{"2025-03-12", 9}};
    EXPECT_EQ(WritingTimeFigures::pace(pace), QStringLiteral("—"));
    pace.minutes = QMap<QString, qint64>{{"2025-03-12", 10}};
    EXPECT_EQ(WritingTimeFigures::pace(pace), QStringLiteral("3\u00A0000 slov/h"));
}

TEST_F(StatsFiguresTest, HourListsOfAnyLengthGiveTwentyFourHoursAndTheEarliestBest)
{
    WritingStats s;
    EXPECT_EQ(WritingTimeFigures::hours(s), QList<qint64>(24, 0));
    // A short list is filled up with zeros to 24 hours. Hours 2 and 3 tie at 9, and the earlier is
    // the best.
    s.hourWords = QList<qint64>{0, 5, 9, 9};
    QList<qint64> hours = WritingTimeFigures::hours(s);
    ASSERT_EQ(hours.size(), 24);
    EXPECT_EQ(WritingTimeFigures::bestHour(hours), 2);
    QList<qint64> longList(30, 1);
    // Lies beyond hour 23, so it is cut off. The 24 hours left are all equal and the best is hour
    // 0, not 27.
    longList[27] = 1000;
    s.hourWords = longList;
    hours = WritingTimeFigures::hours(s);
    EXPECT_EQ(hours.size(), 24);
    EXPECT_EQ(WritingTimeFigures::bestHour(hours), 0);
    EXPECT_EQ(WritingTimeFigures::bestHour(QList<qint64>(24, 0)), 0);
    // The end of the last hour is written as 24, not wrapped to 0.
    EXPECT_EQ(WritingTimeFigures::bestHourLine(23), QStringLiteral("Nejvíc píšete mezi 23 a 24 h."));
}

TEST_F(StatsFiguresTest, CalendarWeeksEndWithTodayAndShadesFollowTheGoal)
{
    // A Monday: the last column holds only today.
    const QDate monday(2025, 3, 10);
    const QList<CalendarFigures::Week> weeks = CalendarFigures::weeks(monday);
    ASSERT_EQ(weeks.size(), 53);
    qsizetype cells = 0, present = 0;
    for (const CalendarFigures::Week& week : weeks) {
        cells += week.size();
        present += std::count_if(week.cbegin(), week.cend(), [](const auto& d) { return d.has_value(); });
    }
    // 53 columns of 7 give 371 cells. On a Monday the last six are days still to come and stay
    // empty, which leaves 365.
    EXPECT_EQ(cells, 371);
    EXPECT_EQ(present, 365);
    EXPECT_EQ(weeks.last().first(), monday);
    EXPECT_FALSE(weeks.last()[1]);
    // Today's column is the 53rd, so the first one begins 52 weeks, or 364 days, before its
    // Monday.
    EXPECT_EQ(weeks.first().first(), monday.addDays(-52 * 7));
    // Any weekday: the column of today ends with it.
    EXPECT_EQ(CalendarFigures::weeks(QDate(2025, 3, 16)).last().last(), QDate(2025, 3, 16));

    using Shade = CalendarFigures::Shade;
    struct Case {
        qint64 words, best;
        std::optional<qint64> goal;
        Shade shade;
    };
    // With a goal, the levels are quarters of the goal: of 500, 124 is level 1 and 125 level 2,
    // though each equals the best day. The goal itself and its double have shades of their own.
    // Without a goal the quarters are of the best day: of 1000, 749 is level 3 and 750 level 4.
    const QList<Case> cases = {
        {0, 0, 500, Shade::empty},
        {-5, 10, std::nullopt, Shade::empty},
        {499, 499, 500, Shade::level4},
        {500, 500, 500, Shade::goal},
        {999, 999, 500, Shade::goal},
        {1000, 1000, 500, Shade::doubleGoal},
        {124, 124, 500, Shade::level1},
        {125, 125, 500, Shade::level2},
        {250, 1000, std::nullopt, Shade::level2},
        {749, 1000, std::nullopt, Shade::level3},
        {750, 1000, std::nullopt, Shade::level4},
        {1000, 1000, std::nullopt, Shade::level4},
        {1, 1000, std::nullopt, Shade::level1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        EXPECT_EQ(CalendarFigures::shade(c.words, c.best, c.goal), c.shade);
    }
    EXPECT_EQ(CalendarFigures::opacity(Shade::empty), 0.13);
}

TEST_F(StatsFiguresTest, CalendarLabelsTooltipsAndMonthTable)
{
    const QDate today(2025, 3, 12);
    const QList<CalendarFigures::Week> weeks = CalendarFigures::weeks(today);
    const QStringList labels = CalendarFigures::monthLabels(weeks);
    ASSERT_EQ(labels.size(), 53);
    // The oldest column is labelled with its Monday's month even mid-month.
    EXPECT_EQ(weeks[0][0], QDate(2024, 3, 11));
    // Columns after it are labelled only where the month of their Monday changes, so the next one
    // is blank.
    EXPECT_EQ(labels[0], QStringLiteral("bře"));
    EXPECT_EQ(labels[1], QString());
    // Three weeks after 11 March 2024, the first column whose Monday is in April.
    EXPECT_EQ(labels[3], QStringLiteral("dub")); // Monday 1 April 2024
    // March appears at both ends of the year: the oldest column, then the twelve months from April
    // 2024 to March 2025.
    EXPECT_EQ(std::count_if(labels.cbegin(), labels.cend(), [](const QString& l) { return !l.isEmpty(); }),
              13);

    EXPECT_EQ(CalendarFigures::tooltip(QDate(2025, 1, 5), 1200),
              QStringLiteral("5. ledna 2025: 1\u00A0200 slov"));
    EXPECT_EQ(CalendarFigures::tooltip(QDate(2025, 1, 5), -3), QStringLiteral("5. ledna 2025: 0 slov"));

    WritingStats s;
    // The two days of 900 test the tie, and -10 neither lowers the total nor counts as a writing
    // day. 31 March 2024 lies one day before the oldest of the twelve months.
    s.days = {{"2025-03-02", 900}, {"2025-03-04", 900}, {"2025-03-05", -10}, {"2025-02-14", 1},
              {"2024-03-31", 50},  {"2024-02-29", 70},  {"nope", 5}};
    const QList<CalendarFigures::MonthRow> rows = CalendarFigures::monthRows(s, today);
    ASSERT_EQ(rows.size(), 12);
    // Rows run from the current month backwards, so the last is April 2024.
    EXPECT_EQ(rows[0].name, QStringLiteral("březen 2025"));
    EXPECT_EQ(rows[0].total, 1800);
    EXPECT_EQ(rows[0].writingDays, 2);
    EXPECT_EQ(rows[0].bestDay, QStringLiteral("900 (2. 3.)"));
    EXPECT_EQ(rows[1].bestDay, QStringLiteral("1 (14. 2.)"));
    // January has no words, so a dash takes the place of a best day.
    EXPECT_EQ(rows[2].bestDay, QStringLiteral("–"));
    EXPECT_EQ(rows[11].name, QStringLiteral("duben 2024"));
    EXPECT_EQ(rows[11].total, 0);
}

} // namespace
