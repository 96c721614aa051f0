/*
 * Checks the board that lays out a group's sheets as cards: drops that reorder or move sheets,
 * header and subgroup counts, card texts, the synopsis editor and the column widths. Most tests
 * call BoardLogic directly and compare its answers with the sheets in memory; widgets are built
 * only where their own state matters. A drop or a saved synopsis is followed through to disk by
 * flushing the store's metadata and reading the JSON file back. Some tests write files and then
 * start the library, others add sheets straight to it, so paths and selection are set up
 * separately in each test.
 */
#include "navigation/BoardLogic.h"
#include "navigation/widgets/BoardCard.h"
#include "navigation/widgets/BoardView.h"
#include "shell/widgets/EmptyStateView.h"

#include "NavigationFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Adds a small library with a known order to the navigation fixture, and a way to read back the
// order the store has written.
class BoardTest : public NavigationFixture {
protected:
    // Kniha holds A, B and C in that manual order; Jiná holds X; the trash holds T.
    void makeLibrary()
    {
        // Each sheet's heading is the letter after the slash: "Kniha/A.md" gets "# A". The
        // position is counted in UTF-8 bytes, so the accented letters in "Jiná" and ".Koš" do not
        // shift it.
        for (const char* name : {"Kniha/A.md", "Kniha/B.md", "Kniha/C.md", "Jiná/X.md", ".Koš/T.md"})
            writeFile(QString::fromUtf8(name),
                      QByteArray("# ") + QByteArray(name).mid(QByteArray(name).indexOf('/') + 1, 1) + "\n");
        library().start();
        library().saveOrder({"A.md", "B.md", "C.md"}, kniha);
        // Starting from a sort other than manual lets the drop tests see that a drop switches it.
        Settings::instance().setValue(QStringLiteral("sortBy"), QStringLiteral("updated"));
    }

    // Reads the group's order from the file and not from the store's memory. A missing key yields
    // an empty object or array in Qt's JSON classes, so an empty list can mean an unreadable file,
    // no entry for the group or an empty order.
    QStringList storedOrder(const QString& group) const
    {
        library().flushMeta(); // as the store's writes left it
        QFile file(dir.filePath(QStringLiteral(".vellora/knihovna.json")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QJsonArray names = QJsonDocument::fromJson(file.readAll())
                                     .object()
                                     .value(QStringLiteral("groupOrder"))
                                     .toObject()
                                     .value(group)
                                     .toArray();
        QStringList result;
        for (const QJsonValue& name : names)
            result << name.toString();
        return result;
    }

    // Gives a sheet's id as drop text, in upper case and without braces. The trash case below
    // passes lower case, so a drop must accept both spellings.
    static QString dragged(const LibrarySheet* sheet)
    {
        return sheet->id().toString(QUuid::WithoutBraces).toUpper();
    }
    QString sortBy() const { return Settings::instance().stringValue(QStringLiteral("sortBy")); }

    const QString kniha = QStringLiteral("Kniha");
};

TEST_F(BoardTest, DropsOnCardsFreezeTheOrderAndMoveSheetsIntoTheGroupOnDisk)
{
    makeLibrary();
    LibrarySheet* a = sheetAt(QStringLiteral("Kniha/A.md"));
    LibrarySheet* b = sheetAt(QStringLiteral("Kniha/B.md"));
    LibrarySheet* c = sheetAt(QStringLiteral("Kniha/C.md"));
    LibrarySheet* x = sheetAt(QStringLiteral("Jiná/X.md"));
    LibrarySheet* t = sheetAt(QStringLiteral(".Koš/T.md"));
    ASSERT_TRUE(a && b && c && x && t);

    // A card on itself, and text that names no sheet: the order is frozen and nothing moves.
    BoardLogic::dropOnCard(state->library(), kniha, {dragged(a), QStringLiteral("kapitola"), QString()}, a);
    // Even a drop that moves nothing takes the sort from "updated" to "manual".
    EXPECT_EQ(sortBy(), QStringLiteral("manual"));
    EXPECT_EQ(storedOrder(kniha), (QStringList{"A.md", "B.md", "C.md"}));

    // A sheet of another group lands before the card, its file moved into the group.
    BoardLogic::dropOnCard(state->library(), kniha, {dragged(x)}, b);
    EXPECT_EQ(x->relPath(), QStringLiteral("Kniha/X.md"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Kniha/X.md"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Jiná/X.md"))));
    EXPECT_EQ(storedOrder(kniha), (QStringList{"A.md", "X.md", "B.md", "C.md"}));

    // Three sheets dropped in any order stand before the card in the store's order.
    QStringList storeOrder;
    // The expected order is taken from the store itself, so the test does not rely on how the
    // store sorts its sheets.
    for (const LibrarySheet* sheet : library().sheets()) {
        if (sheet == a || sheet == x || sheet == c)
            storeOrder << QFileInfo(sheet->relPath()).fileName();
    }
    BoardLogic::dropOnCard(state->library(), kniha, {dragged(c), dragged(x), dragged(a)}, b);
    // Every sheet of the group except B was dragged, so B is all that remains behind the three.
    EXPECT_EQ(storedOrder(kniha), storeOrder + QStringList{"B.md"});

    // A trashed sheet comes out of the trash, in a lower-case spelling of its id.
    BoardLogic::dropOnCard(state->library(), kniha, {t->id().toString(QUuid::WithoutBraces).toLower()}, b);
    EXPECT_FALSE(t->trashed());
    EXPECT_EQ(t->relPath(), QStringLiteral("Kniha/T.md"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Kniha/T.md"))));
    // T must stand directly before B. The group now has five sheets with B last, at index 4, so
    // mid(3, 2) picks out just these two.
    EXPECT_EQ(storedOrder(kniha).mid(storedOrder(kniha).indexOf("B.md") - 1, 2),
              (QStringList{"T.md", "B.md"}));
    EXPECT_EQ(BoardLogic::shownSheets(library(), kniha).size(), 5);
}

TEST_F(BoardTest, TheEndTileMovesOnlyTheGroupsOwnSheets)
{
    makeLibrary();
    LibrarySheet* a = sheetAt(QStringLiteral("Kniha/A.md"));
    LibrarySheet* x = sheetAt(QStringLiteral("Jiná/X.md"));
    // X belongs to another group and is passed over here, though a drop on a card would have moved
    // its file. A leaves the front and goes last, turning A, B, C into B, C, A.
    BoardLogic::dropAtEnd(state->library(), kniha, {dragged(x), dragged(a)});
    EXPECT_EQ(sortBy(), QStringLiteral("manual"));
    EXPECT_EQ(x->relPath(), QStringLiteral("Jiná/X.md"));
    EXPECT_EQ(storedOrder(kniha), (QStringList{"B.md", "C.md", "A.md"}));
}

TEST_F(BoardTest, HeaderChipsFollowStatusOrderAndSubgroupTilesCountDeeperSheets)
{
    const QString group = QStringLiteral("Kniha");
    LibrarySheet* first = addSheet(QStringLiteral("Kniha/a.md"), QStringLiteral("jedna dvě tři"));
    LibrarySheet* second = addSheet(QStringLiteral("Kniha/b.md"), QStringLiteral("čtyři"));
    addSheet(QStringLiteral("Kniha/c.md"), QStringLiteral("pět"));
    addSheet(QStringLiteral("Kniha/d.md"));
    second->setStatus(SheetStatus::done);
    first->setStatus(SheetStatus::idea);

    struct Case {
        const char* name;
        QList<LibrarySheet*> shown;
        QStringList chips;
        qint64 withoutStatus;
    };
    // The second row below takes all.mid(2) as the sheets without a status, so it depends on a.md
    // and b.md coming first in this list.
    const QList<LibrarySheet*> all = BoardLogic::shownSheets(library(), group);
    // Sheets without a status are counted only beside chips: two of the four give 2 in the first
    // row, but the second row expects 0 although neither of its sheets has a status.
    for (const Case& row : {Case{"two statuses, two without", all, {"Nápad 1", "Hotovo 1"}, 2},
                            Case{"none has a status", all.mid(2), {}, 0}, Case{"empty group", {}, {}, 0}}) {
        SCOPED_TRACE(row.name);
        const BoardLogic::Header header = BoardLogic::header(group, row.shown);
        QStringList chips;
        for (const BoardLogic::Chip& chip : header.chips)
            chips << label(chip.status) + u' ' + QString::number(chip.count);
        EXPECT_EQ(chips, row.chips);
        EXPECT_EQ(header.withoutStatus, row.withoutStatus);
    }
    EXPECT_EQ(BoardLogic::header(group, {}).summary, QStringLiteral("0 listů · 0 slov"));
    // The word count agrees with its number, as the sheet count does.
    LibrarySheet* one = all.first();
    // Only the statistics change and the sheet's text stays as it was, so the four words in the
    // summary must come from the stored statistics.
    one->setTextStats(TextTools::stats(QStringLiteral("jedna dvě tři čtyři")));
    EXPECT_EQ(BoardLogic::header(group, {one}).summary, QStringLiteral("1 list · 4 slova"));
    EXPECT_EQ(BoardLogic::header(group, all).title, QStringLiteral("Kniha"));

    addSheet(QStringLiteral("Kniha/Díl/e.md"));
    addSheet(QStringLiteral("Kniha/Díl/Scény/f.md"));
    addSheet(QStringLiteral("Kniha/Dílna/g.md"));
    LibrarySheet* trashed = addSheet(QStringLiteral(".Koš/h.md"));
    trashed->setTrashed(true);
    // The two are e.md and, one level deeper, f.md. "Kniha/Dílna" merely begins with the same
    // letters, and comparing paths without the slash would wrongly count g.md as a third.
    EXPECT_EQ(BoardLogic::subgroupCount(library(), QStringLiteral("Kniha/Díl")), 2);
    EXPECT_EQ(BoardLogic::subgroupCountText(2), QStringLiteral("2 listy"));
    // The header counts only the group's own sheets.
    EXPECT_EQ(BoardLogic::shownSheets(library(), group).size(), 4);
}

TEST_F(BoardTest, EmptyGroupOffersOnlyNewSheetWhichIsMadeInTheBoardsGroup)
{
    // An empty group exists only as a folder, so it has to be made on disk before the library
    // starts.
    QDir(dir.path()).mkpath(QStringLiteral("Kniha"));
    writeFile(QStringLiteral("Jiná/X.md"));
    library().start();
    state->setSidebar(SidebarItem::group(QStringLiteral("Kniha")));
    state->setShowBoard(true);
    BoardView board(*state);
    board.resize(900, 700);
    EXPECT_FALSE(board.placeholder());
    EXPECT_TRUE(board.grid()->sheets().isEmpty());
    EXPECT_EQ(board.grid()->endTileText(), QStringLiteral("Nový list"));
    EXPECT_TRUE(board.chipTexts().isEmpty());
    EXPECT_EQ(board.summaryLabel()->text(), QStringLiteral("0 listů · 0 slov"));
    EXPECT_TRUE(board.subgroupTiles().isEmpty());

    // The sidebar shows a tag; the board still works on its group.
    state->setSidebar(SidebarItem::tag(QStringLiteral("hotové")));
    // The target group is passed in explicitly, which is why the new sheet lands in Kniha while
    // the sidebar points at a tag.
    BoardLogic::newSheet(*state, *state, *state, QStringLiteral("Kniha"));
    LibrarySheet* made = state->currentSheet();
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->relPath().startsWith(QStringLiteral("Kniha/")));
    // Making a sheet also leaves the board, so that the new sheet can be shown in its place.
    EXPECT_FALSE(state->showBoard());

    // Without a group the placeholder shows.
    state->setSidebar(SidebarItem::all());
    // The sheet just made is still selected, so the selection is cleared along with the sidebar's
    // choice before the second board is built.
    state->setSelectedSheetID({});
    QCoreApplication::processEvents();
    BoardView none(*state);
    ASSERT_TRUE(none.placeholder());
    EXPECT_EQ(none.placeholder()->titleLabel()->text(), QStringLiteral("Vyberte skupinu"));
}

TEST_F(BoardTest, CardsShowStatusSynopsisAndClampedText)
{
    LibrarySheet* sheet = addSheet(QStringLiteral("Kniha/a.md"), QString());
    BoardLogic::CardText text = BoardLogic::cardText(*sheet);
    EXPECT_EQ(text.text, QStringLiteral("Prázdný list"));
    EXPECT_FALSE(text.synopsis);
    EXPECT_TRUE(text.statusLabel.isEmpty());
    // Without a synopsis the tooltip falls back to the title; once one is set, further down, it
    // shows the synopsis.
    EXPECT_EQ(text.toolTip, sheet->title());

    sheet->setStatus(SheetStatus::revision);
    sheet->setSynopsis(QStringLiteral("Hrdina odjíždí."));
    sheet->setTags({"a", "b", "c", "d", "e"});
    sheet->setGoalKind(GoalKind::chars);
    // A target of one character against the five of "slovo" would give a progress of 5, so the 1.0
    // expected below shows that it is capped.
    sheet->setGoalTarget(1);
    sheet->setContent(QStringLiteral("slovo"));
    // The card takes its word count and goal progress from these statistics, so they are refreshed
    // by hand after the content changes.
    sheet->setTextStats(TextTools::stats(sheet->content()));
    text = BoardLogic::cardText(*sheet);
    EXPECT_TRUE(text.synopsis);
    EXPECT_EQ(text.statusLabel, QStringLiteral("Revize"));
    EXPECT_EQ(BoardLogic::statusColor(SheetStatus::revision), QColor::fromRgbF(0.25f, 0.55f, 0.9f));
    // Of the five tags the card names just the first two.
    EXPECT_EQ(text.tags, QStringLiteral("a, b"));
    EXPECT_EQ(text.words, QStringLiteral("1 sl."));
    EXPECT_EQ(text.goalProgress, 1.0);
    EXPECT_EQ(text.toolTip, QStringLiteral("Hrdina odjíždí."));

    // A long synopsis is cut at six lines, the last one ending in an ellipsis.
    const QString longText = QStringLiteral("slovo ").repeated(400);
    // The repeated word makes 2,400 characters, far more than six lines of 200 pixels can hold, so
    // the cut is certain to happen with any ordinary font.
    const QStringList lines = BoardCard::clampedLines(longText, QFont(), 200, BoardLogic::maximumLines(text));
    EXPECT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026)));
    EXPECT_EQ(BoardCard::clampedLines(QStringLiteral("krátce"), QFont(), 200, 6), QStringList{"krátce"});
}

TEST_F(BoardTest, SynopsisEditorSavesTrimmedTextAndEscapeKeepsTheOldOne)
{
    writeFile(QStringLiteral("Kniha/A.md"), "# A\n");
    library().start();
    LibrarySheet* sheet = sheetAt(QStringLiteral("Kniha/A.md"));
    ASSERT_TRUE(sheet);
    // Returns nothing when the entry has no synopsis key, which keeps a removed synopsis apart
    // from one stored as an empty string.
    const auto storedSynopsis = [&]() -> std::optional<QString> {
        library().flushMeta(); // as the store's writes left it
        QFile file(dir.filePath(QStringLiteral(".vellora/knihovna.json")));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QJsonObject entry = QJsonDocument::fromJson(file.readAll())
                                      .object()
                                      .value(QStringLiteral("sheets"))
                                      .toObject()
                                      .value(QStringLiteral("Kniha/A.md"))
                                      .toObject();
        if (!entry.contains(QStringLiteral("synopsis")))
            return std::nullopt;
        return entry.value(QStringLiteral("synopsis")).toString();
    };

    {
        SynopsisEditor editor(*state, sheet);
        editor.field()->setPlainText(QStringLiteral("\n  Hrdina odjíždí.  \n"));
        editor.saveButton()->click();
    }
    EXPECT_EQ(sheet->synopsis(), QStringLiteral("Hrdina odjíždí."));
    EXPECT_EQ(storedSynopsis(), QStringLiteral("Hrdina odjíždí."));

    {
        SynopsisEditor editor(*state, sheet);
        EXPECT_EQ(editor.field()->toPlainText(), QStringLiteral("Hrdina odjíždí."));
        // The editor has to be shown first, or the check that Escape hides it would pass without
        // proving anything.
        editor.show();
        editor.field()->setPlainText(QStringLiteral("Něco jiného"));
        QTest::keyClick(&editor, Qt::Key_Escape);
        EXPECT_FALSE(editor.isVisible());
    }
    EXPECT_EQ(sheet->synopsis(), QStringLiteral("Hrdina odjíždí."));

    {
        SynopsisEditor editor(*state, sheet);
        // Spaces, a tab and line breaks trim down to nothing, which must delete the stored key and
        // not save an empty text.
        editor.field()->setPlainText(QStringLiteral("  \n\t \n"));
        editor.saveButton()->click();
    }
    EXPECT_TRUE(sheet->synopsis().isEmpty());
    EXPECT_EQ(storedSynopsis(), std::nullopt);
    EXPECT_FALSE(BoardLogic::cardText(*sheet).synopsis);
}

TEST_F(BoardTest, GridColumnsAdaptToTheWidth)
{
    struct Case {
        int width;
        int count;
        int columnWidth;
    };
    // The rows agree with columns at least 210 wide, gaps of 16 and a cap of 280. At 436 two
    // columns fit exactly (210 + 16 + 210); at 600 two would be 292 wide and are held to 280; at
    // 1000 four share 1000 - 48, which makes 238 each. Below 210 a single column takes the whole
    // width.
    for (const Case& row :
         {Case{100, 1, 100}, Case{210, 1, 210}, Case{436, 2, 210}, Case{600, 2, 280}, Case{1000, 4, 238}}) {
        SCOPED_TRACE(row.width);
        const BoardLogic::Columns columns = BoardLogic::columns(row.width);
        EXPECT_EQ(columns.count, row.count);
        EXPECT_EQ(columns.width, row.columnWidth);
    }
}

} // namespace
