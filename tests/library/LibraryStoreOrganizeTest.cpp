/*
 * Drives a LibraryStore over a real library folder and checks what it does with groups, manual
 * order, tags, smart groups, group goals and entity cards. A test either writes files and metadata
 * and then calls startStore so that the store finds them, or builds sheets one by one with the
 * fixture's sheet helper. Results are read back from the store's objects, the files on disk and
 * the JSON metadata file, since a change has to agree in all of them. Many case tables run against
 * one store, so a row may start from what the rows before it left; reordering or removing rows can
 * break later ones.
 */
#include "LibraryFixture.h"

#include "../platform/AttributeTools.h"
#include "library/EntityNames.h"
#include "library/ManualOrder.h"
#include "library/SheetPaths.h"
#include "platform/Clock.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QStandardPaths>
#include <functional>

namespace {

// Fixed moment in UTC, used as the default date of test sheets and as the frozen present in the
// smart group test, so that ages can be computed exactly.
const QDateTime day0(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC);

// A library on disk whose sheets are real files the store knows.
class Organize : public LibraryFixture {
protected:
    // The default locale is global to the process, so it is set for the duration of one test and
    // put back in TearDown. Some expected orders below depend on language-aware sorting: á.md
    // comes before d.md, which comparing code points would reverse.
    void SetUp() override
    {
        LibraryFixture::SetUp();
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    }
    // Undoes global state. A frozen clock or the Czech locale left behind would change the results
    // of tests that run later in the same process.
    void TearDown() override
    {
        Clock::useSystemTime();
        QLocale::setDefault(QLocale::c());
    }

    // Writes the file and also registers the sheet with the same text, so disk and memory agree
    // without a scan. Both dates are set by hand, because sorting by age must not depend on when
    // the test ran. Passing {} as the text gives an empty sheet, not the default heading.
    LibrarySheet* sheet(const QString& relPath, const QString& text = QStringLiteral("# Text\n"),
                        const QDateTime& created = day0)
    {
        writeFile(relPath, text.toUtf8());
        LibrarySheet* made = addSheet(relPath, text);
        made->setCreatedAt(created);
        made->setUpdatedAt(created);
        return made;
    }

    QByteArray tagAttribute(const LibrarySheet* tagged) const
    {
        return AttributeTools::get(dir.filePath(tagged->relPath()), QStringLiteral("user.xdg.tags"))
            .value_or(QByteArray("<none>"));
    }

    QStringList names(const QList<LibrarySheet*>& sheets) const
    {
        QStringList result;
        for (const LibrarySheet* listed : sheets)
            result.append(listed->relPath());
        return result;
    }

    // Gives the file names stored for one group, read from the metadata file. A group without an
    // entry yields an empty array, so this cannot tell a missing order from an empty one.
    QJsonArray storedOrder(const QString& group) const
    {
        return metaJson()["groupOrder"].toObject()[group].toArray();
    }
};

// ----- groups

TEST_F(Organize, NewGroupsTakeTheFirstFreeName)
{
    // An empty parent asks for a group at the top of the library.
    struct Case {
        const char* name;
        std::optional<QString> parent;
        QString made;
    };
    // The rows build on each other. The first makes Nová skupina, so the second gets number 2;
    // number 3 is held by the file written below, so the third row gets 4.
    const Case cases[] = {
        {"fresh library", std::nullopt, "Nová skupina"},
        {"second one", std::nullopt, "Nová skupina 2"},
        {"a file blocks a name", std::nullopt, "Nová skupina 4"},
        {"inside a group", "Román", "Román/Nová skupina"},
        {"inside a group spelled decomposed on disk", "Kniha/Díl", "Kniha/Di\u0301l/Nová skupina"},
        {"a decomposed name on disk is taken", "Esej", "Esej/Nová skupina 2"},
    };
    // This is a plain file and not a folder: a group name counts as taken whatever kind of entry
    // holds it.
    writeFile(QStringLiteral("Nová skupina 3"));
    // The folder on disk spells í as i plus a combining accent, while the call passes the composed
    // letter. The new group must land in the folder that exists, so the returned path carries the
    // spelling found on disk.
    writeFile("Kniha/" + QString("Díl").normalized(QString::NormalizationForm_D) + "/a.md");
    // The decomposed folder name equals the composed default name by canonical equivalence, so the
    // first free name in Esej is number 2. A byte comparison would put two folders that look the
    // same side by side.
    QDir().mkpath(path(QString("Esej/Nová skupina").normalized(QString::NormalizationForm_D)));
    startStore();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString& made = c.made;
        EXPECT_EQ(store->newGroup(c.parent), made);
        EXPECT_TRUE(QFileInfo(path(made)).isDir());
        EXPECT_TRUE(store->groupPaths().contains(made)); // rescanned
    }
    EXPECT_FALSE(store->errorMessage());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Kniha/Díl")))); // no second, composed folder
}

TEST_F(Organize, NewGroupThatCannotBeMadeSaysWhy)
{
    // A plain file stands where the parent folder would be, so no folder can be made beneath it.
    writeFile(QStringLiteral("Soubor"));
    startStore();
    EXPECT_FALSE(store->newGroup(QStringLiteral("Soubor")));
    EXPECT_TRUE(store->errorMessage()->startsWith(QStringLiteral("Skupinu nelze vytvořit: ")));
    // A parent that climbs out of the library with .. is refused, and the result is again an empty
    // optional.
    EXPECT_FALSE(store->newGroup(QStringLiteral("../venku")));
}

// A rename has to change each stored path that equals the group or lies below it, and leave paths
// that merely begin with the same letters. Románky is here for that: a plain prefix replacement
// would turn it into Prózaky.
TEST_F(Organize, RenamingAGroupReKeysEverythingKeptUnderItsPaths)
{
    writeFile(QStringLiteral("Román/a.md"));
    writeFile(QStringLiteral("Román/Kapitoly/b.md"));
    writeFile(QStringLiteral("Románky/c.md"));
    // A trashed sheet keeps its former place as a value and not as a key. It must follow the
    // rename too, or a later restore would look for a group that is gone.
    writeFile(QStringLiteral(".Koš/d.md"));
    const QUuid smartRoman = QUuid::createUuid();
    const QUuid smartChapters = QUuid::createUuid();
    const QUuid smartShort = QUuid::createUuid();
    // The metadata goes to disk before startStore so that the store loads it like a library from
    // an earlier session. Each section holds Román or a path below it, next to a Románky entry
    // that must stay as it is.
    writeMetaFile(
        QJsonDocument(
            QJsonObject{
                {"sheets", QJsonObject{{"Román/Kapitoly/b.md", QJsonObject{{"favorite", true}}},
                                       {"Románky/c.md", QJsonObject{{"favorite", true}}},
                                       {".Koš/d.md", QJsonObject{{"originalPath", "Román/Kapitoly/d.md"}}}}},
                {"groupOrder", QJsonObject{{"Román", QJsonArray{"a.md"}},
                                           {"Román/Kapitoly", QJsonArray{"b.md"}},
                                           {"Románky", QJsonArray{"c.md"}}}},
                {"smartGroups",
                 QJsonArray{QJsonObject{{"id", smartRoman.toString(QUuid::WithoutBraces).toUpper()},
                                        {"name", "R"},
                                        {"group", "Román"}},
                            QJsonObject{{"id", smartChapters.toString(QUuid::WithoutBraces).toUpper()},
                                        {"name", "K"},
                                        {"group", "Román/Kapitoly"}},
                            QJsonObject{{"id", smartShort.toString(QUuid::WithoutBraces).toUpper()},
                                        {"name", "S"},
                                        {"group", "Románky"}}}},
                {"groupStyles", QJsonObject{{"Román", QJsonObject{{"icon", "book"}}},
                                            {"Románky", QJsonObject{{"color", "red"}}}}},
                {"lockedGroups", QJsonArray{"Román/Kapitoly", "Románky"}},
                {"groupGoals", QJsonObject{{"Román", QJsonObject{{"target", 80000}}},
                                           {"Románky", QJsonObject{{"target", 100}}}}},
            })
            .toJson());
    startStore();
    LibrarySheet* chapter = sheetAt(QStringLiteral("Román/Kapitoly/b.md"));
    ASSERT_TRUE(chapter);
    // The spies are attached after loading, so they count what the rename emits: one signal for
    // styles and one for goals, however many entries change.
    QSignalSpy styles(store.get(), &LibraryStore::groupStyleRevisionChanged);
    QSignalSpy goals(store.get(), &LibraryStore::goalsRevisionChanged);
    // The new text exists in memory only when the rename begins. It has to end up in the file at
    // the new path; a late save to the old path would lose the edit there or bring the old folder
    // back.
    chapter->setContent(QStringLiteral("# b\nNapsáno těsně před přejmenováním."));
    store->contentChanged(chapter); // the save is still pending

    // The typed name has a space before it and a tab after it. Both are trimmed before the control
    // character rule could refuse the tab, and the path after the rename is returned.
    EXPECT_EQ(store->renameGroup(QStringLiteral("Román"), QStringLiteral(" Próza\t")),
              QStringLiteral("Próza"));

    EXPECT_FALSE(store->errorMessage());
    EXPECT_EQ(chapter->relPath(), QStringLiteral("Próza/Kapitoly/b.md"));
    EXPECT_TRUE(chapter->favorite());
    EXPECT_EQ(readFile(QStringLiteral("Próza/Kapitoly/b.md")), "# b\nNapsáno těsně před přejmenováním.");
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Román"))));
    const QJsonObject meta = metaJson();
    // QJsonObject returns its keys sorted, so the lists compared here do not depend on the order
    // of writing. Román/a.md had no entry before and does not gain one.
    EXPECT_EQ(meta["sheets"].toObject().keys(),
              (QStringList{".Koš/d.md", "Próza/Kapitoly/b.md", "Románky/c.md"}));
    EXPECT_EQ(entryJson(".Koš/d.md")["originalPath"].toString(), "Próza/Kapitoly/d.md");
    EXPECT_EQ(meta["groupOrder"].toObject().keys(), (QStringList{"Próza", "Próza/Kapitoly", "Románky"}));
    QStringList smartGroups;
    // Smart groups are compared in their stored order, which the rename must keep. A group without
    // a path would show up as an empty string.
    for (const LibraryStore::SmartGroup& group : store->smartGroups())
        smartGroups.append(group.group.value_or(QString()));
    EXPECT_EQ(smartGroups, (QStringList{"Próza", "Próza/Kapitoly", "Románky"}));
    EXPECT_EQ(meta["groupStyles"].toObject().keys(), (QStringList{"Próza", "Románky"}));
    EXPECT_EQ(meta["lockedGroups"].toArray(), (QJsonArray{"Próza/Kapitoly", "Románky"}));
    EXPECT_EQ(meta["groupGoals"].toObject().keys(), (QStringList{"Próza", "Románky"}));
    EXPECT_EQ(styles.count(), 1);
    EXPECT_EQ(goals.count(), 1);
    EXPECT_TRUE(store->groupPaths().contains(QStringLiteral("Próza/Kapitoly")));
    EXPECT_FALSE(store->groupPaths().contains(QStringLiteral("Román")));
}

// A refused rename returns the path it was given and sets a message; a rename that has nothing to
// do returns the path without one.
TEST_F(Organize, RenamesThatChangeNothingOrAreRefused)
{
    const QString decomposed = QString("Román").normalized(QString::NormalizationForm_D);
    struct Case {
        const char* name;
        QString group, typed, result;
        std::optional<QString> error;
        QString folderAfter; // where the group's sheet lies afterwards
    };
    // Rows share one store and follow its state: Esej becomes Bez názvu in the row of blanks, then
    // BEZ NÁZVU in the next, and Román becomes Próza before the last two rows use it. A change of
    // letter case within one group is a real rename, but it is refused when another folder already
    // has that spelling.
    const Case cases[] = {
        {"inbox", "Doručené", "Pošta", "Doručené", std::nullopt, "Doručené"},
        {"same name", "Esej", " Esej ", "Esej", std::nullopt, "Esej"},
        {"a name that exists", "Esej", "Románky", "Esej", "Skupina „Románky“ už existuje.", "Esej"},
        {"blanks only", "Esej", " \t ", "Bez názvu", std::nullopt, "Bez názvu"},
        {"letter case only", "Bez názvu", "BEZ NÁZVU", "BEZ NÁZVU", std::nullopt, "BEZ NÁZVU"},
        {"letter case onto another folder", "básně", "Básně", "básně", "Skupina „Básně“ už existuje.",
         "básně"},
        {"decomposed on disk, composed in the call", "Román", "Próza", "Próza", std::nullopt, "Próza"},
        {"to a decomposed name on disk", "Próza", "Románky", "Próza", "Skupina „Románky“ už existuje.",
         "Próza"},
        {"a line feed inside the name", "Próza", "Nová\nPróza", "Próza",
         "Skupinu nelze přejmenovat: název skupiny nesmí obsahovat řídicí znaky, například konec řádku nebo "
         "tabulátor",
         "Próza"},
    };
    // Holds two folders that differ in letter case alone, so the test needs a case-sensitive file
    // system.
    for (const char* group : {"Doručené", "Esej", "básně", "Básně"})
        writeFile(QString::fromUtf8(group) + "/a.md");
    writeFile(decomposed + "/a.md");
    // Appending ky to the decomposed name gives a decomposed Románky, which the composed name
    // typed in two of the rows has to collide with.
    writeFile(decomposed + "ky/a.md");
    startStore();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the message first ties the comparison below to this row's call, since a message
        // from a refused row could still be set.
        store->setErrorMessage(std::nullopt);
        EXPECT_EQ(store->renameGroup(c.group, c.typed), c.result);
        EXPECT_EQ(store->errorMessage(), c.error);
        EXPECT_TRUE(QFile::exists(path(c.folderAfter + "/a.md")));
    }
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Básně/a.md")))); // the other folder kept its sheet

    // The group is put in the store's list without a folder on disk. The rename then fails in the
    // file system, and the old path must be returned together with the reason.
    store->setGroupPaths(store->groupPaths() << QStringLiteral("Zmizelá")); // removed by another program
    EXPECT_EQ(store->renameGroup(QStringLiteral("Zmizelá"), QStringLiteral("Jiná")),
              QStringLiteral("Zmizelá"));
    EXPECT_TRUE(store->errorMessage()->startsWith(QStringLiteral("Skupinu nelze přejmenovat: ")));
}

// A line feed or tab in a group name must be stopped at each way in that could create the folder,
// not just where a name is typed.
TEST_F(Organize, GroupNamesWithControlCharactersAreRefusedEverywhere)
{
    writeFile(QStringLiteral("Doručené/a.md"));
    startStore();
    LibrarySheet* a = sheetAt(QStringLiteral("Doručené/a.md"));
    ASSERT_NE(a, nullptr);
    const QString group = QStringLiteral("Kniha\nDruhá");
    // Each entry runs one operation with a bad name; all four must leave a message that mentions
    // control characters. The last uses a tab in place of the line feed.
    const std::pair<const char*, std::function<void()>> entries[] = {
        {"new sheet", [&] { EXPECT_EQ(store->newSheet(group, QStringLiteral("# X\n")), nullptr); }},
        {"new group", [&] { EXPECT_FALSE(store->newGroup(group)); }},
        {"move", [&] { store->move(a, group); }},
        {"drop onto the group", [&] { store->reorder(a, nullptr, QStringLiteral("Kniha\tDruhá")); }},
    };
    for (const auto& [name, act] : entries) {
        SCOPED_TRACE(name);
        store->setErrorMessage(std::nullopt);
        act();
        ASSERT_TRUE(store->errorMessage().has_value());
        EXPECT_TRUE(store->errorMessage()->contains(QStringLiteral("řídicí znaky")))
            << store->errorMessage()->toStdString();
    }
    // For ensureGroup the outcome is checked and not a message: the sheet is still in its place,
    // and no folder at the top of the library, hidden ones included, has a control character in
    // its name.
    store->ensureGroup(group);
    EXPECT_EQ(a->relPath(), QStringLiteral("Doručené/a.md"));
    for (const QString& folder : QDir(root()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        EXPECT_FALSE(SheetPaths::hasControlCharacter(folder)) << folder.toStdString();
}

// ensureGroup makes missing parents as well, here both Deník and Deník/2026, but leaves the group
// list as it was until the next scan. Code that needs the new group in groupPaths cannot rely on
// this call alone.
TEST_F(Organize, EnsureGroupMakesTheFolderWithoutARescan)
{
    startStore();
    store->ensureGroup(QStringLiteral("Deník/2026"));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("Deník/2026"))).isDir());
    EXPECT_FALSE(store->groupPaths().contains(QStringLiteral("Deník")));
    store->ensureGroup(QStringLiteral("../venku"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("../venku"))));

    // The shown name is the last part of the path. The function is static and works on the text,
    // so these groups need not exist.
    const std::pair<QString, QString> names[] = {{"Doručené", "Doručené"},
                                                 {"Deník", "Deník"},
                                                 {"Román/Deník", "Deník"},
                                                 {"Román/Kapitoly", "Kapitoly"}};
    for (const auto& [group, shown] : names)
        EXPECT_EQ(LibraryStore::displayName(group), shown);
}

// Deleting works in two stages: sheets at any depth go to the library's own trash with their
// former path recorded, then the folder with what is left in it goes to the system Trash.
TEST_F(Organize, DeletingAGroupTrashesItsSheetsAndItsFolder)
{
    writeFile(QStringLiteral("A/B/x.md"));
    writeFile(QStringLiteral("A/y.md"));
    writeFile(QStringLiteral("A/obrázek.png"));
    writeFile(QStringLiteral("Doručené/z.md"));
    writeFile(QStringLiteral(".Koš/x.md"));
    startStore();
    store->deleteGroup(QStringLiteral("A"));
    EXPECT_FALSE(store->errorMessage());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("A"))));
    // The folder, with what was not a sheet, is in the system Trash.
    const QDir trash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/files");
    // The system Trash may add to a name that is already taken there, so the check accepts a
    // folder whose name begins with A, provided that the picture is inside.
    const QStringList trashed = trash.entryList({"A*"}, QDir::Dirs);
    EXPECT_TRUE(std::any_of(trashed.cbegin(), trashed.cend(), [&](const QString& name) {
        return QFile::exists(trash.filePath(name + "/obrázek.png"));
    }));
    EXPECT_EQ(entryJson(".Koš/x 2.md")["originalPath"].toString(), "A/B/x.md");
    EXPECT_EQ(entryJson(".Koš/y.md")["originalPath"].toString(), "A/y.md");
    EXPECT_TRUE(QFile::exists(path(QStringLiteral(".Koš/x 2.md"))));
    EXPECT_FALSE(store->groupPaths().contains(QStringLiteral("A")));

    // A later restore finds no folder A/B and uses the inbox.
    store->restore(sheetAt(QStringLiteral(".Koš/x 2.md")));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Doručené/x 2.md"))));

    // Neither the inbox nor the empty path, which stands for the library itself, can be deleted;
    // the sheet in the inbox shows that both calls left it alone.
    store->deleteGroup(QStringLiteral("Doručené"));
    store->deleteGroup(QString());
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Doručené/z.md"))));
}

TEST_F(Organize, DeletingAGroupStopsWhenASheetCannotGoToTheLibraryTrash)
{
    writeFile(QStringLiteral("A/x.md"));
    // A plain file with the name of the trash folder makes it impossible to move a sheet there.
    writeFile(QStringLiteral(".Koš"), "not a folder");
    startStore();
    store->deleteGroup(QStringLiteral("A"));
    ASSERT_TRUE(store->errorMessage());
    EXPECT_TRUE(store->errorMessage()->startsWith(
        QStringLiteral("Skupinu „A“ nelze smazat. Soubor „x.md“ nelze přesunout: ")))
        << store->errorMessage()->toStdString();
    // The folder must stay once a sheet could not be moved out. Going on would send the sheet to
    // the system Trash along with it, with no record of its former path. The store must also still
    // know the sheet under its old path.
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("A/x.md"))));
    EXPECT_TRUE(sheetAt(QStringLiteral("A/x.md")));
}

// ----- manual order

TEST_F(Organize, OrderedSheetsListTheStoredOrderFirstThenTheRestOldestFirst)
{
    struct Case {
        const char* name;
        // Empty means that the metadata has no order map at all, not an empty list for the group.
        std::optional<QStringList> stored;
        QStringList expected;
    };
    // By date the sheets run c, then á and d on the same day, then b. With b, chybí, d, b stored,
    // the missing name is skipped and the second b ignored, which gives b and d; the unlisted c
    // and á follow, oldest first. In the last row the decomposed á.md still finds its sheet.
    const Case cases[] = {
        {"no order: oldest first, equal dates by file name",
         std::nullopt,
         {"R/c.md", "R/á.md", "R/d.md", "R/b.md"}},
        {"listed first, a missing name and a repeat tolerated",
         QStringList{"b.md", "chybí.md", "d.md", "b.md"},
         {"R/b.md", "R/d.md", "R/c.md", "R/á.md"}},
        {"names compare by canonical equivalence",
         QStringList{"d.md", QString("á.md").normalized(QString::NormalizationForm_D)},
         {"R/d.md", "R/á.md", "R/c.md", "R/b.md"}},
    };
    sheet(QStringLiteral("R/á.md"), {}, day0.addDays(1));
    sheet(QStringLiteral("R/b.md"), {}, day0.addDays(2));
    sheet(QStringLiteral("R/c.md"), {}, day0);
    sheet(QStringLiteral("R/d.md"), {}, day0.addDays(1));
    // Older than the rest, so it would head the list if trashed sheets were counted.
    sheet(QStringLiteral(".Koš/e.md"), {}, day0.addDays(-1));
    // Lies in a subgroup and must not appear, since the call below asks for the group alone.
    sheet(QStringLiteral("R/Díl/f.md"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole map is replaced for each row, so these rows do not depend on each other.
        store->changeMeta([&](LibraryStore::Meta& meta) {
            meta.groupOrder =
                c.stored ? std::optional(QMap<QString, QStringList>{{"R", *c.stored}}) : std::nullopt;
        });
        EXPECT_EQ(names(store->orderedSheets(QStringLiteral("R"), false)), c.expected);
    }
}

// A group's own sheets come first, then each subgroup with everything below it before its next
// sibling. That is why Kapitoly comes before Díl 2, although it lies deeper.
TEST_F(Organize, RecursiveOrderWalksTheSubGroupsDepthFirst)
{
    store->setGroupPaths({"Román", "Román/Díl 1", "Román/Díl 1/Kapitoly", "Román/Díl 2", "Románek"});
    // The sheets are added in the reverse of the expected order and share one date, so the result
    // can come neither from the store's list nor from their age. Románek begins with the same
    // letters as Román but is a sibling.
    for (const char* path :
         {"Románek/x.md", "Román/Díl 2/d.md", "Román/Díl 1/Kapitoly/c.md", "Román/Díl 1/b.md", "Román/a.md"})
        sheet(QString::fromUtf8(path));
    EXPECT_EQ(
        names(store->orderedSheets(QStringLiteral("Román"), true)),
        (QStringList{"Román/a.md", "Román/Díl 1/b.md", "Román/Díl 1/Kapitoly/c.md", "Román/Díl 2/d.md"}));
    // Direct children only: Kapitoly is missing here because it belongs to Díl 1. The empty string
    // asks for the top level.
    EXPECT_EQ(store->childGroupPaths(QStringLiteral("Román")), (QStringList{"Román/Díl 1", "Román/Díl 2"}));
    EXPECT_EQ(store->childGroupPaths(QString()), (QStringList{"Román", "Románek"}));
}

// The first move in a group without a stored order writes the names of all its sheets and not just
// the two that changed places.
TEST_F(Organize, ShiftSwapsWithTheNeighbourAndStoresTheWholeOrder)
{
    LibrarySheet* a = sheet(QStringLiteral("R/a.md"), {}, day0);
    sheet(QStringLiteral("R/b.md"), {}, day0.addDays(1));
    LibrarySheet* c = sheet(QStringLiteral("R/c.md"), {}, day0.addDays(2));
    LibrarySheet* gone = sheet(QStringLiteral(".Koš/x.md"));
    QSignalSpy revisions(store.get(), &LibraryStore::orderRevisionChanged);

    struct Case {
        LibrarySheet* sheet;
        qint64 by;
        QStringList order; // empty: nothing stored
    };
    // Moves past either end and moves of a trashed sheet store nothing. A longer step stops at the
    // edge and swaps the two places: from b, a, c, moving c by -5 exchanges positions 2 and 0 and
    // gives c, a, b. Inserting at the front would give c, b, a.
    const Case cases[] = {
        {a, -1, {}},
        {c, +1, {}},
        {gone, +1, {}},
        {a, +1, {"b.md", "a.md", "c.md"}},
        {c, -5, {"c.md", "a.md", "b.md"}},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.sheet->relPath().toStdString() + " " + std::to_string(step.by));
        const qint64 before = revisions.count();
        // The bytes of the metadata file are compared before and after, so even a write that left
        // the order as it was but changed the file would be noticed.
        const QByteArray file = metaBytes();
        store->shift(step.sheet, step.by);
        if (step.order.isEmpty()) {
            EXPECT_EQ(revisions.count(), before);
            EXPECT_EQ(metaBytes(), file);
        } else {
            EXPECT_EQ(revisions.count(), before + 1);
            EXPECT_EQ(storedOrder("R").toVariantList(), QVariant(step.order).toList());
        }
    }
}

// Sheets made in one second: the order shown, and the order a move up or down starts from,
// must not follow the store's list, which each scan may give differently.
TEST_F(Organize, SheetsOfOneMomentKeepOneOrderThroughRescansAndMoves)
{
    // All three share one creation date, which leaves the file name to decide. Numbers in it
    // compare by value, so 2 comes before 10. The sheets are added in the opposite order on
    // purpose.
    LibrarySheet* c = sheet(QStringLiteral("R/Kapitola 10.md"));
    LibrarySheet* b = sheet(QStringLiteral("R/Kapitola 2.md"));
    LibrarySheet* a = sheet(QStringLiteral("R/Kapitola 1.md"));
    const QStringList shown{"R/Kapitola 1.md", "R/Kapitola 2.md", "R/Kapitola 10.md"};
    EXPECT_EQ(names(store->orderedSheets(QStringLiteral("R"), false)), shown);
    store->setSheets({b, a, c});
    EXPECT_EQ(names(store->orderedSheets(QStringLiteral("R"), false)), shown) << "a rescan in another order";

    store->setSheets({c, b, a});
    // The store's list now begins with Kapitola 10, so a move based on it would find nothing above
    // and do nothing. Based on the order shown (1, 2, 10), it gives 1, 10, 2.
    store->shift(c, -1);
    EXPECT_EQ(storedOrder("R").toVariantList(),
              QVariant(QStringList{"Kapitola 1.md", "Kapitola 10.md", "Kapitola 2.md"}).toList());
    store->setSheets({a, c, b});
    // An order is stored by now, so the move starts from 1, 10, 2 and not from dates or the list
    // just set; moving 2 up gives 1, 2, 10.
    store->shift(b, -1);
    EXPECT_EQ(storedOrder("R").toVariantList(),
              QVariant(QStringList{"Kapitola 1.md", "Kapitola 2.md", "Kapitola 10.md"}).toList());
}

// A drop can also bring in a sheet from another group or from the trash. The file is moved first,
// because the stored order must hold the name that it ends up with.
TEST_F(Organize, DroppingASheetStoresTheWholeOrderWithItBeforeTheTarget)
{
    writeFile(QStringLiteral("A/x.md"));
    writeFile(QStringLiteral("B/x.md"));
    writeFile(QStringLiteral("B/y.md"));
    writeFile(QStringLiteral("B/z.md"));
    writeFile(QStringLiteral(".Koš/t.md"));
    // The order for B lists gone.md, which has no file. It disappears from the stored list at the
    // first drop, since the order is written anew from the sheets that exist.
    writeMetaFile(
        R"({"sheets": {".Koš/t.md": {"originalPath": "A/t.md"}}, "groupOrder": {"B": ["x.md", "y.md", "z.md", "gone.md"]}})");
    startStore();
    LibrarySheet* moved = sheetAt(QStringLiteral("A/x.md"));
    LibrarySheet* y = sheetAt(QStringLiteral("B/y.md"));
    LibrarySheet* z = sheetAt(QStringLiteral("B/z.md"));
    LibrarySheet* trashed = sheetAt(QStringLiteral(".Koš/t.md"));
    QSignalSpy revisions(store.get(), &LibraryStore::orderRevisionChanged);

    const QByteArray before = metaBytes();
    // A sheet dropped on itself must neither write the metadata nor announce a new order.
    store->reorder(y, y, QStringLiteral("B"));
    EXPECT_EQ(metaBytes(), before);
    EXPECT_EQ(revisions.count(), 0);

    struct Case {
        LibrarySheet* sheet;
        LibrarySheet* target;
        QStringList order;
    };
    // Rows build on each other. A/x.md finds its name taken in B, becomes x 2.md and goes before
    // y. Without a target the sheet goes to the end, where z already is, so the second row keeps
    // the order. The trashed sheet goes to B where it was dropped, although its recorded former
    // group is A.
    const Case cases[] = {
        {moved, y, {"x.md", "x 2.md", "y.md", "z.md"}},
        {z, nullptr, {"x.md", "x 2.md", "y.md", "z.md"}},
        {y, nullptr, {"x.md", "x 2.md", "z.md", "y.md"}},
        {trashed, moved, {"x.md", "t.md", "x 2.md", "z.md", "y.md"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order.join(' ').toStdString());
        store->reorder(c.sheet, c.target, QStringLiteral("B"));
        EXPECT_EQ(storedOrder("B").toVariantList(), QVariant(c.order).toList());
    }
    EXPECT_EQ(moved->relPath(), QStringLiteral("B/x 2.md"));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("B/x 2.md"))));
    EXPECT_EQ(trashed->relPath(), QStringLiteral("B/t.md"));
    // The record of the former place belongs to trashed sheets, so it has to go once the sheet is
    // back in a group.
    EXPECT_FALSE(entryJson("B/t.md").contains("originalPath"));
    // Group A had no stored order, and losing a sheet must not create one.
    EXPECT_FALSE(metaJson()["groupOrder"].toObject().contains("A"));
}

// Works on a plain map without a store. An order is changed where the map already has one, and a
// move does not create an entry for a group that has none.
TEST_F(Organize, TheOrderFollowsFileMovesOnlyWhereOneIsStored)
{
    using Orders = QMap<QString, QStringList>;
    struct Case {
        const char* name;
        Orders before;
        QString from, to;
        Orders after;
    };
    // A rename within the group replaces the name at its position. A move out removes every
    // occurrence, so x, y, x becomes y, and a list that runs empty stays in the map as an empty
    // list. A move in appends the name, unless the group lists it already, in which case it keeps
    // its place.
    const Case cases[] = {
        {"renamed in place keeps its place",
         {{"A", {"x.md", "y.md"}}},
         "A/x.md",
         "A/z.md",
         {{"A", {"z.md", "y.md"}}}},
        {"to a group without an order",
         {{"A", {"x.md", "y.md", "x.md"}}},
         "A/x.md",
         "B/x.md",
         {{"A", {"y.md"}}}},
        {"to a group with one",
         {{"A", {"x.md"}}, {"B", {"y.md"}}},
         "A/x.md",
         "B/x 2.md",
         {{"A", {}}, {"B", {"y.md", "x 2.md"}}}},
        {"already listed there", {{"B", {"x.md", "y.md"}}}, "A/x.md", "B/x.md", {{"B", {"x.md", "y.md"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // followMove changes the map it is given, so it gets a copy and the row's starting state
        // stays intact.
        Orders orders = c.before;
        ManualOrder::followMove(orders, c.from, c.to);
        EXPECT_EQ(orders, c.after);
    }
}

// ----- tags

TEST_F(Organize, SetTagsTrimsAndDropsEmptyAndRepeatedTagsOnTheFile)
{
    struct Case {
        QStringList given;
        QStringList stored;
        QByteArray attribute;
    };
    // Trimming covers tabs and the no-break space, and repeats are found without regard to case,
    // accented letters included; the first spelling wins. The rows run on one file, so the last
    // also shows that setting no tags removes the attribute the earlier rows wrote.
    const Case cases[] = {
        {{" Kniha ", "kniha", "", "Esej"}, {"Kniha", "Esej"}, "Kniha,Esej"},
        {{"\tesej\u00a0", "ESEJ", "  ", "Kniha"}, {"esej", "Kniha"}, "esej,Kniha"},
        {{"Příliš", "PŘÍLIŠ"}, {"Příliš"}, "Příliš"},
        {{}, {}, "<none>"},
    };
    LibrarySheet* tagged = sheet(QStringLiteral("Román/a.md"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given.join('|').toStdString());
        store->setTags(tagged, c.given);
        EXPECT_EQ(tagged->tags(), c.stored);
        EXPECT_EQ(tagAttribute(tagged), c.attribute);
    }
    EXPECT_FALSE(store->errorMessage());
    EXPECT_FALSE(QFile::exists(metaPath())); // tags never go to the metadata file
}

TEST_F(Organize, ToggleTagAddsOrRemovesOneTagAndKeepsTheFirstSpelling)
{
    LibrarySheet* tagged = sheet(QStringLiteral("a.md"));
    store->setTags(tagged, {"Kniha"});
    store->toggleTag(tagged, QStringLiteral("kniha")); // appended, then dropped as a repeat
    EXPECT_EQ(tagged->tags(), QStringList{"Kniha"});
    store->toggleTag(tagged, QStringLiteral("Esej"));
    EXPECT_EQ(tagged->tags(), (QStringList{"Kniha", "Esej"}));
    // Removal needs the exact spelling. The call with kniha above left Kniha in place, while this
    // one finds the tag and takes it out.
    store->toggleTag(tagged, QStringLiteral("Kniha"));
    EXPECT_EQ(tagged->tags(), QStringList{"Esej"});
    EXPECT_EQ(tagAttribute(tagged), "Esej");
}

// The file is written before the tags in memory change, as far as a caller can tell: after a
// failure the sheet still shows the tags that it had.
TEST_F(Organize, TagsThatCannotBeStoredKeepTheOldTagsAndSayWhy)
{
    LibrarySheet* tagged = sheet(QStringLiteral("a.md"));
    store->setTags(tagged, {"Kniha"});

    // The attribute separates tags with commas, so a tag that contains one would be read back as
    // two.
    store->setTags(tagged, {"a,b"});
    EXPECT_EQ(tagged->tags(), QStringList{"Kniha"});
    EXPECT_EQ(*store->errorMessage(), QStringLiteral("Štítky nelze uložit: štítek „a,b“ obsahuje čárku"));

    // A sheet file that is a link (here to a file system without user attributes) is not
    // tagged through the link.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/comm"), dir.filePath(QStringLiteral("proc.md"))));
    // Registered with addSheet alone, because the sheet helper would write text through the link.
    LibrarySheet* elsewhere = addSheet(QStringLiteral("proc.md"));
    store->setTags(elsewhere, {"Kniha"});
    EXPECT_TRUE(elsewhere->tags().isEmpty());
    EXPECT_EQ(*store->errorMessage(),
              QStringLiteral("Štítky nelze uložit: „proc.md“ je symbolický odkaz, přes který se nezapisuje"));

    // This sheet has no file at all, so there is nothing to attach tags to.
    LibrarySheet* missing = addSheet(QStringLiteral("chybí.md"));
    store->setTags(missing, {"Kniha"});
    EXPECT_TRUE(store->errorMessage()->startsWith(QStringLiteral("Štítky nelze uložit: ")));
    EXPECT_TRUE(missing->tags().isEmpty());
}

TEST_F(Organize, AllTagsListsEachTagOnceWithoutTagsOnlyTheTrashCarries)
{
    // These calls set the tags on the sheet object and bypass the store's clean-up, which would
    // not let Kniha and kniha stand together on one sheet.
    sheet(QStringLiteral("a.md"))->setTags({"kniha", "Esej"});
    sheet(QStringLiteral("b.md"))->setTags({"Kniha", "kniha", "2 díl", "10 díl"});
    sheet(QStringLiteral(".Koš/c.md"))->setTags({"Koš", "Esej"});
    // Spellings that differ in case are listed separately here, and numbers sort by value. Esej
    // stays because a.md has it as well; Koš is left out because it occurs in the trash alone.
    EXPECT_EQ(store->allTags(), (QStringList{"2 díl", "10 díl", "Esej", "Kniha", "kniha"}));
}

// ----- smart groups

TEST_F(Organize, SmartGroupMatchesWhenEverySetConditionHolds)
{
    // The age conditions compare with the current time. With the clock frozen at day0 the limits
    // below can be exact, and c.md, dated day0, counts as changed at this very moment.
    Clock::setNow(day0);
    LibrarySheet* plain =
        sheet(QStringLiteral("Román/Díl 1/a.md"), QStringLiteral("---\ntitle: Příliš\n---\nText"));
    plain->setTags({"esej"});
    // Six days and 23 hours old, just inside a limit of seven days; the next sheet, at seven days
    // and one minute, is just outside it.
    plain->setUpdatedAt(day0.addSecs(-(6 * 86400 + 23 * 3600)));
    // The inline comment in the text is what makes this sheet count as having notes, as its notes
    // flag is not set.
    LibrarySheet* old = sheet(QStringLiteral("Románek/b.md"), QStringLiteral("Text {>> poznámka <<}"));
    old->setUpdatedAt(day0.addSecs(-(7 * 86400 + 60)));
    old->setFavorite(true);
    // A kind of goal without a target set here is enough for the goal condition.
    old->setGoalKind(GoalKind::words);
    LibrarySheet* root = sheet(QStringLiteral("c.md"), QStringLiteral("prilis"));
    root->setTags({"kniha"});
    root->setHasNotes(true);
    LibrarySheet* trashed = sheet(QStringLiteral(".Koš/d.md"), QStringLiteral("Příliš"));

    using SmartGroup = LibraryStore::SmartGroup;
    struct Case {
        const char* name;
        SmartGroup group;
        bool plain, old, root;
    };
    // Different conditions are joined with and, the tags within one condition with or. Blank text,
    // an empty tag list and false flags restrict nothing. In the last row a.md has the text and
    // the group but no goal, b.md has the text and a goal but lies in Románek, and c.md fails all
    // three. Text is searched in the raw Markdown, so the marks themselves can be found.
    const Case cases[] = {
        {"no conditions", {}, true, true, true},
        {"text ignores case and accents", {.text = "prilis"}, true, false, true},
        {"blank text", {.text = " \t "}, true, true, true},
        {"text in Markdown marks", {.text = "{>>"}, false, true, false},
        {"any of the tags", {.tags = QStringList{"kniha", "esej"}}, true, false, true},
        {"tags count case", {.tags = QStringList{"Kniha"}}, false, false, false},
        {"empty tag list", {.tags = QStringList{}}, true, true, true},
        {"group and below, not Románek", {.group = "Román"}, true, false, false},
        {"favourites", {.favoritesOnly = true}, false, true, false},
        {"false flag restricts nothing", {.favoritesOnly = false, .hasNotes = false}, true, true, true},
        {"updated within 7 days", {.updatedWithinDays = 7}, true, false, true},
        {"0 days: changed right now", {.updatedWithinDays = 0}, false, false, true},
        {"notes or inline comment", {.hasNotes = true}, false, true, true},
        {"goal", {.hasGoal = true}, false, true, false},
        {"all must hold", {.text = "text", .group = "Román", .hasGoal = true}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.group.matches(*plain), c.plain);
        EXPECT_EQ(c.group.matches(*old), c.old);
        EXPECT_EQ(c.group.matches(*root), c.root);
        // A trashed sheet must fail in all rows, including the one without conditions.
        EXPECT_FALSE(c.group.matches(*trashed));
    }
}

// The id decides what saving does: an unknown one is appended, while a known one replaces its
// entry in place, so renaming the first group does not move it behind the second.
TEST_F(Organize, SavingASmartGroupKeepsItsPlaceAndDeletingAlwaysWrites)
{
    using SmartGroup = LibraryStore::SmartGroup;
    const SmartGroup a{.id = QUuid::createUuid(), .name = "A"};
    const SmartGroup b{.id = QUuid::createUuid(), .name = "B", .tags = QStringList{"kniha"}};
    store->saveSmartGroup(a);
    store->saveSmartGroup(b);
    SmartGroup renamed = a;
    renamed.name = QStringLiteral("A2");
    store->saveSmartGroup(renamed);
    EXPECT_EQ(store->smartGroups(), (QList<SmartGroup>{renamed, b}));
    EXPECT_EQ(metaJson()["smartGroups"].toArray()[0].toObject()["name"].toString(), "A2");

    // With the metadata file gone, its return proves that deleting writes even when no group has
    // the given id.
    QFile::remove(metaPath());
    store->deleteSmartGroup(QUuid::createUuid());
    EXPECT_TRUE(QFile::exists(metaPath()));
    store->deleteSmartGroup(a.id);
    store->deleteSmartGroup(b.id);
    EXPECT_TRUE(store->smartGroups().isEmpty());
    EXPECT_EQ(metaJson()["smartGroups"].toArray(), QJsonArray()); // present, empty
}

// ----- group goals

TEST_F(Organize, NearestGoalIsTheDeepestGoalAboveTheGroup)
{
    store->setGroupGoal(QStringLiteral("Kniha"), LibraryStore::GroupGoal{50000});
    struct Case {
        QString group;
        std::optional<QString> holder;
    };
    // The search goes up by path parts, so Knihy does not count as below Kniha, and the empty path
    // has nothing above it.
    const Case onlyBook[] = {
        {"Kniha/Díl/Kapitola", "Kniha"}, {"Kniha", "Kniha"}, {"Knihy", std::nullopt}, {"", std::nullopt}};
    for (const Case& c : onlyBook) {
        const auto nearest = store->nearestGoal(c.group);
        EXPECT_EQ(nearest ? std::optional(nearest->group) : std::nullopt, c.holder) << c.group.toStdString();
    }
    // A goal set closer to the chapter now hides the one on Kniha; goals above each other are not
    // added up.
    store->setGroupGoal(QStringLiteral("Kniha/Díl"), LibraryStore::GroupGoal{20000});
    const auto nearest = store->nearestGoal(QStringLiteral("Kniha/Díl/Kapitola"));
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->group, QStringLiteral("Kniha/Díl"));
    EXPECT_EQ(nearest->goal.target, 20000);
}

// Unlike the smart group list, which is kept as an empty array, the goals entry leaves the
// metadata file with its last goal.
TEST_F(Organize, SettingAndRemovingGoalsWritesTheMapOnlyWhileItHasEntries)
{
    QSignalSpy revisions(store.get(), &LibraryStore::goalsRevisionChanged);
    const LibraryStore::GroupGoal goal{1000};
    store->setGroupGoal(QStringLiteral("Román"), goal);
    // Setting the same goal again still raises the revision, so listeners may be called although
    // nothing differs.
    store->setGroupGoal(QStringLiteral("Román"), goal);
    EXPECT_EQ(revisions.count(), 2);
    // The parts of a goal that are not set are left out of the JSON, so a bare target is stored as
    // one key.
    EXPECT_EQ(metaJson()["groupGoals"].toObject()["Román"].toObject(), QJsonObject({{"target", 1000}}));
    const LibraryStore::GroupGoal dated{2000, day0, 9 * 60};
    store->setGroupGoal(QStringLiteral("Román"), dated);
    EXPECT_EQ(store->groupGoal(QStringLiteral("Román")), dated);
    EXPECT_EQ(store->allGroupGoals().size(), 1);

    // Removing a goal that does not exist raises the revision as well. With two calls for the
    // first goal, one for the dated one and two removals, the total checked below is 5.
    store->setGroupGoal(QStringLiteral("Esej"), std::nullopt); // nothing to remove
    store->setGroupGoal(QStringLiteral("Román"), std::nullopt);
    EXPECT_FALSE(metaJson().contains("groupGoals"));
    EXPECT_FALSE(store->groupGoal(QStringLiteral("Román")));
    EXPECT_EQ(revisions.count(), 5);
}

TEST_F(Organize, GroupWordCountTakesSubGroupsAndLeavesOutSiblingsAndTheTrash)
{
    sheet(QStringLiteral("Román/a.md"), QStringLiteral("jedna dvě tři"));
    sheet(QStringLiteral("Román/Kapitoly/b.md"), QStringLiteral("čtyři pět"));
    sheet(QStringLiteral("Román 2/c.md"), QStringLiteral("šest sedm osm devět"));
    LibrarySheet* gone = sheet(QStringLiteral(".Koš/d.md"), QStringLiteral("deset"));
    // The trashed sheet is recorded as coming from Román. Counting it there would give 6 words in
    // place of 3 + 2 = 5, and counting Román 2 by its prefix would add 4 more.
    store->changeMeta([](LibraryStore::Meta& meta) {
        meta.sheets[".Koš/d.md"].originalPath = QStringLiteral("Román/d.md");
    });
    EXPECT_TRUE(gone->trashed());
    EXPECT_EQ(store->wordCount(QStringLiteral("Román")), 5);
    EXPECT_EQ(store->wordCount(QStringLiteral("Román/Kapitoly")), 2);
    EXPECT_EQ(store->wordCount(QStringLiteral("Nic")), 0);
}

// ----- entities

TEST_F(Organize, SetEntityCleansAliasesAndEndingACardKeepsThem)
{
    LibrarySheet* card = sheet(QStringLiteral("Postavy/Jarka.md"), QStringLiteral("# Jarmila"));
    QSignalSpy revisions(store.get(), &LibraryStore::entitiesRevisionChanged);
    // Aliases are trimmed and blank ones dropped, but repeats stay, unlike with tags: four entries
    // leave Jarka twice. The kind is stored in the metadata as a Czech word.
    store->setEntity(card, EntityKind::character, {" Jarka ", "", "\t", "Jarka"});
    EXPECT_EQ(card->aliases(), (QStringList{"Jarka", "Jarka"}));
    EXPECT_EQ(entryJson(card->relPath())["entity"].toString(), "postava");
    EXPECT_EQ(revisions.count(), 1);

    // Without a kind the sheet stops being a card, yet the aliases passed along are still stored
    // and are there if it becomes one again.
    store->setEntity(card, std::nullopt, card->aliases());
    EXPECT_FALSE(card->entityKind());
    EXPECT_FALSE(entryJson(card->relPath()).contains("entity"));
    EXPECT_EQ(entryJson(card->relPath())["aliases"].toArray().size(), 2);

    // An empty alias list removes the key instead of storing an empty array. Each of the three
    // calls raises the revision once.
    store->setEntity(card, EntityKind::place, {});
    EXPECT_FALSE(entryJson(card->relPath()).contains("aliases"));
    EXPECT_EQ(revisions.count(), 3);
}

// Sorting ignores case, so adam comes before Brno; by code points it would come last, after Marta.
// A trashed card and a sheet without a kind are left out.
TEST_F(Organize, EntitiesAreListedByTitleOfOneKindOrBoth)
{
    LibrarySheet* brno = sheet(QStringLiteral("b.md"), QStringLiteral("# Brno"));
    LibrarySheet* marta = sheet(QStringLiteral("m.md"), QStringLiteral("# Marta"));
    LibrarySheet* adam = sheet(QStringLiteral("a.md"), QStringLiteral("# adam"));
    LibrarySheet* gone = sheet(QStringLiteral(".Koš/x.md"), QStringLiteral("# Anna"));
    sheet(QStringLiteral("text.md"));
    store->setEntity(brno, EntityKind::place, {});
    store->setEntity(marta, EntityKind::character, {});
    store->setEntity(adam, EntityKind::character, {});
    store->setEntity(gone, EntityKind::character, {});
    EXPECT_EQ(store->entities(), (QList<LibrarySheet*>{adam, brno, marta}));
    EXPECT_EQ(store->entities(EntityKind::character), (QList<LibrarySheet*>{adam, marta}));
    EXPECT_EQ(store->entities(EntityKind::place), QList<LibrarySheet*>{brno});
}

TEST_F(Organize, PatternsOfInflectedNames)
{
    // The endings form a non-capturing alternation without an empty choice, so a stem with this
    // appended does not match the bare stem.
    const QString endings = QStringLiteral(
        "(?:a|e|é|ě|i|í|y|ý|u|ů|ou|em|ém|ovi|ové|ům|ech|ích|ách|ami|emi|ími|ého|ému|ým|ými|ův|ova|ovo|ovu|"
        "ovy|ově|ových|ovým|ovou|in|ina|ino|inu|iny|iné|ině|iným|inou)");
    // Pavel gets a second stem without the e, which is what finds Pavlem as Pavl + em. The bare
    // name is a pattern of its own, because the endings cannot be empty. Marta loses its final a
    // first, so Martou is found as Mart + ou.
    EXPECT_EQ(EntityNames::patterns(QStringLiteral("Pavel"), {}),
              (QStringList{"Pavel" + endings, "Pavl" + endings, "Pavel"}));
    EXPECT_EQ(EntityNames::patterns(QStringLiteral("Marta"), {}), (QStringList{"Mart" + endings, "Marta"}));
}

// Text on cards is not counted: Marta's own sheet and Pavel's both contain her name, yet three
// plain sheets make up the whole result.
TEST_F(Organize, OccurrencesCountMentionsInOtherSheetsMostFirst)
{
    LibrarySheet* marta = sheet(QStringLiteral("Postavy/Marta.md"), QStringLiteral("# Marta\nMarta, Martou"));
    LibrarySheet* pavel = sheet(QStringLiteral("Postavy/Pavel.md"), QStringLiteral("# Pavel\nMarta"));
    // The alias is inflected like the name itself, so Pavlem in the first text counts as a mention
    // of Marta.
    store->setEntity(marta, EntityKind::character, {"Pavel"});
    store->setEntity(pavel, EntityKind::character, {});
    struct Case {
        const char* text;
        qint64 count; // 0: no mention
        TextRange first;
    };
    // Ranges are a start and a length: Pavlem begins at index 6 and has 6 letters. A match must be
    // a whole word with the same case, so Martička fails although Mart + i fits its beginning, and
    // Marta2 fails because of the digit.
    const Case cases[] = {
        {"Šel s Pavlem.", 1, {6, 6}},
        {"Martou a Martě", 2, {0, 6}},
        {"(Marta) se smála", 1, {1, 5}},
        {"Martička", 0, {}},
        {"marta", 0, {}},
        {"Marta2", 0, {}},
    };
    QList<LibrarySheet*> texts;
    for (const Case& c : cases)
        texts.append(
            sheet(QStringLiteral("Kapitola %1.md").arg(texts.size() + 1), QString::fromUtf8(c.text)));
    // Has the most mentions of all and would come first if the trash were searched.
    sheet(QStringLiteral(".Koš/stará.md"), QStringLiteral("Marta Marta Marta"));

    const QList<LibraryStore::Mention> mentions = store->occurrences(marta);
    ASSERT_EQ(mentions.size(), 3);
    EXPECT_EQ(mentions[0].sheet, texts[1]); // most mentions first
    EXPECT_EQ(mentions[1].sheet, texts[2]); // then by title: "(Marta) se smála" before "Šel s Pavlem."
    EXPECT_EQ(mentions[2].sheet, texts[0]);
    for (const LibraryStore::Mention& mention : mentions) {
        // The texts were added in the order of the rows, so a sheet's index in the list is also
        // the index of its row.
        const Case& c = cases[texts.indexOf(mention.sheet)];
        SCOPED_TRACE(c.text);
        EXPECT_EQ(mention.count, c.count);
        EXPECT_EQ(mention.first, c.first);
    }
}

TEST_F(Organize, EqualMentionCountsAreOrderedByTitleNumbersByValue)
{
    LibrarySheet* card = sheet(QStringLiteral("Brno.md"), QStringLiteral("# Brno"));
    store->setEntity(card, EntityKind::place, {});
    // Both texts mention Brno once, in inflected forms, so the title decides. Compared as plain
    // text, Kapitola 10 would come before Kapitola 2, and it is also added first.
    LibrarySheet* ten = sheet(QStringLiteral("k10.md"), QStringLiteral("# Kapitola 10\nV Brně."));
    LibrarySheet* two = sheet(QStringLiteral("k2.md"), QStringLiteral("# Kapitola 2\nDo Brna."));
    const auto mentions = store->occurrences(card);
    ASSERT_EQ(mentions.size(), 2);
    EXPECT_EQ(mentions[0].sheet, two);
    EXPECT_EQ(mentions[1].sheet, ten);
}

} // namespace
