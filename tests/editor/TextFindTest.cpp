#include "editor/TextFind.h"

#include <gtest/gtest.h>

namespace {

QList<TextRange> at(std::initializer_list<int> locations, int length)
{
    QList<TextRange> ranges;
    for (int location : locations)
        ranges.append(TextRange{location, length});
    return ranges;
}

TEST(TextFindTest, MatchesArePlainTextWithoutOverlapsAndCaseOnlyWhenAsked)
{
    EXPECT_EQ(TextFind::matches(u"Kos a kos a KOS", QStringLiteral("kos"), Qt::CaseInsensitive), at({0, 6, 12}, 3));
    EXPECT_EQ(TextFind::matches(u"Kos a kos a KOS", QStringLiteral("kos"), Qt::CaseSensitive), at({6}, 3));
    EXPECT_EQ(TextFind::matches(u"aaaa", QStringLiteral("aa"), Qt::CaseSensitive), at({0, 2}, 2));
    EXPECT_EQ(TextFind::matches(u"a.b a*b", QStringLiteral("a*b"), Qt::CaseSensitive), at({4}, 3));
    EXPECT_TRUE(TextFind::matches(u"text", QString(), Qt::CaseSensitive).isEmpty());
    EXPECT_TRUE(TextFind::matches(u"", QStringLiteral("x"), Qt::CaseSensitive).isEmpty());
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
    const Row rows[] = {
        {"caret before the first", {0, 0}, 0, 2},
        {"caret at a match's start", {10, 0}, 1, 0},
        {"the first match selected", {2, 4}, 1, 2},
        {"the last match selected", {20, 4}, 0, 1},
        {"caret inside a match", {11, 0}, 2, 1},
        {"caret after the last", {30, 0}, 0, 2},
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
