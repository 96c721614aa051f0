/*
 * Writes a sheet and a sync-conflict copy of it to disk, starts the library and checks the ways to
 * settle the pair: keep the local text, keep the copy, or keep both. The tests press the buttons
 * of the banner and the resolver, then look at the sheet's content, its stored versions and the
 * files in the library folder. Each test begins with openConflict(), because the widgets need a
 * sheet that is already in conflict.
 */
#include "library/SaveCycle.h"
#include "navigation/widgets/ConflictBanner.h"
#include "navigation/widgets/ConflictResolveView.h"
#include "workspace/widgets/EditorScreen.h"

#include "NavigationFixture.h"

#include <QDirIterator>
#include <QPushButton>

namespace {

class ConflictResolverTest : public NavigationFixture {
protected:
    const QString sheetPath = QStringLiteral("Kniha/Kapitola.md");
    const QString copyName = QStringLiteral("Kniha/Kapitola.sync-conflict-20260301-120000-ABCDEF1.md");

    LibrarySheet* openConflict()
    {
        // Both files are on disk before start(), since the sheet is expected to be in conflict as
        // soon as that call returns.
        writeFile(sheetPath, "# Kapitola\n\nMístní text.\n");
        writeFile(copyName, "# Kapitola\n\nText z notebooku má víc slov než ten místní.\n");
        library().start();
        LibrarySheet* sheet = sheetAt(sheetPath);
        // ASSERT_* works only in functions that return void, so this is an EXPECT and the callers
        // assert the pointer themselves.
        EXPECT_TRUE(sheet && sheet->hasConflict());
        return sheet;
    }

    qint64 todayWords() const
    {
        // The key is the local date of the fixture's clock. A day without an entry gives 0.
        return library().writing().days.value(
            now.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd")));
    }

    QStringList versionTexts(LibrarySheet* sheet) const
    {
        QStringList texts;
        for (const LibraryStore::SheetVersion& version : library().versions(sheet))
            texts << library().readVersion(version);
        return texts;
    }
};

TEST_F(ConflictResolverTest, BannerShowsForAConflictOutsideTheTrashAndOpensTheResolver)
{
    LibrarySheet* sheet = openConflict();
    ASSERT_TRUE(sheet);
    // While the conflict is open, the copy is not listed as a sheet of its own.
    EXPECT_EQ(sheetAt(copyName), nullptr);
    EditorScreen screen(*state);
    screen.resize(900, 700);
    screen.setSheet(sheet);
    ASSERT_TRUE(screen.conflictBanner());
    screen.conflictBanner()->resolveButton()->click();
    EXPECT_EQ(state->conflictSheetID(), sheet->id());

    // The conflict is still unresolved here; the trash alone takes the banner away, without a turn
    // of the event loop.
    sheet->setTrashed(true);
    EXPECT_FALSE(screen.conflictBanner());
}

TEST_F(ConflictResolverTest, LocalCardComesFirstAndKeepingItSendsTheCopyToHistoryAndTrash)
{
    LibrarySheet* sheet = openConflict();
    ASSERT_TRUE(sheet);
    QWidget window;
    // With follow() in place, setting the id brings the view up in this window and resolving the
    // conflict takes it down.
    ConflictResolveView::follow(*state, &window);
    state->setConflictSheetID(sheet->id());
    ConflictResolveView* view = ConflictResolveView::shown(&window);
    ASSERT_TRUE(view);
    ASSERT_EQ(view->versions().size(), 2);
    // The local text has no stored version behind it, which tells it from the copy.
    EXPECT_FALSE(view->versions()[0].version);
    EXPECT_TRUE(view->deviceLines()[0].endsWith(QStringLiteral(" (tento počítač)")));
    EXPECT_FALSE(view->deviceLines()[1].endsWith(QStringLiteral(" (tento počítač)")));
    // The heading's word counts and its mark doesn't: Kapitola, Místní, text.
    EXPECT_TRUE(view->infoLines()[0].endsWith(QStringLiteral(" · 3 slova")));

    view->keepButtons()[0]->click();
    EXPECT_TRUE(state->conflictSheetID().isNull());
    EXPECT_FALSE(ConflictResolveView::shown(&window));
    EXPECT_FALSE(sheet->hasConflict());
    EXPECT_EQ(sheet->content(), QStringLiteral("# Kapitola\n\nMístní text.\n"));
    EXPECT_TRUE(versionTexts(sheet).contains(
        QStringLiteral("# Kapitola\n\nText z notebooku má víc slov než ten místní.\n")));
    EXPECT_FALSE(QFile::exists(dir.filePath(copyName)));
}

TEST_F(ConflictResolverTest, KeepingTheCopyReplacesTheTextWithoutCountingItAsWriting)
{
    LibrarySheet* sheet = openConflict();
    ASSERT_TRUE(sheet);
    // The copy has 10 words against 3 in the local text, so a replacement counted as writing would
    // show in the day's total.
    const qint64 before = todayWords();
    ConflictResolveView view(*state, sheet);
    view.keepButtons()[1]->click();
    // The file is read below, so the writes have to be finished first.
    library().saveCycle().waitForWrites();
    const QByteArray expected = "# Kapitola\n\nText z notebooku má víc slov než ten místní.\n";
    EXPECT_EQ(sheet->content(), QString::fromUtf8(expected));
    QFile file(dir.filePath(sheet->relPath()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), expected);
    EXPECT_EQ(todayWords(), before);
    // The replaced local text is in the history first.
    EXPECT_TRUE(versionTexts(sheet).contains(QStringLiteral("# Kapitola\n\nMístní text.\n")));
    EXPECT_FALSE(sheet->hasConflict());
}

TEST_F(ConflictResolverTest, KeepingAllMakesTheCopiesNewSheetsInTheSameGroupAndCloseChangesNothing)
{
    LibrarySheet* sheet = openConflict();
    ASSERT_TRUE(sheet);
    {
        // The block destroys the first view before a second one opens on the same, still
        // unresolved conflict.
        ConflictResolveView view(*state, sheet);
        view.closeButton()->click();
    }
    EXPECT_TRUE(sheet->hasConflict());
    EXPECT_TRUE(QFile::exists(dir.filePath(copyName)));

    ConflictResolveView view(*state, sheet);
    view.keepAllButton()->click();
    EXPECT_EQ(sheet->content(), QStringLiteral("# Kapitola\n\nMístní text.\n"));
    QStringList inGroup;
    for (const LibrarySheet* other : library().sheets()) {
        // The copy may get a new file name, so the sheets are found by folder and told apart by
        // text.
        if (other->relPath().startsWith(QStringLiteral("Kniha/")))
            inGroup << other->content();
    }
    EXPECT_EQ(inGroup.size(), 2);
    EXPECT_TRUE(
        inGroup.contains(QStringLiteral("# Kapitola\n\nText z notebooku má víc slov než ten místní.\n")));
    EXPECT_FALSE(sheet->hasConflict());
}

} // namespace
