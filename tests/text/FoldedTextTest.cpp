/*
 * Checks a text form made for searching: letters composed to NFC and two kinds of no-break space
 * turned into plain spaces. FoldedText keeps the way back, so a range found in the folded text can
 * be mapped to the original, whose length may differ. FoldedText::replaced() builds on this: it
 * matches in the folded text and edits the original spelling.
 */
#include "text/FoldedText.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The folded text, and where each of its ranges stands in the original.
TEST(FoldedTextTest, FoldsOnlyWhatDiffersAndMapsRangesBack)
{
    struct Case {
        const char* name;
        QString text;
        QString folded;
        TextRange range;    // in the folded text
        TextRange original; // what it covers in the text
    };
    // Ranges are a start and a length in UTF-16 units. In "after a decomposed letter" c and its
    // caron fold into one unit, so "xy" at 1 in the folded text stands at 2 in the original. Three
    // Hangul jamo fold into one syllable, which moves the full stop from 3 to 1.
    const QList<Case> cases = {
        {"plain text is shared",
         QStringLiteral("„Kos“ – už…"),
         QStringLiteral("„Kos“ – už…"),
         {1, 3},
         {1, 3}},
        {"no-break spaces", QStringLiteral("v\u00A0lese\u202Fa"), QStringLiteral("v lese a"), {0, 6}, {0, 6}},
        {"a decomposed letter", QStringLiteral("xc\u030Cx"), QStringLiteral("xčx"), {1, 1}, {1, 2}},
        {"after a decomposed letter", QStringLiteral("c\u030Cxy"), QStringLiteral("čxy"), {1, 2}, {2, 2}},
        // Two marks, given out of their canonical order: one composes, one stays.
        {"part of a stretch takes all of it",
         QStringLiteral("e\u0301\u0323!"),
         QStringLiteral("\u1EB9\u0301!"),
         {0, 1},
         {0, 3}},
        {"Hangul jamo", QStringLiteral("\u1100\u1161\u11A8."), QStringLiteral("\uAC01."), {1, 1}, {3, 1}},
        {"a singleton", QStringLiteral("\u212B"), QStringLiteral("\u00C5"), {0, 1}, {0, 1}},
        {"a lone mark at the start",
         QStringLiteral("\u0301a\u0301"),
         QStringLiteral("\u0301\u00E1"),
         {1, 1},
         {1, 2}},
        {"an empty range at the end", QStringLiteral("a\u0301"), QStringLiteral("\u00E1"), {1, 0}, {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FoldedText folded(c.text);
        EXPECT_EQ(folded.text(), c.folded);
        // Qt's own normalization checks the handwritten column, so a mistake in the table cannot
        // pass as the expected result.
        EXPECT_EQ(folded.text(), c.text.normalized(QString::NormalizationForm_C)
                                     .replace(QChar(0x00A0), QLatin1Char(' '))
                                     .replace(QChar(0x202F), QLatin1Char(' ')));
        EXPECT_EQ(folded.original(c.range), c.original);
    }
    const QString composed = QStringLiteral("Už zase čte.");
    // Compares the addresses of the character data, not the characters: an unchanged text has to
    // share the buffer of the string it came from.
    EXPECT_EQ(FoldedText(composed).text().constData(), composed.constData())
        << "nothing to fold, nothing copied";
}

TEST(FoldedTextTest, ReplacingKeepsTheRestOfTheTextAsSpelledAndTheReplacementAsGiven)
{
    const QString text = QStringLiteral("Dívka c\u030Cte v\u00A0lese, c\u030Cte.");
    // The pattern has the composed č and the text the decomposed one, so a plain search would find
    // neither of the two words.
    const QRegularExpression pattern(QRegularExpression::escape(QStringLiteral("čte")));
    EXPECT_EQ(FoldedText::replaced(text, pattern, QStringLiteral("pi\u0301še")),
              QStringLiteral("Dívka pi\u0301še v\u00A0lese, pi\u0301še."));
    const QRegularExpression space(QRegularExpression::escape(QStringLiteral("v lese")));
    // The match covers the no-break space alone, so both decomposed letters outside it must come
    // through unchanged.
    EXPECT_EQ(FoldedText::replaced(text, space, QStringLiteral("v lese")),
              QStringLiteral("Dívka c\u030Cte v lese, c\u030Cte."));
    const QRegularExpression none(QStringLiteral("nic"));
    EXPECT_EQ(FoldedText::replaced(text, none, QStringLiteral("x")), text);
}

} // namespace
