/*
 * Exercises how LibraryStore reads, merges and writes its metadata file knihovna.json in the
 * library's .vellora folder. Tests typically put raw JSON on disk, call loadMeta, change a sheet
 * through a store setter, and then compare the sheet object, the store's signals and the JSON that
 * was written. A setter works on the file as it stands on disk, so several tests replace the file
 * between two changes to play another computer or program. Saving runs in the background, which is
 * why flushMeta has to come before the folder is listed or the file is swapped by hand.
 */
#include "LibraryFixture.h"

#include "library/JsonCoding.h"
#include "platform/Clock.h"
#include "platform/Settings.h"

#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>

namespace {

// The folder part and the accented letter make tests that use this path cover nested, non-ASCII
// keys in the JSON as well.
const QString sheetPath = QStringLiteral("Román/Kapitola.md");

class LibraryStoreMeta : public LibraryFixture {
protected:
    // The clock and the settings are shared by the whole process and outlive the store. Left as
    // they are, a pinned time or an enabled sharedLibrary would carry over into whichever test
    // runs next.
    void TearDown() override
    {
        Clock::useSystemTime();
        Settings::instance().remove(QStringLiteral("sharedLibrary"));
        Settings::instance().remove(QStringLiteral("commentAuthor"));
    }

    // As the store's metadata writes left the folder.
    QStringList hiddenFiles() const
    {
        // Without waiting for the background write, the listing could miss a file that is still on
        // its way.
        store->flushMeta();
        // Sorting by name fixes the order, so callers can compare with a literal list. Subfolders
        // are not listed, just files.
        return QDir(dir.filePath(QStringLiteral(".vellora"))).entryList(QDir::Files, QDir::Name);
    }
};

} // namespace

TEST_F(LibraryStoreMeta, MissingFileIsTheEmptyRecordAndTheFirstChangeCreatesIt)
{
    QSignalSpy errors(store.get(), &LibraryStore::errorMessageChanged);
    // Loading without a file is the normal state of a new library: it gives an empty record,
    // reports no error and does not create the file. The file appears with the first setter call
    // below.
    store->loadMeta();
    EXPECT_EQ(store->meta(), LibraryStore::Meta());
    EXPECT_EQ(errors.count(), 0);
    EXPECT_FALSE(QFile::exists(metaPath()));

    store->setFavorite(addSheet(sheetPath), true);
    EXPECT_TRUE(entryJson(sheetPath)["favorite"].toBool());
    EXPECT_EQ(errors.count(), 0);
}

TEST_F(LibraryStoreMeta, DamagedFileIsKeptAsideBeforeTheNextSave)
{
    // The name of the set-aside file is built from the clock, so the time is pinned: 1 March 2026,
    // 14:05:09 becomes 20260301-140509.
    Clock::setNow(QDateTime(QDate(2026, 3, 1), QTime(14, 5, 9)));
    const QString asideName = QStringLiteral("knihovna-poskozeny-20260301-140509.json");
    for (const char* json : damagedMetaCases) {
        SCOPED_TRACE(json);
        // Every case needs an empty folder. The clock stands still, so a file set aside in the
        // previous round would already hold the expected name, and the listings below would no
        // longer match.
        QDir(dir.filePath(QStringLiteral(".vellora"))).removeRecursively();
        QDir(dir.path()).mkpath(QStringLiteral(".vellora"));
        writeMetaFile(json);
        store = std::make_unique<LibraryStore>(dir.path());
        // The spy belongs to one store object, so it has to be created after the store is replaced
        // and before loadMeta, which raises the error.
        QSignalSpy errors(store.get(), &LibraryStore::errorMessageChanged);

        store->loadMeta();
        EXPECT_EQ(store->meta(), LibraryStore::Meta());
        ASSERT_EQ(errors.count(), 1);
        EXPECT_TRUE(store->errorMessage()->contains(asideName));
        // Loading has announced the new name but moved nothing: the damaged file is still in its
        // place until something is saved.
        EXPECT_EQ(hiddenFiles(), QStringList{QStringLiteral("knihovna.json")});

        // The first save moves the damaged content to the announced name, byte for byte, and then
        // writes a fresh file under the usual name.
        store->setFavorite(addSheet(sheetPath), true);
        EXPECT_EQ(hiddenFiles(), (QStringList{asideName, QStringLiteral("knihovna.json")}));
        QFile aside(dir.filePath(QStringLiteral(".vellora/") + asideName));
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), QByteArray(json));
        EXPECT_TRUE(entryJson(sheetPath)["favorite"].toBool());

        // Setting aside happens once per damaged file. The second save finds a good file, so there
        // is neither a third file nor a second error.
        store->setSynopsis(store->sheets().first(), QStringLiteral("Dál"));
        EXPECT_EQ(hiddenFiles().size(), 2);
        EXPECT_EQ(errors.count(), 1);
    }
}

TEST_F(LibraryStoreMeta, AnotherDamagedFileInTheSameSecondGetsItsOwnName)
{
    Clock::setNow(QDateTime(QDate(2026, 3, 1), QTime(14, 5, 9)));
    // Both rounds run at the same pinned second. The second one finds its name taken and must add
    // a suffix instead of overwriting what the first one kept.
    for (int round = 0; round < 2; ++round) {
        writeMetaFile("not json");
        store = std::make_unique<LibraryStore>(dir.path());
        store->loadMeta();
        store->saveMeta();
    }
    // The "-2" name comes first because "-" sorts before "." in the character order.
    EXPECT_EQ(hiddenFiles(), (QStringList{QStringLiteral("knihovna-poskozeny-20260301-140509-2.json"),
                                          QStringLiteral("knihovna-poskozeny-20260301-140509.json"),
                                          QStringLiteral("knihovna.json")}));
}

TEST_F(LibraryStoreMeta, DamagedFileRepairedMeanwhileIsNotSetAside)
{
    writeMetaFile("{ half a file");
    store->loadMeta();
    // The file becomes readable after the failed load and before the first change. The setter
    // looks at the disk again, so it keeps the repaired entry for a.md, adds b.md to it and leaves
    // nothing aside.
    writeMetaFile(R"({"sheets": {"a.md": {"favorite": true}}})");
    store->setStatus(addSheet(QStringLiteral("b.md")), SheetStatus::idea);

    EXPECT_EQ(hiddenFiles(), QStringList{QStringLiteral("knihovna.json")});
    EXPECT_TRUE(entryJson(QStringLiteral("a.md"))["favorite"].toBool());
    EXPECT_EQ(entryJson(QStringLiteral("b.md"))["status"].toString(), QStringLiteral("napad"));
}

TEST_F(LibraryStoreMeta, ChangeIsAppliedToWhatAnotherComputerWrote)
{
    writeMetaFile(R"({"sheets": {"a.md": {"favorite": true}}})");
    store->loadMeta();
    LibrarySheet* a = addSheet(QStringLiteral("a.md"));
    LibrarySheet* b = addSheet(QStringLiteral("b.md"));
    LibrarySheet* c = addSheet(QStringLiteral("c.md"));
    for (LibrarySheet* sheet : store->sheets())
        store->applyMeta(sheet);
    store->setSynopsis(a, QStringLiteral("Začátek"));

    // Our synopsis must be on disk before the file is replaced. A write still pending could
    // otherwise land later and cover the other computer's version.
    store->flushMeta();
    // The other computer saw "a" without its synopsis, and adds its own changes.
    writeMetaFile(R"({
        "sheets": {"a.md": {"favorite": true}, "b.md": {"favorite": true, "entity": "misto"}},
        "groupGoals": {"Román": {"target": 1000}},
        "smartGroups": [{"id": "6F1C2A9E-0B7D-4E55-9A4F-3D2C1B0A9E8F", "name": "Místa"}]
    })");
    // The spies start after the file is swapped, so they count just what the re-read inside
    // setStatus causes.
    QSignalSpy goals(store.get(), &LibraryStore::goalsRevisionChanged);
    QSignalSpy entities(store.get(), &LibraryStore::entitiesRevisionChanged);
    QSignalSpy orders(store.get(), &LibraryStore::orderRevisionChanged);
    // One setter call does three things here: it notices the foreign file, takes it over as the
    // record, and applies the new status of c.md on top before saving.
    store->setStatus(c, SheetStatus::draft);

    const QJsonObject sheets = metaJson()["sheets"].toObject();
    EXPECT_TRUE(sheets["b.md"].toObject()["favorite"].toBool());
    EXPECT_EQ(sheets["c.md"].toObject()["status"].toString(), QStringLiteral("koncept"));
    // The file on disk replaces the old record as a whole; the two are not merged field by field.
    // A synopsis missing there is therefore gone, although this store wrote it earlier.
    EXPECT_FALSE(sheets["a.md"].toObject().contains("synopsis"));
    EXPECT_EQ(metaJson()["groupGoals"].toObject()["Román"].toObject()["target"].toInt(), 1000);
    // What was copied from the record follows it.
    EXPECT_TRUE(b->favorite());
    EXPECT_EQ(b->entityKind(), EntityKind::place);
    EXPECT_TRUE(a->synopsis().isEmpty());
    EXPECT_EQ(c->status(), SheetStatus::draft);
    ASSERT_EQ(store->smartGroups().size(), 1);
    EXPECT_EQ(store->smartGroups().first().name, QStringLiteral("Místa"));
    // Signals follow what differs between the old and the new record: goals and entities changed,
    // so one signal each, while no order changed, so none.
    EXPECT_EQ(goals.count(), 1);
    EXPECT_EQ(entities.count(), 1);
    EXPECT_EQ(orders.count(), 0);

    // Unchanged on disk since our own write: no re-read.
    store->setFavorite(a, false);
    store->setFavorite(a, true);
    EXPECT_EQ(goals.count(), 1);
}

TEST_F(LibraryStoreMeta, FileDamagedByAnotherProgramKeepsTheRecordInMemory)
{
    LibrarySheet* sheet = addSheet(sheetPath);
    store->loadMeta();
    store->setFavorite(sheet, true);
    store->flushMeta(); // the other program writes after ours has landed
    writeMetaFile("{ half a file");
    // When the file cannot be parsed, the record in memory serves as the base instead of an empty
    // one. That is how the earlier favorite gets into the new file next to the status, while the
    // damaged content goes to a second file.
    store->setStatus(sheet, SheetStatus::done);

    const QJsonObject entry = entryJson(sheetPath);
    EXPECT_TRUE(entry["favorite"].toBool());
    EXPECT_EQ(entry["status"].toString(), QStringLiteral("hotovo"));
    EXPECT_EQ(hiddenFiles().size(), 2);
    EXPECT_TRUE(store->errorMessage().has_value());
}

TEST_F(LibraryStoreMeta, FailedWriteLosesNothing)
{
    LibrarySheet* a = addSheet(QStringLiteral("a.md"));
    LibrarySheet* b = addSheet(QStringLiteral("b.md"));
    store->loadMeta();
    // Saving does not recreate the folder, so removing it is a simple way to make the write fail.
    QDir(dir.filePath(QStringLiteral(".vellora"))).removeRecursively();
    store->setFavorite(a, true);
    // The write happens in the background; its failure is told once it is done.
    store->flushMeta();
    EXPECT_FALSE(QFile::exists(metaPath()));
    // The failed write is said beside the editor, not in an alert that would take the keys
    // of whoever is typing; the change stays in memory.
    EXPECT_FALSE(store->errorMessage().has_value());
    const std::optional<QString> problem = store->unsavedTexts().problem();
    ASSERT_TRUE(problem.has_value());
    // Just the beginning is compared, since the text after the colon is the reason for the failure
    // and may differ between systems.
    EXPECT_TRUE(problem->startsWith(QStringLiteral("Metadata knihovny „knihovna.json“ nelze uložit: ")))
        << problem->toStdString();

    QDir(dir.path()).mkpath(QStringLiteral(".vellora"));
    // The change to b.md saves the whole record, and that still holds the favorite of a.md which
    // could not be written before. The missing file must not be taken for an empty record here.
    store->setFavorite(b, true);
    EXPECT_TRUE(entryJson(QStringLiteral("a.md"))["favorite"].toBool());
    EXPECT_TRUE(entryJson(QStringLiteral("b.md"))["favorite"].toBool());
}

TEST_F(LibraryStoreMeta, IdsThatAreNoUuidsCountAsAbsent)
{
    // The accepted form is 8-4-4-4-12 hexadecimal digits in upper case, without braces.
    static const QRegularExpression upperUuid(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$"));
    const QString versions = QDir::cleanPath(dir.filePath(QStringLiteral(".vellora/verze")));
    for (const QString& id :
         {QString(), QStringLiteral(".."), QStringLiteral("../x"), QStringLiteral("abc")}) {
        SCOPED_TRACE(id.toStdString());
        QJsonObject entry{{"id", id}, {"favorite", true}};
        writeMetaFile(QJsonDocument(QJsonObject{{"sheets", QJsonObject{{sheetPath, entry}}}}).toJson());
        store = std::make_unique<LibraryStore>(dir.path());
        store->loadMeta();
        LibrarySheet* sheet = addSheet(sheetPath);

        // existingSheetID just looks and gives nothing for an unusable id, while sheetID further
        // down creates one and saves it. The order matters: after sheetID the bad id is no longer
        // in the file.
        EXPECT_FALSE(store->existingSheetID(sheet).has_value());
        // The id becomes part of a path, where ".." would lead out of the area's folder. Such an
        // id gives no path at all rather than a corrected one.
        EXPECT_FALSE(store->perSheetPath(QStringLiteral("verze"), id).has_value());
        EXPECT_FALSE(store->errorMessage().has_value());

        const QString fresh = store->sheetID(sheet);
        EXPECT_TRUE(upperUuid.match(fresh).hasMatch());
        EXPECT_EQ(entryJson(sheetPath)["id"].toString(), fresh);
        // Asking again must return the stored id; a new one would cut the sheet off from the files
        // kept under the old.
        EXPECT_EQ(store->sheetID(sheet), fresh);
        EXPECT_EQ(store->perSheetPath(QStringLiteral("verze"), fresh), versions + QLatin1Char('/') + fresh);
        EXPECT_EQ(store->perSheetPath(QStringLiteral("autorstvi"), fresh, QStringLiteral(".json")),
                  dir.filePath(QStringLiteral(".vellora/autorstvi/")) + fresh + QStringLiteral(".json"));
    }
    const QString valid = QStringLiteral("0A1B2C3D-4E5F-4071-8293-A4B5C6D7E8F9");
    // The area is checked as strictly as the id: "verze/.." starts with a real folder name but
    // resolves to .vellora itself.
    for (const QString& area :
         {QString(), QStringLiteral(".."), QStringLiteral("."), QStringLiteral("verze/..")})
        EXPECT_FALSE(store->perSheetPath(area, valid).has_value()) << area.toStdString();
    // The suffix is checked too. Appended to a valid id, this one would resolve to .vellora/x,
    // outside verze.
    EXPECT_FALSE(store->perSheetPath(QStringLiteral("verze"), valid, QStringLiteral("/../../x")).has_value());
}

TEST_F(LibraryStoreMeta, SettersStoreWhatTheFileMayHold)
{
    store->loadMeta();
    LibrarySheet* sheet = addSheet(sheetPath);

    // A goal has to be at least 1, so 0 and -20 are both raised to 1, in the sheet as well as in
    // the file.
    for (const qint64 target : {Q_INT64_C(0), Q_INT64_C(-20)}) {
        store->setGoal(sheet, GoalKind::words, target);
        EXPECT_EQ(sheet->goalTarget(), 1);
        EXPECT_EQ(entryJson(sheetPath)["goalTarget"].toInt(), 1);
        EXPECT_EQ(entryJson(sheetPath)["goalKind"].toString(), QStringLiteral("words"));
    }
    store->setGoal(sheet, GoalKind::chars, 5000);
    EXPECT_EQ(entryJson(sheetPath)["goalKind"].toString(), QStringLiteral("chars"));
    store->setFavorite(sheet, true);
    // Without a kind there is no goal to store, so both goal keys leave the file. The sheet object
    // still takes the target of 300, which then lives in memory alone.
    store->setGoal(sheet, std::nullopt, 300);
    EXPECT_FALSE(sheet->goalKind().has_value());
    EXPECT_EQ(sheet->goalTarget(), 300);
    EXPECT_EQ(entryJson(sheetPath).keys(), QStringList{QStringLiteral("favorite")});

    store->setSynopsis(sheet, QStringLiteral("Shrnutí"));
    store->setStatus(sheet, SheetStatus::editing);
    EXPECT_EQ(entryJson(sheetPath)["status"].toString(), QStringLiteral("redakce"));
    // An empty synopsis and a missing status are stored by removing their keys, not as empty
    // values.
    store->setSynopsis(sheet, QString());
    store->setStatus(sheet, std::nullopt);
    EXPECT_EQ(entryJson(sheetPath).keys(), QStringList{QStringLiteral("favorite")});

    QSignalSpy revisions(store.get(), &LibraryStore::revisionRevisionChanged);
    store->setRevisionFlag(sheet, true);
    EXPECT_TRUE(entryJson(sheetPath)["revision"].toBool());
    store->setRevisionFlag(sheet, false);
    store->setRevisionFlag(sheet, false);
    // Three calls give three signals, although the last one changes nothing: this signal follows
    // the call, not the value.
    EXPECT_EQ(revisions.count(), 3);

    // Left with nothing worth keeping, the entry goes.
    store->setFavorite(sheet, false);
    EXPECT_TRUE(metaJson()["sheets"].toObject().isEmpty());
    EXPECT_FALSE(sheet->favorite());
}

TEST_F(LibraryStoreMeta, EqualValuesNotifyNobodyButTheSheetListAlways)
{
    store->loadMeta();
    LibrarySheet* sheet = addSheet(sheetPath);
    sheet->setTags({QStringLiteral("a")});
    sheet->setUpdatedAt(QDateTime(QDate(2024, 1, 5), QTime(10, 0)));
    store->setSynopsis(sheet, QStringLiteral("Shrnutí"));
    store->setFavorite(sheet, true);

    QSignalSpy tags(sheet, &LibrarySheet::tagsChanged);
    QSignalSpy updated(sheet, &LibrarySheet::updatedAtChanged);
    QSignalSpy synopsis(sheet, &LibrarySheet::synopsisChanged);
    QSignalSpy favorite(sheet, &LibrarySheet::favoriteChanged);
    QSignalSpy groups(store.get(), &LibraryStore::groupPathsChanged);
    QSignalSpy sheets(store.get(), &LibraryStore::sheetsChanged);
    // From here each call repeats a value that is already set, including applyMeta, which copies
    // the same entry onto the sheet again.
    sheet->setTags({QStringLiteral("a")});
    sheet->setUpdatedAt(QDateTime(QDate(2024, 1, 5), QTime(10, 0)));
    store->setSynopsis(sheet, QStringLiteral("Shrnutí"));
    store->setFavorite(sheet, true);
    store->applyMeta(sheet);
    store->setGroupPaths({});
    store->setSheets(store->sheets());
    // Counts cannot be negative, so a sum of zero means that every one of these signals stayed
    // silent.
    EXPECT_EQ(tags.count() + updated.count() + synopsis.count() + favorite.count() + groups.count(), 0);
    EXPECT_EQ(sheets.count(), 1);

    // A real change must still be reported; this also shows that the silence above was not due to
    // a spy that hears nothing.
    store->setFavorite(sheet, false);
    EXPECT_EQ(favorite.count(), 1);
}

TEST_F(LibraryStoreMeta, ApplyMetaCopiesTheEntry)
{
    writeMetaFile(R"({"sheets": {
        "a.md": {"favorite": true, "goalKind": "words", "goalTarget": 2500, "status": "hotovo", "synopsis": "S",
                 "entity": "postava", "aliases": ["Jan"], "revision": true, "editedBy": "Eva",
                 "originalPath": "x.md", "id": "0A1B2C3D-4E5F-4071-8293-A4B5C6D7E8F9"},
        "b.md": {"goalKind": "pages", "status": "Hotovo", "entity": "person"}
    }})");
    store->loadMeta();
    LibrarySheet* a = addSheet(QStringLiteral("a.md"));
    LibrarySheet* b = addSheet(QStringLiteral("b.md"));
    // The entry of b.md has no target, and 777 set beforehand shows that applyMeta leaves the
    // sheet's own target alone in that case.
    b->setGoalTarget(777);
    store->applyMeta(a);
    store->applyMeta(b);

    EXPECT_TRUE(a->favorite());
    EXPECT_EQ(a->goalKind(), GoalKind::words);
    EXPECT_EQ(a->goalTarget(), 2500);
    EXPECT_EQ(a->status(), SheetStatus::done);
    EXPECT_EQ(a->synopsis(), QStringLiteral("S"));
    EXPECT_EQ(a->entityKind(), EntityKind::character);
    EXPECT_EQ(a->aliases(), QStringList{QStringLiteral("Jan")});
    EXPECT_TRUE(a->inRevision());
    EXPECT_EQ(a->editedBy(), QStringLiteral("Eva"));

    // Unknown words in the file are read as no value, without failing the entry. Matching is
    // case-sensitive: "hotovo" gives a.md its status, "Hotovo" gives b.md none.
    EXPECT_FALSE(b->goalKind().has_value());
    EXPECT_EQ(b->goalTarget(), 777);
    EXPECT_FALSE(b->status().has_value());
    EXPECT_FALSE(b->entityKind().has_value());
}

TEST_F(LibraryStoreMeta, LastEditorIsRecordedOnlyInASharedLibrary)
{
    store->loadMeta();
    LibrarySheet* sheet = addSheet(sheetPath);
    // The surrounding space, tab and no-break space are there to be trimmed; the space inside the
    // name has to stay.
    Settings::instance().setValue(QStringLiteral("commentAuthor"), QStringLiteral(" \tEva Nová\u00A0 "));
    store->noteEditor(sheet);
    EXPECT_FALSE(QFile::exists(metaPath()));

    Settings::instance().setValue(QStringLiteral("sharedLibrary"), true);
    store->noteEditor(sheet);
    EXPECT_EQ(entryJson(sheetPath)["editedBy"].toString(), QStringLiteral("Eva Nová"));
    EXPECT_EQ(sheet->editedBy(), QStringLiteral("Eva Nová"));

    // The same name again does not touch the file.
    QFile::remove(metaPath());
    store->noteEditor(sheet);
    EXPECT_FALSE(QFile::exists(metaPath()));
}

TEST_F(LibraryStoreMeta, PublicationsAreKeptUnderTheSheetId)
{
    store->loadMeta();
    LibrarySheet* sheet = addSheet(sheetPath);
    const QUuid target = QUuid::createUuid();
    // A lookup must not give the sheet an id or write the file. setPublication does assign an id,
    // which is why existingSheetID can be dereferenced right after it.
    EXPECT_FALSE(store->publication(sheet, target).has_value());
    EXPECT_FALSE(QFile::exists(metaPath()));

    Clock::setNow(QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
    store->setPublication(sheet, target, QStringLiteral("17"), std::nullopt);
    const QString id = *store->existingSheetID(sheet);
    const auto stored = store->publication(sheet, target);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->postID, QStringLiteral("17"));
    EXPECT_EQ(stored->date, Clock::now());
    // Records are nested by sheet id and then by target, so the path of the sheet plays no part in
    // finding them.
    const QJsonObject record =
        metaJson()["publications"].toObject()[id].toObject()[JsonCoding::uuidText(target)].toObject();
    EXPECT_EQ(record["postID"].toString(), QStringLiteral("17"));
    // The file does not hold Unix seconds: 978307200 is subtracted first, so 1700000000 is stored
    // as 721692800. Reading adds it back, as the comparison with Clock::now() shows.
    EXPECT_DOUBLE_EQ(record["date"].toDouble(), 1700000000.0 - 978307200.0);
    EXPECT_FALSE(record.contains("url"));
}

TEST_F(LibraryStoreMeta, GroupAppearanceIsStoredOnlyWhenItSaysSomething)
{
    store->loadMeta();
    QSignalSpy styles(store.get(), &LibraryStore::groupStyleRevisionChanged);
    store->setGroupAppearance(QStringLiteral("Román"), {QStringLiteral("book"), std::nullopt});
    EXPECT_EQ(store->groupAppearance(QStringLiteral("Román")).icon, QStringLiteral("book"));
    EXPECT_EQ(metaJson()["groupStyles"].toObject()["Román"].toObject().keys(),
              QStringList{QStringLiteral("icon")});

    // An empty appearance removes the group's entry, and as it was the last one, the whole
    // groupStyles key goes with it.
    store->setGroupAppearance(QStringLiteral("Román"), {});
    EXPECT_FALSE(metaJson().contains("groupStyles"));
    EXPECT_TRUE(store->groupAppearance(QStringLiteral("Román")).isEmpty());
    EXPECT_EQ(styles.count(), 2);
}

// A sync tool keeps rewriting the metadata of a large library while the writer is busy with
// the user's favourites: every status it set is in the file at the end, and so is every
// favourite. The other program is careful as a good sync tool is: it replaces the file only
// when it has not changed since it read it.
TEST_F(LibraryStoreMeta, AnotherProgramWritingAllTheTimeLosesNothing)
{
    constexpr int entries = 8000;
    // The script marks every seventh sheet, up to number 39 * 7 = 273, which is well within the
    // 8000 entries.
    constexpr int statuses = 40;
    QJsonObject sheets;
    for (int i = 0; i < entries; ++i) {
        writeFile(QStringLiteral("Román/s%1.md").arg(i));
        sheets.insert(QStringLiteral("Román/s%1.md").arg(i),
                      QJsonObject{{QStringLiteral("synopsis"), QStringLiteral("Obsah listu číslo %1").arg(i)}});
    }
    writeMetaFile(QJsonDocument(QJsonObject{{QStringLiteral("sheets"), sheets}}).toJson());
    startStore();
    ASSERT_EQ(store->sheets().size(), entries);

    // Each round writes a complete copy beside the file and swaps it in with os.replace. If inode,
    // modification time or size changed since the read, the round is repeated without raising
    // done, so the script ends after exactly count successful swaps.
    const QString script = QStringLiteral(R"(
import json, os, sys, time
path, count = sys.argv[1], int(sys.argv[2])
done = 0
while done < count:
    before = os.stat(path)
    with open(path, 'rb') as f:
        meta = json.load(f)
    meta['sheets'].setdefault('Román/s%d.md' % (done * 7), {})['status'] = 'napad'
    with open(path + '.sync', 'w') as f:
        json.dump(meta, f)
    now = os.stat(path)
    if (now.st_ino, now.st_mtime_ns, now.st_size) != (before.st_ino, before.st_mtime_ns, before.st_size):
        continue
    os.replace(path + '.sync', path)
    done += 1
    time.sleep(0.003)
)");
    QProcess other;
    other.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, metaPath(), QString::number(statuses)});
    ASSERT_TRUE(other.waitForStarted());
    QStringList favorites;
    // Favorites are set for as long as the script runs, so both sides keep writing at once. A step
    // of 13 shares no factor with 8000, so no sheet comes up twice within the first 8000 rounds.
    for (int i = 0; other.state() != QProcess::NotRunning; ++i) {
        LibrarySheet* sheet = store->sheets().at((i * 13) % entries);
        store->setFavorite(sheet, true);
        favorites << sheet->relPath();
        QCoreApplication::processEvents();
        // Waits at most 2 ms, which paces the loop. Together with processEvents it also lets
        // QProcess notice that the script has ended; otherwise state() would not change.
        other.waitForFinished(2);
    }
    ASSERT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
    QCoreApplication::processEvents();
    store->flushMeta();
    store->setFavorite(store->sheets().first(), true);

    const QJsonObject written = metaJson()["sheets"].toObject();
    // The script finds all its entries already present, so the number of sheets must be the same
    // as at the start.
    ASSERT_EQ(written.size(), entries);
    for (int i = 0; i < statuses; ++i) {
        EXPECT_EQ(written[QStringLiteral("Román/s%1.md").arg(i * 7)].toObject()["status"].toString(),
                  QStringLiteral("napad"))
            << i;
    }
    // With fewer than two favorites the two writers would hardly have overlapped, and the checks
    // below would prove little.
    ASSERT_GT(favorites.size(), 1);
    for (const QString& relPath : std::as_const(favorites)) {
        EXPECT_TRUE(written[relPath].toObject()["favorite"].toBool()) << relPath.toStdString();
    }
}
