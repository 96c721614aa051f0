/*
 * Checks the panel's texts as plain functions, with no widgets involved: the excerpt around a
 * finding, the fix tooltip, the findings header and the readability card. Excerpts are cut in
 * UTF-16 units and stay within the lines the finding touches, while card texts are formatted from
 * counts that the tests fill in by hand.
 */
#include "style/StylePanelText.h"

#include <gtest/gtest.h>

namespace {

struct ContextCase {
    const char* name;
    QString text;
    TextRange issue;
    QString expected;
};

TEST(StylePanelText, ContextShowsThirtyUnitsEachSideWithinTheLine)
{
    const QString before = QString(40, u'a');
    const QString after = QString(40, u'b');
    const QString longLine = before + QStringLiteral("CHYBA") + after;
    const QString emoji = QString::fromUtf8("😀");
    // 29 units of "x" then the pair: 30 units before the issue fall inside the pair.
    const QString pairLine = QStringLiteral("yy") + emoji + QString(29, u'x') + QStringLiteral("CHYBA");
    // In the long line the issue covers 40 to 45, so the excerpt runs from 10 to 75 of 85 units
    // and gets an ellipsis at both ends. In the pair line the issue starts at 33 and the cut would
    // fall at 3, on the second half of the emoji; it moves to 4, leaving 29 units. An empty issue
    // at the very end of the text is allowed.
    const ContextCase cases[] = {
        {"middle of a long line",
         longLine,
         {40, 5},
         QStringLiteral("…") + QString(30, u'a') + QStringLiteral("CHYBA") + QString(30, u'b') +
             QStringLiteral("…")},
        {"start of a short line",
         QStringLiteral("První.\nChyba tady.\nTřetí."),
         {7, 5},
         QStringLiteral("Chyba tady.")},
        {"issue over a line break takes both lines",
         QStringLiteral("konec\nzačátek"),
         {3, 5},
         QStringLiteral("konec\nzačátek")},
        {"trimmed of spaces and the line end",
         QStringLiteral("  slovo  \n"),
         {2, 5},
         QStringLiteral("slovo")},
        {"a cut never splits a surrogate pair",
         pairLine,
         {33, 5},
         QStringLiteral("…") + QString(29, u'x') + QStringLiteral("CHYBA")},
        {"end of the text", QStringLiteral("a b"), {3, 0}, QStringLiteral("a b")},
    };
    for (const ContextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StylePanelText::context(c.text, c.issue), c.expected);
    }
    // The pair on the other side: 30 units after the issue end inside it.
    const QString tail = QStringLiteral("CHYBA") + QString(29, u'x') + emoji + QStringLiteral("yy");
    // The issue ends at 5, so the cut would fall at 35, between the two units of the emoji at 34.
    // It moves back to 34 and drops the emoji whole.
    EXPECT_EQ(StylePanelText::context(tail, {0, 5}),
              QStringLiteral("CHYBA") + QString(29, u'x') + QStringLiteral("…"));
}

TEST(StylePanelText, FixTooltipAndHeader)
{
    // Only the exact text ", " gets the wording about adding a comma; a bare "," falls under the
    // general replacement text.
    EXPECT_EQ(StylePanelText::fixToolTip(QStringLiteral(", ")), QStringLiteral("Doplnit čárku"));
    EXPECT_EQ(StylePanelText::fixToolTip(QStringLiteral(",")), QStringLiteral("Nahradit: ,"));
    EXPECT_EQ(StylePanelText::fixToolTip(QStringLiteral("mně")), QStringLiteral("Nahradit: mně"));
    EXPECT_EQ(StylePanelText::findingsHeader(250), QStringLiteral("NÁLEZY (250)"));
}

// Paragraphs and dialogue lines are fixed at 4 and 1, which is where the 25 % in the card test
// comes from.
Readability counts(qint64 words, qint64 sentences, qint64 weakVerbs = 0)
{
    Readability r;
    r.words = words;
    r.sentences = sentences;
    r.paragraphs = 4;
    r.dialogLines = 1;
    r.weakVerbs = weakVerbs;
    return r;
}

TEST(StylePanelText, CardNeedsThirtyWords)
{
    const StylePanelText::Card shortCard = StylePanelText::card(counts(29, 3));
    EXPECT_FALSE(shortCard.figures);
    EXPECT_EQ(shortCard.shortMessage, QStringLiteral("Na rozbor je text zatím krátký."));
    EXPECT_TRUE(StylePanelText::card(counts(30, 3)).figures);
}

TEST(StylePanelText, CardFigures)
{
    Readability r = counts(1200, 100, 3);
    r.longWords = 300;
    r.topWords = {{"dům", 9}, {"okno", 7}, {"řeka", 5}, {"cesta", 4}, {"hora", 3}, {"les", 3}, {"pole", 3}};
    const StylePanelText::Card card = StylePanelText::card(r);
    // 1200 words in 100 sentences give 12, and 300 long words of 1200 give 25 percent; together
    // 37.
    EXPECT_EQ(card.lix, QStringLiteral("37"));
    EXPECT_EQ(card.level, QStringLiteral("LIX · snadné"));
    EXPECT_EQ(card.dialogs, QStringLiteral("25 % odstavců"));
    // 3 of 1200 words is 2.5 per mille, written with a decimal point.
    EXPECT_EQ(card.weakVerbs, QStringLiteral("3× (2.5 ‰)"));
    // Seven words go in and six come out: "pole" is dropped although its count equals that of
    // "les".
    EXPECT_EQ(card.topWords,
              QStringLiteral("Nejčastější slova: dům 9×, okno 7×, řeka 5×, cesta 4×, hora 3×, les 3×"));

    // Zero sentences must not break the card. With no weak verbs and no top words, those two texts
    // are absent, not empty strings.
    const StylePanelText::Card plain = StylePanelText::card(counts(300, 0));
    EXPECT_EQ(plain.weakVerbs, std::nullopt);
    EXPECT_EQ(plain.topWords, std::nullopt);
}

} // namespace
