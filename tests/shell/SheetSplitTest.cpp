#include "shell/SheetSplit.h"

#include <gtest/gtest.h>

namespace {

struct CutCase {
    const char* name;
    QString content;
    qsizetype at; // -1: just before `marker`
    QString marker;
    SheetSplit::Cut::Kind kind;
    QString head;
    QString tail;
};

qsizetype caret(const CutCase& c)
{
    return c.at >= 0 ? c.at : c.content.indexOf(c.marker);
}

using Kind = SheetSplit::Cut::Kind;

const QString threeParagraphs =
    QStringLiteral("# Kapitola\n\nPrvní odstavec.\n\nDruhý odstavec.\n\nTřetí odstavec.\n");
const QString notes =
    QStringLiteral("Věta[^1] a další[^10].\n\nKonec.\n\n[^1]: První poznámka.\n[^10]: Desátá poznámka.\n");

} // namespace

TEST(SheetSplit, CutTable)
{
    const CutCase cases[] = {
        {"before the third paragraph", threeParagraphs, -1, "Třetí", Kind::Parts,
         "# Kapitola\n\nPrvní odstavec.\n\nDruhý odstavec.", "Třetí odstavec."},
        {"inside the blank lines before it",
         threeParagraphs,
         threeParagraphs.indexOf("Třetí") - 1,
         {},
         Kind::Parts,
         "# Kapitola\n\nPrvní odstavec.\n\nDruhý odstavec.",
         "Třetí odstavec."},
        {"caret at 0", threeParagraphs, 0, {}, Kind::Nothing, {}, {}},
        {"caret at the end", threeParagraphs, threeParagraphs.size(), {}, Kind::Nothing, {}, {}},
        {"caret beyond the end", threeParagraphs, threeParagraphs.size() + 5, {}, Kind::Nothing, {}, {}},
        {"only blank lines before the caret", "\n\n\nText.\n", 2, {}, Kind::Refused, {}, {}},
        {"only blank lines after the caret", "Text.\n\n\n", 6, {}, Kind::Refused, {}, {}},
        {"references before the caret, definitions at the end", notes, -1, "Konec", Kind::Parts,
         "Věta[^1] a další[^10].\n\n[^1]: První poznámka.\n[^10]: Desátá poznámka.", "Konec."},
        {"label 1 is not label 10", notes, -1, " a další", Kind::Parts, "Věta[^1]\n\n[^1]: První poznámka.",
         "a další[^10].\n\nKonec.\n\n[^10]: Desátá poznámka."},
        {"label 10 is not label 1", "A[^10].\n\nB[^1].\n\n[^1]: jedna\n[^10]: deset", -1, "B", Kind::Parts,
         "A[^10].\n\n[^10]: deset", "B[^1].\n\n[^1]: jedna"},
        {"a reference on both sides copies the definition into both", "A[^x].\n\nB[^x].\n\n[^x]: obě", -1,
         "B", Kind::Parts, "A[^x].\n\n[^x]: obě", "B[^x].\n\n[^x]: obě"},
        {"an unreferenced definition is in neither part", "A.\n\n[^nic]: nikde\n\nB.", -1, "B", Kind::Parts,
         "A.", "B."},
        {"caret right before the definitions at the end", notes, -1, "[^1]:", Kind::Refused, {}, {}},
        {"a definition in the middle of the head", "A[^a].\n[^a]: def\nDál.\n\nB.", -1, "B", Kind::Parts,
         "A[^a].\nDál.\n\n[^a]: def", "B."},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SheetSplit::Cut cut = SheetSplit::cut(c.content, caret(c));
        EXPECT_EQ(cut.kind, c.kind);
        EXPECT_EQ(cut.head, c.head);
        EXPECT_EQ(cut.tail, c.tail);
    }
}

TEST(SheetSplit, CaretCountsUtf16Units)
{
    // "😀" is two units: a caret between them belongs to neither side's text.
    const QString text = QStringLiteral("😀 hlava\n\nocas");
    const SheetSplit::Cut cut = SheetSplit::cut(text, text.indexOf(QStringLiteral("ocas")));
    EXPECT_EQ(cut.head, QStringLiteral("😀 hlava"));
    EXPECT_EQ(cut.tail, QStringLiteral("ocas"));
}

TEST(SheetSplit, JoinTrimsBothTexts)
{
    EXPECT_EQ(SheetSplit::joined("První.\n\n\n", "\nDruhý.\n"), QStringLiteral("První.\n\nDruhý.\n"));
    EXPECT_EQ(SheetSplit::joined("  Text \n", QString()), QStringLiteral("Text\n\n\n"));
}
