#include "DocumentActionsFixture.h"

#include <QDir>

namespace {

const QString inbox = QStringLiteral("Doručené");

} // namespace

class DocumentActionsTest : public DocumentActionsFixture {};

TEST_F(DocumentActionsTest, NewSheetFollowsTheSidebar)
{
    const QUuid smartID = QUuid::createUuid();
    const struct {
        const char* name;
        SidebarItem item;
        QString group;
        bool favorite;
        SidebarItem after;
    } cases[] = {
        {"group", SidebarItem::group("Román/Kapitoly"), "Román/Kapitoly", false,
         SidebarItem::group("Román/Kapitoly")},
        {"tag", SidebarItem::tag("drak"), inbox, false, SidebarItem::tag("drak")},
        {"smart group", SidebarItem::smart(smartID), inbox, false, SidebarItem::smart(smartID)},
        {"entity", SidebarItem::entity(EntityKind::place), inbox, false,
         SidebarItem::entity(EntityKind::place)},
        {"all", SidebarItem::all(), inbox, false, SidebarItem::all()},
        {"recent", SidebarItem::recent(), inbox, false, SidebarItem::recent()},
        {"trash", SidebarItem::trash(), inbox, false, SidebarItem::all()},
        {"favourites", SidebarItem::favorites(), inbox, true, SidebarItem::favorites()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state->setSidebar(c.item);
        state->setSearchText(QStringLiteral("hledám"));
        state->newSheet();
        LibrarySheet* sheet = state->currentSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet, library().sheets().first());
        EXPECT_EQ(SheetPaths::folderOf(sheet->relPath()), c.group);
        EXPECT_TRUE(QFileInfo::exists(library().url(sheet->relPath())));
        EXPECT_EQ(sheet->favorite(), c.favorite);
        EXPECT_EQ(state->sidebar(), c.after);
        EXPECT_TRUE(state->searchText().isEmpty());
    }
}

TEST_F(DocumentActionsTest, NewSheetFromATemplateIsNeverAFavourite)
{
    const QString templatePath = dir.filePath(QStringLiteral("deník.md"));
    QFile file(templatePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("# Zápis {{den}}\r\n\r\nText\r\n").toUtf8());
    file.close();

    state->setSidebar(SidebarItem::favorites());
    state->newSheetFromTemplate(templatePath);
    LibrarySheet* sheet = state->currentSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->favorite());
    EXPECT_EQ(sheet->content(), QStringLiteral("# Zápis úterý\n\nText\n")); // 10 March 2026
    EXPECT_EQ(SheetPaths::folderOf(sheet->relPath()), inbox);

    // A template that cannot be read gives an empty sheet, not a failure.
    state->newSheetFromTemplate(dir.filePath(QStringLiteral("chybí.md")));
    ASSERT_NE(state->currentSheet(), sheet);
    EXPECT_TRUE(state->currentSheet()->content().isEmpty());
}

TEST_F(DocumentActionsTest, ARefusedNewSheetLeavesTheSelection)
{
    LibrarySheet* selected = sheetIn(inbox, QStringLiteral("Vybraný\n"));
    state->setSelectedSheetID(selected->id());
    library().changeMeta(
        [](LibraryStore::Meta& meta) { meta.lockedGroups = QStringList{QStringLiteral("Tajné")}; });
    state->setSidebar(SidebarItem::group(QStringLiteral("Tajné")));
    state->setSearchText(QStringLiteral("x"));
    state->newSheet();
    EXPECT_EQ(state->currentSheet(), selected);
    EXPECT_EQ(state->searchText(), QStringLiteral("x"));
    EXPECT_TRUE(errorText().contains(QStringLiteral("zamčená")));
}

TEST_F(DocumentActionsTest, SmartGroupFromTheSearch)
{
    state->setSidebar(SidebarItem::tag(QStringLiteral("drak")));
    state->setSearchText(QStringLiteral(" \t "));
    state->saveSearchAsSmartGroup();
    ASSERT_TRUE(state->editingSmartGroup());
    LibraryStore::SmartGroup group = *state->editingSmartGroup();
    EXPECT_FALSE(group.id.isNull());
    EXPECT_EQ(group.name, QStringLiteral("Nová chytrá skupina"));
    EXPECT_FALSE(group.text);
    EXPECT_EQ(group.tags, QStringList{QStringLiteral("drak")});
    EXPECT_FALSE(group.group);
    EXPECT_FALSE(group.favoritesOnly);

    state->setSidebar(SidebarItem::group(QStringLiteral("Román")));
    state->setSearchText(QStringLiteral("\tzámek  "));
    state->saveSearchAsSmartGroup();
    group = *state->editingSmartGroup();
    EXPECT_EQ(group.name, QStringLiteral("„zámek“"));
    EXPECT_EQ(group.text, QStringLiteral("zámek"));
    EXPECT_EQ(group.group, QStringLiteral("Román"));
    EXPECT_FALSE(group.tags);

    state->setSidebar(SidebarItem::favorites());
    state->saveSearchAsSmartGroup();
    EXPECT_EQ(state->editingSmartGroup()->favoritesOnly, true);
    // Nothing is stored until the editor saves it.
    EXPECT_TRUE(library().smartGroups().isEmpty());
}

TEST_F(DocumentActionsTest, TheSidebarFollowsRenamedAndDeletedGroups)
{
    sheetIn(QStringLiteral("Román"), QStringLiteral("Kapitola\n"));
    sheetIn(QStringLiteral("Blog"), QStringLiteral("Příspěvek\n"));
    library().reload();

    state->setSidebar(SidebarItem::group(QStringLiteral("Román")));
    state->renameGroup(QStringLiteral("Blog"), QStringLiteral("Deníček"));
    EXPECT_EQ(state->sidebar(), SidebarItem::group(QStringLiteral("Román")));
    state->renameGroup(QStringLiteral("Román"), QStringLiteral("Kniha"));
    EXPECT_EQ(state->sidebar(), SidebarItem::group(QStringLiteral("Kniha")));

    // Any selected group gives way, not only the deleted one.
    state->deleteGroup(QStringLiteral("Deníček"));
    EXPECT_EQ(state->sidebar(), SidebarItem::all());
    EXPECT_FALSE(QFileInfo::exists(library().url(QStringLiteral("Deníček"))));
}

TEST_F(DocumentActionsTest, MoveSkipsTextsThatNameNoSheet)
{
    LibrarySheet* a = sheetIn(inbox, QStringLiteral("A\n"));
    LibrarySheet* b = sheetIn(inbox, QStringLiteral("B\n"));
    LibrarySheet* c = sheetIn(inbox, QStringLiteral("C\n"));
    state->move({QStringLiteral("nesmysl"), b->id().toString(QUuid::WithoutBraces).toUpper(),
                 a->id().toString(), QUuid::createUuid().toString()},
                QStringLiteral("Román"));
    EXPECT_EQ(SheetPaths::folderOf(a->relPath()), QStringLiteral("Román"));
    EXPECT_EQ(SheetPaths::folderOf(b->relPath()), QStringLiteral("Román"));
    EXPECT_EQ(SheetPaths::folderOf(c->relPath()), inbox);
    EXPECT_TRUE(QFileInfo::exists(library().url(a->relPath())));
}

TEST_F(DocumentActionsTest, FavouriteTrashAndDelete)
{
    LibrarySheet* a = sheetIn(inbox, QStringLiteral("A\n"));
    LibrarySheet* b = sheetIn(inbox, QStringLiteral("B\n"));
    state->toggleFavorite(a);
    EXPECT_TRUE(a->favorite());
    EXPECT_EQ(library().meta().sheets.value(a->relPath()).favorite, true);
    state->toggleFavorite(a);
    EXPECT_FALSE(a->favorite());

    // The selected sheet is let go first, which writes its last edit before the file moves.
    state->setSelectedSheetID(a->id());
    type(a, QStringLiteral("A upravené\n"));
    state->trash(a);
    EXPECT_TRUE(state->selectedSheetID().isNull());
    EXPECT_TRUE(a->trashed());
    EXPECT_EQ(fileText(a), QStringLiteral("A upravené\n"));

    state->setSelectedSheetID(b->id());
    state->trash(b);
    state->setSelectedSheetID(b->id());
    state->emptyTrash();
    EXPECT_TRUE(state->selectedSheetID().isNull());
    for (const LibrarySheet* sheet : library().sheets())
        EXPECT_FALSE(sheet->trashed());
}

// ----- order

TEST_F(DocumentActionsTest, ADropIntoATitleSortedGroupStoresTheTitleOrderFirst)
{
    const QString group = QStringLiteral("Román");
    LibrarySheet* beta = sheetIn(group, QStringLiteral("Beta\n"));
    LibrarySheet* alfa = sheetIn(group, QStringLiteral("Alfa\n"));
    LibrarySheet* gama = sheetIn(group, QStringLiteral("Gama\n"));
    sheetIn(group + QStringLiteral("/Díly"), QStringLiteral("Delta\n"));
    Settings::instance().setValue(QStringLiteral("sortBy"), QStringLiteral("title"));

    state->reorder({gama->id().toString(), beta->id().toString()}, alfa);
    // Title order Alfa, Beta, Gama; then Beta and Gama, in the store's order (Gama was created
    // last, so it comes first there), before Alfa.
    EXPECT_EQ(orderOf(group), (QStringList{"Gama.md", "Beta.md", "Alfa.md"}));
    EXPECT_EQ(Settings::instance().stringValue(QStringLiteral("sortBy")), QStringLiteral("manual"));
    EXPECT_EQ(library().meta().groupOrder->value(group), (QStringList{"Gama.md", "Beta.md", "Alfa.md"}));
}

TEST_F(DocumentActionsTest, FreezingTheOrder)
{
    const QString group = QStringLiteral("Román");
    LibrarySheet* a = sheetIn(group, QStringLiteral("A\n"));
    LibrarySheet* b = sheetIn(group, QStringLiteral("B\n"));
    LibrarySheet* c = sheetIn(group, QStringLiteral("C\n"));
    // Sorted by update, newest first: the sheet touched last leads.
    a->setUpdatedAt(now.addDays(1));
    state->freezeOrder(group);
    EXPECT_EQ(library().meta().groupOrder->value(group), (QStringList{"A.md", "C.md", "B.md"}));

    // Once manual, a freeze leaves the stored order alone, also an incomplete one.
    library().saveOrder({QStringLiteral("B.md")}, group);
    state->freezeOrder(group);
    EXPECT_EQ(library().meta().groupOrder->value(group), QStringList{"B.md"});

    // The target in its own payload stays put; the others go before it.
    state->reorder({c->id().toString(), b->id().toString()}, b);
    EXPECT_EQ(orderOf(group), (QStringList{"C.md", "B.md", "A.md"}));
}

TEST_F(DocumentActionsTest, ShiftingTheCurrentSheet)
{
    const QString group = QStringLiteral("Román");
    sheetIn(group, QStringLiteral("A\n"));
    LibrarySheet* b = sheetIn(group, QStringLiteral("B\n"));
    sheetIn(group, QStringLiteral("C\n"));
    Settings::instance().setValue(QStringLiteral("sortBy"), QStringLiteral("created"));
    state->setSelectedSheetID(b->id());
    state->shiftCurrent(1);
    // Newest first was the order the user saw: C, B, A.
    EXPECT_EQ(orderOf(group), (QStringList{"C.md", "A.md", "B.md"}));

    state->setSelectedSheetID(QUuid());
    state->shiftCurrent(-1);
    EXPECT_EQ(orderOf(group), (QStringList{"C.md", "A.md", "B.md"}));
}

TEST_F(DocumentActionsTest, SortKeys)
{
    const auto sheet = [&](const QString& title, qint64 createdAgo, qint64 updatedAgo) {
        return new LibrarySheet(title + QStringLiteral(".md"), title + QStringLiteral("\n"),
                                now.addSecs(-createdAgo), now.addSecs(-updatedAgo), state.get());
    };
    LibrarySheet* hrad = sheet(QStringLiteral("Hrad"), 30, 10);
    LibrarySheet* chata = sheet(QStringLiteral("Chata"), 20, 10);
    LibrarySheet* ihned = sheet(QStringLiteral("ihned"), 10, 30);
    LibrarySheet* cesta = sheet(QStringLiteral("Cesta"), 40, 20);
    const QList<LibrarySheet*> input{hrad, chata, ihned, cesta};

    // In Czech "ch" follows "h".
    EXPECT_EQ(AppState::sorted(input, QStringLiteral("title")),
              (QList<LibrarySheet*>{cesta, hrad, chata, ihned}));
    EXPECT_EQ(AppState::sorted(input, QStringLiteral("created")),
              (QList<LibrarySheet*>{ihned, chata, hrad, cesta}));
    // Equal update dates keep the input order; "manual" and unknown keys sort by update.
    for (const char* key : {"updated", "manual", "cokoli"})
        EXPECT_EQ(AppState::sorted(input, QString::fromLatin1(key)),
                  (QList<LibrarySheet*>{hrad, chata, cesta, ihned}));
    EXPECT_EQ(input, (QList<LibrarySheet*>{hrad, chata, ihned, cesta}));
}
