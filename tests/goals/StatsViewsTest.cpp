/*
 * Feeds the library and the app state, then reads back what the goal, statistics and sprint
 * widgets show, mostly as exact Czech text. The widgets are built over the fixture's own library
 * and state, and words recorded while a widget exists have to reach it without being rebuilt.
 * Sprint choices outlive a sprint in the shared Settings, so they are cleared around each test.
 * The sprint tests lead from the pure figures through setup, running sprint and result, with the
 * state's flags deciding which dialog is there.
 */
#include "GoalsFixture.h"

#include "goals/SprintFigures.h"
#include "goals/TodayFigures.h"
#include "goals/widgets/GoalLook.h"
#include "goals/widgets/GoalsPresenter.h"
#include "goals/widgets/ProgressRing.h"
#include "goals/widgets/SprintResultView.h"
#include "goals/widgets/SprintSetupView.h"
#include "goals/widgets/SprintToolbarItem.h"
#include "goals/widgets/StatsTile.h"
#include "goals/widgets/StatsView.h"
#include "goals/widgets/TodaySection.h"
#include "goals/widgets/WritingCalendar.h"
#include "goals/widgets/WritingTimeSection.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QChartView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

// Adds two things to the goals fixture: sprint settings that start out unset, and a way to load
// prepared statistics instead of recording them word by word.
class StatsViewsTest : public GoalsFixture {
protected:
    void SetUp() override
    {
        GoalsFixture::SetUp();
        // A length left over from another test would be preselected in the setup dialog. One test
        // here picks 10 minutes, while its own start expects 25, so it would fail on a second run
        // without this.
        for (const char* key : {"sprintMinutes", "sprintGoalOn", "sprintGoal", "sprintFocus"})
            Settings::instance().remove(QString::fromLatin1(key));
    }
    void TearDown() override
    {
        // Cleared before the base class tears down, in the reverse order of SetUp, so that no
        // choice made here reaches a later test.
        for (const char* key : {"sprintMinutes", "sprintGoalOn", "sprintGoal", "sprintFocus"})
            Settings::instance().remove(QString::fromLatin1(key));
        GoalsFixture::TearDown();
    }
    // Statistics as the library's file holds them.
    void writeStats(const QByteArray& json)
    {
        writeFile(QStringLiteral(".vellora/statistiky.json"), json);
        // The library takes up the new figures only on this call, so the file has to be written
        // first.
        library().loadStats();
    }
};

TEST_F(StatsViewsTest, TodaySectionShowsTheGoalRingAndStreak)
{
    TodaySection section(state->library(), *state);
    // The section itself is never shown, so isVisible() would be false for every child.
    // isVisibleTo() asks whether the child would appear if the section did, which is what tells a
    // hidden label from a shown one.
    EXPECT_FALSE(section.ring()->isVisibleTo(&section));
    EXPECT_FALSE(section.goalLabel()->isVisibleTo(&section));
    EXPECT_FALSE(section.streakLabel()->isVisibleTo(&section));
    EXPECT_EQ(section.goalButton()->text(), QStringLiteral("Nastavit denní cíl"));
    section.editGoal();
    // With no goal stored the field opens with 500 as a suggestion, and there is nothing to remove
    // yet.
    EXPECT_EQ(section.goalField()->text(), QStringLiteral("500"));
    EXPECT_FALSE(section.removeButton()->isVisibleTo(section.popover()));

    // Letters, zeros or nothing store nothing; digits between dots store the digits.
    for (const char* typed : {"abc", "000", ""}) {
        // Opened anew for each input, because saving closes the popover even when it stores
        // nothing.
        section.editGoal();
        section.goalField()->setText(QString::fromUtf8(typed));
        section.saveGoal();
        EXPECT_FALSE(library().writing().dailyGoal) << typed;
        EXPECT_FALSE(section.popover()->isVisible());
    }
    section.editGoal();
    // The dot is dropped and the digits 0500 read as 500, so a thousands separator typed by hand
    // does no harm.
    section.goalField()->setText(QStringLiteral("0.500"));
    section.saveGoal();
    EXPECT_EQ(library().writing().dailyGoal, 500);

    // 499 of 500 is 99.8 %, shown as 99 %: the percentage is rounded down, so the ring cannot
    // claim 100 % while a word is still missing.
    library().writingLog().recordWords(499, local);
    EXPECT_TRUE(section.ring()->isVisibleTo(&section));
    EXPECT_EQ(section.ring()->label(), QStringLiteral("99 %"));
    EXPECT_EQ(section.goalLabel()->text(), QStringLiteral("Do cíle 500 zbývá 1"));
    EXPECT_EQ(section.wordsLabel()->text(), QStringLiteral("<b>499</b> slov dnes"));
    EXPECT_EQ(section.goalButton()->text(), QStringLiteral("Změnit cíl"));

    // Recorded words add up over the day: 499 + 1 reaches the goal exactly, which already counts
    // as met and makes today the first day of the streak.
    library().writingLog().recordWords(1, local);
    EXPECT_EQ(section.ring()->label(), QStringLiteral("100 %"));
    EXPECT_EQ(section.ring()->arcColor(), GoalLook::green());
    EXPECT_EQ(section.goalLabel()->text(), QStringLiteral("Denní cíl splněn! 🎉"));
    EXPECT_EQ(section.goalLabel()->palette().color(QPalette::WindowText), GoalLook::green());
    EXPECT_EQ(section.streakLabel()->text(), QStringLiteral("🔥 Série: 1 den v řadě"));

    section.statsButton()->click();
    EXPECT_TRUE(state->showStats());
    section.editGoal();
    section.removeGoal();
    EXPECT_FALSE(library().writing().dailyGoal);

    // The boundary of the second argument lies between 60 and 61: 60 still gets the small label.
    EXPECT_TRUE(ProgressRing(0.5, 61, 7).largeLabel());
    EXPECT_FALSE(ProgressRing(0.5, 60, 7).largeLabel());
    // 2000 of 500 would be 400 %, but progress stops at the full ring.
    EXPECT_EQ(TodayFigures::percent(TodayFigures::progress(2000, 500)), QStringLiteral("100 %"));
}

TEST_F(StatsViewsTest, TheStatisticsWindowDrawsAYearOfData)
{
    QByteArray days;
    // The words cycle through 0, 150, 300, 450, 600, 750 and 900, starting with 0 for today.
    // Against the goal of 600, three days in seven reach it and the others do not, so the chart
    // has to use both colours.
    for (int i = 0; i < 365; ++i)
        days += "\"" + local.date().addDays(-i).toString(Qt::ISODate).toUtf8() +
                "\": " + QByteArray::number(i % 7 * 150) + ",";
    // Drops the comma after the last day, which JSON does not allow.
    days.chop(1);
    writeStats("{\"days\": {" + days +
               "}, \"dailyGoal\": 600, \"hourWords\": [0,0,0,0,0,0,0,0,0,900,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}");

    StatsView view(state->library());
    view.show();
    EXPECT_EQ(view.range(), 30);
    EXPECT_EQ(view.width(), 640);
    // The chart is dereferenced further down, so a missing one must end the test here.
    ASSERT_TRUE(view.chart());
    EXPECT_EQ(view.tiles()[0]->findChildren<QLabel*>().size(), 3);
    EXPECT_TRUE(view.streakLabel()->text().contains(QStringLiteral("Série: ")));
    EXPECT_TRUE(view.bestLabel()->isVisibleTo(&view));
    EXPECT_FALSE(view.sprintLabel()->isVisibleTo(&view));
    // The only nonzero entry of hourWords has index 9, which stands for the hour from 9 to 10.
    EXPECT_EQ(view.timeSection()->hourLine()->text(), QStringLiteral("Nejvíc píšete mezi 9 a 10 h."));
    ASSERT_TRUE(view.timeSection()->chart());

    // The plot area holds bars: pixels of both the accent and the goal's green.
    QApplication::processEvents();
    const QImage plot = view.chart()->grab().toImage();
    bool green = false, accent = false;
    // The accent is asked of the chart widget itself, so the comparison uses the colour that
    // applies to that widget.
    const QColor accentColor = GoalLook::accent(view.chart());
    // Looking at every second pixel both ways reads a quarter of the image, which is enough for
    // filled bars. Colours must match exactly, so blended edge pixels do not count.
    for (int y = 0; y < plot.height(); y += 2) {
        for (int x = 0; x < plot.width(); x += 2) {
            const QColor pixel = plot.pixelColor(x, y);
            green = green || pixel.rgb() == GoalLook::green().rgb();
            accent = accent || pixel.rgb() == accentColor.rgb();
        }
    }
    EXPECT_TRUE(green);
    EXPECT_TRUE(accent);

    // A year is drawn as a calendar in a wider window, and the chart is gone: chart() gives null
    // until a shorter range is chosen again.
    view.rangeButton(365)->click();
    EXPECT_EQ(view.width(), 760);
    EXPECT_FALSE(view.chart());
    ASSERT_TRUE(view.calendar());
    // The calendar ends with today. A date without a cell, such as tomorrow, gives a null
    // rectangle.
    EXPECT_FALSE(view.calendar()->cellRect(local.date()).isNull());
    EXPECT_TRUE(view.calendar()->cellRect(local.date().addDays(1)).isNull());
    view.rangeButton(14)->click();
    EXPECT_EQ(view.width(), 640);
    EXPECT_TRUE(view.chart());

    // Changes while open are shown at once.
    library().writingLog().recordWords(1234, local);
    // Today held 0 words in the file, so the tile now stands for 1234. The expected text is made
    // from the library's own count with the same number formatting.
    EXPECT_EQ(view.tiles()[0]->value()->text(), TextTools::num(library().writing().words(local)));
}

TEST_F(StatsViewsTest, EmptyStatisticsShowZerosAndTheWritingTimeEmptyState)
{
    StatsView view(state->library());
    // With nothing recorded each tile still shows a number, and zero takes the plural form "slov".
    for (StatsTile* tile : view.tiles()) {
        EXPECT_EQ(tile->value()->text(), QStringLiteral("0"));
        EXPECT_EQ(tile->note()->text(), QStringLiteral("slov"));
    }
    EXPECT_EQ(view.streakLabel()->text(), QStringLiteral("🔥 Série: 0 dní"));
    EXPECT_FALSE(view.bestLabel()->isVisibleTo(&view));
    EXPECT_FALSE(view.timeSection()->chart());
    EXPECT_EQ(view.timeSection()->todayValue()->text(), QStringLiteral("0 min"));
    // No minutes written means there is nothing to divide by, so the pace is a dash and not a
    // zero.
    EXPECT_EQ(view.timeSection()->paceValue()->text(), QStringLiteral("—"));
    EXPECT_EQ(view.timeSection()->hourLine()->text(),
              QStringLiteral("Až budete psát, uvidíte tu, ve kterých hodinách vám to jde nejlíp."));
}

TEST_F(StatsViewsTest, SprintFigures)
{
    const SprintTimer::Sprint sprint{local, 25 * 60, 500, 0, false};
    // One millisecond into 25 minutes leaves 1499.999 s, which is cut down to 24:59 and not
    // rounded up to 25:00.
    EXPECT_EQ(SprintFigures::remaining(sprint, local.addMSecs(1)), QStringLiteral("24:59"));
    EXPECT_EQ(SprintFigures::remaining(SprintTimer::Sprint{local, 3600, {}, 0, false}, local.addMSecs(1)),
              QStringLiteral("59:59"));
    // Half a second is left here, and it already reads as 0:00.
    EXPECT_EQ(SprintFigures::remaining(sprint, local.addSecs(25 * 60 - 1).addMSecs(500)),
              QStringLiteral("0:00"));
    // Long past the end the remaining time stays at zero and never turns negative.
    EXPECT_EQ(SprintFigures::remaining(sprint, local.addSecs(8 * 3600)), QStringLiteral("0:00"));
    // Deleting more than was written makes the count negative; it is shown as 0.
    EXPECT_EQ(SprintFigures::wordsText(-5, 500), QStringLiteral("· 0 / 500 sl."));
    EXPECT_EQ(SprintFigures::wordsText(1200, std::nullopt), QStringLiteral("· 1\u00A0200 sl."));
    // A goal that is switched on is at least 1 word, so 0 is raised. Switched off, the number in
    // the field does not matter.
    EXPECT_EQ(SprintFigures::startGoal(true, 0), 1);
    EXPECT_EQ(SprintFigures::startGoal(false, 700), std::nullopt);

    struct Case {
        SprintTimer::SprintResult result;
        QString rate;
        // Stays empty for a sprint without a goal, since there is nothing to judge.
        std::optional<QString> verdict;
        bool trophy;
    };
    const QList<Case> cases = {
        {{QUuid(), 0, 1, 500, false}, "0,0", QStringLiteral("Do cíle 500 chybělo 500 slov."), false},
        {{QUuid(), 500, 20, 500, true}, "25,0", QStringLiteral("Cíl 500 slov splněn! 🎉"), true},
        {{QUuid(), 250, 3, std::nullopt, true}, "83,3", std::nullopt, false},
    };
    // The rate is words over minutes with one decimal and a Czech comma: 500 / 20 gives 25,0 and
    // 250 / 3 gives 83,3. The last case ran to its end but had no goal, so it earns no trophy.
    for (const Case& c : cases) {
        EXPECT_EQ(SprintFigures::rate(c.result.words, c.result.minutes), c.rate);
        EXPECT_EQ(SprintFigures::verdict(c.result), c.verdict);
        EXPECT_EQ(SprintFigures::goalReached(c.result), c.trophy);
    }
}

TEST_F(StatsViewsTest, ASprintRunsFromSetupToResultAndTheNextOneKeepsTheChoices)
{
    QWidget window;
    window.show();
    GoalsPresenter presenter(*state, &window);
    // The presenter follows this flag: setting it opens the dialog, which can then be fetched from
    // the presenter.
    state->setShowSprintSetup(true);
    SprintSetupView* setup = presenter.sprintSetup();
    ASSERT_TRUE(setup);
    // The button ids are the lengths in minutes, so the checked id is the chosen length.
    EXPECT_EQ(setup->lengthButtons()->checkedId(), 25);
    setup->lengthButtons()->button(10)->click();
    setup->goalToggle()->setChecked(true);
    setup->goalField()->setValue(0);
    setup->focusToggle()->setChecked(false);
    setup->start();
    EXPECT_FALSE(state->showSprintSetup());
    ASSERT_TRUE(state->sprint());
    // Ten minutes are kept as 600 seconds, and the goal of 0 has been raised to 1.
    EXPECT_EQ(state->sprint()->duration, 600);
    EXPECT_EQ(state->sprint()->goal, 1);

    // Stopped at once: nothing written, one minute, the whole goal missing.
    state->finishSprint(false);
    SprintResultView* result = presenter.sprintResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->titleLabel()->text(), QStringLiteral("Sprint ukončen"));
    EXPECT_EQ(result->wordsLabel()->text(), QStringLiteral("0 slov"));
    EXPECT_EQ(result->detailLabel()->text(), QStringLiteral("za 1 min · 0,0 slova za minutu"));
    EXPECT_EQ(result->verdictLabel()->text(), QStringLiteral("Do cíle 1 chybělo 1 slovo."));
    // The next setup opens only once events are processed, hence the call below before the dialog
    // is looked up.
    result->nextButton()->click();
    EXPECT_FALSE(state->sprintResult());
    QApplication::processEvents();
    ASSERT_TRUE(presenter.sprintSetup());
    EXPECT_EQ(presenter.sprintSetup()->lengthButtons()->checkedId(), 10);
    EXPECT_TRUE(presenter.sprintSetup()->goalToggle()->isChecked());
    EXPECT_FALSE(presenter.sprintSetup()->focusToggle()->isChecked());
    // Dismissing the dialog has to clear the flag as well, or the state would go on saying that
    // the setup is open.
    presenter.sprintSetup()->reject();
    EXPECT_FALSE(state->showSprintSetup());
}

TEST_F(StatsViewsTest, ASprintWhoseEndPassedInSleepEndsAtTheNextTick)
{
    SprintToolbarItem item(*state);
    state->startSprint(25, std::nullopt, false);
    // Ticks are called by hand, so the test decides when the item looks at the clock.
    item.tick();
    EXPECT_EQ(item.timeLabel()->text(), QStringLiteral("25:00"));
    EXPECT_EQ(item.wordsLabel()->text(), QStringLiteral("· 0 sl."));
    // The machine slept: the wall clock moved on, the sprint's own timer did not fire.
    Clock::setNow(local.addSecs(40 * 60));
    item.tick();
    EXPECT_FALSE(state->sprint());
    ASSERT_TRUE(state->sprintResult());
    EXPECT_TRUE(state->sprintResult()->completed);
    // The length is measured by the clock up to the tick that noticed the end, so it is 40 minutes
    // and not the planned 25.
    EXPECT_EQ(state->sprintResult()->minutes, 40);
}

} // namespace
