/*
 * Runs palette queries over a small library and checks which rows come back and in what order.
 * `resultIDs()` gathers commands, groups and sheet candidates from the current state and passes
 * them to the search with a function that makes a row of a sheet. A lower score ranks higher; ties
 * are settled by kind, then by the order of gathering. A blank query gives a fixed selection
 * instead, and a long result is cut off.
 */
#include "CommandsFixture.h"

#include "commands/CommandPaletteSearch.h"

namespace {

using CommandPaletteItems::Item;
using CommandPaletteItems::Kind;

// The library holds twelve sheets: ten numbered ones 100 to 109 seconds old, then `czech` and
// `current`, which are much older.
class CommandPaletteSearchTest : public CommandsFixture {
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        library().setGroupPaths({QStringLiteral("Kniha"), QStringLiteral("Kniha/Díl 1")});
        // Ten sheets, the first the newest.
        for (int i = 0; i < 10; ++i)
            sheetWith(QStringLiteral("Kniha/list%1.md").arg(i), QStringLiteral("# List číslo %1\n").arg(i),
                      100 + i);
        czech = sheetWith(QStringLiteral("cesky.md"), QStringLiteral("# Česky a slovensky\n"), 5000);
        current =
            sheetWith(QStringLiteral("Kniha/Díl 1/kapitola.md"), QStringLiteral("# Úvodní kapitola\n"), 6000);
        // The selected sheet also supplies the group "Kniha/Díl 1", so the compose command takes
        // part in the searches.
        state->setSelectedSheetID(current->id());
    }

    QStringList resultIDs(const QString& query)
    {
        // Gathers everything anew on each call, so a change to the state made between two queries
        // is seen by the second.
        return ids(CommandPaletteSearch::results(
            query, commands(), CommandPaletteItems::groups(*state),
            CommandPaletteItems::sheetCandidates(*state, folds),
            [this](LibrarySheet* sheet) { return CommandPaletteItems::sheetItem(*state, sheet, folds); }));
    }

    QString sheetID(const LibrarySheet* sheet) const
    {
        // Has to match the form the palette gives its sheet ids: upper case, without braces.
        return QStringLiteral("sheet-") + sheet->id().toString(QUuid::WithoutBraces).toUpper();
    }

    LibrarySheet* czech = nullptr;
    LibrarySheet* current = nullptr;
};

TEST_F(CommandPaletteSearchTest, ABlankQueryListsEightCommandsAndTheEightNewestSheets)
{
    // Tabs and no-break spaces count as blank too.
    for (const QString& query : {QString(), QStringLiteral("   "), QStringLiteral(" \t\u00A0")}) {
        SCOPED_TRACE(query.toStdString());
        const QStringList listed = resultIDs(query);
        ASSERT_EQ(listed.size(), 16);
        EXPECT_EQ(listed.mid(0, 8), (QStringList{"new", "journal", "newgroup", "focus", "typewriter",
                                                 "preview", "board", "dashboard"}));
        for (const QString& id : listed.mid(8))
            EXPECT_TRUE(id.startsWith(QStringLiteral("sheet-")));
        // Ten newer sheets stand before it, so it misses the eight places.
        EXPECT_FALSE(listed.contains(sheetID(czech)));
    }
}

TEST_F(CommandPaletteSearchTest, RankingByScoreThenKindThenGatheringOrder)
{
    // `first` holds the leading ids only; an empty list means that nothing at all may be found.
    struct Case {
        const char* query;
        QStringList first;
    };
    const QList<Case> cases = {
        // The settings command begins with it; the toggles and themes follow by their subtitle.
        {"nastaveni", {"settings", "set-bookLayout", "set-justifyText"}},
        // Every word begins a word of the compose title.
        {"sou čte", {"compose"}},
        {"ceska", {"typo"}},
        {"ukladat", {}},
        {"uloz", {"version", "namedversion"}},
        // "editoru" and the theme name's start, separated by the title's colon.
        {"editoru kon", {"theme-contrast"}},
        {"editoru:kon", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const QStringList listed = resultIDs(QString::fromUtf8(c.query));
        EXPECT_EQ(listed.mid(0, c.first.size()), c.first);
        // `mid(0, 0)` is empty for any result, so the comparison above proves nothing in this
        // case.
        if (c.first.isEmpty()) {
            EXPECT_TRUE(listed.isEmpty()) << listed.join(',').toStdString();
        }
    }
}

TEST_F(CommandPaletteSearchTest, AQueryWithoutDiacriticsFindsTitlesWithThem)
{
    // `value(0)` yields an empty string when nothing is found, so the test fails instead of
    // reading past the end. The second query shows that letter case is folded as well.
    EXPECT_EQ(resultIDs(QStringLiteral("cesky")).value(0), sheetID(czech));
    EXPECT_EQ(resultIDs(QStringLiteral("UVODNI")).value(0), sheetID(current));
}

TEST_F(CommandPaletteSearchTest, FocusModeOnIsFoundByWhatItWillDo)
{
    state->setFocusMode(true);
    EXPECT_EQ(resultIDs(QStringLiteral("ukon")).value(0), QStringLiteral("focus"));
}

TEST_F(CommandPaletteSearchTest, AtEqualScoreGroupsComeBeforeSheetsAndNewerSheetsFirst)
{
    // Without a book group, whose name would put the compose command first.
    state->setSelectedSheetID(QUuid());
    const LibrarySheet* inside = sheetWith(QStringLiteral("x.md"), QStringLiteral("# Kapitola Díl 1\n"));
    // "il" begins no word, so "Díl 1" and "Kapitola Díl 1" both match merely as contained text and
    // tie at 2. With "díl 1" the group would score 0 and the sheet 1, and the tie would not be
    // tested.
    const QStringList listed = resultIDs(QStringLiteral("il 1"));
    EXPECT_EQ(listed.mid(0, 2), (QStringList{"group-Kniha/Díl 1", sheetID(inside)}));

    // "číslo" is the second word of all ten numbered titles, so they tie at 1 and only the
    // gathering order separates them.
    const QStringList numbered = resultIDs(QStringLiteral("cislo"));
    QStringList sheetsFirst;
    for (const LibrarySheet* sheet : library().sheets()) {
        if (sheet->title().contains(QStringLiteral("číslo")))
            sheetsFirst << sheetID(sheet);
    }
    // Added newest first, so the store's order is the expected one.
    EXPECT_EQ(numbered, sheetsFirst);
}

TEST_F(CommandPaletteSearchTest, AtMostFortyRows)
{
    // 31 more besides the ten from `SetUp()`, one above the limit.
    for (int i = 0; i < 31; ++i)
        sheetWith(QStringLiteral("dalsi%1.md").arg(i), QStringLiteral("# List navíc %1\n").arg(i), 10);
    // 41 sheets begin with "List".
    EXPECT_EQ(resultIDs(QStringLiteral("list")).size(), 40);
}

TEST_F(CommandPaletteSearchTest, ScoreFollowsTheFirstTestThatHolds)
{
    // `score()` expects title and subtitle already folded, while `Query::of()` takes the query as
    // typed.
    const auto score = [](const QString& title, const QString& subtitle, const QString& query) {
        return CommandPaletteSearch::score(TextTools::searchFolded(title), TextTools::searchFolded(subtitle),
                                           CommandPaletteSearch::Query::of(query));
    };
    EXPECT_EQ(score(QStringLiteral("Nový list"), {}, QStringLiteral("nov")), 0);
    // The words may come in any order: "l" begins "list" and "n" begins "Nový". In the next case
    // "ý" begins no word, but the folded "y li" occurs inside "novy list".
    EXPECT_EQ(score(QStringLiteral("Nový list"), {}, QStringLiteral("l n")), 1);
    EXPECT_EQ(score(QStringLiteral("Nový list"), {}, QStringLiteral("ý li")), 2);
    EXPECT_EQ(score(QStringLiteral("Nový list"), QStringLiteral("Nastavení"), QStringLiteral("stav")), 3);
    // No match is an empty optional, not a high score; the same query gave 3 above through the
    // subtitle.
    EXPECT_EQ(score(QStringLiteral("Nový list"), {}, QStringLiteral("stav")), std::nullopt);
    // A tab belongs to its word.
    EXPECT_EQ(score(QStringLiteral("Nový list"), {}, QStringLiteral("l\tn")), std::nullopt);
}

} // namespace
