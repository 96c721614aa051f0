#include "editor/FocusDimming.h"
#include "editor/MarkupReveal.h"

#include <gtest/gtest.h>

namespace {

// Two paragraphs of two sentences each, a blank line between them.
const QString text =
    QStringLiteral("První věta. Druhá věta.\nPořád první odstavec.\n\nTřetí věta! Čtvrtá?\n");

TEST(FocusDimmingTest, CurrentBlock)
{
    EXPECT_EQ(FocusDimming::currentBlock(text, 5), (TextRange{0, 46}));
    EXPECT_EQ(FocusDimming::currentBlock(text, 30), (TextRange{0, 46}));
    EXPECT_EQ(FocusDimming::currentBlock(text, 46), (TextRange{46, 1})); // the blank line alone
    EXPECT_EQ(FocusDimming::currentBlock(text, 50), (TextRange{47, 20}));
    EXPECT_EQ(FocusDimming::currentBlock(text, int(text.size())), (TextRange{int(text.size()), 0}));
}

TEST(FocusDimmingTest, DimmedAroundParagraphSentenceAndLine)
{
    struct Case {
        const char* name;
        int caret;
        const char* unit;
        std::optional<TextRange> line;
        TextRange focus;
    };
    const QList<Case> cases = {
        {"paragraph", 30, "paragraph", std::nullopt, {0, 46}},
        {"unknown unit counts as paragraph", 50, "slovo", std::nullopt, {47, 20}},
        {"sentence holding the caret", 14, "sentence", std::nullopt, {12, 11}},
        {"caret right after the final period", 11, "sentence", std::nullopt, {0, 11}},
        {"caret after the space still in that sentence", 12, "sentence", std::nullopt, {0, 11}},
        {"question mark ends a sentence", 62, "sentence", std::nullopt, {59, 7}},
        {"line from the layout", 30, "line", TextRange{24, 22}, {24, 22}},
        {"no line: the block", 30, "line", std::nullopt, {0, 46}},
    };
    for (const Case& c : cases) {
        const QString unit = QString::fromLatin1(c.unit);
        EXPECT_EQ(FocusDimming::focusRange(text, c.caret, unit, c.line), c.focus) << c.name;
        QList<TextRange> expected;
        if (c.focus.location > 0)
            expected.append({0, c.focus.location});
        if (c.focus.end() < text.size())
            expected.append({c.focus.end(), int(text.size()) - c.focus.end()});
        EXPECT_EQ(FocusDimming::dimmedRanges(text, c.caret, unit, c.line), expected) << c.name;
    }
    EXPECT_TRUE(FocusDimming::dimmedRanges(QString(), 0, QStringLiteral("paragraph")).isEmpty());
    EXPECT_TRUE(
        FocusDimming::dimmedRanges(QStringLiteral("Jen jedna."), 3, QStringLiteral("paragraph")).isEmpty());
}

TEST(MarkupRevealTest, MarkupShowsOnlyInTheCaretsParagraph)
{
    const QString doc = QStringLiteral("# Nadpis\n**tučně** a *kurzíva*\n");
    // The markup characters as the highlighter flags them.
    const QList<TextRange> markup = {{0, 2}, {9, 2}, {16, 2}, {21, 1}, {29, 1}};

    TextRange reveal = MarkupReveal::revealRange(doc, {12, 0});
    EXPECT_EQ(reveal, (TextRange{9, 22}));
    EXPECT_EQ(MarkupReveal::hiddenRanges(markup, reveal, int(doc.size())), (QList<TextRange>{{0, 2}}));

    // The caret moves into the heading: its "#" shows, the "**" and "*" of the paragraph left hide.
    const TextRange heading = MarkupReveal::revealRange(doc, {3, 0});
    EXPECT_EQ(heading, (TextRange{0, 9}));
    EXPECT_EQ(MarkupReveal::hiddenRanges(markup, heading, int(doc.size())),
              (QList<TextRange>{{9, 2}, {16, 2}, {21, 1}, {29, 1}}));
    EXPECT_EQ(MarkupReveal::invalidated(reveal, heading, int(doc.size())),
              (QList<TextRange>{{9, 22}, {0, 9}}));

    // A selection across both paragraphs reveals both; one ending just after a line break
    // does not reach into the next line.
    EXPECT_EQ(MarkupReveal::revealRange(doc, {3, 12}), (TextRange{0, 31}));
    EXPECT_EQ(MarkupReveal::revealRange(doc, {0, 9}), (TextRange{0, 9}));
    // Out of range selections are limited; the empty text reveals the empty range.
    EXPECT_EQ(MarkupReveal::revealRange(doc, {99, 4}), (TextRange{31, 0}));
    EXPECT_EQ(MarkupReveal::revealRange(QString(), {0, 0}), (TextRange{0, 0}));
    // Markup partly inside the revealed range is hidden only outside it.
    EXPECT_EQ(MarkupReveal::hiddenRanges({{5, 10}}, {8, 4}, 20), (QList<TextRange>{{5, 3}, {12, 3}}));
}

} // namespace
