/*
 * Checks which marks come out of a text diff and when a change of marks is announced. Time is
 * frozen and diffs wait in the runner until they are finished by hand, so delay, running and
 * delivery can be stepped apart. A timed test sets the text and baseline, schedules, advances the
 * clock by the delay and then finishes the runner; without the last two steps no diff result
 * arrives.
 */
#include "ManualRunner.h"

#include "editor/RevisionMarks.h"
#include "platform/Clock.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class RevisionMarksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC));
        marks.setRunner(&runner);
    }
    void TearDown() override { Clock::useSystemTime(); }

    QString text;
    std::optional<QString> baseline;
    ManualRunner runner;
    // The lambdas read the fixture's fields whenever they are called, so a test switches text or
    // baseline by plain assignment. Members are destroyed in reverse order, so the fields and the
    // runner must stay declared above the marks that use them.
    RevisionMarks marks{[this] { return std::optional(text); }, [this] { return baseline; }};
    QSignalSpy changed{&marks, &RevisionMarks::marksChanged};
};

TEST_F(RevisionMarksTest, MarksFollowTheDiffAgainstTheBaseline)
{
    baseline = QStringLiteral("Ráno bylo chladno a pršelo.");
    text = QStringLiteral("Ráno bylo velmi chladno a pršelo celý den.");
    marks.schedule(RevisionMarks::afterKeyChangeMs);
    Clock::advance(RevisionMarks::afterKeyChangeMs - 1);
    // One millisecond short of the delay nothing has reached the runner yet.
    EXPECT_EQ(runner.pending(), 0);
    Clock::advance(1);
    runner.finishAll();

    const QList<TextDiff::Hunk> hunks = TextDiff::hunks(*baseline, text);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(marks.marks(), RevisionMarks::fromHunks(hunks));
    ASSERT_FALSE(marks.marks().inserts.isEmpty());
    for (const TextRange& insert : marks.marks().inserts)
        EXPECT_FALSE(text.mid(insert.location, insert.length).isEmpty());
    EXPECT_EQ(
        text.mid(marks.marks().inserts.first().location, marks.marks().inserts.first().length).trimmed(),
        QStringLiteral("velmi"));

    // Removed words leave a point where they were; a replacement gives both.
    text = QStringLiteral("Ráno bylo a pršelo.");
    marks.schedule(RevisionMarks::afterEditMs);
    Clock::advance(RevisionMarks::afterEditMs);
    runner.finishAll();
    EXPECT_TRUE(marks.marks().inserts.isEmpty());
    // "Ráno " and "bylo " take five characters each, so the removed "chladno " stood at 10 in the
    // new text.
    EXPECT_EQ(marks.marks().deletionPoints, QList<int>{10});
}

TEST_F(RevisionMarksTest, HunksGiveInsertsAndDeletionPoints)
{
    const QList<TextDiff::Hunk> hunks = {
        {{0, 0}, {0, 4}, QString(), QStringLiteral("Nové")},              // inserted only
        {{10, 5}, {14, 0}, QStringLiteral("pryč "), QString()},           // removed only
        {{20, 3}, {24, 6}, QStringLiteral("old"), QStringLiteral("nové")} // replaced
    };
    const RevisionMarks::Marks result = RevisionMarks::fromHunks(hunks);
    EXPECT_EQ(result.inserts, (QList<TextRange>{{0, 4}, {24, 6}}));
    // Positions come from the second range of a hunk, the one in the new text: the removed words
    // sat at 10 in the old text but give 14.
    EXPECT_EQ(result.deletionPoints, (QList<int>{14, 24}));
}

TEST_F(RevisionMarksTest, OvertakenDiffIsDroppedAndNoBaselineClearsAtOnce)
{
    baseline = QStringLiteral("Jedna věta.");
    text = QStringLiteral("Jedna dlouhá věta.");
    marks.schedule(RevisionMarks::afterEditMs);
    Clock::advance(RevisionMarks::afterEditMs);
    ASSERT_EQ(runner.pending(), 1);
    text = QStringLiteral("Jedna dlouhá věta. A další.");
    // The finished diff belongs to the text before the last assignment, so its result must not be
    // announced.
    runner.finishAll();
    EXPECT_EQ(changed.size(), 0);

    marks.schedule(RevisionMarks::afterEditMs);
    Clock::advance(RevisionMarks::afterEditMs);
    runner.finishAll();
    ASSERT_EQ(changed.size(), 1);
    EXPECT_FALSE(marks.marks().isEmpty());

    // Another sheet without a baseline is shown: the marks go without any diff.
    baseline.reset();
    text = QStringLiteral("Jiný list.");
    marks.schedule(RevisionMarks::afterKeyChangeMs);
    // Neither the clock nor the runner has moved since the call, so the clearing happened inside
    // schedule itself.
    EXPECT_TRUE(marks.marks().isEmpty());
    EXPECT_EQ(changed.size(), 2);
    EXPECT_FALSE(marks.isPending());
    // Nothing more to clear: no further notice.
    marks.schedule(RevisionMarks::afterKeyChangeMs);
    EXPECT_EQ(changed.size(), 2);
}

} // namespace
