/*
 * Feeds plain values to the functions that work out what the inspector shows: goal rings, version
 * lists, text shares, shortened changes, outlines and aliases. No library, widget or file takes
 * part, so each test calls a function and compares what it returns. The inputs sit mostly on the
 * edges of a rule, one step to either side of a limit, because that is where a changed comparison
 * or rounding shows first.
 */
#include "inspector/InspectorLogic.h"

#include <gtest/gtest.h>

using namespace InspectorLogic;

// goalPercent takes the fraction from goalFraction, so the two are tested as a pair. 999 of 1000
// must stay at 99, since a rounded 100 would claim a goal that is not reached. A target of 0
// counts as a full ring instead of dividing by zero.
TEST(InspectorLogicTest, GoalPercentIsTruncatedAndCappedAtAFullRing)
{
    struct Case {
        qint64 value;
        qint64 target;
        int percent;
    };
    for (const Case& c : {Case{250, 1000, 25}, Case{999, 1000, 99}, Case{1000, 1000, 100},
                          Case{1500, 1000, 100}, Case{0, 1000, 0}, Case{5, 0, 100}}) {
        SCOPED_TRACE(testing::Message() << c.value << "/" << c.target);
        EXPECT_EQ(goalPercent(goalFraction(c.value, c.target)), c.percent);
        EXPECT_LE(goalFraction(c.value, c.target), 1.0);
    }
}

TEST(InspectorLogicTest, VersionListingKeepsNamedOnesAndTheFifteenNewestAutomaticOnes)
{
    const auto version = [](int n, bool named) {
        return SheetVersion{QString::number(n), QDateTime(),
                            named ? std::optional<QString>(QString::number(n)) : std::nullopt};
    };
    // Three of the 23 versions are named, which leaves 20 automatic ones: 15 are listed and 5 are
    // only counted as older.
    QList<SheetVersion> versions;
    for (int i = 0; i < 23; ++i)
        versions << version(i, i == 2 || i == 10 || i == 20);
    VersionListing listing = versionListing(versions);
    EXPECT_EQ(listing.named.size(), 3);
    ASSERT_EQ(listing.automatic.size(), 15);
    EXPECT_EQ(listing.automatic.first().url, QStringLiteral("0"));
    EXPECT_EQ(listing.older, 5);

    // At the limit itself nothing is older; one version more gives exactly one.
    for (int count : {15, 16}) {
        QList<SheetVersion> automatic;
        for (int i = 0; i < count; ++i)
            automatic << version(i, false);
        listing = versionListing(automatic);
        EXPECT_EQ(listing.automatic.size(), 15);
        EXPECT_EQ(listing.older, count - 15);
        EXPECT_TRUE(listing.named.isEmpty());
    }
}

TEST(InspectorLogicTest, SharesRoundHalvesAwayFromZeroAndNeedAText)
{
    EXPECT_EQ(share(30, 100), 30);
    EXPECT_EQ(share(1, 3), 33);
    // 1 of 200 is 0.5 % and rounds up to 1, while 1 of 201 is just under half and gives 0. An
    // empty text has no share at all, which differs from a share of 0.
    EXPECT_EQ(share(1, 200), 1);
    EXPECT_EQ(share(1, 201), 0);
    EXPECT_EQ(share(3, 0), std::nullopt);
}

TEST(InspectorLogicTest, ChangesShowLineBreaksAndAreCutAfter120Characters)
{
    EXPECT_EQ(shownChange(QStringLiteral("konec\nzačátek")), QStringLiteral("konec ¶ začátek"));
    EXPECT_EQ(shownChange(QString(120, QLatin1Char('a'))), QString(120, QLatin1Char('a')));
    EXPECT_EQ(shownChange(QString(200, QLatin1Char('a'))),
              QString(120, QLatin1Char('a')) + QStringLiteral("…"));
}

TEST(InspectorLogicTest, OutlineListsHeadingsOutsideFencesWithTheirLineOffsets)
{
    // The offset counts characters from the start of the text: four for "Úvod" and two line breaks
    // make 6.
    EXPECT_EQ(outline(QStringLiteral("Úvod\n\n## Druhý")),
              (QList<OutlineHeading>{{2, QStringLiteral("Druhý"), 6}}));
    // Seven hashes, a missing space and an indented heading are not listed, but hashes followed by
    // blanks alone are a heading with empty text. The indented fence opens nothing, so the heading
    // after it counts; the last fence is never closed and hides the rest.
    const QString text =
        QStringLiteral("# Jedna\n####### sedm\n#bez mezery\n ## odsazený\n##   \n"
                       "```\n# v kódu\n```\n### Tři\n ```\n# za odsazeným plotem\n```\n# skryto");
    const QList<OutlineHeading> headings = outline(text);
    ASSERT_EQ(headings.size(), 4);
    EXPECT_EQ(headings[0], (OutlineHeading{1, QStringLiteral("Jedna"), 0}));
    EXPECT_EQ(headings[1].text, QString());
    EXPECT_EQ(headings[2].text, QStringLiteral("Tři"));
    EXPECT_EQ(headings[2].offset, text.indexOf(QStringLiteral("### Tři")));
    EXPECT_EQ(headings[3].text, QStringLiteral("za odsazeným plotem"));
}

TEST(InspectorLogicTest, AliasesAreTrimmedOfSpacesButNotLineBreaks)
{
    // A no-break space is trimmed like an ordinary one and empty parts are dropped, but repeated
    // aliases are kept.
    EXPECT_EQ(parseAliases(QStringLiteral(",, Jana ,\u00A0Janě ,")), (QStringList{"Jana", "Janě"}));
    EXPECT_EQ(parseAliases(QStringLiteral(" , ,\t,")), QStringList());
    EXPECT_EQ(parseAliases(QStringLiteral("Jana,Jana")), (QStringList{"Jana", "Jana"}));
    EXPECT_EQ(groupPath(QStringLiteral("Román/Díl/a.md")), QStringLiteral("Román/Díl"));
    EXPECT_EQ(groupPath(QStringLiteral("a.md")), QString());
}
