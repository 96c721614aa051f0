/*
 * Tests the widget in layers: reading and counting in the snapshot, the figures and texts derived
 * from it, and finally the window following a real file. The lower layers take the current time as
 * an argument and get a fixed evening. The window tests write files dated with the real current
 * day, and wait in the event loop because changes to the file arrive asynchronously.
 */
#include "platform/TextFile.h"
#include "widget/VelloraWidgetWindow.h"
#include "widget/WidgetFigures.h"
#include "widget/WritingSnapshot.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QDateTime evening(QDate(2025, 3, 12), QTime(21, 0));

// Builds a snapshot from counts listed backwards in time: entry 0 is the day of evening, entry 1
// the day before. Counts go in unchanged, negative ones included.
WritingSnapshot snapshot(std::optional<qint64> goal, const QList<qint64>& fromToday)
{
    WritingSnapshot s;
    s.dailyGoal = goal;
    for (int k = 0; k < fromToday.size(); ++k)
        s.days.insert(evening.date().addDays(-k).toString(QStringLiteral("yyyy-MM-dd")), fromToday.at(k));
    return s;
}

// Today may still be short of the goal without breaking the streak. With goal 500 and 300, 600,
// 500, 499, 900, today is passed over, 600 and 500 count, and 499 ends it at 2. A goal below 1 is
// raised to 1, because days without an entry have 0 words and would otherwise continue the streak
// without end.
TEST(WidgetSnapshot, StreakCountsFromTodayOrYesterdayAndAlwaysEnds)
{
    struct Case {
        const char* name;
        std::optional<qint64> goal;
        QList<qint64> fromToday;
        int streak;
    };
    const Case cases[] = {
        {"unfinished today counts from yesterday", 500, {300, 600, 500, 499, 900}, 2},
        {"today reaching the goal extends it", 500, {500, 600, 500, 499}, 3},
        {"no goal: one word is a writing day", std::nullopt, {0, 1, 7, 0, 3}, 2},
        {"negative counts are no words", std::nullopt, {-4, -1}, 0},
        {"goal 0 counts as 1 and ends", 0, {5, 5, 0, 5}, 2},
        {"negative goal counts as 1 and ends", -10, {0, 0}, 0},
        {"negative goal over a full window", -1, QList<qint64>(60, 1), 60},
        {"no days", 500, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(snapshot(c.goal, c.fromToday).streak(evening), c.streak);
    }
}

TEST(WidgetSnapshot, WeekReloadAndSample)
{
    const QList<WritingSnapshot::Day> week = WritingSnapshot().lastWeek(evening);
    ASSERT_EQ(week.size(), 7) << "also without days";
    EXPECT_EQ(week.first().date, evening.date().addDays(-6));
    EXPECT_EQ(week.last().date, evening.date());

    const QDate day(2025, 3, 12);
    // The next reload is the next full hour and lies strictly ahead: 23:30 gives midnight of the
    // following day, and exactly 10:00 gives 11:00.
    EXPECT_EQ(WritingSnapshot::nextReload(QDateTime(day, QTime(23, 30))),
              QDateTime(day.addDays(1), QTime(0, 0)));
    EXPECT_EQ(WritingSnapshot::nextReload(QDateTime(day, QTime(10, 0))), QDateTime(day, QTime(11, 0)));

    const WritingSnapshot sample = WritingSnapshot::sample(evening);
    EXPECT_EQ(sample.words(evening), 512);
    EXPECT_EQ(sample.streak(evening), 2);
    EXPECT_EQ(sample.words(evening.date().addDays(-5)), 0);
}

// Unknown keys are ignored, a negative count reads as 0 words and a missing goal stays empty. Both
// days and updated are required, and one count that is not a number refuses the whole file.
TEST(WidgetSnapshot, DecodesTheProgramsFileAndRefusesOthers)
{
    const std::optional<WritingSnapshot> full = WritingSnapshot::decode(
        R"({"dailyGoal":500,"days":{"2025-03-12":512,"2025-03-11":-3},"updated":"2025-03-12T20:00:00Z","x":1})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->dailyGoal, 500);
    EXPECT_EQ(full->words(evening), 512);
    EXPECT_EQ(full->words(evening.date().addDays(-1)), 0);
    EXPECT_FALSE(WritingSnapshot::decode(R"({"days":{},"updated":"2025-03-12T20:00:00Z"})")->dailyGoal);
    for (const char* bad : {"", "[]", "{\"days\":{}}", "{\"updated\":\"2025-03-12T20:00:00Z\"}",
                            "{\"days\":{\"2025-03-12\":\"many\"},\"updated\":\"2025-03-12T20:00:00Z\"}",
                            "{\"days\":{},\"updated\":\"yesterday\"}"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(WritingSnapshot::decode(bad));
    }
}

TEST(WidgetFigures, RingAndBars)
{
    using namespace WidgetFigures;
    // Without a goal the ring is either empty or full, and one word fills it. With a goal the
    // fraction stops at 1, so 512 of 500 does not overrun the ring.
    EXPECT_EQ(ringFraction(0, std::nullopt), 0.0);
    EXPECT_EQ(ringFraction(1, std::nullopt), 1.0);
    EXPECT_EQ(ringFraction(250, 500), 0.5);
    EXPECT_EQ(ringFraction(512, 500), 1.0);
    EXPECT_EQ(ringFraction(3, 0), 1.0) << "a goal below 1 counts as 1";
    EXPECT_EQ(ringColor(512, 500), green());
    EXPECT_EQ(ringColor(250, 500), accent());
    EXPECT_EQ(ringColor(5, std::nullopt), accent()) << "green needs a goal";

    // The dates stay empty because only the counts matter for the top of the chart. The top is the
    // largest of the goal, the days and 1, so an empty week does not give a scale of 0.
    const QList<WritingSnapshot::Day> low{{{}, 100}, {{}, 0}, {{}, 250}};
    EXPECT_EQ(weekTop(low, 1000), 1000) << "the goal above every day";
    EXPECT_EQ(weekTop(low, 200), 250) << "a day above the goal";
    EXPECT_EQ(weekTop({{{}, 0}}, std::nullopt), 1);
    EXPECT_EQ(barHeight(250, 250, 60), 60.0);
    // 100 of 1000 on a height of 60 gives 6. One word would give 0.06 and is raised to the minimum
    // of 3, as are 0 and negative counts.
    EXPECT_EQ(barHeight(100, 1000, 60), 6.0);
    EXPECT_EQ(barHeight(1, 1000, 60), 3.0) << "a small day still shows";
    EXPECT_EQ(barHeight(0, 1000, 60), 3.0);
    EXPECT_EQ(barHeight(-5, 1000, 60), 3.0);
    EXPECT_EQ(barOpacity(0), 0.25);
    EXPECT_EQ(barOpacity(1), 1.0);
    EXPECT_EQ(barColor(500, 500, false), green());
    EXPECT_EQ(barColor(499, 500, true).alphaF(), 1.0f);
    // QColor stores alpha as an integer, so 0.65 comes back only approximately.
    EXPECT_NEAR(barColor(499, 500, false).alphaF(), 0.65, 0.01);
    // 16 March 2025 is a Sunday and 13 March a Thursday; the short names are Czech.
    EXPECT_EQ(dayName(QDate(2025, 3, 16)), QStringLiteral("Ne"));
    EXPECT_EQ(dayName(QDate(2025, 3, 13)), QStringLiteral("Čt"));
}

// Czech and Slovak have one form for 1, another for 2 to 4 and a third for the rest, which takes
// in 0, negative counts and 12. A regional tag such as en-GB is treated as its language, and an
// empty one gets the Czech forms.
TEST(WidgetFigures, PluralFormsAndCzechNumbers)
{
    using namespace WidgetFigures;
    struct Case {
        const char* language;
        qint64 count;
        const char* words;
        const char* days;
    };
    const Case cases[] = {
        {"cs", 0, "slov", "dní"},   {"cs", 1, "slovo", "den"}, {"cs", 3, "slova", "dny"},
        {"cs", 5, "slov", "dní"},   {"cs", -2, "slov", "dní"}, {"sk", 1, "slovo", "deň"},
        {"sk", 4, "slová", "dni"},  {"sk", 12, "slov", "dní"}, {"en-GB", 1, "word", "day"},
        {"en", 2, "words", "days"}, {"", 2, "slova", "dny"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.count));
        EXPECT_EQ(wordsLabel(c.count, QString::fromLatin1(c.language)), QString::fromUtf8(c.words));
        EXPECT_EQ(daysLabel(c.count, QString::fromLatin1(c.language)), QString::fromUtf8(c.days));
    }
    // The US locale groups digits with commas, so this shows that num ignores the default locale
    // and uses a no-break space. The default applies to the whole process and is therefore set to
    // C again below.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(num(1234), QStringLiteral("1\u00a0234"));
    EXPECT_EQ(num(1234567), QStringLiteral("1\u00a0234\u00a0567"));
    EXPECT_EQ(num(999), QStringLiteral("999"));
    QLocale::setDefault(QLocale::c());
}

TEST(WidgetContent, TextsOfTheRingAndTheStreak)
{
    using Window = VelloraWidgetWindow;
    const Window::Content none =
        Window::contentFor(snapshot(std::nullopt, {0}), evening, QStringLiteral("cs"));
    EXPECT_EQ(none.figure, QStringLiteral("0"));
    EXPECT_EQ(none.caption, QStringLiteral("slov"));
    EXPECT_EQ(none.streakText, QStringLiteral("Začněte sérii"));
    const Window::Content one =
        Window::contentFor(snapshot(std::nullopt, {1}), evening, QStringLiteral("cs"));
    EXPECT_EQ(one.caption, QStringLiteral("slovo"));
    EXPECT_EQ(one.streakText, QStringLiteral("1 den v řadě"));
    // With a goal the caption names the goal in place of the word form. All five days reach 500,
    // which gives the streak of 5, and 1512 + 600 + 700 + 800 + 900 makes the week's 4512.
    const Window::Content goal =
        Window::contentFor(snapshot(500, {1512, 600, 700, 800, 900}), evening, QStringLiteral("cs"));
    EXPECT_EQ(goal.figure, QStringLiteral("1\u00a0512"));
    EXPECT_EQ(goal.caption, QStringLiteral("z 500"));
    EXPECT_EQ(goal.streakText, QStringLiteral("5 dní v řadě"));
    EXPECT_EQ(goal.weekTotalText, QStringLiteral("4\u00a0512 slov"));
    EXPECT_TRUE(Window::contentFor(std::nullopt, evening, QStringLiteral("cs")).empty);
}

// The program itself, offscreen: it follows the file, shows the empty state without a
// readable one and the sample in preview.
class WidgetWindowTest : public ::testing::Test {
protected:
    static void write(const QString& path, const QByteArray& bytes)
    {
        // The result converts to true when writing failed, hence the negated assertion.
        ASSERT_FALSE(TextFile::writeAtomically(path, bytes));
    }
    static QByteArray today(qint64 words)
    {
        return QStringLiteral(R"({"dailyGoal":500,"days":{"%1":%2},"updated":"2025-03-12T20:00:00Z"})")
            .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")))
            .arg(words)
            .toUtf8();
    }
    QTemporaryDir folder;
    // Must stay below folder, which has to exist before its path can be used. The Vellora folder
    // inside it is not created here.
    QString path = folder.filePath(QStringLiteral("Vellora/widget.json"));
};

TEST_F(WidgetWindowTest, FollowsTheFileAndFallsBackToTheEmptyState)
{
    // The window opens before even the folder exists, so it has to notice the folder appearing
    // later as well as the file.
    VelloraWidgetWindow window({path, VelloraWidgetWindow::Size::medium, false});
    window.show();
    EXPECT_TRUE(window.content().empty) << "no folder, no file";

    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    write(path, today(321));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.content().words == 321; }, 60000));
    write(path, today(654));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.content().words == 654; }, 60000));
    EXPECT_EQ(window.content().caption, QStringLiteral("z 500"));

    write(path, "{\"days\":");
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.content().empty; }, 60000)) << "malformed";
    // A readable file must bring the figures back after a malformed one; the window may not stop
    // following on the first error.
    write(path, today(7));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.content().words == 7; }, 60000));
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.content().empty; }, 60000)) << "removed";
}

TEST_F(WidgetWindowTest, PreviewShowsTheSampleWithoutAFile)
{
    // The last value turns preview on. The path still leads to no file, so the figures can only
    // come from the sample.
    VelloraWidgetWindow window({path, VelloraWidgetWindow::Size::small, true});
    window.show();
    EXPECT_FALSE(window.content().empty);
    EXPECT_EQ(window.content().words, 512);
    EXPECT_EQ(window.content().goal, 500);
    EXPECT_EQ(window.content().streak, 2);
    // grab renders the window into a pixmap, which also runs the painting code for the small size.
    EXPECT_FALSE(window.grab().isNull());
}

} // namespace
