/*
 * Checks how saved authorship spans (kind, location and text) turn into marks on the current text
 * and back, and when changed spans are saved. Anchoring finds each span's text again after the
 * sheet has changed; collecting cuts the marked ranges back into spans. The save tests give
 * AuthorshipSave one callback that collects the current spans and one that records what it stores.
 * The clock is moved by hand, so the one-second delay is checked to the millisecond.
 */
#include "editor/AuthorshipMarks.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

using AuthorshipMarks::Mark;

const QString ai = QStringLiteral("ai");
const QString paste = QStringLiteral("paste");

TEST(AuthorshipMarksTest, SpansAreAnchoredExactlyForwardOrAnywhere)
{
    struct Case {
        const char* name;
        QString text;
        QList<AuthorSpan> spans;
        QList<Mark> expected;
    };
    // In the second case "Vložené." was saved at 3 and 10, where it no longer stands. The first
    // search starts behind "Úvod." and finds it at 6, the next starts behind that and finds the
    // one at 22, so two equal spans do not land on the same words.
    const QList<Case> cases = {
        {"at its location",
         QStringLiteral("Můj text. Věta asistenta."),
         {{ai, 10, QStringLiteral("Věta asistenta.")}},
         {{{10, 15}, ai}}},
        {"moved: searched from the previous span on",
         QStringLiteral("Úvod. Vložené. Psáno. Vložené."),
         {{paste, 0, QStringLiteral("Úvod.")},
          {paste, 3, QStringLiteral("Vložené.")},
          {paste, 10, QStringLiteral("Vložené.")}},
         {{{0, 5}, paste}, {{6, 8}, paste}, {{22, 8}, paste}}},
        {"before the cursor: found anywhere",
         QStringLiteral("Druhé. První."),
         {{ai, 7, QStringLiteral("První.")}, {paste, 40, QStringLiteral("Druhé.")}},
         {{{7, 6}, ai}, {{0, 6}, paste}}},
        {"gone or empty: no mark",
         QStringLiteral("Zbylo jen tohle."),
         {{ai, 0, QStringLiteral("Smazáno.")}, {ai, 2, QString()}, {paste, 99, QStringLiteral("tohle")}},
         {{{10, 5}, paste}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AuthorshipMarks::anchor(c.text, c.spans), c.expected) << c.name;
}

TEST(AuthorshipMarksTest, CurrentSpansAreRunsOfEqualKind)
{
    const QString text = QStringLiteral("abcdefghijklmnop");
    // Adjacent marks of one kind make one run; the later of two overlapping marks counts.
    const QList<Mark> marks = {{{0, 3}, ai}, {{3, 2}, ai}, {{8, 6}, paste}, {{10, 2}, ai}, {{20, 4}, ai}};
    // The paste mark covers 8 to 13 and the later one takes 10 and 11 out of it, which splits it
    // into "ij" and "mn". The mark at 20 lies past the 16 letters and gives no span.
    const QList<AuthorSpan> expected = {{ai, 0, QStringLiteral("abcde")},
                                        {paste, 8, QStringLiteral("ij")},
                                        {ai, 10, QStringLiteral("kl")},
                                        {paste, 12, QStringLiteral("mn")}};
    EXPECT_EQ(AuthorshipMarks::spans(text, marks), expected);
    EXPECT_TRUE(AuthorshipMarks::spans(text, {}).isEmpty());

    // Anchoring what was saved gives the same spans back.
    EXPECT_EQ(AuthorshipMarks::spans(text, AuthorshipMarks::anchor(text, expected)), expected);
}

class AuthorshipSaveTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC)); }
    void TearDown() override { Clock::useSystemTime(); }

    QString text;
    QList<Mark> marks;
    QList<QList<AuthorSpan>> stored;
    // Both callbacks look at the members when they are called, so a test can change text and marks
    // right up to the moment of saving. Declared last, the save is destroyed before the members
    // they use.
    AuthorshipSave save{[this] { return std::optional(AuthorshipMarks::spans(text, marks)); },
                        [this](const QList<AuthorSpan>& spans) { stored.append(spans); }};
};

TEST_F(AuthorshipSaveTest, DeletingAllAssistantTextSavesAnEmptyListOneSecondLater)
{
    text = QStringLiteral("Moje. Od asistenta.");
    const QList<AuthorSpan> saved = {{ai, 6, QStringLiteral("Od asistenta.")}};
    // Tells the save what is already stored; against this the empty list counts as a change.
    save.setSavedSpans(saved);
    marks = AuthorshipMarks::anchor(text, saved);

    // The writer deletes the assistant's sentence: no marks are left, but some were saved.
    text = QStringLiteral("Moje. ");
    marks.clear();
    save.editMade(false);
    Clock::advance(999);
    EXPECT_TRUE(stored.isEmpty());
    Clock::advance(1);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_TRUE(stored.first().isEmpty());
    EXPECT_TRUE(save.savedSpans().isEmpty());

    // Nothing marked and nothing saved: edits save nothing.
    save.editMade(false);
    Clock::advance(2000);
    EXPECT_EQ(stored.size(), 1);
}

TEST_F(AuthorshipSaveTest, SavesOnlyWhatChangedAndNeverInAComposite)
{
    text = QStringLiteral("Vložený text.");
    marks = {{{0, 7}, paste}};
    save.schedule();
    Clock::advance(500);
    save.schedule(); // a second change within the second postpones the save
    // The second call came at 500 ms, so the save is due at 1500: nothing at 1499, one write a
    // millisecond later.
    Clock::advance(999);
    EXPECT_TRUE(stored.isEmpty());
    Clock::advance(1);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first(), (QList<AuthorSpan>{{paste, 0, QStringLiteral("Vložený")}}));

    save.editMade(true); // unchanged marks: no write
    Clock::advance(1000);
    EXPECT_EQ(stored.size(), 1);

    save.setComposite(true);
    // The mark grows from 7 to 13 characters, so outside a composite this edit would have
    // something to save.
    marks = {{{0, 13}, paste}};
    save.editMade(true);
    EXPECT_FALSE(save.isPending());
    Clock::advance(2000);
    EXPECT_EQ(stored.size(), 1);
}

} // namespace
