/*
 * Checks the pure arithmetic behind the editor's drawing and typing: column insets, marker shapes,
 * line heights, the half-typed title of a wiki link, and marked ranges carried through edits.
 * Nothing here needs a widget, as the inputs are plain numbers, strings and block formats. Three
 * parameterised tables share one pattern: a case struct holds inputs and the expected result, a
 * PrintTo overload describes it in failure output, and a single test body runs for each row. Plain
 * tests cover the rest with figures worked out by hand, so a changed constant in the geometry
 * shows up as a changed number here.
 */
#include "editor/EditorGeometry.h"
#include "editor/MarkedRanges.h"
#include "editor/WikiLinkCompletion.h"

#include "../TestNames.h"

#include <gtest/gtest.h>

using namespace EditorGeometry;

struct InsetCase {
    qreal width;
    qreal height;
    qreal column;
    bool typewriter;
    Insets expected;
};

// googletest finds this overload through the argument's type, so it has to stay in the same
// namespace as the struct.
void PrintTo(const InsetCase& c, std::ostream* os)
{
    *os << c.width << "x" << c.height << " column " << c.column << (c.typewriter ? " typewriter" : "");
}

class InsetsTable : public ::testing::TestWithParam<InsetCase> {};

TEST_P(InsetsTable, CentresTheColumn)
{
    const InsetCase c = GetParam();
    EXPECT_EQ(insets(c.width, c.height, c.column, c.typewriter), c.expected);
}

// The side inset is half of what the column leaves free: (1000 - 680) / 2 = 160. At width 700 that
// would be 10 and at 300 negative, so both fall back to the minimum of 28. The vertical inset is
// 56 whatever the height, except in typewriter mode, where it is half the height: 701 gives 350.5,
// rounded up to 351.
INSTANTIATE_TEST_SUITE_P(EditorGeometry, InsetsTable,
                         ::testing::Values(InsetCase{1000, 500, 680, false, {160, 56}},
                                           InsetCase{700, 500, 680, false, {28, 56}},
                                           InsetCase{300, 500, 680, false, {28, 56}},
                                           InsetCase{1001, 500, 680, false, {161, 56}}, // 160.5 rounds up
                                           InsetCase{1000, 701, 680, true, {160, 351}},
                                           InsetCase{1000, 0, 680, true, {160, 300}}, // no view height: 600
                                           InsetCase{1000, 701, 680, false, {160, 56}}),
                         [](const ::testing::TestParamInfo<InsetCase>& info) {
                             const InsetCase& c = info.param;
                             return readableTestName(info.index, QStringLiteral("view %1x%2 column %3%4")
                                                                     .arg(c.width)
                                                                     .arg(c.height)
                                                                     .arg(c.column)
                                                                     .arg(c.typewriter ? " typewriter" : ""));
                         });

// Both diameters fit a fifth of the font size: 17 gives 3.4, while 12 would give 2.4 and is raised
// to 3.
TEST(EditorGeometry, RingDiameterFollowsTheFontWithAMinimumOfThree)
{
    EXPECT_DOUBLE_EQ(ringDiameter(17), 3.4);
    EXPECT_DOUBLE_EQ(ringDiameter(12), 3);
    const QRectF ring = ringRect(100, 50, 8, 17);
    EXPECT_DOUBLE_EQ(ring.center().x(), 100);
    EXPECT_DOUBLE_EQ(ring.center().y(), 46); // half the x-height above the baseline
    EXPECT_DOUBLE_EQ(ring.width(), 3.4);
}

// The bar is 1.5 wide and centred on x = 40, running from 12 to 28, two units inside the 10 and 30
// passed in. The head is a triangle 7 wide at the bar's top, its tip 4 lower on the same centre
// line.
TEST(EditorGeometry, DeletionMarkIsABarWithAHeadBelowTheLineTop)
{
    const DeletionMark mark = deletionMark(40, 10, 30);
    EXPECT_EQ(mark.bar, QRectF(39.25, 12, 1.5, 16));
    ASSERT_EQ(mark.head.size(), 3);
    EXPECT_EQ(mark.head[0], QPointF(36.5, 12));
    EXPECT_EQ(mark.head[1], QPointF(43.5, 12));
    EXPECT_EQ(mark.head[2], QPointF(40, 16));
}

TEST(EditorGeometry, DividerLeavesRoomForTheCentredTitle)
{
    // The title is centred in the full width of 1000, not in the 200-wide rectangle: it spans 470
    // to 530, with a gap of 12 on either side. The right line ends at 1000 - 160 = 840. The
    // rectangle's middle, 110.2, becomes 110.5, and the title starts half its height above that.
    const Divider d = divider(QRectF(160, 100, 200, 20.4), 160, 1000, QSizeF(60, 12));
    EXPECT_DOUBLE_EQ(d.left.y1(), 110.5);
    EXPECT_EQ(d.left, QLineF(160, 110.5, 500 - 30 - 12, 110.5));
    EXPECT_EQ(d.right, QLineF(500 + 30 + 12, 110.5, 840, 110.5));
    EXPECT_EQ(d.titleOrigin, QPointF(470, 104.5));
}

TEST(EditorGeometry, LineAdvanceMultipliesThenClamps)
{
    ParagraphMetrics p;
    EXPECT_DOUBLE_EQ(lineAdvance(20, p), 20);
    p.lineHeightMultiple = 1.5;
    EXPECT_DOUBLE_EQ(lineAdvance(20, p), 30);
    p.maximumLineHeight = 25;
    EXPECT_DOUBLE_EQ(lineAdvance(20, p), 25);
    // Starting afresh drops the multiple and the maximum of 25, so only the minimum acts on the
    // 20.
    p = ParagraphMetrics{};
    p.minimumLineHeight = 27;
    EXPECT_DOUBLE_EQ(lineAdvance(20, p), 27);
}

TEST(EditorGeometry, ParagraphFormatsBecomeMetrics)
{
    QTextBlockFormat body;
    body.setLineHeight(132, QTextBlockFormat::ProportionalHeight);
    body.setBottomMargin(7.65);
    body.setTextIndent(27);
    body.setAlignment(Qt::AlignJustify);
    ParagraphMetrics expected;
    expected.lineHeightMultiple = 1.32;
    expected.spacingAfter = 7.65;
    expected.firstLineIndent = 27;
    expected.justify = true;
    EXPECT_EQ(paragraphMetrics(body), expected);

    // A fixed height becomes an equal minimum and maximum, which pins the line advance whatever
    // the font's own height.
    QTextBlockFormat separator;
    separator.setLineHeight(27, QTextBlockFormat::FixedHeight);
    separator.setTopMargin(23.8);
    const ParagraphMetrics fixed = paragraphMetrics(separator);
    EXPECT_DOUBLE_EQ(fixed.minimumLineHeight, 27);
    EXPECT_DOUBLE_EQ(fixed.maximumLineHeight, 27);
    EXPECT_DOUBLE_EQ(fixed.spacingBefore, 23.8);
    EXPECT_FALSE(fixed.justify);
    // A format with nothing set has to give the default metrics, not a line height multiple of
    // zero.
    EXPECT_EQ(paragraphMetrics(QTextBlockFormat()), ParagraphMetrics{});
}

struct PartialCase {
    const char* text; // "^" marks the caret
    std::optional<WikiLinkCompletion::Range> expected;
};

void PrintTo(const PartialCase& c, std::ostream* os)
{
    *os << c.text;
}

class WikiLinkPartialTable : public ::testing::TestWithParam<PartialCase> {};

TEST_P(WikiLinkPartialTable, FindsTheTitleAfterTheOpener)
{
    QString text = QString::fromUtf8(GetParam().text);
    const int caret = int(text.indexOf(u'^'));
    text.remove(caret, 1);
    // With no newline before the caret, lastIndexOf gives -1 and the line starts at 0. Each row
    // keeps some text before the caret, because a start position of -1 would make Qt search from
    // the end of the string.
    const int lineStart = int(text.lastIndexOf(u'\n', caret - 1)) + 1;
    EXPECT_EQ(WikiLinkCompletion::partialRange(text, lineStart, caret, true), GetParam().expected);
}

// Ranges are start and length: in "see [[Kap" the title starts at 6 and is 3 long. An opener with
// nothing after it still gives a range, of length 0. A "|", "]" or "[" after the opener rules the
// range out, and so does an opener on an earlier line.
INSTANTIATE_TEST_SUITE_P(
    WikiLinkCompletion, WikiLinkPartialTable,
    ::testing::Values(PartialCase{"see [[Kap^", WikiLinkCompletion::Range{6, 3}},
                      PartialCase{"see [[^", WikiLinkCompletion::Range{6, 0}},
                      PartialCase{"see [[Ka|p^", std::nullopt}, PartialCase{"see [[Ka]p^", std::nullopt},
                      PartialCase{"see [[Ka[p^", std::nullopt}, PartialCase{"plain text^", std::nullopt},
                      PartialCase{"[[Done]] and [[Ne^", WikiLinkCompletion::Range{15, 2}},
                      PartialCase{"[[Other line\nno opener^", std::nullopt}),
    [](const ::testing::TestParamInfo<PartialCase>& info) {
        return readableTestName(info.index, QString::fromUtf8(info.param.text));
    });

TEST(WikiLinkCompletion, NoPartialRangeWithASelectionOrOutsideTheText)
{
    EXPECT_EQ(WikiLinkCompletion::partialRange("[[Ab", 0, 4, false), std::nullopt);
    EXPECT_EQ(WikiLinkCompletion::partialRange("[[Ab", 0, 9, true), std::nullopt);
}

// Position 7 is just after "[[Title". It is still valid when the text ends there, so brackets are
// inserted; 8 lies past the end and gives None.
TEST(WikiLinkCompletion, ClosingStepsOverExistingBrackets)
{
    EXPECT_EQ(WikiLinkCompletion::closingAfter("[[Title]] x", 7), WikiLinkCompletion::Closing::StepOver);
    EXPECT_EQ(WikiLinkCompletion::closingAfter("[[Title x", 7), WikiLinkCompletion::Closing::Insert);
    EXPECT_EQ(WikiLinkCompletion::closingAfter("[[Title", 7), WikiLinkCompletion::Closing::Insert);
    EXPECT_EQ(WikiLinkCompletion::closingAfter("[[Title", 8), WikiLinkCompletion::Closing::None);
    EXPECT_TRUE(WikiLinkCompletion::followsOpener("a [[T", 4));
    EXPECT_FALSE(WikiLinkCompletion::followsOpener("[T", 1));
}

struct EditCase {
    const char* name;
    int from, removed, added;
    QList<std::pair<int, int>> expected; // (start, length) of the mark [10, 20) after the edit
};

void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

class MarkedRangesTable : public ::testing::TestWithParam<EditCase> {};

TEST_P(MarkedRangesTable, FollowsTheEdit)
{
    MarkedRanges<int> marks;
    marks.add(10, 10, 7);
    const EditCase c = GetParam();
    marks.adjust(c.from, c.removed, c.added);
    QList<std::pair<int, int>> actual;
    // Both pieces of a split mark must keep the value 7.
    for (const auto& r : marks.ranges()) {
        actual.append({r.start, r.length});
        EXPECT_EQ(r.value, 7);
    }
    EXPECT_EQ(actual, c.expected) << c.name;
}

// Text inserted at either edge stays outside the mark, and text inserted inside splits it. In
// "replace inside", units 12 and 13 go and five arrive: 10 to 12 stays, and the old 14 to 20 moves
// by 3 to start at 17.
INSTANTIATE_TEST_SUITE_P(MarkedRanges, MarkedRangesTable,
                         ::testing::Values(EditCase{"insert before", 2, 0, 3, {{13, 10}}},
                                           EditCase{"insert after", 25, 0, 3, {{10, 10}}},
                                           EditCase{"insert at its start", 10, 0, 3, {{13, 10}}},
                                           EditCase{"insert at its end", 20, 0, 3, {{10, 10}}},
                                           EditCase{"insert inside splits", 15, 0, 3, {{10, 5}, {18, 5}}},
                                           EditCase{"delete inside shrinks", 12, 4, 0, {{10, 6}}},
                                           EditCase{"delete across its start", 5, 10, 0, {{5, 5}}},
                                           EditCase{"delete across its end", 18, 5, 0, {{10, 8}}},
                                           EditCase{"delete all of it", 8, 15, 0, {}},
                                           EditCase{"replace inside", 12, 2, 5, {{10, 2}, {17, 6}}},
                                           EditCase{"delete before", 0, 5, 0, {{5, 10}}}),
                         [](const ::testing::TestParamInfo<EditCase>& info) {
                             return readableTestName(info.index, QString::fromUtf8(info.param.name));
                         });

TEST(MarkedRanges, RemoveAndWithinClip)
{
    MarkedRanges<int> marks;
    marks.add(0, 10, 1);
    marks.add(5, 10, 2);
    // Unlike an edit, remove shifts nothing: it clears 3 to 7 from both overlapping marks. The
    // first splits into 0 to 3 and 7 to 10, the second keeps 7 to 15, hence three ranges.
    marks.remove(3, 4);
    ASSERT_EQ(marks.ranges().size(), 3);
    EXPECT_EQ(marks.ranges()[0].end(), 3);
    EXPECT_EQ(marks.ranges()[1].start, 7);
    // The second argument is an end, not a length: 7 to 10 is clipped to 8 to 10, and 7 to 15 to 8
    // to 12.
    const auto within = marks.within(8, 12);
    ASSERT_EQ(within.size(), 2);
    EXPECT_EQ(within[0].start, 8);
    EXPECT_EQ(within[0].length, 2);
    EXPECT_EQ(within[1].length, 4);
}
