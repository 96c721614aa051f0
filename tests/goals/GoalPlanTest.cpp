/*
 * Checks the arithmetic and the Czech wording of a writing plan: days left, words per day, words
 * remaining and the projected day of finishing. Most tests feed a goal and plain numbers to
 * GoalPlan::make and compare the result with a table; the last one goes through the library and
 * the sheet list's header instead. The fixture sets the clock to 27 March 2025, 10:00 in Prague,
 * and the dates in the expected texts are counted from there. Two smaller tests cover dates in
 * other languages and numbers typed by hand.
 */
#include "GoalsFixture.h"

#include "goals/GoalPlan.h"
#include "goals/GoalText.h"
#include "navigation/SheetListLogic.h"

namespace {

using Goal = LibraryRecords::GroupGoal;

class GoalPlanTest : public GoalsFixture {};

// Czech texts group thousands with a no-break space, so 1600 is expected as "1", this character
// and "600".
const QString nb = QStringLiteral("\u00A0");

// The daily share is worked out from what was missing at the start of the day, so it doesn't
// shrink while one writes. With a target of 10000, 9000 written and 600 of them today, 10000 −
// 8400 = 1600 was missing; over 4 days that is 400 a day, although only 1000 remain.
TEST_F(GoalPlanTest, PlansCountDaysBothEndsAndKeepTheDaysQuotaWhileWriting)
{
    const QDate today = local.date();
    struct Case {
        const char* name;
        qint64 target, written, todayWords;
        qint64 deadlineIn; // days from today
        // Today and the deadline day both count, so daysLeft is 1 on the deadline day, 0 the day
        // after and negative later. Once the deadline has passed, perDay is simply all that
        // remains.
        qint64 daysLeft, perDay, remaining;
        QString summary;
    };
    // In the row about writing elsewhere, 700 words today exceed the 100 in the group. The amount
    // written before today is then taken as 0, not −600, so the base is 1000 and the share 500
    // rather than 800.
    const QList<Case> cases = {
        {"four days left", 10000, 9000, 600, 3, 4, 400, 1000,
         "Do 30. března 2025 zbývá 4 dny – to je 400 slov denně."},
        {"the deadline day asks for all that was missing at dawn", 10000, 9000, 600, 0, 1, 1600, 1000,
         "Do 27. března 2025 zbývá 1 den – to je 1" + nb + "600 slov denně."},
        {"the day after", 10000, 9000, 600, -1, 0, 1000, 1000,
         "Termín 26. března 2025 už uplynul – chybí 1" + nb + "000 slov."},
        {"long past", 10000, 9000, 0, -10, -9, 1000, 1000,
         "Termín 17. března 2025 už uplynul – chybí 1" + nb + "000 slov."},
        {"goal met after the deadline", 10000, 12000, 0, -3, -2, 0, 0,
         "Cíl splněn (termín 24. března 2025)."},
        {"written elsewhere today: the whole target is the base", 1000, 100, 700, 1, 2, 500, 900,
         "Do 28. března 2025 zbývá 2 dny – to je 500 slov denně."},
        {"nothing left at dawn", 1000, 1300, 300, 4, 5, 0, 0, "Cíl splněn (termín 31. března 2025)."},
        {"five days", 1000, 0, 0, 4, 5, 200, 1000, "Do 31. března 2025 zbývá 5 dní – to je 200 slov denně."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The deadline is at 9:00 while the clock stands at 10:00, yet the deadline day still
        // counts as a full day: only the date matters.
        const Goal goal{c.target, QDateTime(today.addDays(c.deadlineIn), QTime(9, 0)), std::nullopt};
        const std::optional<GoalPlan> plan = GoalPlan::make(goal, c.written, c.todayWords, 0);
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->daysLeft, c.daysLeft);
        EXPECT_EQ(plan->perDay, c.perDay);
        EXPECT_EQ(plan->remaining, c.remaining);
        EXPECT_EQ(plan->summary(), c.summary);
    }
    // Without a deadline there is no plan, even if a reminder time is set.
    EXPECT_FALSE(GoalPlan::make(Goal{1000, std::nullopt, 600}, 0, 0, 0));
    // A negative day (more deleted than written) counts as nothing written today.
    EXPECT_EQ(GoalPlan::make(Goal{1000, local.addDays(1), std::nullopt}, 0, -50, 0)->todayWritten, 0);
}

TEST_F(GoalPlanTest, DaysAreCalendarDaysAcrossTheClockChanges)
{
    struct Case {
        QDateTime now;
        QDateTime deadline;
        qint64 daysLeft;
    };
    // The first row spans less than 24 real hours but touches the 29th, 30th and 31st, so it
    // counts 3 days. Dividing elapsed time by 24 hours would go wrong here. The last row has a
    // deadline at midnight, already behind the current time, and still counts 1.
    const QList<Case> cases = {
        // The spring night is an hour short, the autumn night an hour long.
        {QDateTime(QDate(2025, 3, 29), QTime(23, 30)), QDateTime(QDate(2025, 3, 31), QTime(0, 15)), 3},
        {QDateTime(QDate(2025, 3, 30), QTime(0, 30)), QDateTime(QDate(2025, 3, 30), QTime(23, 59)), 1},
        {QDateTime(QDate(2025, 10, 24), QTime(23, 30)), QDateTime(QDate(2025, 10, 27), QTime(0, 30)), 4},
        {QDateTime(QDate(2025, 10, 26), QTime(23, 59)), QDateTime(QDate(2025, 10, 26), QTime(0, 0)), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(GoalPlan::make(Goal{1000, c.deadline, std::nullopt}, 0, 0, 0, c.now)->daysLeft, c.daysLeft);
    }
}

// The last day is today plus the remaining words divided by the pace, rounded up, minus one,
// because today is a writing day too. 1000 words at 250 a day take 4 days, the 27th to the 30th,
// which is one day after a deadline on the 29th.
TEST_F(GoalPlanTest, ProjectionFollowsThePaceAgainstTheDeadline)
{
    const QDate today = local.date();
    struct Case {
        const char* name;
        qint64 remaining;
        double pace;
        qint64 deadlineIn;
        // Empty when there is nothing to project: the goal is met or its deadline has passed. A
        // pace below one word a day gives a text of its own instead of a date.
        std::optional<QString> projection;
    };
    const QString start = QStringLiteral("Při současném tempu (");
    // The pace is shown as a whole number with halves rounded up, and the noun follows the number
    // shown: "1 slovo", "3 slova", "20 slov".
    const QList<Case> cases = {
        {"not writing", 1000, 0.9, 5,
         QStringLiteral("Za poslední dva týdny jste nepsali – s plánem začněte dnes.")},
        {"exactly one word a day counts as writing", 1, 1.0, 0,
         start + "1 slovo denně) skončíte 27. března 2025 – přesně v termín."},
        {"a remainder that fits into today finishes today", 10, 20, 0,
         start + "20 slov denně) skončíte 27. března 2025 – přesně v termín."},
        {"one day late", 1000, 250, 2,
         start + "250 slov denně) skončíte 30. března 2025 – 1 den po termínu."},
        {"five days early", 1000, 500, 6,
         start + "500 slov denně) skončíte 28. března 2025 – 5 dní před termínem."},
        {"a pace of 2.5 shows as 3", 10, 2.5, 10,
         start + "3 slova denně) skončíte 30. března 2025 – 7 dní před termínem."},
        {"a pace of 3.5 shows as 4", 7, 3.5, 1,
         start + "4 slova denně) skončíte 28. března 2025 – přesně v termín."},
        {"goal met", 0, 500, 3, std::nullopt},
        {"deadline passed", 1000, 500, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Goal goal{10000, QDateTime(today.addDays(c.deadlineIn), QTime(12, 0)), std::nullopt};
        // The table gives the remaining words, so the written ones are derived from them: 1000
        // remaining means 9000 of 10000 written.
        const std::optional<GoalPlan> plan = GoalPlan::make(goal, 10000 - c.remaining, 0, c.pace);
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->projection(), c.projection);
    }
}

TEST_F(GoalPlanTest, DatesFollowTheInterfaceLanguage)
{
    const QDate day(2025, 1, 5);
    const QList<std::pair<QString, QString>> cases = {
        {"cs", "5. ledna 2025"}, {"sk", "5. januára 2025"}, {"en", "January 5, 2025"}};
    for (const auto& [language, expected] : cases) {
        // The language changes between calls in one process, so the date text has to follow the
        // setting as it is at each call.
        Settings::instance().setValue(QStringLiteral("AppleLanguages"), QStringList{language});
        EXPECT_EQ(GoalText::longDate(day), expected) << language.toStdString();
    }
}

TEST_F(GoalPlanTest, TypedNumbersKeepOnlyTheirDigits)
{
    // Separators are dropped without being interpreted, which is why "1.5" becomes 15. No digits
    // at all, or a number too large for qint64, gives no value, whereas "0" is a valid zero.
    const QList<std::pair<QString, std::optional<qint64>>> cases = {
        {"12 000", 12000},
        {"12.000", 12000},
        {"12\u00A0000 slov", 12000},
        {"1.5", 15},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"0", 0},
    };
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(GoalText::typedNumber(typed), expected) << typed.toStdString();
}

TEST_F(GoalPlanTest, TheListHeaderShowsThisPlan)
{
    // The sheets supply the 9000 written words and the log the 600 of today, the same numbers as
    // in the first row of the plan table: 1600 over 4 days, 400 a day.
    addWords(QStringLiteral("Román"), 9000);
    library().writingLog().recordWords(600, local);
    library().setGroupGoal(QStringLiteral("Román"), Goal{10000, local.addDays(3), std::nullopt});
    const std::optional<GoalPlan> plan =
        SheetListLogic::headerPlan(library(), SidebarItem::group(QStringLiteral("Román")));
    ASSERT_TRUE(plan);
    EXPECT_EQ(*plan, *GoalPlan::make(*library().groupGoal(QStringLiteral("Román")), 9000, 600, 0));
    EXPECT_EQ(plan->perDay, 400);
}

} // namespace
