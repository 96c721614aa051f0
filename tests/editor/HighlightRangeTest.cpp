#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

#include "editor/HighlightRange.h"

namespace {

using HighlightRange::workRange;

// A long text of numbered, non-blank lines of 40 units each (line break included), so the
// paragraph at a position is easy to compute.
struct Lines {
    QStringList lines;

    static Lines filler(int count, const QString& prefix = {})
    {
        Lines l;
        for (int i = 0; i < count; ++i)
            l.lines.append(QString("%1line %2").arg(prefix).arg(i, 5, 10, QChar('0')).leftJustified(39, 'x'));
        return l;
    }
    QString text() const { return lines.join('\n') + '\n'; }
    int start(int line) const
    {
        int p = 0;
        for (int i = 0; i < line; ++i)
            p += int(lines[i].size()) + 1;
        return p;
    }
    TextRange range(int first, int last) const { return {start(first), start(last + 1) - start(first)}; }
};

TextEdit typed(int location, int length = 1)
{
    return {location, length, {}};
}

TEST(HighlightRangeTest, ShortTextsAndFullRestylesAreWhole)
{
    Lines l = Lines::filler(500); // exactly 20000 units
    const QString text = l.text();
    ASSERT_EQ(text.size(), 20000);
    EXPECT_EQ(workRange(text, std::nullopt), (TextRange{0, 20000}));
    EXPECT_EQ(workRange(text, typed(l.start(250) + 3)), (TextRange{0, 20000}));
    const QString longer = text + "y";
    EXPECT_EQ(workRange(longer, std::nullopt), (TextRange{0, 20001}));
    EXPECT_EQ(workRange(longer, typed(l.start(250) + 3)), l.range(249, 251));
}

TEST(HighlightRangeTest, EditsAreClampedAndWidenedByOneParagraphEachSide)
{
    const Lines l = Lines::filler(600);
    const QString text = l.text();
    const int length = int(text.size());
    EXPECT_EQ(workRange(text, typed(l.start(300), 45)), l.range(299, 302)) << "an edit over two lines";
    EXPECT_EQ(workRange(text, typed(l.start(300) + 39, 1)), l.range(299, 301)) << "ending with a line break";
    EXPECT_EQ(workRange(text, typed(length - 1, 1)), l.range(598, 599)) << "typed at the very end";
    EXPECT_EQ(workRange(text, typed(length, 0)), l.range(599, 599)) << "after the final line break";
    EXPECT_EQ(workRange(text, typed(length + 10, 5)), l.range(599, 599)) << "past the end is clamped";
    EXPECT_EQ(workRange(text, typed(l.start(598), 500)), l.range(597, 599));
    EXPECT_EQ(workRange(text, typed(5, 0)), l.range(0, 1)) << "first paragraph: nothing in front";
}

TEST(HighlightRangeTest, MultiParagraphConstructsRestyleEverything)
{
    struct Case {
        const char* name;
        QString before;  // replaces line 100
        QString inChunk; // replaces line 300 (the edited line is 301)
        bool whole;
    };
    const Case cases[] = {
        {"fence mark in the chunk", {}, "text ``` text", true},
        {"comment start in the chunk", {}, "a {>> b", true},
        {"only a comment end in the chunk", {}, "end <<} here", true},
        {"one fence mark before", "x ``` inline", {}, true},
        {"two fence marks before", "x ``` and ``` y", {}, false},
        {"six backticks count as two", "``````", {}, false},
        {"seven backticks count as two", "```````", {}, false},
        {"comment opened before and never closed", "a {>> b", {}, true},
        {"comment opened and closed before", "a {>> b <<} c", {}, false},
        {"closing before the last opening", "a <<} b {>> c", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lines l = Lines::filler(600);
        if (!c.before.isEmpty())
            l.lines[100] = c.before;
        if (!c.inChunk.isEmpty())
            l.lines[300] = c.inChunk;
        const QString text = l.text();
        const TextRange got = workRange(text, typed(l.start(301) + 2));
        EXPECT_EQ(got, c.whole ? TextRange({0, int(text.size())}) : l.range(300, 302));
    }

    // Three fence marks on lines of their own: the count is odd.
    Lines l = Lines::filler(600);
    l.lines[10] = l.lines[20] = l.lines[30] = "```";
    EXPECT_EQ(workRange(l.text(), typed(l.start(301))).length, l.text().size());
    l.lines[40] = "```";
    EXPECT_EQ(workRange(l.text(), typed(l.start(301))), l.range(300, 302)) << "two closed blocks";
}

TEST(HighlightRangeTest, FrontMatterAtTheTopRestylesNearTheStart)
{
    // The chunk starts one line before the edited line; find lines that start at 5999 and 6000.
    Lines l = Lines::filler(600);
    l.lines[0] = "---";
    l.lines[1] = "title: Kniha";
    l.lines[2] = "---";
    // Shift the following lines so that line 150 starts at exactly 5999.
    const int shift = 5999 - l.start(150);
    l.lines[3] = QString(l.lines[3].size() + shift, 'z');
    ASSERT_EQ(l.start(150), 5999);
    const QString text = l.text();
    EXPECT_EQ(workRange(text, typed(l.start(151) + 1)).length, text.size()) << "chunk at 5999";
    l.lines[3].append('z');
    const QString moved = l.text();
    ASSERT_EQ(l.start(150), 6000);
    EXPECT_EQ(workRange(moved, typed(l.start(151) + 1)), l.range(150, 152)) << "chunk at 6000";

    Lines plain = Lines::filler(600);
    plain.lines[0] = "----- a rule of four hyphens or more also counts";
    EXPECT_EQ(workRange(plain.text(), typed(plain.start(20))).length, plain.text().size());
}

// The mends: what an edit removed, and constructs the counts above cannot see.
TEST(HighlightRangeTest, RemovedMarksAndUnseenBlocksRestyleEverything)
{
    Lines l = Lines::filler(600);
    l.lines[200] = "```";
    l.lines[260] = "```";
    const QString withFence = l.text();
    const int whole = int(withFence.size()) - 3;

    // Deleting the opening fence line's marks: the chunk no longer shows them.
    QString text = withFence;
    text.remove(l.start(200), 3);
    EXPECT_EQ(workRange(text, TextEdit{l.start(200), 0, "```"}).length, whole);
    // Deleting one backtick of three.
    text = withFence;
    text.remove(l.start(200) + 1, 1);
    EXPECT_EQ(workRange(text, TextEdit{l.start(200) + 1, 0, "`"}).length, whole + 2);
    // Typing inside a comment opener splits it.
    Lines c = Lines::filler(600);
    c.lines[200] = "a {>> note";
    c.lines[230] = "end <<}";
    text = c.text();
    text.insert(c.start(200) + 3, "x");
    EXPECT_EQ(workRange(text, typed(c.start(200) + 3)).length, text.size());
    // Deleting the comment opener.
    text = c.text();
    text.remove(c.start(200) + 2, 3);
    EXPECT_EQ(workRange(text, TextEdit{c.start(200) + 2, 0, "{>>"}).length, text.size());

    // An ordinary deletion next to nothing special stays local.
    text = withFence;
    text.remove(l.start(400) + 4, 2);
    EXPECT_EQ(workRange(text, TextEdit{l.start(400) + 4, 0, "e "}).length, 3 * 40 - 2);

    // An even count of marks, yet the chunk lies inside a block: a line that starts with
    // three backticks and more does not close one.
    Lines b = Lines::filler(600);
    b.lines[200] = "```";
    b.lines[220] = "```python";
    b.lines[400] = "```";
    EXPECT_EQ(workRange(b.text(), typed(b.start(300))).length, b.text().size());
}

TEST(HighlightRangeTest, FrontMatterEditsBeyondTheFirstUnitsAndItsOpening)
{
    Lines l = Lines::filler(600);
    l.lines[0] = "---";
    l.lines[200] = "---"; // a block that ends past unit 6000
    const QString text = l.text();
    EXPECT_EQ(HighlightRange::frontMatterEnd(text), l.start(200) + 3);
    EXPECT_EQ(workRange(text, typed(l.start(180))).length, text.size());
    EXPECT_EQ(workRange(text, typed(l.start(300))), l.range(299, 301));

    // Deleting the opening "---" of a short block.
    Lines s = Lines::filler(600);
    s.lines[0] = "---";
    s.lines[2] = "---";
    QString removed = s.text();
    removed.remove(0, 3);
    EXPECT_EQ(workRange(removed, TextEdit{0, 0, "---"}).length, removed.size());

    EXPECT_EQ(HighlightRange::frontMatterEnd(u"---\n---\n"), -1) << "an empty block needs a line between";
    EXPECT_EQ(HighlightRange::frontMatterEnd(u"---\na\n---  "), 11);
    EXPECT_EQ(HighlightRange::frontMatterEnd(u"---\na\n---x\n---\n"), 14);
}

TEST(HighlightRangeTest, HeadingAndBlankLineEditsReachTheNextLineOfText)
{
    Lines l = Lines::filler(600);
    l.lines[302] = "";
    l.lines[303] = "## Nadpis";
    l.lines[304] = "  ";
    EXPECT_EQ(workRange(l.text(), typed(l.start(301) + 5)), l.range(300, 302)) << "typing in a line of text";
    EXPECT_EQ(workRange(l.text(), typed(l.start(303) + 5)), l.range(302, 305)) << "typing in a heading";
    EXPECT_EQ(workRange(l.text(), TextEdit{l.start(301), 0, "# "}), l.range(300, 305)) << "a heading undone";
    EXPECT_EQ(workRange(l.text(), typed(l.start(301) + 5, 0)), l.range(300, 302));
    l.lines[301] = "";
    EXPECT_EQ(workRange(l.text(), TextEdit{l.start(301), 0, "x"}), l.range(300, 305)) << "a line emptied";
    l.lines[301] = "# ";
    EXPECT_EQ(workRange(l.text(), typed(l.start(301) + 1)), l.range(300, 305)) << "an empty heading typed";
    EXPECT_EQ(workRange(l.text(), TextEdit{l.start(300) + 3, 0, "a\nb"}), l.range(299, 305))
        << "lines joined";
}

TEST(HighlightRangeTest, KeptMarkersGiveTheRangeOfAFreshSearch)
{
    // The markers kept from edit to edit must always be those a search of the text finds, and
    // give the same range as one.
    Lines l = Lines::filler(800);
    l.lines[100] = QStringLiteral("```");
    l.lines[140] = QStringLiteral("```");
    l.lines[300] = QStringLiteral("a {>> poznámka <<} b ``` c");
    l.lines[500] = QStringLiteral("``````");
    QString text = l.text();
    HighlightRange::Markers kept;
    workRange(text, std::nullopt, &kept);
    QRandomGenerator random(7);
    const QStringList pieces = {QStringLiteral("x"),
                                QStringLiteral("`"),
                                QStringLiteral("```\n"),
                                QStringLiteral("{>>"),
                                QStringLiteral("<<}"),
                                QStringLiteral("\n"),
                                QString()};
    for (int i = 0; i < 400; ++i) {
        const int at = int(random.bounded(int(text.size())));
        const int removed = int(random.bounded(4));
        const QString inserted = pieces.at(int(random.bounded(pieces.size())));
        const TextEdit edit{at, int(inserted.size()), text.mid(at, removed)};
        text.replace(at, removed, inserted);
        const TextRange expected = workRange(text, edit);
        ASSERT_EQ(workRange(text, edit, &kept), expected) << i;
        const HighlightRange::Markers fresh = HighlightRange::Markers::of(text);
        ASSERT_EQ(kept.fences, fresh.fences) << i;
        ASSERT_EQ(kept.opens, fresh.opens) << i;
        ASSERT_EQ(kept.closes, fresh.closes) << i;
    }
}

} // namespace

// A line of plain prose far longer than a restyle of it should cost, as a text synced in
// without line breaks arrives: `opening` starts it, lines of 40 units stand around it.
struct LongLine {
    Lines around = Lines::filler(600);
    int start = 0;
    int end = 0; // after its line break
    QString text;

    explicit LongLine(const QString& opening)
    {
        QString line = opening;
        while (line.size() < 200000)
            line += QStringLiteral("Babička šla napřed s **košíkem** a _vyprávěla_. Cesta byla mokrá. ");
        around.lines[300] = line;
        text = around.text();
        start = around.start(300);
        end = around.start(301);
    }
};

TEST(HighlightRangeTest, AnEditInAVeryLongLineRestylesAStretchAroundIt)
{
    const LongLine l(QStringLiteral("Dlouhý řádek. "));
    const int at = l.start + 100000;
    const TextRange range = workRange(l.text, typed(at));
    EXPECT_LE(range.location, at - HighlightRange::longLineWindow);
    EXPECT_GE(range.end(), at + 1 + HighlightRange::longLineWindow);
    EXPECT_LT(range.length, 3 * HighlightRange::longLineWindow);
    // Its ends fall where a word of plain text starts, so no mark around them is cut.
    for (const int edge : {range.location, range.end()}) {
        EXPECT_EQ(l.text.at(edge - 1), u' ') << edge;
        EXPECT_TRUE(l.text.at(edge).isLetter()) << edge;
    }
    const TextRange deletion = workRange(l.text, TextEdit{at, 0, QStringLiteral("slovo")});
    EXPECT_TRUE(deletion.contains(at) && deletion.length < 3 * HighlightRange::longLineWindow)
        << "a deletion";

    // Near the line's ends the stretch reaches them, the line break and the next line as ever.
    EXPECT_EQ(workRange(l.text, typed(l.start + 1000)).location, l.start);
    EXPECT_EQ(workRange(l.text, typed(l.end - 100)).end(), l.end);
    // The text's last line, typed at its very end, as a synced text grows.
    const QString last = l.text.left(l.end - 1);
    const TextRange atEnd = workRange(last, typed(int(last.size()) - 1));
    EXPECT_EQ(atEnd.end(), last.size());
    EXPECT_LT(atEnd.length, 3 * HighlightRange::longLineWindow);
}

TEST(HighlightRangeTest, VeryLongLinesThatAreNotPlainTextOrEditsThatBreakThemRestyleTheLine)
{
    struct Case {
        const char* name;
        QString opening;
        int offset; // of the edit into the line
        QString inserted;
        QString removed;
    };
    const QList<Case> cases = {
        {"a heading", QStringLiteral("## Nadpis "), 100000, QStringLiteral("x"), {}},
        {"a quote", QStringLiteral("> Citace "), 100000, QStringLiteral("x"), {}},
        {"a list item", QStringLiteral("- položka "), 100000, QStringLiteral("x"), {}},
        {"a table row", QStringLiteral("| a | "), 100000, QStringLiteral("x"), {}},
        {"a new line typed", QStringLiteral("Text. "), 100000, QStringLiteral("\n"), {}},
        {"two lines joined", QStringLiteral("Text. "), 100000, QStringLiteral("x"), QStringLiteral("\n")},
        {"typed at the line's start", QStringLiteral("Text. "), 2, QStringLiteral("#"), {}},
    };
    for (const Case& c : cases) {
        const LongLine l(c.opening);
        const int at = l.start + c.offset;
        const QString after = QString(l.text).insert(at, c.inserted);
        const TextRange range = workRange(after, TextEdit{at, int(c.inserted.size()), c.removed});
        EXPECT_LE(range.location, l.start - 40) << c.name;
        EXPECT_GE(range.end(), l.end + int(c.inserted.size())) << c.name;
    }
}
