/*
 * Checks writing sprints on two levels: the plain arithmetic of SprintTimer, and whole sprints
 * driven through the application state on a clock that the tests advance by hand. A sprint takes
 * the word count at its start as a baseline, runs until its timer fires or finishSprint is called,
 * and then leaves a result to show and possibly a record in the library's writing data. The tests
 * type into one selected sheet, move the clock and compare result and records. Sound names are
 * collected in a list instead of being played.
 */
#include "DocumentActionsFixture.h"

#include "library/SaveCycle.h"
#include "shell/SprintTimer.h"

// The function takes milliseconds while the table is in seconds, hence the factor 1000. 89 s is
// about 1.48 minutes and gives 1, 90 s is exactly 1.5 and gives 2, and 0 s would round to 0 but is
// lifted to 1.
TEST(SprintTimer, MinutesRoundHalvesUpAndAreAtLeastOne)
{
    const struct {
        qint64 seconds;
        qint64 minutes;
    } cases[] = {{0, 1}, {29, 1}, {89, 1}, {90, 2}, {149, 2}, {150, 3}, {25 * 60, 25}};
    for (const auto& c : cases)
        EXPECT_EQ(SprintTimer::minutes(c.seconds * 1000), c.minutes) << c.seconds << " s";
}

TEST(SprintTimer, WordsAndRecording)
{
    // The arguments are the count now and the count at the start: 130 - 100 gives 30, while 80 -
    // 100 would be -20 and is held at 0.
    EXPECT_EQ(SprintTimer::words(130, 100), 30);
    EXPECT_EQ(SprintTimer::words(80, 100), 0);
    // Without the completed flag at least one word more than at the start is needed, so 101
    // against 100 passes and 100 does not. With the flag even a loss of words is recorded.
    EXPECT_FALSE(SprintTimer::isRecorded(100, 100, false));
    EXPECT_FALSE(SprintTimer::isRecorded(80, 100, false));
    EXPECT_TRUE(SprintTimer::isRecorded(101, 100, false));
    EXPECT_TRUE(SprintTimer::isRecorded(80, 100, true));
}

class SprintActionsTest : public DocumentActionsFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the sheet, the library and the state used
        // below are taken from it.
        DocumentActionsFixture::SetUp();
        sheet = sheetIn(QStringLiteral("Doručené"), QStringLiteral("Začátek.\n"));
        state->setSelectedSheetID(sheet->id());
        state->playSound = [this](const QString& name) { sounds.append(name); };
    }

    // Words typed during the sprint, saved by the store's own save cycle.
    void write(const QString& text)
    {
        type(sheet, text);
        // Lets the save delay run out, then waits until the file is written, so that callers see
        // the counts after a finished save.
        Clock::advance(600);
        library().saveCycle().waitForWrites();
    }

    QList<SprintRecord> recorded() const
    {
        // A library without any sprint data reads as an empty list, so tests can compare sizes
        // without a special case.
        return library().writing().sprints.value_or(QList<SprintRecord>());
    }

    LibrarySheet* sheet = nullptr;
    QStringList sounds;
};

TEST_F(SprintActionsTest, StoppedByHand)
{
    const struct {
        qint64 seconds;
        bool writes;
        qint64 minutes;
    } cases[] = {{29, false, 1}, {90, true, 2}, {149, true, 2}, {150, true, 3}};
    // The records of earlier passes stay in the library, so the expected number grows over the
    // loop instead of starting at zero.
    qsizetype records = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        state->startSprint(25, 500, false);
        // The text grows by three words in each writing pass. A result of 3 in the later passes,
        // not 6 or 9, shows that every sprint counts from its own start.
        if (c.writes)
            type(sheet, sheet->content() + QStringLiteral("jedna dvě tři\n"));
        Clock::advance(c.seconds * 1000);
        state->finishSprint(false);
        ASSERT_TRUE(state->sprintResult());
        EXPECT_EQ(state->sprintResult()->minutes, c.minutes);
        EXPECT_EQ(state->sprintResult()->words, c.writes ? 3 : 0);
        EXPECT_EQ(state->sprintResult()->goal, 500);
        EXPECT_FALSE(state->sprintResult()->completed);
        EXPECT_FALSE(state->sprint());
        if (c.writes)
            ++records;
        ASSERT_EQ(recorded().size(), records);
        if (c.writes) {
            // The clock has not moved since finishSprint, so the time of the record must equal the
            // present time exactly.
            EXPECT_EQ(recorded().last(), (SprintRecord{Clock::now(), c.minutes, 3}));
        }
    }
    EXPECT_TRUE(sounds.isEmpty());
}

TEST_F(SprintActionsTest, TheTimerCompletesTheSprint)
{
    state->startSprint(25, std::nullopt, false);
    // One millisecond short of the full 25 minutes, to show that the sprint does not end early.
    Clock::advance(25 * 60 * 1000 - 1);
    EXPECT_TRUE(state->sprint());
    Clock::advance(1);
    EXPECT_FALSE(state->sprint());
    ASSERT_TRUE(state->sprintResult());
    EXPECT_TRUE(state->sprintResult()->completed);
    EXPECT_EQ(state->sprintResult()->minutes, 25);
    EXPECT_EQ(state->sprintResult()->words, 0);
    // A completed sprint is recorded without words, with its sound.
    ASSERT_EQ(recorded().size(), 1);
    EXPECT_EQ(recorded().first().words, 0);
    EXPECT_EQ(sounds, QStringList{QStringLiteral("Glass")});
}

TEST_F(SprintActionsTest, WordsWrittenDuringTheSprint)
{
    write(QStringLiteral("Začátek a pár slov navíc.\n"));
    state->startSprint(10, std::nullopt, false);
    EXPECT_EQ(state->sprintWords(), 0);
    int changes = 0;
    QObject::connect(state.get(), &AppState::sprintWordsChanged, [&] { ++changes; });
    write(QStringLiteral("Začátek a pár slov navíc. Další dvě.\n"));
    EXPECT_EQ(state->sprintWords(), 2);
    EXPECT_GE(changes, 1);
    // Deleting more than was written counts as nothing, and a stop by hand records nothing.
    write(QStringLiteral("Nic.\n"));
    // One word is left against five at the start; the difference of -4 is reported as 0.
    EXPECT_EQ(state->sprintWords(), 0);
    state->finishSprint(false);
    EXPECT_EQ(state->sprintResult()->words, 0);
    EXPECT_TRUE(recorded().isEmpty());
    EXPECT_EQ(state->sprintWords(), 0);
}

TEST_F(SprintActionsTest, UnsavedWordsBeforeTheStartDoNotCount)
{
    type(sheet, QStringLiteral("Začátek jedna dva tři.\n"));
    // The sheet holds four words that have not been saved when the sprint starts. They must be in
    // the baseline, otherwise the fifth word typed below would give a result larger than 1.
    state->startSprint(10, std::nullopt, false);
    EXPECT_EQ(state->sprintWords(), 0);
    type(sheet, QStringLiteral("Začátek jedna dva tři čtyři.\n"));
    state->finishSprint(false);
    EXPECT_EQ(state->sprintResult()->words, 1);
}

TEST_F(SprintActionsTest, AReplacedSprintIsNeitherRecordedNorShown)
{
    state->startSprint(25, std::nullopt, false);
    // This word belongs to the replaced sprint. It is already in the baseline of the second one,
    // which is why that one ends with 0 words.
    type(sheet, sheet->content() + QStringLiteral("slovo\n"));
    Clock::advance(60 * 1000);
    state->startSprint(5, 200, false);
    EXPECT_FALSE(state->sprintResult());
    EXPECT_TRUE(recorded().isEmpty());
    // The first sprint's timer is gone with it: the second ends after its own five minutes.
    Clock::advance(5 * 60 * 1000);
    ASSERT_TRUE(state->sprintResult());
    EXPECT_EQ(state->sprintResult()->goal, 200);
    EXPECT_EQ(state->sprintResult()->minutes, 5);
    EXPECT_EQ(state->sprintResult()->words, 0);
    EXPECT_EQ(recorded().size(), 1);
    const auto first = state->sprintResult()->id;
    // The replaced sprint would have ended 24 minutes after the second one started. This step goes
    // well past that moment, so a leftover timer would show up as a new result id or a second
    // record.
    Clock::advance(25 * 60 * 1000);
    EXPECT_EQ(state->sprintResult()->id, first);
    EXPECT_EQ(recorded().size(), 1);
}

TEST_F(SprintActionsTest, FocusMode)
{
    // Switched on a moment after the start and off at the end.
    state->startSprint(25, std::nullopt, true);
    EXPECT_FALSE(state->focusMode());
    Clock::advance(400);
    EXPECT_TRUE(state->focusMode());
    state->finishSprint(false);
    EXPECT_FALSE(state->focusMode());

    // Focus mode that was on before stays on.
    state->setFocusMode(true);
    state->startSprint(25, std::nullopt, true);
    // The flag tells whether the sprint itself switched focus mode on. It stays false here, and so
    // the end of the sprint must not switch the mode off.
    EXPECT_FALSE(state->sprint()->enteredFocus);
    state->finishSprint(false);
    EXPECT_TRUE(state->focusMode());

    // A sprint stopped before its focus switch leaves focus mode off.
    state->setFocusMode(false);
    state->startSprint(25, std::nullopt, true);
    Clock::advance(100);
    state->finishSprint(false);
    // Goes past the moment of the delayed switch, which would turn focus mode on after the sprint
    // had ended if it were still pending.
    Clock::advance(1000);
    EXPECT_FALSE(state->focusMode());
}

TEST_F(SprintActionsTest, ALateStopDoesNothing)
{
    state->startSprint(1, std::nullopt, false);
    Clock::advance(60 * 1000);
    const auto result = state->sprintResult();
    state->finishSprint(false);
    EXPECT_EQ(state->sprintResult(), result);
    EXPECT_EQ(recorded().size(), 1);
}
