// The conflict copies a sync tool leaves of the library's own data files when two computers
// changed them between two syncs, and of sheets whose original is gone.

#include "LibraryFixture.h"
#include "support/FileClock.h"

#include <QJsonArray>

namespace {

// Two fixed ids stand for the ones given on two computers, so a test can tell whose id survived.
// They also name the folders of a sheet's versions under .vellora/verze.
const QString idA = QStringLiteral("6F1C2A9E-0B7D-4E55-9A4F-3D2C1B0A9E8F");
const QString idB = QStringLiteral("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");

// The helpers read the library's folder straight from disk, so a test can check both what the
// store holds in memory and what it left in the files.
class MetaConflictCopies : public LibraryFixture {
protected:
    // Returns bare file names in name order and leaves out subfolders. Comparing the whole list
    // therefore shows both that the data files are there and that no copy or other file stayed
    // beside them.
    QStringList hiddenFiles() const
    {
        return QDir(dir.filePath(QStringLiteral(".vellora"))).entryList(QDir::Files, QDir::Name);
    }
    // Text that doesn't parse as JSON gives an empty object, so a damaged file shows up as a
    // failed comparison of days, not as a crash.
    QJsonObject statsJson() const
    {
        return QJsonDocument::fromJson(readFile(QStringLiteral(".vellora/statistiky.json"))).object();
    }
};

} // namespace

TEST_F(MetaConflictCopies, ACopyInAnySyncToolsNameIsMergedIntoTheFileAndRemoved)
{
    // Each pair holds the name of a metadata copy and of a statistics copy. The marker may follow
    // a dot or stand in brackets, and may carry a person's name, a time or a number.
    const char* const tools[][2] = {
        {"knihovna.sync-conflict-20261218-101010-ABCDEFG.json",
         "statistiky.sync-conflict-20261218-101010-ABCDEFG.json"},
        {"knihovna (conflicted copy Jana 2026-12-18 101010).json",
         "statistiky (conflicted copy 2026-12-18 101010).json"},
        {"knihovna (Jana's conflicted copy 2026-12-18).json",
         "statistiky (Jana's conflicted copy 2026-12-18).json"},
        {"knihovna (conflict_on_2026-12-18).json", "statistiky (conflict #1_on_2026-12-18).json"},
    };
    for (const auto& names : tools) {
        SCOPED_TRACE(names[0]);
        // The store of the previous round has to go before its folder is deleted, so that each
        // round starts from nothing but the files written below.
        store.reset();
        QDir(dir.filePath(QStringLiteral(".vellora"))).removeRecursively();
        QDir(dir.path()).mkpath(QStringLiteral(".vellora"));
        writeFile(QStringLiteral("Dopis Janě.md"), "# Dopis Janě\n");
        writeFile(QStringLiteral("Lipová alej.md"), "# Lipová alej\n");
        // This computer starred one sheet, the other computer another, each giving it an id.
        writeMetaFile(QStringLiteral(R"({"sheets": {"Lipová alej.md": {"favorite": true, "id": "%1"}}})")
                          .arg(idB)
                          .toUtf8());
        // The copy holds only what the file lacks, another sheet's entry and a group's goal, so
        // the merged result must be the union of the two.
        writeFile(QStringLiteral(".vellora/") + QString::fromUtf8(names[0]),
                  QStringLiteral(R"({"sheets": {"Dopis Janě.md": {"favorite": true, "id": "%1"}},
                                    "groupGoals": {"Román": {"target": 2000}}})")
                      .arg(idA)
                      .toUtf8());
        // The two sides overlap on one day: 300 here and 250 in the copy must give 300, not 550.
        // The 17th is only in the copy and comes over as 120.
        writeFile(QStringLiteral(".vellora/statistiky.json"), R"({"days": {"2026-12-18": 300}})");
        writeFile(QStringLiteral(".vellora/") + QString::fromUtf8(names[1]),
                  R"({"days": {"2026-12-17": 120, "2026-12-18": 250}})");

        restartStore();

        // The null check makes a missing sheet fail the expectation with its title instead of
        // crashing the test.
        for (const QString& title : {QStringLiteral("Dopis Janě.md"), QStringLiteral("Lipová alej.md")})
            EXPECT_TRUE(sheetAt(title) && sheetAt(title)->favorite()) << title.toStdString();
        EXPECT_EQ(store->existingSheetID(sheetAt(QStringLiteral("Dopis Janě.md"))), idA);
        EXPECT_EQ(store->existingSheetID(sheetAt(QStringLiteral("Lipová alej.md"))), idB);
        EXPECT_EQ(store->groupGoal(QStringLiteral("Román"))->target, 2000);
        const QJsonObject sheets = metaJson()["sheets"].toObject();
        EXPECT_EQ(sheets["Dopis Janě.md"].toObject()["id"].toString(), idA);
        EXPECT_EQ(sheets["Lipová alej.md"].toObject()["id"].toString(), idB);
        // Nothing known of before: the larger count of a day stands, none is counted twice.
        EXPECT_EQ(statsJson()["days"].toObject(), (QJsonObject{{"2026-12-17", 120}, {"2026-12-18", 300}}));
        EXPECT_EQ(hiddenFiles(),
                  (QStringList{QStringLiteral("knihovna.json"), QStringLiteral("statistiky.json")}));
    }
}

TEST_F(MetaConflictCopies, WhileTheLibraryIsOpenACopyTellsRemovalsFromAdditionsByWhatBothSidesLastShared)
{
    writeFile(QStringLiteral("a.md"), "# A\n");
    writeFile(QStringLiteral("b.md"), "# B\n");
    writeFile(QStringLiteral("c.md"), "# C\n");
    writeMetaFile(R"({"sheets": {"a.md": {"favorite": true}, "b.md": {"favorite": true}}})");
    writeFile(QStringLiteral(".vellora/statistiky.json"), R"({"days": {"2026-12-18": 100}})");
    // What the store loads here is the state both sides last shared: stars on "a" and "b", and 100
    // words. The later merge is measured against it.
    startStore();

    // Here "a" loses its star and 40 words are written; meanwhile the other computer stars "c"
    // and writes 25 words. The sync keeps the other side's files and leaves this side's as
    // copies beside them.
    store->setFavorite(sheetAt(QStringLiteral("a.md")), false);
    store->writingLog().recordWords(40, QDateTime(QDate(2026, 12, 18), QTime(10, 0)));
    // The changes must be on disk before the files are renamed, or the copies would hold the old
    // shared state and the merge would have nothing of this side to find.
    store->flushMeta();
    waitForNextFileClockTick();
    const QString metaCopy = QStringLiteral(".vellora/knihovna (conflict_on_2026-12-18).json");
    const QString statsCopy = QStringLiteral(".vellora/statistiky (conflict_on_2026-12-18).json");
    ASSERT_TRUE(QFile::rename(metaPath(), path(metaCopy)));
    ASSERT_TRUE(QFile::rename(path(QStringLiteral(".vellora/statistiky.json")), path(statsCopy)));
    // The other side never saw the star of "a" removed, so its file still has it. Set against the
    // copy alone, "a" and "c" look the same: starred in the file, absent from the copy.
    writeMetaFile(
        R"({"sheets": {"a.md": {"favorite": true}, "b.md": {"favorite": true}, "c.md": {"favorite": true}}})");
    // The shared 100 words plus the 25 written on the other computer.
    writeFile(QStringLiteral(".vellora/statistiky.json"), R"({"days": {"2026-12-18": 125}})");
    waitForNextFileClockTick();

    store->reload();

    // The shared state decides. "a" was starred there and isn't in the copy, so it was removed
    // here; "c" wasn't starred there, so it was added on the other side.
    EXPECT_FALSE(sheetAt(QStringLiteral("a.md"))->favorite());
    EXPECT_TRUE(sheetAt(QStringLiteral("b.md"))->favorite());
    EXPECT_TRUE(sheetAt(QStringLiteral("c.md"))->favorite());
    // Without its star the entry of "a" has nothing left to hold, so it is gone from the file
    // altogether.
    EXPECT_EQ(metaJson()["sheets"].toObject().keys(), (QStringList{"b.md", "c.md"}));
    // Each side's gain is added to the shared count: 100 + 40 + 25 = 165. Taking the larger of 140
    // and 125 would lose 25 words, and adding both would count the shared 100 twice.
    EXPECT_EQ(store->writing().words(QDate(2026, 12, 18)), 165);
    EXPECT_EQ(statsJson()["days"].toObject()["2026-12-18"].toInt(), 165);
    EXPECT_FALSE(QFile::exists(path(metaCopy)));
    EXPECT_FALSE(QFile::exists(path(statsCopy)));
}

TEST_F(MetaConflictCopies, ACopyThatCannotBeDecodedStaysAndChangesNothing)
{
    writeFile(QStringLiteral("a.md"), "# A\n");
    writeMetaFile(R"({"sheets": {"a.md": {"favorite": true}}})");
    const QString copy = QStringLiteral(".vellora/knihovna.sync-conflict-20261218-101010-ABCDEFG.json");
    // This is valid JSON, but the star is a string where a boolean belongs, so it is the decoding
    // that fails and not the parsing.
    writeFile(copy, R"({"sheets": {"a.md": {"favorite": "ano"}}})");
    startStore();
    EXPECT_TRUE(sheetAt(QStringLiteral("a.md"))->favorite());
    // A change of this side's own makes the store write the metadata file while the copy lies
    // beside it; the copy must outlast that too.
    store->setStatus(sheetAt(QStringLiteral("a.md")), SheetStatus::draft);
    EXPECT_TRUE(QFile::exists(path(copy)));
    EXPECT_EQ(entryJson(QStringLiteral("a.md"))["status"].toString(), QStringLiteral("koncept"));
}

// Both computers set a password between two syncs: each record alone opens only its own
// computer's sealed sheets, so the copy with the other one is never merged away.
TEST_F(MetaConflictCopies, ACopyWithAnotherPasswordsRecordStaysBesideTheFile)
{
    writeFile(QStringLiteral("a.md"), "# A\n");
    writeMetaFile(R"({"lock": {"salt": "c2FsdEFzYWx0QXNhbHRBcw==", "check": "Y2hlY2tB", "rounds": 200000}})");
    const QString copy = QStringLiteral(".vellora/knihovna (conflict_on_2026-12-18).json");
    // Kept as raw bytes so that the check at the end also notices a copy that was rewritten, not
    // just one that was removed.
    const QByteArray theirs =
        R"({"lock": {"salt": "c2FsdEJzYWx0QnNhbHRCcw==", "check": "Y2hlY2tC", "rounds": 200000}})";
    writeFile(copy, theirs);
    startStore();
    store->setStatus(sheetAt(QStringLiteral("a.md")), SheetStatus::draft);
    EXPECT_EQ(readFile(copy), theirs);
}

TEST_F(MetaConflictCopies, ASheetsCopyWhoseOriginalIsGoneKeepsItsNameWhenItsTitleChanges)
{
    // Unison's copy of a sheet renamed on the other computer while edited here.
    const QString copy = QStringLiteral("Kapitola (conflict_on_2026-12-18_was_deleted).md");
    writeFile(copy, "# Kapitola\ntext\n");
    writeFile(QStringLiteral("Gama.md"), "# Gama\n");
    startStore();
    // The copy counts as a sheet of its own, beside "Gama.md".
    ASSERT_EQ(store->sheets().size(), 2);
    LibrarySheet* sheet = sheetAt(copy);
    ASSERT_TRUE(sheet);
    // The new title is the one "Gama.md" already has, so a file named after its title would run
    // into the other sheet.
    sheet->setContent(QStringLiteral("# Gama\ntext a další\n"));
    store->contentChanged(sheet);
    // The edit has to reach the disk before the reload, as the paths and the text are checked from
    // there on.
    store->flushAll();
    store->reload();
    QStringList paths = sheetPaths();
    paths.sort();
    EXPECT_EQ(paths, (QStringList{QStringLiteral("Gama.md"), copy}));
    EXPECT_EQ(readFile(copy), "# Gama\ntext a další\n");
}

TEST_F(MetaConflictCopies, ASheetGivenAnIdOnBothComputersKeepsTheVersionsOfBoth)
{
    // Both computers took the sheet's first version in the same second, each under its own id.
    writeFile(QStringLiteral("a.md"), "# A\nteď\n");
    writeMetaFile(QStringLiteral(R"({"sheets": {"a.md": {"id": "%1"}}})").arg(idA).toUtf8());
    const QString stamp = QStringLiteral("2026-12-18T10-00-00.md");
    // Both version files have the same name in different id folders, so bringing them together
    // must not let one overwrite the other.
    writeFile(QStringLiteral(".vellora/verze/%1/%2").arg(idA, stamp), "# A\nmoje\n");
    // Names of versions are kept by file name, so this one has to follow its version into the
    // other id's folder.
    writeFile(QStringLiteral(".vellora/verze/%1/nazvy.json").arg(idA),
              QStringLiteral(R"({"%1": "Moje první"})").arg(stamp).toUtf8());
    writeFile(QStringLiteral(".vellora/verze/%1/%2").arg(idB, stamp), "# A\njejich\n");
    startStore();

    // The other computer's metadata arrives: the same sheet now goes by the second id, while this
    // side's version still lies under the first.
    writeMetaFile(QStringLiteral(R"({"sheets": {"a.md": {"id": "%1"}}})").arg(idB).toUtf8());
    store->reload();

    LibrarySheet* sheet = sheetAt(QStringLiteral("a.md"));
    EXPECT_EQ(store->existingSheetID(sheet), idB);
    QStringList texts;
    QStringList names;
    for (const SheetVersion& version : store->versions(sheet)) {
        texts << store->readVersion(version);
        names << version.name.value_or(QString());
    }
    // Sorted because the test doesn't fix an order between two versions taken in the same second.
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"# A\njejich\n", "# A\nmoje\n"}));
    EXPECT_TRUE(names.contains(QStringLiteral("Moje první")));
    // The versions are moved, not copied: no folder stays behind under an id that the sheet no
    // longer has.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral(".vellora/verze/") + idA)));
}
