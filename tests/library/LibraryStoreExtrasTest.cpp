/*
 * Tests the store's features around plain sheets against real files: revision baselines,
 * authorship records, the import of a legacy database, moving the library to another folder, and
 * the first-run samples. Each group has its own fixture on top of a common one, which stops the
 * clock at a fixed moment. The tests typically put files on disk, act through the store, and then
 * look at both the store and the files. Settings flags and the legacy database live outside the
 * temporary folder, so the fixtures clear them before use. Metadata must be flushed before a
 * folder tree is recorded for comparison.
 */
#include "library/FolderMerge.h"
#include "library/LegacyMigration.h"
#include "library/LegacyStore.h"
#include "library/LibraryLock.h"
#include "platform/Clock.h"
#include "platform/FileDates.h"
#include "platform/Settings.h"
#include "support/LibraryFixture.h"
#include "support/LockRecord.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>

#include <sys/stat.h>

namespace {

// The fixed moment at which the clock stands when a test begins; time then moves only when a test
// advances it.
const QDateTime start(QDate(2025, 3, 10), QTime(10, 0));

// Repeats one word with single spaces between, so the word count of the result is known exactly:
// count, or an empty text for zero.
QString words(int count, const QString& word)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(word);
    return list.join(QLatin1Char(' '));
}

} // namespace

// Sheet files in a library folder on disk; the clock is manual.
class ExtrasTest : public LibraryFixture {
protected:
    // The clock is global, which is why it is set for each test and handed back to the system in
    // TearDown. Derived fixtures call this first and add their own state afterwards.
    void SetUp() override
    {
        LibraryFixture::SetUp();
        Clock::setNow(start);
    }
    void TearDown() override { Clock::useSystemTime(); }

    QString fileText(const QString& relPath) const { return QString::fromUtf8(readFile(relPath)); }

    // Puts the same text on disk and into the store without a scan, so the sheet starts out as
    // saved and any later difference comes from the test.
    LibrarySheet* sheetOnDisk(const QString& relPath, const QString& text)
    {
        writeFile(relPath, text.toUtf8());
        return addSheet(relPath, text);
    }
};

// ----- revision baselines

TEST_F(ExtrasTest, StartingRevisionSavesAndKeepsTheBaselineUnderANewId)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("Doručené/Kapitola.md"), QStringLiteral("# Kapitola\n"));
    // The store is not told about this edit, so the text can reach the disk only if starting the
    // revision saves it.
    sheet->setContent(QStringLiteral("# Kapitola\n\nNový odstavec.\n"));
    const qint64 revisions = store->revisionRevision();

    store->startRevision(sheet);

    EXPECT_EQ(fileText(QStringLiteral("Doručené/Kapitola.md")), sheet->content());
    // Looks the id up without creating one. An empty result means that startRevision did not
    // assign any.
    const QString id = store->existingSheetID(sheet).value_or(QString());
    ASSERT_FALSE(id.isEmpty());
    // The baseline is a full copy of the text, named after the sheet's id and not its path, so a
    // rename of the sheet does not orphan it.
    EXPECT_EQ(fileText(QStringLiteral(".vellora/revize/") + id + QStringLiteral(".md")), sheet->content());
    EXPECT_TRUE(sheet->inRevision());
    EXPECT_EQ(entryJson(sheet->relPath()).value(QStringLiteral("id")).toString(), id);
    EXPECT_TRUE(entryJson(sheet->relPath()).value(QStringLiteral("revision")).toBool());
    // The counter moves exactly once for the whole operation, although a save, a new id and a
    // baseline were involved.
    EXPECT_EQ(store->revisionRevision(), revisions + 1);
    EXPECT_EQ(store->revisionBaseline(sheet), sheet->content());
    EXPECT_FALSE(store->errorMessage());

    // Accepting a change moves the baseline; leaving the mode deletes it.
    store->setRevisionBaseline(sheet, QStringLiteral("# Kapitola\n\nPřijato.\n"));
    EXPECT_EQ(store->revisionBaseline(sheet), QStringLiteral("# Kapitola\n\nPřijato.\n"));
    EXPECT_EQ(store->revisionRevision(), revisions + 2);

    store->endRevision(sheet);
    EXPECT_FALSE(sheet->inRevision());
    // The file must be gone and not merely ignored; otherwise an old baseline would wait under the
    // same id for the next revision.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral(".vellora/revize/") + id + QStringLiteral(".md"))));
    EXPECT_FALSE(entryJson(sheet->relPath()).contains(QStringLiteral("revision")));
    EXPECT_EQ(store->revisionBaseline(sheet), std::nullopt);
}

TEST_F(ExtrasTest, StartingRevisionRenamesFirstAndKeepsTheTextAsAVersion)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("Doručené/Starý.md"), QStringLiteral("# Starý\n"));
    sheet->setContent(QStringLiteral("# Nový titul\n\nText.\n"));
    store->contentChanged(sheet);
    Clock::advance(600); // saved, the rename still pending

    // Has to finish the pending rename before it records anything, so that the flag ends up under
    // the new path and not under a file that is about to disappear.
    store->startRevision(sheet);

    EXPECT_EQ(sheet->relPath(), QStringLiteral("Doručené/Nový titul.md"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Doručené/Starý.md"))));
    EXPECT_EQ(store->revisionBaseline(sheet), sheet->content());
    // The newest version comes first and holds the text as it was when the revision started.
    const QList<LibraryStore::SheetVersion> versions = store->versions(sheet);
    ASSERT_FALSE(versions.isEmpty());
    EXPECT_EQ(store->readVersion(versions.first()), sheet->content());
    EXPECT_TRUE(
        entryJson(QStringLiteral("Doručené/Nový titul.md")).value(QStringLiteral("revision")).toBool());
}

TEST_F(ExtrasTest, AnEncryptedSheetCannotEnterRevisionMode)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("Tajné.md"), QStringLiteral("x"));
    // Only the flag is set and the file itself stays plain text, which is enough for the refusal.
    sheet->setEncrypted(true);

    store->startRevision(sheet);

    EXPECT_EQ(store->errorMessage(), QStringLiteral("Zamčený list nemůže být v režimu revizí."));
    EXPECT_FALSE(sheet->inRevision());
    // The refusal comes before any side effect: no id is assigned and no folder appears. A
    // baseline is a readable copy and would undo the encryption.
    EXPECT_EQ(store->existingSheetID(sheet), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral(".vellora/revize"))));
}

TEST_F(ExtrasTest, AStaleBaselineIsNotReadWhileTheFlagIsOff)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("A.md"), QStringLiteral("# A\n"));
    // Unlike existingSheetID, this call assigns an id if there is none, so the file below can be
    // named before any revision has begun.
    const QString id = store->sheetID(sheet);
    writeFile(QStringLiteral(".vellora/revize/") + id + QStringLiteral(".md"), "stará verze");

    // The flag decides and not the file: a leftover baseline stays unread until the flag is on,
    // and then it is picked up as it is.
    EXPECT_EQ(store->revisionBaseline(sheet), std::nullopt);
    store->setRevisionFlag(sheet, true);
    EXPECT_EQ(store->revisionBaseline(sheet), QStringLiteral("stará verze"));
}

TEST_F(ExtrasTest, ABaselineThatCannotBeWrittenLeavesTheModeOffAndSaysSo)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("A.md"), QStringLiteral("# A\n"));
    // A file where the baselines' folder belongs.
    writeFile(QStringLiteral(".vellora/revize"), "");
    // Taken before the attempt, because a failed start must not announce a change.
    const qint64 revisions = store->revisionRevision();

    store->startRevision(sheet);

    ASSERT_TRUE(store->errorMessage());
    // Only the beginning is compared, since the text after the colon is the reason for the failure
    // and may differ between systems.
    EXPECT_TRUE(store->errorMessage()->startsWith(QStringLiteral("Režim revizí listu „A“ nelze zapnout: ")));
    EXPECT_FALSE(sheet->inRevision());
    // The flag must not outlive a failed write: a sheet in revision mode without a baseline would
    // have nothing to compare against.
    EXPECT_FALSE(entryJson(sheet->relPath()).contains(QStringLiteral("revision")));
    EXPECT_EQ(store->revisionRevision(), revisions);
}

TEST_F(ExtrasTest, WithoutASheetIdBaselineOperationsOnlyTouchTheFlag)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("A.md"), QStringLiteral("# A\n"));
    const qint64 revisions = store->revisionRevision();

    // With no id there is no file name to write to, so the call does nothing and even the counter
    // stays.
    store->setRevisionBaseline(sheet, QStringLiteral("x"));
    EXPECT_EQ(store->revisionRevision(), revisions);

    // Sets the flag on the sheet directly, which leads to a state that has the flag but neither an
    // id nor a baseline.
    sheet->setInRevision(true);
    store->endRevision(sheet);
    // Leaving the mode still works in that state and does not create an id just to delete a file
    // that never existed.
    EXPECT_FALSE(sheet->inRevision());
    EXPECT_EQ(store->existingSheetID(sheet), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral(".vellora/revize"))));
}

// ----- authorship records

TEST_F(ExtrasTest, SpansAreStoredUnderANewIdAndReadBackByTheNextStore)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("A.md"), QStringLiteral("# A\n"));
    // Covers two known kinds and an unknown one, which must be kept as it is, along with quotes
    // and a line break that JSON has to escape.
    const QList<AuthorSpan> spans{{QStringLiteral("ai"), 4, QStringLiteral("Napsal asistent.")},
                                  {QStringLiteral("paste"), 30, QStringLiteral("Vložený „text“\n")},
                                  {QStringLiteral("jiný"), 50, QStringLiteral("x")}};
    const qint64 revisions = store->authorshipRevision();

    store->setAuthorship(sheet, spans);

    const QString id = store->existingSheetID(sheet).value_or(QString());
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(entryJson(sheet->relPath()).value(QStringLiteral("id")).toString(), id);
    EXPECT_EQ(store->authorshipRevision(), revisions + 1);
    const QString file = path(QStringLiteral(".vellora/autorstvi/") + id + QStringLiteral(".json"));
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // A line break inside a span is escaped in JSON, so a real newline byte can come only from the
    // layout.
    EXPECT_TRUE(bytes.contains('\n')) << "pretty-printed";
    const QJsonArray array = QJsonDocument::fromJson(bytes).array();
    ASSERT_EQ(array.size(), 3);
    EXPECT_EQ(array[1].toObject().value(QStringLiteral("location")).toInteger(), 30);

    EXPECT_EQ(store->authorship(sheet), spans);
    // A second store on the same folder has nothing in memory, so it finds the spans only if both
    // the id and the record have already reached the disk.
    LibraryStore next(dir.path());
    next.loadMeta();
    LibrarySheet* again = new LibrarySheet(sheet->relPath(), sheet->content(), start, start);
    next.setSheets({again});
    EXPECT_EQ(next.authorship(again), spans);
}

TEST_F(ExtrasTest, AnUnreadableFileReadsAsNoSpansUntilTheNextStore)
{
    // In turn: broken syntax, a span without a location, a fractional location, and a single
    // object where a list is expected. Each one makes the whole file count as empty.
    const QByteArray unreadable[] = {
        "{not json",
        R"([{"kind": "ai", "text": "bez místa"}])",
        R"([{"kind": "ai", "location": 1.5, "text": "x"}])",
        R"({"kind": "ai", "location": 1, "text": "x"})",
    };
    // The keys stand in another order than in the other samples, which must not matter to the
    // reader.
    const QByteArray valid = R"([{"text": "ok", "location": 2, "kind": "paste"}])";
    for (const QByteArray& bytes : unreadable) {
        SCOPED_TRACE(bytes.constData());
        // A store remembers what it has read for a sheet, so each damaged file needs a store that
        // has not looked yet.
        LibraryStore fresh(dir.path());
        fresh.loadMeta();
        LibrarySheet* sheet = new LibrarySheet(QStringLiteral("A.md"), QStringLiteral("x"), start, start);
        fresh.setSheets({sheet});
        // The id is created here and must be in the metadata on disk before the later store loads
        // it, or that store would look for a different file.
        const QString file =
            QStringLiteral(".vellora/autorstvi/") + fresh.sheetID(sheet) + QStringLiteral(".json");
        writeFile(file, bytes);

        EXPECT_TRUE(fresh.authorship(sheet).isEmpty());
        // The empty list is kept: a repaired file counts only for a new store.
        writeFile(file, valid);
        EXPECT_TRUE(fresh.authorship(sheet).isEmpty());

        LibraryStore next(dir.path());
        next.loadMeta();
        LibrarySheet* again = new LibrarySheet(QStringLiteral("A.md"), QStringLiteral("x"), start, start);
        next.setSheets({again});
        EXPECT_EQ(next.authorship(again),
                  QList<AuthorSpan>({{QStringLiteral("paste"), 2, QStringLiteral("ok")}}));
    }
}

TEST_F(ExtrasTest, SpansOfAnEncryptedSheetDeleteItsFile)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("A.md"), QStringLiteral("# A\n"));
    store->setAuthorship(sheet, {{QStringLiteral("ai"), 0, QStringLiteral("tajné")}});
    const QString id = *store->existingSheetID(sheet);
    const QString file = path(QStringLiteral(".vellora/autorstvi/") + id + QStringLiteral(".json"));
    ASSERT_TRUE(QFile::exists(file));

    // Spans carry pieces of the sheet's text in the clear, so for an encrypted sheet they must
    // neither be written nor left over from before.
    sheet->setEncrypted(true);
    store->setAuthorship(sheet, {{QStringLiteral("ai"), 0, QStringLiteral("tajné")}});

    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(store->authorship(sheet).isEmpty());
}

TEST_F(ExtrasTest, NoSpansOnASheetWithoutAnIdCreateNothing)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("A.md"), QStringLiteral("# A\n"));
    const qint64 revisions = store->authorshipRevision();

    store->setAuthorship(sheet, {});

    // Storing nothing must not leave traces: no id and no metadata file. The counter still moves,
    // so listeners are told either way.
    EXPECT_EQ(store->existingSheetID(sheet), std::nullopt);
    EXPECT_FALSE(QFile::exists(metaPath()));
    EXPECT_EQ(store->authorshipRevision(), revisions + 1);
    EXPECT_TRUE(store->authorship(sheet).isEmpty());
}

TEST_F(ExtrasTest, SharesCountTheStoredSpanTextsAndTheWholeSheet)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("A.md"), words(100, QStringLiteral("slovo")));
    // Two paste spans add up to 10 words. The kind is compared exactly, so the 7 words under "AI"
    // count for neither share.
    store->setAuthorship(sheet, {{QStringLiteral("ai"), 0, words(20, QStringLiteral("stroj"))},
                                 {QStringLiteral("paste"), 200, words(5, QStringLiteral("vlep"))},
                                 {QStringLiteral("paste"), 300, words(5, QStringLiteral("vlep"))},
                                 {QStringLiteral("AI"), 400, words(7, QStringLiteral("jiné"))}});

    const LibraryStore::AuthorshipStats stats = store->authorshipStats(sheet);

    EXPECT_EQ(stats.ai, 20);
    EXPECT_EQ(stats.paste, 10);
    // The total comes from the sheet's own 100 words; it is not the sum of the spans, whose texts
    // do not even occur in the sheet.
    EXPECT_EQ(stats.total, 100);
}

// ----- legacy store migration

namespace {

// The two record tables as the object persistence framework lays them out.
const char* const legacySchema = R"(
CREATE TABLE ZSHEETGROUP (Z_PK INTEGER PRIMARY KEY, Z_ENT INTEGER, Z_OPT INTEGER, ZISINBOX INTEGER,
  ZSORTINDEX INTEGER, ZPARENT INTEGER, ZCREATEDAT TIMESTAMP, ZNAME VARCHAR);
CREATE TABLE ZSHEET (Z_PK INTEGER PRIMARY KEY, Z_ENT INTEGER, Z_OPT INTEGER, ZFAVORITE INTEGER,
  ZGOALTARGET INTEGER, ZTRASHED INTEGER, ZGROUP INTEGER, ZCREATEDAT TIMESTAMP, ZUPDATEDAT TIMESTAMP,
  ZCONTENT VARCHAR, ZGOALKINDRAW VARCHAR, ZUUID BLOB);
)";

// Seconds since 2001-01-01 of the legacy dates.
constexpr double legacyCreated = 700000000.25;
// A day and a quarter of a second after the creation date, so swapped dates would be noticed. Both
// fractions are exact in binary and give whole milliseconds, which lets the tests compare for
// equality.
constexpr double legacyUpdated = 700086400.5;

// Converts to whole milliseconds from the start of 2001 in UTC: 700000000.25 becomes 700000000250.
// Using UTC keeps the result independent of the machine's time zone.
QDateTime referenceDate(double seconds)
{
    return QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC).addMSecs(qint64(seconds * 1000.0));
}

} // namespace

class LegacyMigrationTest : public ExtrasTest {
protected:
    // The import depends on two settings flags and on a database at a fixed path, none of which
    // belong to the temporary library. They are cleared first, because a flag left by another test
    // would make the import return at once.
    void SetUp() override
    {
        ExtrasTest::SetUp();
        Settings::instance().remove(QStringLiteral("migratedToFiles"));
        Settings::instance().remove(QStringLiteral("seeded"));
        QFile::remove(LegacyStore::defaultPath());
        startStore();
    }
    // The database lies outside the temporary folder, so nothing else would remove it.
    void TearDown() override
    {
        QFile::remove(LegacyStore::defaultPath());
        ExtrasTest::TearDown();
    }

    // Builds a real database by piping the schema and the given rows into the sqlite3 command-line
    // tool, which must be installed. A failed assertion ends only this helper and not the calling
    // test.
    static void makeLegacyStore(const QString& rows)
    {
        const QString file = LegacyStore::defaultPath();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {file});
        ASSERT_TRUE(sqlite.waitForStarted());
        sqlite.write(legacySchema);
        sqlite.write(rows.toUtf8());
        // The tool reads statements until its input ends; without this it would keep waiting and
        // the next line would time out.
        sqlite.closeWriteChannel();
        ASSERT_TRUE(sqlite.waitForFinished());
        ASSERT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().constData();
    }

    static bool setting(const char* key) { return Settings::instance().boolValue(QString::fromLatin1(key)); }
};

TEST_F(LegacyMigrationTest, TextsLandInTheirGroupFoldersWithTheirDatesMarksAndGoals)
{
    // Groups 1 and 2 are nested, 3 is the inbox and 4 lies inside it. The dates are inserted with
    // two decimals in fixed notation, since the default number format would shorten 700000000.25
    // to 7e+08.
    makeLegacyStore(QStringLiteral(R"(
INSERT INTO ZSHEETGROUP VALUES (1, 1, 1, 0, 0, NULL, 0, 'Knihy');
INSERT INTO ZSHEETGROUP VALUES (2, 1, 1, 0, 1, 1, 0, 'Román');
INSERT INTO ZSHEETGROUP VALUES (3, 1, 1, 1, 2, NULL, 0, 'Příchozí');
INSERT INTO ZSHEETGROUP VALUES (4, 1, 1, 0, 3, 3, 0, 'Ná:pady*');
INSERT INTO ZSHEETGROUP VALUES (5, 1, 1, 0, 4, NULL, 0, 'Prázdná');
INSERT INTO ZSHEET VALUES (1, 2, 1, 1, 0, 0, 2, %1, %2, '# Kapitola' || char(10) || 'První.', 'words', NULL);
INSERT INTO ZSHEET VALUES (2, 2, 1, 0, 0, 0, 2, %1, %2, '# Kapitola' || char(10) || 'Druhá.', NULL, NULL);
INSERT INTO ZSHEET VALUES (3, 2, 1, 0, 0, 0, 3, %1, %2, '', NULL, NULL);
INSERT INTO ZSHEET VALUES (4, 2, 1, 0, 0, 1, 1, %1, %2, '# Smazaný', NULL, NULL);
INSERT INTO ZSHEET VALUES (5, 2, 1, 0, 500, 0, NULL, %1, %2, '# Bez skupiny', 'chars', NULL);
INSERT INTO ZSHEET VALUES (6, 2, 1, 0, 10, 0, 4, %1, %2, '# Stránky', 'pages', NULL);
INSERT INTO ZSHEET VALUES (7, 2, 1, 0, 300, 0, 4, %1, %2, '# Jen cíl', NULL, NULL);
)")
                        .arg(legacyCreated, 0, 'f', 2)
                        .arg(legacyUpdated, 0, 'f', 2));
    // Taken before the import, so that the end of the test can show that the old database was not
    // changed by a single byte.
    const QByteArray legacyBytes = [] {
        QFile file(LegacyStore::defaultPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    LegacyMigration::runIfNeeded(*store);

    EXPECT_TRUE(setting("migratedToFiles"));
    EXPECT_TRUE(setting("seeded"));
    QStringList paths = sheetPaths();
    paths.sort();
    // The inbox row takes the library's own inbox name and not the one stored with it, and ':' and
    // '*' vanish from "Ná:pady*". A second "Kapitola" in the same folder gets a number, an empty
    // text gets a placeholder name, and a sheet without a group goes to the inbox. "Kapitola 2.md"
    // sorts first because a space precedes a dot.
    EXPECT_EQ(paths,
              QStringList(
                  {QStringLiteral(".Koš/Smazaný.md"), QStringLiteral("Doručené/Bez názvu.md"),
                   QStringLiteral("Doručené/Bez skupiny.md"), QStringLiteral("Doručené/Nápady/Jen cíl.md"),
                   QStringLiteral("Doručené/Nápady/Stránky.md"), QStringLiteral("Knihy/Román/Kapitola 2.md"),
                   QStringLiteral("Knihy/Román/Kapitola.md")}));
    // A group without sheets still becomes a folder, as long as there are sheets to import at all.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("Prázdná"))).isDir());
    EXPECT_TRUE(store->groupPaths().contains(QStringLiteral("Prázdná")));

    LibrarySheet* first = sheetAt(QStringLiteral("Knihy/Román/Kapitola.md"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->content(), QStringLiteral("# Kapitola\nPrvní."));
    EXPECT_TRUE(first->favorite());
    EXPECT_EQ(first->goalKind(), GoalKind::words);
    // The row has the kind "words" with a target of 0, which is raised to 1.
    EXPECT_EQ(first->goalTarget(), 1);
    EXPECT_EQ(sheetAt(QStringLiteral("Doručené/Bez skupiny.md"))->goalKind(), GoalKind::chars);
    EXPECT_EQ(sheetAt(QStringLiteral("Doručené/Bez skupiny.md"))->goalTarget(), 500);
    // "pages" is not a known kind, so the goal is dropped while the sheet itself is imported.
    EXPECT_EQ(sheetAt(QStringLiteral("Doručené/Nápady/Stránky.md"))->goalKind(), std::nullopt);
    // A target of 300 without a kind is no goal either.
    EXPECT_EQ(sheetAt(QStringLiteral("Doručené/Nápady/Jen cíl.md"))->goalKind(), std::nullopt);
    EXPECT_FALSE(sheetAt(QStringLiteral("Knihy/Román/Kapitola 2.md"))->favorite());

    LibrarySheet* trashed = sheetAt(QStringLiteral(".Koš/Smazaný.md"));
    ASSERT_TRUE(trashed);
    EXPECT_TRUE(trashed->trashed());
    // The row names group 1, yet the recorded origin lies in the inbox, so restoring the sheet
    // would put it there and not into "Knihy".
    EXPECT_EQ(entryJson(QStringLiteral(".Koš/Smazaný.md")).value(QStringLiteral("originalPath")).toString(),
              QStringLiteral("Doručené/Smazaný.md"));

    // The files carry the legacy dates, and the rescan reads them back.
    const QString file = path(QStringLiteral("Knihy/Román/Kapitola.md"));
    // Compared on the file itself, because after a restart the dates in the store can come only
    // from the disk.
    EXPECT_EQ(FileDates::created(file), referenceDate(legacyCreated));
    EXPECT_EQ(FileDates::modified(file), referenceDate(legacyUpdated));
    restartStore();
    LibrarySheet* reread = sheetAt(QStringLiteral("Knihy/Román/Kapitola.md"));
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->createdAt(), referenceDate(legacyCreated));
    EXPECT_EQ(reread->updatedAt(), referenceDate(legacyUpdated));

    // Only read, and only once.
    QFile legacy(LegacyStore::defaultPath());
    ASSERT_TRUE(legacy.open(QIODevice::ReadOnly));
    EXPECT_EQ(legacy.readAll(), legacyBytes);
    // The flag set by the first run stops this one; a repeated import would add numbered copies
    // and raise the count above 7.
    LegacyMigration::runIfNeeded(*store);
    EXPECT_EQ(store->sheets().size(), 7);
}

TEST_F(LegacyMigrationTest, ACycleOfParentsEnds)
{
    // Groups 1 and 2 are each other's parent, group 3 is its own, and group 4 points to a parent
    // that does not exist. The last sheet names a group that is missing altogether.
    makeLegacyStore(QStringLiteral(R"(
INSERT INTO ZSHEETGROUP VALUES (1, 1, 1, 0, 0, 2, 0, 'Kruh A');
INSERT INTO ZSHEETGROUP VALUES (2, 1, 1, 0, 1, 1, 0, 'Kruh B');
INSERT INTO ZSHEETGROUP VALUES (3, 1, 1, 0, 2, 3, 0, 'Sama sobě');
INSERT INTO ZSHEETGROUP VALUES (4, 1, 1, 0, 3, 99, 0, 'Bez rodiče');
INSERT INTO ZSHEET VALUES (1, 2, 1, 0, 0, 0, 1, 0, 0, '# V kruhu', NULL, NULL);
INSERT INTO ZSHEET VALUES (2, 2, 1, 0, 0, 0, 3, 0, 0, '# Ve smyčce', NULL, NULL);
INSERT INTO ZSHEET VALUES (3, 2, 1, 0, 0, 0, 4, 0, 0, '# Sirotek', NULL, NULL);
INSERT INTO ZSHEET VALUES (4, 2, 1, 0, 0, 0, 42, 0, 0, '# Ztracená skupina', NULL, NULL);
)"));

    LegacyMigration::runIfNeeded(*store);

    QStringList paths = sheetPaths();
    paths.sort();
    // Climbing stops at a group already visited. From "Kruh A" the way leads to "Kruh B" and back
    // to "Kruh A", which ends it, giving "Kruh B/Kruh A". A missing parent leaves the group at the
    // top, and a missing group sends its sheet to the inbox.
    EXPECT_EQ(
        paths,
        QStringList({QStringLiteral("Bez rodiče/Sirotek.md"), QStringLiteral("Doručené/Ztracená skupina.md"),
                     QStringLiteral("Kruh B/Kruh A/V kruhu.md"), QStringLiteral("Sama sobě/Ve smyčce.md")}));
    EXPECT_TRUE(setting("migratedToFiles"));
}

TEST_F(LegacyMigrationTest, NothingToImportOnlyMarksTheAttempt)
{
    // No legacy store at all.
    LegacyMigration::runIfNeeded(*store);
    EXPECT_TRUE(setting("migratedToFiles"));
    // The seeded flag stays off because nothing was imported, so an empty library can still
    // receive the samples.
    EXPECT_FALSE(setting("seeded"));

    // Groups without sheets, and a file that is no database.
    const QList<QString> stores{
        QStringLiteral("INSERT INTO ZSHEETGROUP VALUES (1, 1, 1, 0, 0, NULL, 0, 'Knihy');"), QString()};
    for (const QString& rows : stores) {
        // Without this reset the flag from the previous round would end the import before it
        // opened the file.
        Settings::instance().remove(QStringLiteral("migratedToFiles"));
        if (rows.isEmpty()) {
            QFile file(LegacyStore::defaultPath());
            // Replaces the database that the previous round left at the same path.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("not a database");
        } else {
            makeLegacyStore(rows);
        }
        LegacyMigration::runIfNeeded(*store);
        EXPECT_TRUE(setting("migratedToFiles"));
        EXPECT_FALSE(setting("seeded"));
        // Groups alone are not worth importing, so not even their folders are created.
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Knihy"))));
        EXPECT_TRUE(store->sheets().isEmpty());
    }
}

// ----- library location, switching and merging

class SwitchRootTest : public ExtrasTest {
protected:
    // The library's location is kept in the settings and would otherwise carry over from one test
    // to the next, which is why it is removed again at the end.
    void SetUp() override
    {
        ExtrasTest::SetUp();
        ASSERT_TRUE(other.isValid());
        Settings::instance().remove(QStringLiteral("libraryPath"));
    }
    void TearDown() override
    {
        Settings::instance().remove(QStringLiteral("libraryPath"));
        ExtrasTest::TearDown();
    }

    // Creates missing parent folders first, so a test can fill the second folder in any order and
    // even after the folder itself was deleted.
    void writeOther(const QString& relPath, const QByteArray& bytes) const
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(other.filePath(relPath)).path()));
        QFile file(other.filePath(relPath));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A marker stands for a missing file, so a comparison with empty contents cannot pass by
    // accident.
    QByteArray otherFile(const QString& relPath) const
    {
        QFile file(other.filePath(relPath));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Gives the library a lock record and then the key that belongs to it, so that the tests can
    // see the key being dropped on a switch.
    void unlock()
    {
        const LockKey key = *LockKey::fromBytes(QByteArray(32, '\x2a'));
        storeRecordOf(*store, key);
        store->setLockKey(key);
    }

    QTemporaryDir other{QDir::tempPath() + QStringLiteral("/vellora-other-XXXXXX")};
};

TEST_F(SwitchRootTest, SwitchingOnlyLeavesTheOldFolderAsItWasAndLocksEverything)
{
    writeFile(QStringLiteral("Doručené/Dopis.md"), "# Dopis\n");
    writeFile(QStringLiteral("Román/Kapitola.md"), "# Kapitola\n");
    startStore();
    store->setFavorite(sheetAt(QStringLiteral("Román/Kapitola.md")), true);
    unlock();
    store->flushMeta(); // the tree as the store's writes left it
    const QMap<QString, QByteArray> before = tree(root());
    const QString target = other.filePath(QStringLiteral("Nová knihovna"));

    // With false the store just changes folders: nothing is copied, and the target is set up as a
    // fresh library with an inbox.
    store->switchRoot(target, false);

    EXPECT_EQ(tree(root()), before);
    EXPECT_EQ(store->root(), target);
    EXPECT_TRUE(store->sheets().isEmpty());
    EXPECT_EQ(store->groupPaths(), QStringList({QStringLiteral("Doručené")}));
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/Doručené")).isDir());
    // The new place is also saved in the settings, so that the next start opens it.
    EXPECT_EQ(LibraryStore::savedRoot(), target);
    // A key belongs to one library, so it must not stay in force after the switch.
    EXPECT_FALSE(store->lockKey());
    EXPECT_FALSE(store->isUnlocked());
    // The new library's metadata is its own.
    store->newSheet(QStringLiteral("Doručené"), QStringLiteral("# Nový\n"), true);
    store->flushMeta();
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/.vellora/knihovna.json")));
    // Checked again after a write, because a store still holding the old path or the old metadata
    // would show only now.
    EXPECT_EQ(tree(root()), before);
}

TEST_F(SwitchRootTest, MovingIntoALibraryMergesTheFilesAndBothRecordsUnderTheNewPaths)
{
    writeFile(QStringLiteral("Doručené/Kapitola.md"), "# Kapitola\n\nodsud\n");
    writeFile(QStringLiteral("Doručené/Dopis.md"), "# Dopis\n");
    writeFile(QStringLiteral("Román/Díl 1/Scéna.md"), "# Scéna\n");
    writeFile(QStringLiteral("Poznámky"), "stará poznámka");
    writeFile(QStringLiteral("Obrázky/a.md"), "# A\n");
    writeFile(QStringLiteral(".Koš/Smazaný.md"), "# Smazaný\n");
    writeFile(QStringLiteral(".vellora/statistiky.json"), R"({"days": {}})");
    startStore();
    store->setFavorite(sheetAt(QStringLiteral("Doručené/Dopis.md")), true);
    store->setStatus(sheetAt(QStringLiteral("Doručené/Dopis.md")), SheetStatus::draft);
    LibrarySheet* edited = sheetAt(QStringLiteral("Doručené/Kapitola.md"));
    // The synopsis, the id, the notes and the version are attached to a sheet whose name is taken
    // in the target, so each of them has to follow it to its new name.
    store->setSynopsis(edited, QStringLiteral("Odsud"));
    const QString editedId = store->sheetID(edited);
    store->writeNotes(edited, QStringLiteral("Poznámka odsud"));
    store->snapshot(edited, QStringLiteral("# Kapitola\n\nstarší\n"));
    // Leaves the folder "Obrázky" empty while the trash remembers it as the origin. The target has
    // a file of that name, so the folder and the remembered origin must both change.
    store->trash(sheetAt(QStringLiteral("Obrázky/a.md")));
    // This edit is still only in memory; the move has to save it first, or the older text would
    // arrive in the target.
    edited->setContent(QStringLiteral("# Kapitola\n\nodsud, neuloženo\n"));
    store->contentChanged(edited);
    unlock();

    // From here on the target gets a counterpart for each kind of clash: a sheet, a file without
    // an extension, a file where the library has a folder, the statistics, and a metadata record.
    writeOther(QStringLiteral("Doručené/Kapitola.md"), "# Kapitola\n\ntady\n");
    writeOther(QStringLiteral("Poznámky"), "nová poznámka");
    writeOther(QStringLiteral("Obrázky"), "soubor, ne složka");
    writeOther(QStringLiteral(".vellora/statistiky.json"), R"({"days": {}, "dailyGoal": 500})");
    writeOther(QStringLiteral(".vellora/knihovna.json"),
               R"({"sheets": {"Doručené/Kapitola.md": {"favorite": true}}})");

    store->switchRoot(other.path(), true);

    // On a clash the target's file keeps both its name and its contents, and the arriving one
    // takes the next number.
    EXPECT_EQ(otherFile(QStringLiteral("Doručené/Kapitola.md")), "# Kapitola\n\ntady\n");
    EXPECT_EQ(otherFile(QStringLiteral("Doručené/Kapitola 2.md")), "# Kapitola\n\nodsud, neuloženo\n");
    EXPECT_EQ(otherFile(QStringLiteral("Doručené/Dopis.md")), "# Dopis\n");
    EXPECT_EQ(otherFile(QStringLiteral("Román/Díl 1/Scéna.md")), "# Scéna\n");
    EXPECT_EQ(otherFile(QStringLiteral("Poznámky")), "nová poznámka");
    EXPECT_EQ(otherFile(QStringLiteral("Poznámky 2")), "stará poznámka");
    EXPECT_EQ(otherFile(QStringLiteral("Obrázky")), "soubor, ne složka");
    EXPECT_EQ(otherFile(QStringLiteral(".Koš/a.md")), "# A\n");
    EXPECT_EQ(otherFile(QStringLiteral(".Koš/Smazaný.md")), "# Smazaný\n");
    // The old statistics (the edit just counted a writing minute) beside the target's own.
    const QJsonObject oldStats =
        QJsonDocument::fromJson(otherFile(QStringLiteral(".vellora/statistiky 2.json"))).object();
    EXPECT_TRUE(oldStats.contains(QStringLiteral("days")));
    EXPECT_FALSE(oldStats.contains(QStringLiteral("dailyGoal")));
    // The target's statistics are the ones in use; the arriving file is kept beside them and not
    // merged in.
    EXPECT_EQ(store->writing().dailyGoal, 500);

    // Nothing stays behind, the old record included: it lives on in the target's.
    EXPECT_TRUE(tree(root()).isEmpty()) << tree(root()).keys().join(QLatin1Char(',')).toStdString();

    // Both records are in force, the moved one under the paths its files took.
    EXPECT_TRUE(sheetAt(QStringLiteral("Doručené/Kapitola.md"))->favorite());
    LibrarySheet* dopis = sheetAt(QStringLiteral("Doručené/Dopis.md"));
    EXPECT_TRUE(dopis->favorite());
    EXPECT_EQ(dopis->status(), SheetStatus::draft);
    LibrarySheet* moved = sheetAt(QStringLiteral("Doručené/Kapitola 2.md"));
    ASSERT_TRUE(moved);
    // The two sheets shared a path before the move, so a record merged by its old path would land
    // on the wrong sheet.
    EXPECT_FALSE(sheetAt(QStringLiteral("Doručené/Kapitola.md"))->synopsis() == QStringLiteral("Odsud"));
    EXPECT_EQ(moved->synopsis(), QStringLiteral("Odsud"));
    // The id survives the rename.
    EXPECT_EQ(store->existingSheetID(moved), editedId);
    EXPECT_EQ(store->readNotes(moved), QStringLiteral("Poznámka odsud"));
    EXPECT_FALSE(store->versions(moved).isEmpty());
    LibrarySheet* trashed = sheetAt(QStringLiteral(".Koš/a.md"));
    ASSERT_TRUE(trashed);
    EXPECT_EQ(store->meta().sheets.value(trashed->relPath()).originalPath, QStringLiteral("Obrázky 2/a.md"))
        << "where it came from follows the renamed folder";
    EXPECT_TRUE(sheetAt(QStringLiteral(".Koš/Smazaný.md"))->trashed());
    // The key that was in use before the move is gone here as well; the user has to unlock again
    // in the new place.
    EXPECT_FALSE(store->isUnlocked());
    EXPECT_EQ(LibraryStore::savedRoot(), other.path());
}

TEST_F(SwitchRootTest, MovingIntoAMissingFolderTakesTheWholeLibrary)
{
    writeFile(QStringLiteral("Doručené/Dopis.md"), "# Dopis\n");
    writeFile(QStringLiteral(".Koš/Smazaný.md"), "# Smazaný\n");
    startStore();
    store->setFavorite(sheetAt(QStringLiteral("Doručené/Dopis.md")), true);
    store->flushMeta(); // the tree as the store's writes left it
    const QMap<QString, QByteArray> before = tree(root());
    // Neither "Knihy" nor "Vellora" exists yet, so the move has to create the parent folder too.
    const QString target = other.filePath(QStringLiteral("Knihy/Vellora"));

    store->switchRoot(target, true);

    // Hidden entries are included, since the trash and the metadata folder begin with a dot and a
    // plain check would overlook them.
    EXPECT_TRUE(QDir(root()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    // With nothing to clash with, the tree arrives unchanged, the metadata included.
    EXPECT_EQ(tree(target), before);
    EXPECT_TRUE(sheetAt(QStringLiteral("Doručené/Dopis.md"))->favorite());
    EXPECT_EQ(store->sheets().size(), 2);
}

TEST_F(SwitchRootTest, AMoveThatFailsKeepsTheOldLibraryInUseAndSaysSo)
{
    writeFile(QStringLiteral("Doručené/Dopis.md"), "# Dopis\n");
    startStore();
    writeOther(QStringLiteral("soubor"), "není složka");
    store->flushMeta(); // the tree as the store's writes left it
    const QMap<QString, QByteArray> before = tree(root());
    const QString oldRoot = root();

    // The target's parent is a regular file, so no folder can be created there and the move fails
    // at its start.
    store->switchRoot(other.filePath(QStringLiteral("soubor/Knihovna")), true);

    ASSERT_TRUE(store->errorMessage().has_value());
    EXPECT_TRUE(store->errorMessage()->startsWith(QStringLiteral("Knihovnu nelze přesunout do „")))
        << store->errorMessage()->toStdString();
    EXPECT_EQ(store->root(), oldRoot);
    // The saved location has to stay as well; otherwise the next start would open a library that
    // does not exist.
    EXPECT_EQ(LibraryStore::savedRoot(), oldRoot);
    EXPECT_EQ(tree(root()), before);
    EXPECT_NE(sheetAt(QStringLiteral("Doručené/Dopis.md")), nullptr) << "the old library is scanned again";
}

// Whoever calls it, the store itself refuses to move the library onto itself (reached through
// a link or another spelling) or into one of its own folders, and touches nothing.
TEST_F(SwitchRootTest, MovingTheLibraryOntoItselfOrIntoItselfIsRefused)
{
    writeFile(QStringLiteral("Doručené/Dopis.md"), "# Dopis\n");
    writeFile(QStringLiteral("Román/Kapitola.md"), "# Kapitola\n");
    startStore();
    store->setFavorite(sheetAt(QStringLiteral("Román/Kapitola.md")), true);
    const QString link = other.filePath(QStringLiteral("odkaz"));
    ASSERT_TRUE(QFile::link(root(), link));
    store->flushMeta(); // the tree as the store's writes left it
    const QMap<QString, QByteArray> before = tree(root());
    const QString oldRoot = root();
    // Comparing path strings would miss the first three, which reach the library through a link or
    // a step up. The last names folders that do not exist yet, so the check cannot rely on the
    // target being there.
    const std::pair<const char*, QString> targets[] = {
        {"through a link", link},
        {"another spelling", root() + QStringLiteral("/Román/..")},
        {"a folder inside, through a link", link + QStringLiteral("/Román")},
        {"a new folder inside", root() + QStringLiteral("/Nová/Knihovna")},
    };
    for (const auto& [name, target] : targets) {
        SCOPED_TRACE(name);
        // Cleared in each round, so that a message from the previous target cannot pass for this
        // one.
        store->setErrorMessage(std::nullopt);
        store->switchRoot(target, true);
        ASSERT_TRUE(store->errorMessage().has_value());
        EXPECT_TRUE(store->errorMessage()->startsWith(QStringLiteral("Knihovnu nelze přesunout do")))
            << store->errorMessage()->toStdString();
        EXPECT_EQ(store->root(), oldRoot);
        EXPECT_EQ(tree(root()), before);
    }
    EXPECT_TRUE(sheetAt(QStringLiteral("Román/Kapitola.md"))->favorite());
}

// A library with sealed sheets moves only into a folder whose library keeps no lock record of
// its own, or the same one: every moved sheet then opens with the password the user knows.
// Into a library with another lock it is refused, and nothing changes on either side.
TEST_F(SwitchRootTest, ALockedLibraryMovesOnlyWhereItsPasswordStillOpensItsSheets)
{
    const QString sealedText = QStringLiteral("# Tajné\n\nJen pro mě.\n");
    enum class TargetLock { none, same, other };
    struct Case {
        const char* name;
        TargetLock targetLock;
        bool sealedSheet;
        bool lockedGroup;
        bool refused;
    };
    // Refusal takes two things together: a different lock in the target, and something here that
    // depends on the old password, be it a sealed sheet or a locked group. Either one alone lets
    // the move go ahead.
    const Case cases[] = {
        {"target without a lock", TargetLock::none, true, true, false},
        {"target with the same lock record", TargetLock::same, true, false, false},
        {"target with its own lock, nothing sealed here", TargetLock::other, false, false, false},
        {"target with its own lock, a sealed sheet here", TargetLock::other, true, false, true},
        {"target with its own lock, a locked group here", TargetLock::other, false, true, true},
    };
    // Metadata of a separate library locked with another password. It is produced once by a real
    // store in its own temporary folder, and its bytes are then planted as the target's record.
    QByteArray otherLock;
    {
        QTemporaryDir elsewhere;
        LibraryStore locked(elsewhere.path());
        locked.start();
        ASSERT_TRUE(locked.libraryLock().setupLock(QStringLiteral("heslo B"), {}, false));
        // The lock record has to be on disk before the file is read below.
        locked.flushMeta();
        QFile file(elsewhere.filePath(QStringLiteral(".vellora/knihovna.json")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        otherLock = file.readAll();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is destroyed before its folder is deleted, so that it cannot write into the
        // files prepared for the next case.
        store.reset();
        QDir(root()).removeRecursively();
        // Removes the folder itself too; writeOther creates it again.
        QDir(other.path()).removeRecursively();
        writeFile(QStringLiteral("Román/Tajné.md"), sealedText.toUtf8());
        writeFile(QStringLiteral("Povídky/Zápis.md"), "# Zápis\n");
        writeOther(QStringLiteral("Doručené/Dopis.md"), "# Dopis\n");
        store = std::make_unique<LibraryStore>(root());
        startStore();
        ASSERT_TRUE(store->libraryLock().setupLock(QStringLiteral("heslo A"), {}, false));
        if (c.sealedSheet)
            store->libraryLock().lock(sheetAt(QStringLiteral("Román/Tajné.md")));
        if (c.lockedGroup)
            store->libraryLock().lockGroup(QStringLiteral("Povídky"));
        // Sealing a sheet rewrites its file, so pending writes must finish before the trees are
        // recorded, and the metadata must be flushed before the same-lock case copies it.
        store->saveCycle().waitForWrites();
        store->flushMeta();
        switch (c.targetLock) {
        case TargetLock::none:
            writeOther(QStringLiteral(".vellora/knihovna.json"), R"({"sheets": {}})");
            break;
        case TargetLock::same:
            // Copying the whole file gives the target exactly the same lock record, so the same
            // password fits both sides.
            writeOther(QStringLiteral(".vellora/knihovna.json"), readFile(QStringLiteral(".vellora/knihovna.json")));
            break;
        case TargetLock::other:
            writeOther(QStringLiteral(".vellora/knihovna.json"), otherLock);
            break;
        }
        const QMap<QString, QByteArray> before = tree(root());
        const QMap<QString, QByteArray> targetBefore = tree(other.path());
        store->setErrorMessage(std::nullopt);

        store->switchRoot(other.path(), true);

        if (c.refused) {
            ASSERT_TRUE(store->errorMessage().has_value());
            // The message has to name the reason, the target's own lock password; a general
            // failure text would not pass.
            EXPECT_TRUE(store->errorMessage()->contains(QStringLiteral("vlastní heslo zámku")))
                << store->errorMessage()->toStdString();
            EXPECT_EQ(store->root(), root());
            EXPECT_EQ(tree(root()), before);
            // The target is compared as well: the refusal must come before the first file is
            // copied.
            EXPECT_EQ(tree(other.path()), targetBefore);
            continue;
        }
        EXPECT_FALSE(store->errorMessage().has_value()) << store->errorMessage().value_or(QString()).toStdString();
        ASSERT_EQ(store->root(), other.path());
        EXPECT_TRUE(tree(root()).isEmpty());
        // Where the target had its own lock, that lock remains in force with its password. In the
        // other cases the moved library's lock applies, either because it came along or because
        // both were the same.
        const QString password = c.targetLock == TargetLock::other ? QStringLiteral("heslo B") : QStringLiteral("heslo A");
        ASSERT_TRUE(store->libraryLock().unlock(password, false));
        LibrarySheet* moved = sheetAt(QStringLiteral("Román/Tajné.md"));
        ASSERT_TRUE(moved);
        // Read after unlocking, so for a sealed sheet this proves that it really decrypts in its
        // new place.
        EXPECT_EQ(moved->content(), sealedText);
        EXPECT_EQ(store->isLockedGroup(QStringLiteral("Povídky")), c.lockedGroup);
    }
}

TEST(FolderMergeTest, ATakenNameGetsTheNextNumberBeforeItsExtension)
{
    // The number goes before the last dot only, hence "a.tar 3.gz". A leading dot marks a hidden
    // name and not an extension, so the number goes to the end of ".Koš".
    const std::pair<const char*, const char*> cases[] = {
        {"Kapitola.md", "Kapitola 3.md"},
        {"Poznámky", "Poznámky 3"},
        {".Koš", ".Koš 3"},
        {"a.tar.gz", "a.tar 3.gz"},
        {"statistiky.json", "statistiky 3.json"},
    };
    for (const auto& [name, numbered] : cases)
        EXPECT_EQ(FolderMerge::numberedName(QString::fromUtf8(name), 3), QString::fromUtf8(numbered));
}

TEST_F(SwitchRootTest, ALibraryMovesOntoAnotherFileSystem)
{
    // Shared memory on Linux is normally a file system of its own. A plain rename cannot cross
    // from one file system to another, so the move must copy the files and then delete the
    // originals.
    QTemporaryDir disk(QStringLiteral("/dev/shm/vellora-merge-XXXXXX"));
    // Returns the device number of a path, or 0 if it cannot be examined.
    const auto device = [](const QString& path) {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_dev : dev_t(0);
    };
    // If both folders lie on the same device the test would prove nothing, so it is skipped and
    // not passed.
    if (!disk.isValid() || device(root()) == device(disk.path()))
        GTEST_SKIP() << "no second file system";
    writeFile(QStringLiteral("Román/Kapitola.md"), "# Kapitola\n");
    // A hidden subfolder with a file that is not a sheet checks that the copy takes everything and
    // not just what the store lists.
    writeFile(QStringLiteral("Román/.obrazky/obrazek.png"), "PNG");
    startStore();
    store->setFavorite(sheetAt(QStringLiteral("Román/Kapitola.md")), true);

    store->switchRoot(disk.path(), true);

    EXPECT_FALSE(store->errorMessage()) << store->errorMessage()->toStdString();
    QFile moved(disk.filePath(QStringLiteral("Román/Kapitola.md")));
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), "# Kapitola\n");
    QFile image(disk.filePath(QStringLiteral("Román/.obrazky/obrazek.png")));
    ASSERT_TRUE(image.open(QIODevice::ReadOnly));
    EXPECT_EQ(image.readAll(), "PNG");
    EXPECT_TRUE(sheetAt(QStringLiteral("Román/Kapitola.md"))->favorite());
    // The originals must be gone after copying, just as they are after a rename.
    EXPECT_TRUE(tree(root()).isEmpty()) << tree(root()).keys().join(QLatin1Char(',')).toStdString();
}

// ----- sample sheets on the first run

class SampleSheetsTest : public ExtrasTest {
protected:
    // The flag is stored in the settings and not in the library, so it is cleared both before and
    // after each test.
    void SetUp() override
    {
        ExtrasTest::SetUp();
        Settings::instance().remove(QStringLiteral("seeded"));
    }
    void TearDown() override
    {
        Settings::instance().remove(QStringLiteral("seeded"));
        ExtrasTest::TearDown();
    }
};

TEST_F(SampleSheetsTest, AnEmptyLibraryGetsTheSamplesOnce)
{
    startStore();

    store->seedIfNeeded();

    EXPECT_TRUE(Settings::instance().boolValue(QStringLiteral("seeded")));
    LibrarySheet* welcome = sheetAt(QStringLiteral("Doručené/Vítejte v Vellorau.md"));
    ASSERT_TRUE(welcome);
    EXPECT_TRUE(welcome->favorite());
    EXPECT_FALSE(welcome->content().contains(QStringLiteral("Mac")));
    EXPECT_FALSE(welcome->content().contains(QStringLiteral("iCloud")));
    EXPECT_FALSE(welcome->content().contains(QStringLiteral("⌘")));
    LibrarySheet* chapter = sheetAt(QStringLiteral("Román/Kapitoly/Kapitola první.md"));
    ASSERT_TRUE(chapter);
    EXPECT_FALSE(chapter->favorite());
    EXPECT_EQ(chapter->goalKind(), GoalKind::words);
    EXPECT_EQ(chapter->goalTarget(), 2000);
    // Read from the metadata on disk, so the goal is shown to be saved and not just set in memory.
    EXPECT_EQ(entryJson(chapter->relPath()).value(QStringLiteral("goalTarget")).toInteger(), 2000);
    // The character after the V is a no-break space, which keeps a one-letter Czech preposition
    // from standing alone at the end of a line. An ordinary space looks the same but does not
    // match.
    EXPECT_TRUE(chapter->content().contains(QStringLiteral("V\u00a0lese")));
    EXPECT_EQ(store->sheets().size(), 2);
    // "Blog" gets no sheet, so it appears only if its folder is created separately.
    for (const char* group : {"Blog", "Román", "Román/Kapitoly", "Doručené"})
        EXPECT_TRUE(store->groupPaths().contains(QString::fromUtf8(group))) << group;

    // Deleted samples do not come back.
    for (LibrarySheet* sheet : store->sheets())
        QFile::remove(path(sheet->relPath()));
    // Makes the store notice the deletions, so that the library is empty again and only the flag
    // holds the samples back.
    store->reload();
    store->seedIfNeeded();
    EXPECT_TRUE(store->sheets().isEmpty());
}

TEST_F(SampleSheetsTest, ALibraryWithSheetsGetsNoneAndNeitherDoesALaterEmptyOne)
{
    writeFile(QStringLiteral("Doručené/Moje.md"), "# Moje\n");
    startStore();

    store->seedIfNeeded();

    // The flag is set although no samples were written. Without it, this library would receive
    // them as soon as the user had deleted the last sheet.
    EXPECT_TRUE(Settings::instance().boolValue(QStringLiteral("seeded")));
    EXPECT_EQ(sheetPaths(), QStringList({QStringLiteral("Doručené/Moje.md")}));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Blog"))));

    QFile::remove(path(QStringLiteral("Doručené/Moje.md")));
    // A new store takes part in the second half, so the decision has to come from the saved flag
    // and not from memory.
    restartStore();
    store->seedIfNeeded();
    EXPECT_TRUE(store->sheets().isEmpty());
}
