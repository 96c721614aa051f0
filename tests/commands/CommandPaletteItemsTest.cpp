/*
 * Builds the command palette's rows from an application state and checks which are listed, in what
 * order, under which title, and what running one does. A test arranges the state, the settings or
 * the fixture's `services`, calls `commands()`, then looks a row up by id to compare it or call
 * its `action`. Effects show in the state, in `Settings` or in the fixture's recorders. Rows keep
 * the titles they were built with, so a test that changes something builds a new list before
 * comparing again. `find()` returns a pointer into the list, which has to stay alive while it is
 * used.
 */
#include "CommandsFixture.h"

#include "lock/LockKey.h"
#include "navigation/GroupMenuItems.h"

namespace {

using CommandPaletteItems::Kind;

// Adds nothing to the fixture. Its `services` start with all commands offered but without
// `startStoryJob`; a test that needs other services sets them before it calls `commands()`.
class CommandPaletteItemsTest : public CommandsFixture {};

// Rows that depend on a current group and, below, on a selected sheet. `present()` returns ids in
// this order, so the expected lists in the tests have to follow it.
const QStringList groupIDs = {"compose", "book", "goal", "analysis", "continuity", "synopses"};
const QStringList sheetIDs = {"fav", "revision", "editing", "wordimport", "lock"};

// The group menu's actions, the submenu's included.
QList<GroupMenuItems::Action> groupMenu(const LibraryStore& library, const QString& path)
{
    // Goes one level down. An entry that has a submenu contributes its own action first, then
    // those inside.
    QList<GroupMenuItems::Action> actions;
    for (const GroupMenuItems::Entry& entry : GroupMenuItems::entries(library, path)) {
        actions << entry.action;
        for (const GroupMenuItems::Entry& inner : entry.submenu)
            actions << inner.action;
    }
    return actions;
}

// Keeps the ids of `wanted` that are listed, in the order of `wanted`. With {"continuity",
// "synopses"} wanted and synopses listed first, the result is still {"continuity", "synopses"}, so
// a match proves presence but not the palette's order.
QStringList present(const QStringList& wanted, const QStringList& listed)
{
    QStringList found;
    for (const QString& id : wanted) {
        if (listed.contains(id))
            found << id;
    }
    return found;
}

TEST_F(CommandPaletteItemsTest, FixedCommandsComeFirstInTheirOrderWithTheMenuShortcuts)
{
    const QList<CommandPaletteItems::Item> items = commands();
    const QStringList fixed = {"new",     "journal",   "newgroup",     "focus",   "typewriter", "preview",
                               "board",   "dashboard", "stats",        "sprint",  "find",       "typo",
                               "outline", "version",   "namedversion", "publish", "tour",       "settings",
                               "themes",  "graph",     "styles"};
    // Compares just the first 21 ids, so rows that follow the fixed commands can change without
    // touching this test.
    EXPECT_EQ(ids(items).mid(0, fixed.size()), fixed);
    // A row carries its shortcut as text in the platform's notation. The expected text is taken
    // from the command table, so assigning another key there needs no change here.
    EXPECT_EQ(find(items, "new")->shortcut,
              CommandTable::shortcut(CommandTable::Command::newSheet).toString(QKeySequence::NativeText));
    EXPECT_EQ(find(items, "find")->title, QStringLiteral("Hledat a nahradit v knihovně…"));
    EXPECT_TRUE(find(items, "tour")->shortcut.isEmpty());
    EXPECT_EQ(find(items, "preview")->shortcut,
              CommandTable::shortcut(CommandTable::Command::preview).toString(QKeySequence::NativeText));
    EXPECT_EQ(find(items, "dashboard")->shortcut,
              CommandTable::shortcut(CommandTable::Command::dashboard).toString(QKeySequence::NativeText));
    // These rows go through `services.openWindow`. The window identifier may differ from the row's
    // id ("styles" opens "exportStyles"), and the recorder keeps the order of the calls.
    find(items, "styles")->action();
    find(items, "themes")->action();
    EXPECT_EQ(openedWindows, (QStringList{"exportStyles", "themes"}));
}

TEST_F(CommandPaletteItemsTest, CommandsThatTheProgramDoesNotOfferAreAbsentNotDead)
{
    using C = CommandTable::Command;
    struct Case {
        const char* id;
        C command;
        // Carried out by the menu's action, which the palette reaches only through `run`.
        bool viaMenu;
    };
    const QList<Case> cases = {
        {"new", C::newSheet, false},        {"journal", C::journal, true},  {"newgroup", C::newGroup, true},
        {"focus", C::focusMode, false},     {"preview", C::preview, false}, {"board", C::board, false},
        {"dashboard", C::dashboard, false}, {"stats", C::stats, false},     {"sprint", C::sprint, false},
        {"find", C::findReplace, false},    {"typo", C::typography, false}, {"publish", C::publish, false},
        {"graph", C::linkGraph, true},
    };
    // Replaces the fixture's callbacks with default services, so neither `offers` nor `run` of the
    // fixture can make a command available. This has to come before `commands()` below.
    services = {};
    const QList<CommandPaletteItems::Item> items = commands();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The table decides for commands the palette carries out itself: "new" is expected exactly
        // when its entry is offered. "journal" has `viaMenu` set and is expected to be absent
        // whatever the table says.
        const bool expected = CommandTable::entry(c.command).offered && !c.viaMenu;
        EXPECT_EQ(find(items, QString::fromLatin1(c.id)) != nullptr, expected);
    }
    // Opening the settings needs the `openSettings` callback, which is gone too.
    EXPECT_EQ(find(items, "settings"), nullptr);
    // Whatever is still listed must have something to call; an empty function converts to false
    // here.
    for (const CommandPaletteItems::Item& item : items)
        EXPECT_TRUE(item.action) << item.id.toStdString();
}

TEST_F(CommandPaletteItemsTest, GroupCommandsOnlyWithABookGroup)
{
    // The sheet lies at the top of the library, outside any folder, so selecting it supplies no
    // group.
    LibrarySheet* rootSheet = addSheet(QStringLiteral("volny.md"));
    state->setSelectedSheetID(rootSheet->id());
    EXPECT_TRUE(present(groupIDs, ids(commands())).isEmpty());

    // The group picked in the sidebar is enough for the group commands.
    state->setSidebar(SidebarItem::group(QStringLiteral("Kniha/Díl 1")));
    const QList<CommandPaletteItems::Item> items = commands();
    // The commands that need a dialog of their own are listed while the group menu offers it.
    QStringList expected = {"compose"};
    // The expectation follows the real menu: if it offered the goal and the analysis but no book
    // export, `expected` would be compose, goal, analysis. The pairs stand in the order of
    // `groupIDs` for the comparison below.
    const QList<GroupMenuItems::Action> offered = groupMenu(library(), QStringLiteral("Kniha/Díl 1"));
    for (const auto& [id, action] : {std::pair{"book", GroupMenuItems::Action::exportBook},
                                     std::pair{"goal", GroupMenuItems::Action::goal},
                                     std::pair{"analysis", GroupMenuItems::Action::analysis}}) {
        if (offered.contains(action))
            expected << QString::fromLatin1(id);
    }
    // The rest of the test reads the title of this row and runs it, so it stops here if the menu
    // does not offer the analysis.
    ASSERT_TRUE(expected.contains(QStringLiteral("analysis")));
    // Continuity and synopses are in `groupIDs` but not in `expected`, because the fixture sets no
    // `startStoryJob`.
    EXPECT_EQ(present(groupIDs, ids(items)), expected);
    // Titles show the last part of the path, "Díl 1" of "Kniha/Díl 1", while the action below
    // still hands over the full path.
    EXPECT_EQ(find(items, "compose")->title, QStringLiteral("Souvislé čtení skupiny Díl 1"));
    EXPECT_EQ(find(items, "analysis")->title, QStringLiteral("Rozbor textu skupiny Díl 1…"));

    find(items, "analysis")->action();
    EXPECT_EQ(state->analyzingGroup(), QStringLiteral("Kniha/Díl 1"));
}

TEST_F(CommandPaletteItemsTest, StoryJobsAreListedOnlyWhenTheAssistantCanStartThem)
{
    state->setSidebar(SidebarItem::group(QStringLiteral("Kniha")));
    QStringList started;
    // Set before the list is built, since the presence of this callback decides whether the story
    // rows can appear.
    services.startStoryJob = [&](const QString& job, const QString& group) { started << job + ':' + group; };
    const bool offered =
        groupMenu(library(), QStringLiteral("Kniha")).contains(GroupMenuItems::Action::continuity);
    const QList<CommandPaletteItems::Item> items = commands();
    // Listed exactly while the group menu offers the assistant.
    EXPECT_EQ(present({"continuity", "synopses"}, ids(items)).size(), offered ? 2 : 0);
    // The rows may rightly be absent when the menu does not offer them, hence a condition instead
    // of an assertion.
    if (const CommandPaletteItems::Item* continuity = find(items, "continuity")) {
        continuity->action();
        EXPECT_EQ(started, QStringList{"continuity:Kniha"});
    }
    // Without the callback both rows disappear, even if the group menu offers the assistant.
    services.startStoryJob = {};
    EXPECT_TRUE(present({"continuity", "synopses"}, ids(commands())).isEmpty());
}

TEST_F(CommandPaletteItemsTest, ComposeEndsAnyContinuousReading)
{
    state->setSidebar(SidebarItem::group(QStringLiteral("Kniha")));
    // The group being read differs from the one in the sidebar. The row must still offer to end
    // the reading instead of starting one for "Kniha".
    state->setComposeGroup(QStringLiteral("Jiná"));
    const QList<CommandPaletteItems::Item> items = commands();
    EXPECT_EQ(find(items, "compose")->title, QStringLiteral("Ukončit souvislé čtení"));
    find(items, "compose")->action();
    EXPECT_EQ(state->composeGroup(), std::nullopt);
    // With the reading ended, a new list offers to start it for the sidebar's group. The temporary
    // list lives until the end of this statement, so the pointer from `find()` must not be kept
    // beyond it.
    find(commands(), "compose")->action();
    EXPECT_EQ(state->composeGroup(), QStringLiteral("Kniha"));
}

TEST_F(CommandPaletteItemsTest, SheetCommandsOnlyForAUsableSheet)
{
    // No sheet has been selected yet.
    EXPECT_TRUE(present(sheetIDs, ids(commands())).isEmpty());

    LibrarySheet* sheet = addSheet(QStringLiteral("Kniha/a.md"));
    state->setSelectedSheetID(sheet->id());
    QList<CommandPaletteItems::Item> items = commands();
    EXPECT_EQ(present(sheetIDs, ids(items)), sheetIDs);
    EXPECT_EQ(find(items, "fav")->title, QStringLiteral("Přidat do oblíbených"));
    EXPECT_EQ(find(items, "lock")->title, QStringLiteral("Zamknout list…"));

    // The status is written straight to the sheet, whereas the Word import is handed to
    // `services.run` and so shows up in `ran`.
    find(items, "editing")->action();
    EXPECT_EQ(sheet->status(), SheetStatus::editing);
    find(items, "wordimport")->action();
    EXPECT_EQ(ran, QList<CommandTable::Command>{CommandTable::Command::importWordChanges});

    sheet->setFavorite(true);
    sheet->setEncrypted(true);
    // The favourite and lock titles depend on the sheet's flags, so the list is built again.
    // Assigning it invalidates pointers found in the old one.
    items = commands();
    EXPECT_EQ(find(items, "fav")->title, QStringLiteral("Odebrat z oblíbených"));
    EXPECT_EQ(find(items, "lock")->title, QStringLiteral("Zrušit zámek listu…"));

    // The sheet is still the one selected above; being in the trash alone removes all five rows.
    sheet->setTrashed(true);
    EXPECT_TRUE(present(sheetIDs, ids(commands())).isEmpty());
}

TEST_F(CommandPaletteItemsTest, LockAllOnlyWhileTheLibraryIsUnlocked)
{
    EXPECT_FALSE(ids(commands()).contains(QStringLiteral("lockall")));
    // Only the presence of a key matters here, which makes the library count as unlocked.
    library().setLockKey(LockKey::fromBytes(QByteArray(32, 'k')));
    ASSERT_TRUE(library().isUnlocked());
    const QList<CommandPaletteItems::Item> items = commands();
    // Fatal, because the row is dereferenced below and `indexOf` would give -1 for a missing id.
    ASSERT_NE(find(items, "lockall"), nullptr);
    // After the sheet commands, before the toggles.
    EXPECT_EQ(ids(items).indexOf(QStringLiteral("lockall")) + 1,
              ids(items).indexOf(QStringLiteral("set-bookLayout")));
    find(items, "lockall")->action();
    EXPECT_EQ(ran, QList<CommandTable::Command>{CommandTable::Command::lockAll});
}

TEST_F(CommandPaletteItemsTest, TogglesNameWhatTheyWillDoAndStoreTheOpposite)
{
    // The fixture's `SetUp()` removed these settings, so the titles reflect the defaults: the
    // whole window is themed and markup is shown. The first row therefore offers to switch off
    // ("vypnout"), the second to switch on ("zapnout").
    const QList<CommandPaletteItems::Item> items = commands();
    const CommandPaletteItems::Item* window = find(items, "set-themeWholeWindow");
    const CommandPaletteItems::Item* markup = find(items, "set-hideMarkup");
    ASSERT_TRUE(window && markup);
    EXPECT_EQ(window->title, QStringLiteral("Celé okno v barvách motivu: vypnout"));
    EXPECT_EQ(markup->title, QStringLiteral("Skrývání značek Markdownu: zapnout"));
    EXPECT_EQ(window->kind, Kind::setting);
    EXPECT_EQ(window->subtitle, QStringLiteral("Nastavení"));
    // Each action stores the opposite of the value its title was built from. Both pointers stay
    // valid because `items` is not changed.
    window->action();
    markup->action();
    EXPECT_FALSE(Settings::instance().boolValue(QStringLiteral("themeWholeWindow")));
    EXPECT_TRUE(Settings::instance().boolValue(QStringLiteral("hideMarkup")));
    EXPECT_EQ(find(commands(), "set-hideMarkup")->title,
              QStringLiteral("Skrývání značek Markdownu: vypnout"));
}

TEST_F(CommandPaletteItemsTest, ThemesAndDensitiesStoreTheirValue)
{
    const QList<CommandPaletteItems::Item> items = commands();
    const CommandPaletteItems::Item* theme = find(items, "theme-contrast");
    ASSERT_NE(theme, nullptr);
    // Only the prefix is checked, which leaves the theme's display name free to change.
    EXPECT_TRUE(theme->title.startsWith(QStringLiteral("Motiv editoru: ")));
    theme->action();
    EXPECT_EQ(Settings::instance().stringValue(QStringLiteral("editorTheme")), QStringLiteral("contrast"));

    // The last three rows, which shows that the densities close the list after the themes.
    const QStringList tail = ids(items).mid(items.size() - 3);
    EXPECT_EQ(tail, (QStringList{"density-compact", "density-normal", "density-preview"}));
    const CommandPaletteItems::Item* compact = find(items, "density-compact");
    EXPECT_EQ(compact->title, QStringLiteral("Seznam listů: kompaktní"));
    EXPECT_EQ(compact->subtitle, QStringLiteral("Zobrazení"));
    compact->action();
    EXPECT_EQ(Settings::instance().stringValue(QStringLiteral("listDensity")), QStringLiteral("compact"));
}

TEST_F(CommandPaletteItemsTest, GroupEntriesShowTheirPathAndSymbolsOnly)
{
    library().setGroupPaths({QStringLiteral("Kniha"), QStringLiteral("Kniha/Díl 1"), QStringLiteral("Blog")});
    // An emoji is not a symbol name, so the row for "Blog" is expected to fall back to "folder"
    // below.
    LibraryStore::GroupAppearance appearance;
    appearance.icon = QStringLiteral("🚀");
    library().setGroupAppearance(QStringLiteral("Blog"), appearance);

    const QList<CommandPaletteItems::Item> groups = CommandPaletteItems::groups(*state);
    // Fatal because of the indexing that follows. The rows keep the order given to
    // `setGroupPaths()`, with "Blog" last although it sorts first.
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].id, QStringLiteral("group-Kniha"));
    EXPECT_EQ(groups[0].title, QStringLiteral("Kniha"));
    // A top-level group has no parents to show and gets the general word; a nested one shows its
    // path joined by "›".
    EXPECT_EQ(groups[0].subtitle, QStringLiteral("Skupina"));
    EXPECT_EQ(groups[1].title, QStringLiteral("Díl 1"));
    EXPECT_EQ(groups[1].subtitle, QStringLiteral("Kniha › Díl 1"));
    EXPECT_EQ(groups[2].icon, QStringLiteral("folder"));

    groups[1].action();
    EXPECT_EQ(state->sidebar(), SidebarItem::group(QStringLiteral("Kniha/Díl 1")));
}

TEST_F(CommandPaletteItemsTest, SheetEntriesNewestFirstWithTheirFolder)
{
    LibrarySheet* old =
        sheetWith(QStringLiteral("Kniha/Díl 1/kapitola.md"), QStringLiteral("# Kapitola\n"), 500);
    LibrarySheet* fresh = sheetWith(QStringLiteral("volny.md"), QStringLiteral("# Volný\n"), 10);
    // The newest of the three by its time, so it would come first if trashed sheets were not left
    // out.
    LibrarySheet* trashed = sheetWith(QStringLiteral(".Koš/pryc.md"), QStringLiteral("# Pryč\n"), 1);
    trashed->setTrashed(true);

    const QList<CommandPaletteItems::Item> sheets = CommandPaletteItems::sheets(*state, folds);
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets[0].title, QStringLiteral("Volný"));
    // A sheet at the top of the library has no folder to name.
    EXPECT_EQ(sheets[0].subtitle, QString());
    EXPECT_EQ(sheets[0].id, QStringLiteral("sheet-") + fresh->id().toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(sheets[1].subtitle, QStringLiteral("Kniha › Díl 1"));
    EXPECT_EQ(sheets[1].icon, QStringLiteral("doc.text"));

    // The sidebar stands on a group that does not contain the sheet. Running the row must select
    // the sheet and also move the sidebar to all sheets.
    state->setSidebar(SidebarItem::group(QStringLiteral("Blog")));
    sheets[1].action();
    EXPECT_EQ(state->selectedSheetID(), old->id());
    EXPECT_EQ(state->sidebar(), SidebarItem::all());
}

} // namespace
