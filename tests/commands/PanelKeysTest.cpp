/*
 * Sends key presses to the command palette and to quick open and checks the rows, the highlight,
 * and what is run or opened. Both panels are driven through the search field, which keeps the
 * focus while arrows, Return and Escape act on the list. A palette command runs from the event
 * loop after the panel has closed, so those tests process events before they judge. Quick open
 * lists title matches at once and adds text matches from a worker, which the later tests hold back
 * to fix the order of events.
 */
#include "CommandsFixture.h"

#include "commands/widgets/CommandPaletteView.h"
#include "commands/widgets/QuickOpenView.h"
#include "support/HeldWorkers.h"

#include <QLineEdit>
#include <QListView>
#include <QTest>

namespace {

// The palette and quick open driven from the keyboard, as shown over no window.
class PanelKeysTest : public CommandsFixture {
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        for (int i = 0; i < 3; ++i)
            sheetWith(QStringLiteral("k%1.md").arg(i), QStringLiteral("# Kapitola %1\n").arg(i), 10 + i);
    }

    void TearDown() override
    {
        // Both panels were built on the state and the folds, so they go before the base fixture is
        // taken down.
        palette.reset();
        quickOpen.reset();
        CommandsFixture::TearDown();
    }

    CommandPaletteView* showPalette()
    {
        palette = std::make_unique<CommandPaletteView>(*state, folds, services, &runner);
        palette->show();
        return palette.get();
    }

    QuickOpenView* showQuickOpen()
    {
        quickOpen = std::make_unique<QuickOpenView>(state->library(), *state, folds);
        quickOpen->show();
        return quickOpen.get();
    }

    // Keys are sent to the search field and not to the list, because that is where the user is
    // typing.
    static void key(SearchListDialog* panel, Qt::Key key) { QTest::keyClick(panel->field(), key); }

    static QStringList titles(SearchListDialog* panel)
    {
        QStringList result;
        for (int row = 0; row < panel->count(); ++row)
            result << panel->list()->model()->index(row, 0).data().toString();
        return result;
    }

    // Reads the selection of the list itself, which is kept apart from the panel's index(): there
    // may be an index while no row is highlighted. Gives -1 for that.
    static int highlighted(SearchListDialog* panel)
    {
        const QModelIndexList selected = panel->list()->selectionModel()->selectedIndexes();
        return selected.isEmpty() ? -1 : selected.first().row();
    }

    // Declared before the palette, which was given its address, and so destroyed after it.
    QObject runner;
    std::unique_ptr<CommandPaletteView> palette;
    std::unique_ptr<QuickOpenView> quickOpen;
};

TEST_F(PanelKeysTest, ArrowsStopAtEitherEndAndTypingGoesBackToTheFirstRow)
{
    SearchListDialog* panel = showPalette();
    QTest::keyClicks(panel->field(), QStringLiteral("kapitola"));
    ASSERT_EQ(panel->count(), 3);
    key(panel, Qt::Key_Up);
    EXPECT_EQ(panel->index(), 0);
    // Five presses on three rows: the highlight stops at row 2 and does not wrap around to the
    // top.
    for (int i = 0; i < 5; ++i)
        key(panel, Qt::Key_Down);
    EXPECT_EQ(panel->index(), 2);
    EXPECT_EQ(highlighted(panel), 2);
    // Leaves "kapitol", which still matches all three sheets. The highlight returns to the first
    // row because the text changed, not because the list got shorter.
    QTest::keyClick(panel->field(), Qt::Key_Backspace);
    EXPECT_EQ(panel->index(), 0);
    EXPECT_EQ(highlighted(panel), 0);
}

TEST_F(PanelKeysTest, EscapeClosesThePaletteAndRunsNothing)
{
    SearchListDialog* panel = showPalette();
    QTest::keyClicks(panel->field(), QStringLiteral("zapis"));
    key(panel, Qt::Key_Escape);
    // A command would run only once events are processed, so without this the check below could
    // pass too early.
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(PanelKeysTest, AnEntryRunsOnceAfterThePaletteHasClosed)
{
    CommandPaletteView* panel = nullptr;
    // Starts as true, so the last check also fails if the command never runs.
    bool visibleWhileRunning = true;
    // Set before the palette is made, since the palette is handed the services then. The panel is
    // captured by reference because it gets its value only afterwards.
    services.run = [&](CommandTable::Command command) {
        visibleWhileRunning = panel->isVisible();
        ran.append(command);
    };
    panel = showPalette();
    QTest::keyClicks(panel->field(), QStringLiteral("dnesni zapis"));
    ASSERT_EQ(panel->results().value(0).id, QStringLiteral("journal"));
    key(panel, Qt::Key_Return);
    // Return closes the panel first and leaves the command to the event loop. The command thus
    // finds the window without a palette over it.
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_FALSE(panel->isVisible());
    QCoreApplication::processEvents();
    // A second round would bring out a repeated run as well; the list must hold the command
    // exactly once.
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, QList<CommandTable::Command>{CommandTable::Command::journal});
    EXPECT_FALSE(visibleWhileRunning);
}

TEST_F(PanelKeysTest, NoMatchShowsTheEmptyStateAndReturnDoesNothing)
{
    CommandPaletteView* panel = showPalette();
    QTest::keyClicks(panel->field(), QStringLiteral("qqqxx"));
    EXPECT_EQ(panel->count(), 0);
    EXPECT_TRUE(panel->emptyState()->isVisible());
    // With no rows the index stays at 0, which points at nothing, so Return has to check for a row
    // before it acts.
    key(panel, Qt::Key_Down);
    EXPECT_EQ(panel->index(), 0);
    key(panel, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(PanelKeysTest, ASheetDeletedAfterTheListWasBuiltOpensNothing)
{
    CommandPaletteView* panel = showPalette();
    QTest::keyClicks(panel->field(), QStringLiteral("kapitola 1"));
    ASSERT_TRUE(panel->results().value(0).id.startsWith(QStringLiteral("sheet-")));
    // A copy of the action, because the results are built anew when the library changes. It then
    // stands for a click that comes too late.
    const std::function<void()> open = panel->results().value(0).action;
    const QUuid before = state->selectedSheetID();

    QList<LibrarySheet*> sheets = library().sheets();
    sheets.removeIf([](const LibrarySheet* sheet) { return sheet->title() == QStringLiteral("Kapitola 1"); });
    library().setSheets(sheets);
    // Deletions put off with deleteLater() are carried out here, so the action below runs after
    // them and must not rely on a sheet that is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    open();
    EXPECT_EQ(state->selectedSheetID(), before);
    // The list followed the library.
    EXPECT_FALSE(panel->results().value(0).title == QStringLiteral("Kapitola 1"));
}

TEST_F(PanelKeysTest, QuickOpenOpensTheHighlightedSheetAndCloses)
{
    QuickOpenView* panel = showQuickOpen();
    QTest::keyClicks(panel->field(), QStringLiteral("kapitola"));
    key(panel, Qt::Key_Down);
    ASSERT_EQ(panel->index(), 1);
    // Taken before Return, while the results are still those on the screen.
    LibrarySheet* wanted = panel->results().at(1);
    key(panel, Qt::Key_Return);
    EXPECT_EQ(state->selectedSheetID(), wanted->id());
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(PanelKeysTest, AShrunkListHighlightsNothingUntilAnArrowBringsTheHighlightBack)
{
    QuickOpenView* panel = showQuickOpen();
    QTest::keyClicks(panel->field(), QStringLiteral("kapitola"));
    key(panel, Qt::Key_Down);
    key(panel, Qt::Key_Down);
    ASSERT_EQ(panel->index(), 2);

    QList<LibrarySheet*> sheets = library().sheets();
    // Leaves one row, while the highlight was on row 2. It is not moved to the remaining row by
    // itself, so Return cannot open a sheet that the user never chose.
    library().setSheets(sheets.mid(0, 1));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(panel->count(), 1);
    EXPECT_EQ(highlighted(panel), -1);
    key(panel, Qt::Key_Return);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(state->selectedSheetID().isNull());

    key(panel, Qt::Key_Down);
    EXPECT_EQ(highlighted(panel), 0);
    key(panel, Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(PanelKeysTest, QuickOpenListsTheTitlesAtOnceAndTheTextsWhenTheirSearchEnds)
{
    sheetWith(QStringLiteral("a.md"), QStringLiteral("# Lucerna na nádraží\n"), 50);
    sheetWith(QStringLiteral("b.md"), QStringLiteral("# Stará lucerna\n"), 40);
    sheetWith(QStringLiteral("c.md"), QStringLiteral("# Průvodčí\nčekal s lucernou\n"), 30);
    QuickOpenView* panel = showQuickOpen();
    // From here on the workers are held, so the rows seen after typing come from the titles alone.
    HeldWorkers slowTexts;
    QTest::keyClicks(panel->field(), QStringLiteral("lucern"));
    EXPECT_EQ(titles(panel), (QStringList{"Lucerna na nádraží", "Stará lucerna"}));
    EXPECT_TRUE(panel->isSearchingTexts());
    key(panel, Qt::Key_Down);

    slowTexts.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->isSearchingTexts(); }));
    // "Průvodčí" is the newest of the three but matches only in its text, so it goes below the
    // title matches. Rows are added at the end, and row 1 stays the same sheet.
    EXPECT_EQ(titles(panel), (QStringList{"Lucerna na nádraží", "Stará lucerna", "Průvodčí"}));
    // The rows that came late moved no highlight.
    EXPECT_EQ(highlighted(panel), 1);
}

TEST_F(PanelKeysTest, QuickOpenDropsTheTextHitsOfAnOlderQuery)
{
    sheetWith(QStringLiteral("a.md"), QStringLiteral("# Lucie\n"), 50);
    sheetWith(QStringLiteral("b.md"), QStringLiteral("# Les\nlupen\n"), 40);
    sheetWith(QStringLiteral("c.md"), QStringLiteral("# Nádraží\nlucerna\n"), 30);
    QuickOpenView* panel = showQuickOpen();
    auto held = std::make_unique<HeldWorkers>();
    QTest::keyClicks(panel->field(), QStringLiteral("lu"));
    // The search for "lu" ends, its answer not yet delivered, and the next key comes first.
    held->release();
    // Held again before the next key, so what processEvents() delivers can only be the answer for
    // "lu". Accepting it would add "Les", whose text has "lupen" but no "luc".
    held = std::make_unique<HeldWorkers>();
    QTest::keyClick(panel->field(), 'c');
    QCoreApplication::processEvents();
    EXPECT_EQ(titles(panel), QStringList{"Lucie"});
    EXPECT_TRUE(panel->isSearchingTexts());

    held->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->isSearchingTexts(); }));
    EXPECT_EQ(titles(panel), (QStringList{"Lucie", "Nádraží"}));
    // No title matches: the list stays while the texts are searched, "nothing found" comes after.
    held = std::make_unique<HeldWorkers>();
    // The keys are added to the field, so the query is now "lucqq", which no title or text
    // contains.
    QTest::keyClicks(panel->field(), QStringLiteral("qq"));
    EXPECT_TRUE(panel->list()->isVisible());
    held->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->isSearchingTexts(); }));
    EXPECT_FALSE(panel->list()->isVisible());
}

} // namespace
