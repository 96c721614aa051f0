/*
 * Checks the sidebar tree: which sections and rows it has, what number each row shows, and what a
 * drop on a row does to the sheets. Data flows from the library store into SidebarModel, which is
 * built on the store and the app state and is then asked through roles and indexes. Some tests
 * fill the store by hand with addSheet, setGroupPaths and setGroups; others write real files first
 * and call start() to have them read. The drop tests go the other way, from the model through the
 * store to the files on disk.
 */
#include "NavigationFixture.h"

#include "lock/SheetCrypto.h"
#include "navigation/SheetDrag.h"
#include "navigation/SidebarModel.h"
#include "shell/CommandTable.h"
#include "support/LockRecord.h"

#include <QCoreApplication>
#include <QMimeData>

namespace {

// Adds a helper that reads a section's rows through the public model interface, in the order
// shown.
class SidebarModelTest : public NavigationFixture {
protected:
    QStringList childTitles(const SidebarModel& model, const QString& section) const
    {
        QStringList titles;
        const QModelIndex parent = model.sectionIndex(section);
        for (int row = 0; row < model.rowCount(parent); ++row)
            titles << model.index(row, 0, parent).data().toString();
        return titles;
    }
};

TEST_F(SidebarModelTest, CountsFollowTheMembershipRules)
{
    // "A/B" lies inside "A" and counts there, while "AB" merely begins with the same letter. The
    // path has to be compared by whole folder names.
    addSheet(QStringLiteral("A/B/kapitola.md"));
    addSheet(QStringLiteral("AB/jinde.md"));
    addSheet(QStringLiteral("koren.md"));
    LibrarySheet* trashed = addSheet(QStringLiteral(".Koš/smazany.md"));
    // The trashed sheet has a tag, the favourite mark and a card kind, so that a count which
    // forgets to leave out the trash shows up in the cases below.
    trashed->setTags({QStringLiteral("x")});
    trashed->setFavorite(true);
    trashed->setEntityKind(EntityKind::place);
    // The last argument is the age in seconds. Seven days are 7 × 86400 = 604800, so the first
    // sheet sits exactly on the limit and no longer counts as recent, while the second is one
    // second younger and does.
    addSheet(QStringLiteral("Doručené/presne.md"), {}, 604800);
    addSheet(QStringLiteral("Doručené/mladsi.md"), {}, 604799);

    const LibraryStore& store = library();
    struct Case {
        SidebarItem item;
        int count;
    };
    // Six sheets exist, one of them in the trash, so "all" is 5, and "recent" is 4 because the
    // sheet of exactly seven days drops out. A group path with a trailing slash and an unknown
    // smart group match nothing.
    const QList<Case> cases = {
        {SidebarItem::group(QStringLiteral("A")), 1},
        {SidebarItem::group(QStringLiteral("A/B")), 1},
        {SidebarItem::group(QStringLiteral("AB")), 1},
        {SidebarItem::group(QStringLiteral("A/")), 0},
        {SidebarItem::all(), 5},
        {SidebarItem::trash(), 1},
        {SidebarItem::tag(QStringLiteral("x")), 0},
        {SidebarItem::favorites(), 0},
        {SidebarItem::entity(EntityKind::place), 0},
        {SidebarItem::recent(), 4},
        {SidebarItem::smart(QUuid::createUuid()), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SidebarModel::count(c.item, store), c.count)
            << c.item.text().toStdString() << int(c.item.kind());
}

// The rows count in one pass over the library: every row must show what its item, asked on
// its own, counts.
TEST_F(SidebarModelTest, RowsShowTheCountOfTheirItem)
{
    QList<LibrarySheet*> sheets;
    for (const char* path : {"A/a.md", "A/B/b.md", "A/B/C/c.md", "AB/d.md", "e.md", ".Koš/f.md", "A/B/g.md"})
        sheets << addSheet(QString::fromUtf8(path));
    // Tags named twice count once; the trash counts for no other row; an old sheet is not recent.
    sheets[0]->setTags({QStringLiteral("zima"), QStringLiteral("zima")});
    sheets[1]->setTags({QStringLiteral("zima"), QStringLiteral("léto")});
    sheets[1]->setFavorite(true);
    sheets[2]->setEntityKind(EntityKind::character);
    LibrarySheet* trashed = sheets[5];
    trashed->setTags({QStringLiteral("léto")});
    trashed->setFavorite(true);
    trashed->setEntityKind(EntityKind::character);
    // Thirty days old: it counts for its group and for all sheets, but not as recent.
    addSheet(QStringLiteral("A/stary.md"), {}, 30 * 24 * 3600);
    LibraryStore::SmartGroup smart;
    smart.id = QUuid::createUuid();
    smart.name = QStringLiteral("Zima");
    smart.tags = {QStringLiteral("zima")};
    library().saveSmartGroup(smart);
    const QStringList groups = {"A", "A/B", "A/B/C", "AB", "Prázdná"};
    // The flat list of paths and the nested tree are set separately and have to agree. "Prázdná"
    // has no sheet and checks a row with the count 0.
    library().setGroupPaths(groups);
    library().setGroups({LibraryGroup{"A", {LibraryGroup{"A/B", {LibraryGroup{"A/B/C", {}}}}}},
                         LibraryGroup{"AB", {}}, LibraryGroup{"Prázdná", {}}});
    SidebarModel model(state->library(), *state);
    QSet<SidebarItem::Kind> kinds;
    int checked = 0;
    // A std::function and not auto, because the lambda calls itself and needs a name whose type is
    // already known.
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            // Rows without an item, such as section headings, are not compared, but the walk still
            // goes into their children.
            if (const std::optional<SidebarItem> item = model.optionalItemAt(index)) {
                EXPECT_EQ(index.data(SidebarModel::CountRole).toInt(), SidebarModel::count(*item, library()))
                    << item->text().toStdString() << int(item->kind());
                kinds.insert(item->kind());
                ++checked;
            }
            walk(index);
        }
    };
    walk({});
    // The eight kinds are all, favourites, recent, trash, group, smart group, card kind and tag.
    // Without this check, a section that was not built would go unnoticed, since the loop compares
    // just the rows it finds.
    EXPECT_EQ(kinds.size(), 8);
    // The expected numbers are written out here, so that the row and the single count cannot agree
    // on the same wrong value. Group A holds a, b, c, g and stary, which makes 5. Recent has the
    // eight sheets less the trashed and the old one, which makes 6.
    EXPECT_EQ(SidebarModel::count(SidebarItem::group("A"), library()), 5);
    EXPECT_EQ(SidebarModel::count(SidebarItem::tag("zima"), library()), 2);
    EXPECT_EQ(SidebarModel::count(SidebarItem::recent(), library()), 6);
    // Four collection rows, five groups, one smart group, one card kind and two tags already make
    // 13.
    EXPECT_GT(checked, 12);
}

TEST_F(SidebarModelTest, SectionsAppearWithTheirContent)
{
    addSheet(QStringLiteral("Doručené/a.md"));
    library().setGroupPaths({QStringLiteral("Doručené"), QStringLiteral("Deník"),
                             QStringLiteral("Deník/2026"), QStringLiteral("Román"),
                             QStringLiteral("Román/Deník")});
    library().setGroups(
        {LibraryGroup{QStringLiteral("Doručené"), {}},
         LibraryGroup{QStringLiteral("Deník"), {LibraryGroup{QStringLiteral("Deník/2026"), {}}}},
         LibraryGroup{QStringLiteral("Román"), {LibraryGroup{QStringLiteral("Román/Deník"), {}}}}});
    SidebarModel model(state->library(), *state);

    // No entity cards, no tags, no smart groups: the smart section stays, the others go.
    EXPECT_EQ(model.sectionTitles(), (QStringList{"Knihovna", "Skupiny", "Chytré skupiny"}));
    EXPECT_EQ(childTitles(model, "Knihovna"),
              (QStringList{"Všechny listy", "Oblíbené", "Posledních 7 dní", "Deník", "Koš"}));
    // Row 3 is the journal, whose tooltip ends with the shortcut taken from the command table, so
    // that the two cannot drift apart.
    EXPECT_EQ(model.index(3, 0, model.sectionIndex("Knihovna")).data(Qt::ToolTipRole).toString(),
              QStringLiteral("Zápis na každý den") +
                  CommandTable::shortcutSuffix(CommandTable::Command::journal));
    // The top-level journal is not in the tree; a nested group of that name is.
    EXPECT_EQ(childTitles(model, "Skupiny"), (QStringList{"Doručené", "Román"}));
    const QModelIndex novel = model.indexOf(SidebarItem::group(QStringLiteral("Román")));
    // ASSERT, because the next line reads row 0 of this parent.
    ASSERT_EQ(model.rowCount(novel), 1);
    EXPECT_EQ(model.index(0, 0, novel).data().toString(), QStringLiteral("Deník"));
    EXPECT_EQ(model.rowCount(model.indexOf(SidebarItem::group(QStringLiteral("Doručené")))), 0);

    LibrarySheet* place = addSheet(QStringLiteral("Doručené/praha.md"));
    place->setEntityKind(EntityKind::place);
    LibrarySheet* tagged = addSheet(QStringLiteral("Doručené/b.md"));
    tagged->setTags({QStringLiteral("zima"), QStringLiteral("Brno")});
    addSheet(QStringLiteral(".Koš/c.md"))->setTags({QStringLiteral("smazaný")});
    LibraryStore::SmartGroup smart;
    smart.id = QUuid::createUuid();
    smart.name = QStringLiteral("Bez cíle");
    library().saveSmartGroup(smart);
    // Brings the model up to date at once, without waiting for the event loop. Plain indexes such
    // as novel must not be used after this, which is why the rows are looked up again below.
    model.refresh();

    EXPECT_EQ(model.sectionTitles(),
              (QStringList{"Knihovna", "Skupiny", "Chytré skupiny", "Kartotéka", "Štítky"}));
    EXPECT_EQ(childTitles(model, "Kartotéka"), QStringList{"Místa"});
    // The tags were set in the opposite order, so this shows that they are sorted. The tag of the
    // trashed sheet gets no row.
    EXPECT_EQ(childTitles(model, "Štítky"), (QStringList{"Brno", "zima"}));
    EXPECT_EQ(childTitles(model, "Chytré skupiny"), QStringList{"Bez cíle"});
    // A smart group without conditions matches the three sheets outside the trash.
    EXPECT_EQ(model.indexOf(SidebarItem::smart(smart.id)).data(SidebarModel::CountRole).toInt(), 3);
    EXPECT_EQ(model.indexOf(SidebarItem::tag(QStringLiteral("zima"))).data(SidebarModel::CountRole).toInt(),
              1);
}

// Links inside the library to its own folders, one of them named before its target in the
// listing: every folder is one row, under its real name.
TEST_F(SidebarModelTest, AFolderReachedThroughALinkIsListedOnce)
{
    writeFile(QStringLiteral("Doručené/a.md"));
    writeFile(QStringLiteral("Román/Kapitola.md"));
    writeFile(QStringLiteral("Román/Postavy/Jana.md"));
    // The first argument is the target and the second the link. The links have to exist before
    // start() reads the folder.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("Román")), dir.filePath(QStringLiteral("Odkaz"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("Román/Postavy")),
                            dir.filePath(QStringLiteral("Doručené/Lidé"))));
    library().start();
    SidebarModel model(state->library(), *state);

    EXPECT_EQ(library().groupPaths(), (QStringList{"Doručené", "Román", "Román/Postavy"}));
    EXPECT_EQ(childTitles(model, "Skupiny"), (QStringList{"Doručené", "Román"}));
    const QModelIndex novel = model.indexOf(SidebarItem::group(QStringLiteral("Román")));
    ASSERT_EQ(model.rowCount(novel), 1);
    EXPECT_EQ(model.index(0, 0, novel).data().toString(), QStringLiteral("Postavy"));
    EXPECT_EQ(model.rowCount(model.indexOf(SidebarItem::group(QStringLiteral("Doručené")))), 0);
    // Three files were written; a sheet reached a second time through a link would raise the
    // number.
    EXPECT_EQ(library().sheets().size(), 3);
}

TEST_F(SidebarModelTest, CountsUpdateInPlaceWhenTheRowsStayTheSame)
{
    LibrarySheet* sheet = addSheet(QStringLiteral("Doručené/a.md"));
    library().setGroupPaths({QStringLiteral("Doručené")});
    library().setGroups({LibraryGroup{QStringLiteral("Doručené"), {}}});
    SidebarModel model(state->library(), *state);
    // A persistent index follows its row and becomes invalid when the row is removed or the model
    // is reset. That makes it the means to tell an update in place from a rebuild.
    QPersistentModelIndex favorites = model.indexOf(SidebarItem::favorites());
    EXPECT_EQ(favorites.data(SidebarModel::CountRole).toInt(), 0);
    sheet->setFavorite(true);
    // The model learns of the change through the event loop, so the new count is read after
    // pending events have run.
    QCoreApplication::processEvents();
    ASSERT_TRUE(favorites.isValid());
    EXPECT_EQ(favorites.data(SidebarModel::CountRole).toInt(), 1);
}

TEST_F(SidebarModelTest, DroppedIdsMoveTheirSheetsOnDisk)
{
    writeFile(QStringLiteral("Doručené/prvni.md"), "# První\n");
    writeFile(QStringLiteral("Doručené/druhy.md"), "# Druhý\n");
    writeFile(QStringLiteral("Doručené/treti.md"), "# Třetí\n");
    QDir(dir.path()).mkpath(QStringLiteral("Román"));
    library().start();
    SidebarModel model(state->library(), *state);
    LibrarySheet* first = sheetAt(QStringLiteral("Doručené/prvni.md"));
    LibrarySheet* second = sheetAt(QStringLiteral("Doručené/druhy.md"));
    ASSERT_TRUE(first && second);

    QMimeData data;
    // One id per line, in either case of letters. The last line is no id and must be skipped
    // without spoiling the drop.
    data.setText(first->id().toString(QUuid::WithoutBraces).toUpper() + "\n" +
                 second->id().toString(QUuid::WithoutBraces).toLower() + "\nnonsense");
    const QModelIndex novel = model.indexOf(SidebarItem::group(QStringLiteral("Román")));
    ASSERT_TRUE(novel.isValid());
    // In Qt, row -1 with a valid parent means a drop onto the item itself and not between its
    // children.
    EXPECT_TRUE(model.dropMimeData(&data, Qt::MoveAction, -1, 0, novel));

    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Román/prvni.md"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Román/druhy.md"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Doručené/prvni.md"))));
    // The third sheet was not named in the payload and stays where it is.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Doručené/treti.md"))));
    // The sheet object from before the drop is still the one in use, with its path changed.
    EXPECT_EQ(first->relPath(), QStringLiteral("Román/prvni.md"));
    EXPECT_FALSE(library().errorMessage());

    // Sections and the collection rows take no drops.
    EXPECT_FALSE(model.canDropMimeData(&data, Qt::MoveAction, -1, 0, model.indexOf(SidebarItem::all())));
}

TEST_F(SidebarModelTest, ASheetDroppedIntoALockedGroupIsLocked)
{
    writeFile(QStringLiteral("Doručené/dopis.md"), "# Dopis\n");
    QDir(dir.path()).mkpath(QStringLiteral("Tajné"));
    library().start();
    // Marks the group as locked while it is still empty, so the encryption seen below comes from
    // the drop.
    library().changeMeta(
        [](LibraryStore::Meta& meta) { meta.lockedGroups = QStringList{QStringLiteral("Tajné")}; });
    const LockKey key = *LockKey::fromBytes(QByteArray(32, 'k'));
    storeRecordOf(library(), key);
    // The library has to hold the key before the drop, because the sheet is encrypted as part of
    // the move.
    library().setLockKey(key);
    SidebarModel model(state->library(), *state);
    LibrarySheet* letter = sheetAt(QStringLiteral("Doručené/dopis.md"));
    ASSERT_TRUE(letter);

    QMimeData data;
    data.setText(SheetDrag::payload(letter->id()));
    // The sheet is moved although the action says copy: its path changes below.
    EXPECT_TRUE(model.dropMimeData(&data, Qt::CopyAction, -1, 0,
                                   model.indexOf(SidebarItem::group(QStringLiteral("Tajné")))));
    EXPECT_EQ(letter->relPath(), QStringLiteral("Tajné/dopis.md"));
    EXPECT_TRUE(letter->encrypted());
    QFile file(dir.filePath(QStringLiteral("Tajné/dopis.md")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString onDisk = QString::fromUtf8(file.readAll());
    // Looks at the raw file, since the sheet in memory would not show whether plain text was left
    // on disk.
    EXPECT_FALSE(onDisk.contains(QStringLiteral("Dopis")));
    // The same key gives back the exact original text, including the final line break.
    EXPECT_EQ(SheetCrypto::open(onDisk, key), QStringLiteral("# Dopis\n"));
}

TEST(SheetDragTest, PayloadIsTheUpperCaseUuid)
{
    const QUuid id = QUuid::createUuid();
    EXPECT_EQ(SheetDrag::payload(id), id.toString(QUuid::WithoutBraces).toUpper());
    // The third entry is written with braces and in lower case and is accepted too. Text that is
    // no id is dropped, while a repeated id is kept twice.
    EXPECT_EQ(SheetDrag::ids({SheetDrag::payload(id), QStringLiteral("nonsense"), id.toString()}),
              (QList<QUuid>{id, id}));
}

} // namespace
