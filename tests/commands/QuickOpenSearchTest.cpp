/*
 * Checks which sheets quick open offers for a query and in what order, calling the search directly
 * with no panel. Matches are ranked by where they are found, then by age, and cut to a fixed
 * number of rows. The folded texts, without case and diacritics, are kept in the fixture's folds
 * between searches, so several tests change a sheet after a search or a fold and expect the new
 * text to count.
 */
#include "CommandsFixture.h"

#include "commands/QuickOpenSearch.h"
#include "commands/SheetFolds.h"
#include "text/TextTools.h"

namespace {

class QuickOpenSearchTest : public CommandsFixture {
protected:
    // Searches the whole library with the same folds each time, so a later call in a test also
    // meets what an earlier one stored.
    QStringList titles(const QString& query)
    {
        QStringList result;
        for (const LibrarySheet* sheet : QuickOpenSearch::results(library().sheets(), query, folds))
            result << sheet->title();
        return result;
    }
};

TEST_F(QuickOpenSearchTest, LevelsRankTitleStartTitleNameOrTagThenText)
{
    sheetWith(QStringLiteral("a.md"), QStringLiteral("# Obsah\nV textu je kapradí.\n"), 1);
    LibrarySheet* tagged = sheetWith(QStringLiteral("b.md"), QStringLiteral("# Štítek\nkapr\n"), 2);
    tagged->setTags({QStringLiteral("Kapradiny")});
    sheetWith(QStringLiteral("kapsa.md"), QStringLiteral("# Soubor\n"), 3);
    sheetWith(QStringLiteral("c.md"), QStringLiteral("# Moje kapitola\n"), 4);
    sheetWith(QStringLiteral("d.md"), QStringLiteral("# Kapitola 3\n"), 5);
    sheetWith(QStringLiteral("Kapky/e.md"), QStringLiteral("# Ve složce\n"), 6);

    // "Štítek" ranks by its tag, although its text matches too, and comes before "Soubor", matched
    // by file name, because it is newer. "Obsah" is the newest sheet but matches only in its text,
    // so it is last. "Ve složce" is missing: the name of a folder does not count.
    EXPECT_EQ(titles(QStringLiteral("kap")),
              (QStringList{"Kapitola 3", "Moje kapitola", "Štítek", "Soubor", "Obsah"}));
    // Diacritics and case do not count.
    EXPECT_EQ(titles(QStringLiteral("STITEK")), QStringList{"Štítek"});
}

TEST_F(QuickOpenSearchTest, TiesGoToTheNewerSheet)
{
    sheetWith(QStringLiteral("a.md"), QStringLiteral("# Kapitola starší\n"), 500);
    sheetWith(QStringLiteral("b.md"), QStringLiteral("# Kapitola novější\n"), 5);
    EXPECT_EQ(titles(QStringLiteral("kapitola")), (QStringList{"Kapitola novější", "Kapitola starší"}));
}

TEST_F(QuickOpenSearchTest, SealedSheetsOnlyByNameAndTrashedNever)
{
    // A sealed sheet has no readable text, so its title comes from the file name.
    LibrarySheet* sealed = sheetWith(QStringLiteral("Tajný deník.md"), QString(), 1);
    sealed->setEncrypted(true);
    sealed->setSealed(true);
    LibrarySheet* trashed =
        sheetWith(QStringLiteral(".Koš/Tajemství.md"), QStringLiteral("# Tajemství\n"), 2);
    trashed->setTrashed(true);

    EXPECT_EQ(titles(QStringLiteral("tajn")), QStringList{"Tajný deník"});
    EXPECT_EQ(titles(QStringLiteral("tajemstvi")), QStringList());
    // The extension is part of the file name.
    EXPECT_EQ(titles(QStringLiteral("md")), QStringList{"Tajný deník"});
}

TEST_F(QuickOpenSearchTest, AChangedTextIsFoundAtOnce)
{
    LibrarySheet* sheet = sheetWith(QStringLiteral("a.md"), QStringLiteral("# Název\nprvní\n"));
    // This search folds the old text. The change that follows must make that fold invalid, or
    // "druhy" would still not be found.
    EXPECT_EQ(titles(QStringLiteral("druhy")), QStringList());
    sheet->setContent(QStringLiteral("# Jiný název\ndruhý\n"));
    EXPECT_EQ(titles(QStringLiteral("druhy")), QStringList{"Jiný název"});
    EXPECT_EQ(titles(QStringLiteral("nazev")), QStringList{"Jiný název"});
}

TEST_F(QuickOpenSearchTest, AtMostFiftyAndABlankQueryListsTheNewest)
{
    for (int i = 0; i < 55; ++i)
        sheetWith(QStringLiteral("s%1.md").arg(i), QStringLiteral("# List %1\n").arg(i), 1000 - i);
    // A query of blanks counts as empty. The ages run from 1000 down to 946, so "List 54" is the
    // newest, and 50 rows end at "List 5".
    const QStringList blank = titles(QStringLiteral(" \t "));
    ASSERT_EQ(blank.size(), 50);
    EXPECT_EQ(blank.first(), QStringLiteral("List 54"));
    EXPECT_EQ(blank.last(), QStringLiteral("List 5"));
    EXPECT_EQ(titles(QStringLiteral("list")).size(), 50);
}

} // namespace

TEST_F(QuickOpenSearchTest, TextsFillOnlyTheRowsTheNamesLeave)
{
    // Age 0 makes this the newest sheet, yet that does not save its row once title matches fill
    // the list.
    LibrarySheet* inText = sheetWith(QStringLiteral("text.md"), QStringLiteral("# Jiný\nkapitola v textu\n"), 0);
    for (const qsizetype titled : {QuickOpenSearch::maxResults - 1, QuickOpenSearch::maxResults}) {
        // The one sheet that matches by text is taken off the count. The first pass has one title
        // fewer than there are rows, so the text match gets the last one; the second pass adds a
        // single title and pushes it out.
        while (library().sheets().size() - 1 < titled)
            sheetWith(QStringLiteral("k%1.md").arg(library().sheets().size()),
                      QStringLiteral("# Kapitola %1\n").arg(library().sheets().size()), 10);
        const QList<LibrarySheet*> listed = QuickOpenSearch::results(library().sheets(), QStringLiteral("kapitola"), folds);
        EXPECT_EQ(listed.size(), QuickOpenSearch::maxResults);
        EXPECT_EQ(listed.contains(inText), titled < QuickOpenSearch::maxResults) << titled;
    }
}

TEST_F(QuickOpenSearchTest, AFoldMadeElsewhereIsDroppedWhenTheTextChangedMeanwhile)
{
    LibrarySheet* kept = sheetWith(QStringLiteral("a.md"), QStringLiteral("# A\nlucerna\n"));
    LibrarySheet* changed = sheetWith(QStringLiteral("b.md"), QStringLiteral("# B\nlucerna\n"));
    // Each entry pairs a sheet with its text at this moment, which is what a worker would fold.
    // Nothing was searched yet, so both sheets are in it.
    const auto pending = folds.unfoldedContents(library().sheets());
    ASSERT_EQ(pending.size(), 2);
    changed->setContent(QStringLiteral("# B\nvlak\n"));
    // The text that was folded is handed over with the fold, so a fold of an older text can be
    // told from a current one. For "B" it no longer fits and is dropped.
    for (const auto& [sheet, content] : pending)
        folds.adoptFoldedContent(sheet, content, TextTools::searchFolded(content));
    EXPECT_EQ(folds.foldedContent(*kept), TextTools::searchFolded(kept->content()));
    EXPECT_EQ(titles(QStringLiteral("vlak")), QStringList{"B"});
    // Had the old fold been kept, "B" would be listed here too, for a word it no longer contains.
    EXPECT_EQ(titles(QStringLiteral("lucerna")), QStringList{"A"});
}
