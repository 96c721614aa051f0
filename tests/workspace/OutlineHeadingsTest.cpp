/*
 * Checks the scan that turns Markdown text into headings, then the rail model that keeps such a
 * list for one sheet. The model meets the rest of the program through the EditorBus: caret reports
 * come in and jumps go out, and the fixture collects the jumps. Many tests edit the sheet and then
 * send a caret report, new statistics or a click, because the list may lag behind the text until
 * one of these arrives. Expected offsets are counted by hand from the literals, in UTF-16 units,
 * so changing a literal moves them.
 */
#include "workspace/OutlineHeadings.h"
#include "editor/EditorBus.h"
#include "library/LibrarySheet.h"
#include "workspace/OutlineRailModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A heading without its id. Ids differ from scan to scan, so whole headings could not be compared
// with a written list.
struct Found {
    int level;
    QString text;
    int offset;
    bool operator==(const Found&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Found.
// Without it a failed comparison would not show the fields readably.
void PrintTo(const Found& f, std::ostream* os)
{
    *os << f.level << " '" << f.text.toStdString() << "' @" << f.offset;
}

std::vector<Found> found(const QList<Heading>& headings)
{
    std::vector<Found> result;
    for (const Heading& h : headings)
        result.push_back({h.level, h.text, h.offset});
    return result;
}

TEST(OutlineHeadingsTest, ScanFindsAtxHeadingsOutsideFences)
{
    struct Case {
        const char* text;
        std::vector<Found> expected;
    };
    // Offsets point at the first # of the line. In the second case the lines before "## C" take 4
    // + 4 + 4 + 4 units, hence 16, and the fenced "# B" is left out. Seven marks, a missing blank
    // or an indent make a line plain text.
    const Case cases[] = {
        {"Jen text.\nDalší řádek.", {}},
        {"# A\n```\n# B\n```\n## C\n", {{1, "A", 0}, {2, "C", 16}}},
        {"#### Čtvrtá", {{4, "Čtvrtá", 0}}},
        {"#Slovo\n####### sedm\n  # odsazený", {}},
        // Two blanks: one separates, one is the text, which trimming empties.
        {"#  \n# \n", {{1, "", 0}}},
        {"## \t Název  \t", {{2, "Název", 0}}},
        {"# A\n```\n# B\n# C", {{1, "A", 0}}}, // a fence never closed hides the rest
        {"x\n#\u00a0Pevná\u00a0", {{1, "Pevná", 2}}},
        // Offsets are UTF-16 units: the emoji takes two.
        {"😀\n# Po", {{1, "Po", 3}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(found(OutlineHeadings::scan(QString::fromUtf8(c.text))), c.expected) << c.text;
}

TEST(OutlineHeadingsTest, EveryScanMakesNewIds)
{
    const QList<Heading> first = OutlineHeadings::scan(QStringLiteral("# A"));
    const QList<Heading> second = OutlineHeadings::scan(QStringLiteral("# A"));
    ASSERT_EQ(first.size(), 1);
    EXPECT_NE(first[0].id, second[0].id);
    // sameAs must disregard the id, which the line above has just shown to differ.
    EXPECT_TRUE(first[0].sameAs(second[0]));
}

TEST(OutlineHeadingsTest, PrefixCountsUserPerceivedCharacters)
{
    // Each "é" is two UTF-16 units but one character.
    const QString text =
        QStringLiteral("# A\n") + QString(QStringLiteral("e\u0301")).repeated(10) + QStringLiteral("\n# B");
    // "# B" ends with the 18th character (the 28th UTF-16 unit).
    EXPECT_EQ(OutlineHeadings::scanPrefix(text, 17).size(), 1);
    // The text has 4 + 10 + 1 + 3 = 18 characters. One fewer cuts off the "B" and leaves "# ",
    // which is no heading, so the limits 17 and 18 lie on either side of the change.
    EXPECT_EQ(OutlineHeadings::scanPrefix(text, 18).size(), 2);

    // Plain prose: one unit, one character; a mark that joins the last one counts with it.
    const QString plain = QStringLiteral("# A\n„Řekl – ano.“\n# B");
    // Here units and characters agree, so size() can serve as a character count, and one less
    // again loses the "B".
    EXPECT_EQ(OutlineHeadings::scanPrefix(plain, plain.size() - 1).size(), 1);
    // The added accent joins the "B" into one character. The limit still reaches past the whole
    // heading, and the "x" after it falls outside.
    EXPECT_EQ(OutlineHeadings::scanPrefix(plain + QStringLiteral("\u0301x"), plain.size()).size(), 2);
}

TEST(OutlineHeadingsTest, CurrentHeadingIsTheLastOneAtOrBeforeTheCaret)
{
    // The headings start at 5 and 14. A caret exactly on a start belongs to that heading, one
    // before the first has none, and one past the end of the text gets the last.
    const QList<Heading> headings = OutlineHeadings::scan(QStringLiteral("úvod\n# A\ntext\n# B\ntext"));
    EXPECT_EQ(OutlineHeadings::currentIndex(headings, 0), std::nullopt);
    EXPECT_EQ(OutlineHeadings::currentIndex(headings, 5), 0);
    EXPECT_EQ(OutlineHeadings::currentIndex(headings, 14), 1);
    EXPECT_EQ(OutlineHeadings::currentIndex(headings, 100), 1);
    EXPECT_EQ(OutlineHeadings::currentIndex({}, 3), std::nullopt);
}

class OutlineRailModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Listening starts before the model exists, so no jump can be missed.
        connect();
        sheet = std::make_unique<LibrarySheet>(QStringLiteral("a.md"), text, QDateTime(), QDateTime());
        model = std::make_unique<OutlineRailModel>(sheet.get());
    }

    void connect()
    {
        // The bus is one shared instance that outlives the fixture. With receiver as the context
        // object, Qt drops the connection when the fixture goes, and the captured this is not used
        // after that.
        QObject::connect(&EditorBus::instance(), &EditorBus::notified, &receiver,
                         [this](const QString& name, const QVariantMap& info) {
                             if (name == EditorBus::jump)
                                 jumps.append(info);
                         });
    }

    // A jump's offset, checked to be addressed to the sheet.
    int lastJumpOffset() const
    {
        EXPECT_FALSE(jumps.isEmpty());
        // EXPECT does not stop the test, so the empty list has to be left here before last() is
        // called on it.
        if (jumps.isEmpty())
            return -1;
        EXPECT_EQ(EditorBus::sheetID(jumps.last()), sheet->id());
        EXPECT_FALSE(jumps.last().contains(QStringLiteral("length")));
        return int(*EditorBus::integer(jumps.last(), QStringLiteral("offset")));
    }

    // The store's refresh of the statistics after an edit.
    void countWords(int words, int paragraphs)
    {
        TextStats stats;
        stats.words = words;
        stats.paragraphs = paragraphs;
        // Setting the content and setting the statistics are separate steps. A test calls this
        // after setContent, as the model may rescan in answer to it and then has to find the new
        // text.
        sheet->setTextStats(stats);
    }

    const QString text = QStringLiteral("# První\nodstavec\n\n## Druhá\nodstavec\n\n## Třetí\n");
    std::unique_ptr<LibrarySheet> sheet;
    // Declared after sheet and so destroyed before it, since the model is built on a plain pointer
    // to the sheet.
    std::unique_ptr<OutlineRailModel> model;
    QObject receiver;
    QList<QVariantMap> jumps;
};

TEST_F(OutlineRailModelTest, ListsTheHeadingsOnCreation)
{
    EXPECT_EQ(found(model->headings()),
              (std::vector<Found>{{1, "První", 0}, {2, "Druhá", 18}, {2, "Třetí", 37}}));
    EXPECT_EQ(model->currentIndex(), 0); // caret 0 is on the first line
}

TEST_F(OutlineRailModelTest, FollowsTheCaretOfItsOwnSheetOnly)
{
    EditorBus::postCaretMoved(sheet->id(), 25);
    EXPECT_EQ(model->caret(), 25);
    EXPECT_EQ(model->currentIndex(), 1);

    // Created after the first report, so it counts only the three below: another sheet's id, a
    // location given as a string, and a report with no sheet id. None may move the caret.
    QSignalSpy caret(model.get(), &OutlineRailModel::caretChanged);
    EditorBus::postCaretMoved(QUuid::createUuid(), 40);
    EditorBus::instance().post(EditorBus::caretMoved,
                               {{QStringLiteral("sheetID"), QVariant::fromValue(sheet->id())},
                                {QStringLiteral("location"), QStringLiteral("40")}});
    EditorBus::instance().post(EditorBus::caretMoved, {{QStringLiteral("location"), 40}});
    EXPECT_EQ(caret.count(), 0);
    EXPECT_EQ(model->currentIndex(), 1);
}

TEST_F(OutlineRailModelTest, ClickJumpsToTheHeadingLine)
{
    model->activate(1);
    EXPECT_EQ(lastJumpOffset(), 18);
    // The list has three entries, so index 7 is out of range and must be ignored without a jump.
    model->activate(7);
    EXPECT_EQ(jumps.size(), 1);
}

// Typing inside a paragraph above a heading changes neither the number of headings nor
// (necessarily) the word count, so the list is not rescanned: the offsets must still be right.
TEST_F(OutlineRailModelTest, ClickAfterAnEditAboveAHeadingLandsOnTheHeading)
{
    // Three letters more in the first paragraph move the later headings from 18 to 21 and from 37
    // to 40.
    sheet->setContent(QStringLiteral("# První\nodstavecxyz\n\n## Druhá\nodstavec\n\n## Třetí\n"));
    model->activate(2);
    EXPECT_EQ(lastJumpOffset(), 40);
    model->activate(1);
    EXPECT_EQ(lastJumpOffset(), 21);
}

TEST_F(OutlineRailModelTest, CaretReportTakesTheCurrentOffsets)
{
    // The first paragraph grows by 12 units, which moves "## Druhá" from 18 to 30, exactly where
    // the caret is reported.
    sheet->setContent(QStringLiteral("# První\nodstavec a ještě kus\n\n## Druhá\nodstavec\n\n## Třetí\n"));
    EditorBus::postCaretMoved(sheet->id(), 30);
    // "## Druhá" now starts at 30: the caret is in its section, not still in the first one.
    EXPECT_EQ(model->headings()[1].offset, 30);
    EXPECT_EQ(model->currentIndex(), 1);
}

TEST_F(OutlineRailModelTest, ClickAfterHeadingsCameAboveFindsTheSameHeading)
{
    sheet->setContent(QStringLiteral("# Nová\n# První\nodstavec\n\n## Druhá\nodstavec\n\n## Třetí\n"));
    // In the new text index 1 is "První". The click must follow the heading that was listed, which
    // the 7 units of "# Nová" and its line end move from 18 to 25.
    model->activate(1); // "Druhá" as listed before the edit
    EXPECT_EQ(lastJumpOffset(), 25);
    EXPECT_EQ(model->headings().size(), 4);
}

TEST_F(OutlineRailModelTest, ClickOnAHeadingThatIsGoneDoesNotJump)
{
    sheet->setContent(QStringLiteral("# První\nodstavec\n"));
    // "Třetí" has no counterpart in the new text. The click sends no jump but still brings the
    // list up to date.
    model->activate(2);
    EXPECT_TRUE(jumps.isEmpty());
    EXPECT_EQ(model->headings().size(), 1);
}

TEST_F(OutlineRailModelTest, RescansWhenTheWordOrParagraphCountChanges)
{
    const TextStats start = sheet->textStats();
    QSignalSpy changed(model.get(), &OutlineRailModel::headingsChanged);
    sheet->setContent(text + QStringLiteral("# Čtvrtá\n"));
    // The same counts as before, although the text has gained a heading: without a change in the
    // numbers there is no rescan.
    countWords(start.words, start.paragraphs);
    EXPECT_EQ(changed.count(), 0);
    countWords(start.words + 1, start.paragraphs);
    EXPECT_EQ(model->headings().size(), 4);
    sheet->setContent(text);
    // Words stay at the last value and only the paragraphs differ, which shows that either count
    // is enough.
    countWords(start.words + 1, start.paragraphs + 1);
    EXPECT_EQ(model->headings().size(), 3);
}

TEST_F(OutlineRailModelTest, CaretReportRescansWhenTheNumberOfHeadingsChanged)
{
    sheet->setContent(text + QStringLiteral("### Čtvrtá\n"));
    // The position is unchanged at 0. The report alone makes the model notice four headings
    // instead of three.
    EditorBus::postCaretMoved(sheet->id(), 0);
    ASSERT_EQ(model->headings().size(), 4);
    EXPECT_EQ(model->headings()[3].level, 3);
}

TEST_F(OutlineRailModelTest, ALevelChangeAloneWaitsForTheNextRefresh)
{
    // The extra # moves "Třetí" from 37 to 38. With the number of headings unchanged, a caret
    // report updates the offsets but keeps the old level until refresh().
    sheet->setContent(QStringLiteral("# První\nodstavec\n\n### Druhá\nodstavec\n\n## Třetí\n"));
    EditorBus::postCaretMoved(sheet->id(), 3);
    EXPECT_EQ(model->headings()[1].level, 2);
    EXPECT_EQ(model->headings()[2].offset, 38);
    model->refresh();
    EXPECT_EQ(model->headings()[1].level, 3);
}

TEST(OutlineRailModelLongTextTest, HeadingsBeyondTheCaretScanLimitAreKept)
{
    // The filler alone is as long as the limit, so "# B" lies beyond it. A caret report must not
    // take a heading it did not reach for a deleted one.
    const QString text =
        QStringLiteral("# A\n") + QString(OutlineRailModel::caretScanLimit, u'x') + QStringLiteral("\n# B\n");
    LibrarySheet sheet(QStringLiteral("a.md"), text, QDateTime(), QDateTime());
    OutlineRailModel model(&sheet);
    EditorBus::postCaretMoved(sheet.id(), 1);
    ASSERT_EQ(model.headings().size(), 2);
    EXPECT_EQ(model.headings()[1].offset, text.size() - 4);
}

TEST(OutlineRailModelSealedTest, ASealedSheetHasNoHeadings)
{
    LibrarySheet sheet(QStringLiteral("a.md"), QString(), QDateTime(), QDateTime());
    sheet.setSealed(true);
    OutlineRailModel model(&sheet);
    EXPECT_TRUE(model.headings().isEmpty());
    EXPECT_EQ(model.currentIndex(), std::nullopt);
}

} // namespace
