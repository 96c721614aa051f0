/*
 * Checks the plain functions behind searching a text, with no editor or document involved. The
 * first two tests pin which ranges a search returns, counted in UTF-16 units of the text exactly
 * as it is stored. The last pins the stepping between matches, which takes a ready, ordered list
 * and a selection and answers with an index into that list, or -1 when the list is empty.
 */
#include "editor/TextFind.h"

#include "support/UnicodeForms.h"
#include <gtest/gtest.h>

namespace {

using UnicodeForms::nfc;
using UnicodeForms::nfd;

QList<TextRange> at(std::initializer_list<int> locations, int length)
{
    QList<TextRange> ranges;
    for (int location : locations)
        ranges.append(TextRange{location, length});
    return ranges;
}

TEST(TextFindTest, MatchesArePlainTextWithoutOverlapsAndCaseOnlyWhenAsked)
{
    EXPECT_EQ(
        TextFind::matches(QStringLiteral("Kos a kos a KOS"), QStringLiteral("kos"), Qt::CaseInsensitive),
        at({0, 6, 12}, 3));
    EXPECT_EQ(TextFind::matches(QStringLiteral("Kos a kos a KOS"), QStringLiteral("kos"), Qt::CaseSensitive),
              at({6}, 3));
    // The search goes on from a match's end: in "aaaa" the hit at 0 covers units 0 and 1, so the
    // next one starts at 2 and not at 1.
    EXPECT_EQ(TextFind::matches(QStringLiteral("aaaa"), QStringLiteral("aa"), Qt::CaseSensitive),
              at({0, 2}, 2));
    EXPECT_EQ(TextFind::matches(QStringLiteral("a.b a*b"), QStringLiteral("a*b"), Qt::CaseSensitive),
              at({4}, 3));
    EXPECT_TRUE(TextFind::matches(QStringLiteral("text"), QString(), Qt::CaseSensitive).isEmpty());
    EXPECT_TRUE(TextFind::matches(QStringLiteral(""), QStringLiteral("x"), Qt::CaseSensitive).isEmpty());
}

TEST(TextFindTest, AccentsMatchHoweverComposedAndATypedSpaceMatchesANoBreakSpace)
{
    struct Case {
        const char* name;
        QString text;
        QString needle;
        QList<TextRange> expected;
    };
    // Ranges count units of the text as given, not of a normalised copy. A decomposed "č" is two
    // units, so after "Kniha " the word is {6, 4}, while in composed text it is {6, 3}.
    const QList<Case> cases = {
        {"composed needle, decomposed text", nfd("Kniha čte, čte"), nfc("čte"), {{6, 4}, {12, 4}}},
        {"decomposed needle, composed text", nfc("Kniha čte"), nfd("čte"), {{6, 3}}},
        {"decomposed letters before", nfd("ááá čte"), nfc("čte"), {{7, 4}}},
        {"a match ending in a decomposed letter", nfd("Přání"), nfc("Přá"), {{0, 5}}},
        {"diacritics still count", nfd("čte"), nfc("cte"), {}},
        {"no-break space", QStringLiteral("v\u00A0lese, v lese"), nfc("v lese"), {{0, 6}, {8, 6}}},
        {"surrogate pairs keep their place", nfd("😀 čte"), nfc("čte"), {{3, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextFind::matches(c.text, c.needle, Qt::CaseInsensitive), c.expected);
    }
}

TEST(TextFindTest, StepsGoFromTheSelectionAndWrapAroundTheEnds)
{
    // Matches at 2, 10 and 20, four units long.
    const QList<TextRange> matches = at({2, 10, 20}, 4);
    struct Row {
        const char* name;
        TextRange selection;
        int next;
        int previous;
    };
    // next takes the first match starting at or after the selection's end, previous the last one
    // starting before its start. With {2, 4} selected, next looks from 6 and gives index 1;
    // previous finds nothing before 2 and wraps to index 2.
    const Row rows[] = {
        {"caret before the first", {0, 0}, 0, 2},   {"caret at a match's start", {10, 0}, 1, 0},
        {"the first match selected", {2, 4}, 1, 2}, {"the last match selected", {20, 4}, 0, 1},
        {"caret inside a match", {11, 0}, 2, 1},    {"caret after the last", {30, 0}, 0, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TextFind::next(matches, row.selection), row.next);
        EXPECT_EQ(TextFind::previous(matches, row.selection), row.previous);
    }
    EXPECT_EQ(TextFind::next({}, {0, 0}), -1);
    EXPECT_EQ(TextFind::previous({}, {0, 0}), -1);
    EXPECT_EQ(TextFind::firstFrom(matches, 11), 2);
    EXPECT_EQ(TextFind::firstFrom(matches, 21), 0);
    EXPECT_EQ(TextFind::indexOf(matches, {10, 4}), 1);
    EXPECT_EQ(TextFind::indexOf(matches, {10, 3}), -1);
}

} // namespace
