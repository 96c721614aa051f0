/*
 * Runs the library store against real files in the fixture's directory and checks what ends up on
 * disk, in the sheets and in the version list. It covers snapshots, named versions, sync
 * conflicts, stored images, renames after the title and replace-all. Time comes from a settable
 * clock: advancing it makes delayed saves and renames run, so no test sleeps. A save's write can
 * outlast the advance, which is why tests that read versions afterwards call waitForWrites first.
 * Files a sync program would leave behind are written directly, without telling the store.
 */
#include "LibraryFixture.h"

#include "library/SaveCycle.h"
#include "library/SheetImages.h"
#include "lock/SheetCrypto.h"
#include "platform/Clock.h"
#include "text/RegexTemplate.h"

#include <QSignalSpy>
#include <QStandardPaths>

namespace {

class LibraryStoreHistory : public LibraryFixture {
protected:
    // The fixed time makes names built from it predictable, so tests can compare whole file names.
    void SetUp() override
    {
        LibraryFixture::SetUp();
        Clock::setNow(start);
    }
    // The clock is set through static calls, so a faked time would otherwise carry over into the
    // next test of the same process.
    void TearDown() override { Clock::useSystemTime(); }

    // Keeps the order the store gives, so a comparison checks the sorting as well as the names.
    QStringList versionNames(LibrarySheet* sheet) const
    {
        QStringList names;
        for (const LibraryStore::SheetVersion& version : store->versions(sheet))
            names.append(version.fileName());
        return names;
    }

    // Asks for an existing id only, because a helper that handed one out would change what the
    // tests check. A sheet without an id yields a path ending in "-" instead of reading an empty
    // optional.
    QString versionFolder(LibrarySheet* sheet) const
    {
        return dir.filePath(QStringLiteral(".vellora/verze/") + store->existingSheetID(sheet).value_or("-"));
    }

    // Takes the time format from VersionFolder, so expected names do not repeat it here.
    QString stamp(const QDateTime& moment) const { return VersionFolder(QString()).stamp(moment); }

    // Bypasses the store, replaces a file that is already there and creates missing parent
    // folders. The ASSERT leaves just this helper: a failed open is recorded as a failure, but the
    // calling test runs on.
    void writeFile(const QString& relPath, const QByteArray& bytes) const
    {
        const QString path = dir.filePath(relPath);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that cannot be opened gives a marker text, so a missing file is not mistaken for an
    // empty one and shows up clearly in a failed comparison.
    QString readFile(const QString& relPath) const
    {
        QFile file(dir.filePath(relPath));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(chybí)");
    }

    // A sheet whose file is on disk, read the way the scan reads it.
    LibrarySheet* sheetOnDisk(const QString& relPath, const QString& text)
    {
        writeFile(relPath, text.toUtf8());
        // The sheet is added with an empty text; the real one arrives through load, so it counts
        // as read from disk and not as an edit.
        LibrarySheet* sheet = addSheet(relPath, QString());
        store->load(sheet, text);
        return sheet;
    }

    // An edit as the editor reports it.
    void edit(LibrarySheet* sheet, const QString& text)
    {
        // The sheet already holds the new text when the store hears of the change.
        sheet->setContent(text);
        store->contentChanged(sheet);
    }

    // Reads the home trash of the freedesktop layout, files without folders. Callers test with
    // contains, so other files lying in the trash do no harm.
    QStringList trashedNames() const
    {
        const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                              QStringLiteral("/Trash/files");
        return QDir(trash).entryList(QDir::Files);
    }

    // Its digits reappear in expected names: 14:05:09 on 1 March 2026 becomes
    // obrazek-2026-03-01-140509.png.
    const QDateTime start = QDateTime(QDate(2026, 3, 1), QTime(14, 5, 9));
    // The store does not know this key until a test passes it to setLockKey. Until then, text
    // sealed with it loads as a sealed sheet.
    const LockKey key = LockKey::fromBytes(QByteArray(32, '\x21')).value();
};

TEST_F(LibraryStoreHistory, SnapshotsOfOneSecondAreNumberedAndListedNewestFirst)
{
    LibrarySheet* sheet = addSheet(QStringLiteral("Román/Kapitola.md"));
    EXPECT_TRUE(store->versions(sheet).isEmpty());
    EXPECT_FALSE(store->existingSheetID(sheet)) << "listing gives no id";

    QSignalSpy revisions(store.get(), &LibraryStore::versionsRevisionChanged);
    // The clock stands still, so three texts compete for one stamp. The first gets the plain name,
    // the next two get -2 and -3.
    for (const char* text : {"# Jedna\n", "# Dvě\n", "# Tři\n"})
        store->snapshot(sheet, QString::fromUtf8(text));
    const QString s = stamp(start);
    // The stamps are equal, so newest first shows in the numbers: -3, then -2, then the name
    // without one.
    EXPECT_EQ(versionNames(sheet), (QStringList{s + "-3.md", s + "-2.md", s + ".md"}));
    EXPECT_EQ(revisions.count(), 3);
    EXPECT_EQ(store->readVersion(store->versions(sheet).first()), QStringLiteral("# Tři\n"));
    EXPECT_EQ(store->saveCycle().lastSnapshot(sheet), start);

    // The newest text again only moves the time of the last snapshot.
    Clock::advance(5000);
    // Five seconds later the stamp would be free, so it is the equal text and not a name clash
    // that keeps the list at three.
    store->snapshot(sheet, QStringLiteral("# Tři\n"));
    EXPECT_EQ(store->versions(sheet).size(), 3);
    EXPECT_EQ(revisions.count(), 3);
    EXPECT_EQ(store->saveCycle().lastSnapshot(sheet), start.addSecs(5));
}

TEST_F(LibraryStoreHistory, BlankTrashedAndSealedSheetsGetNoVersion)
{
    LibrarySheet* sheet = addSheet(QStringLiteral("Kapitola.md"));
    // A blank text must be turned away before the sheet is given an id, or an empty sheet would
    // leave traces in the library.
    store->snapshot(sheet, QStringLiteral(" \n\t\n"));
    EXPECT_FALSE(store->existingSheetID(sheet));
    EXPECT_FALSE(store->saveCycle().lastSnapshot(sheet));

    // Lying under .Koš is what makes this sheet a trashed one.
    LibrarySheet* trashed = addSheet(QStringLiteral(".Koš/Stará.md"));
    store->snapshot(trashed, QStringLiteral("# Stará\n"));
    LibrarySheet* sealed = addSheet(QStringLiteral("Tajné.md"));
    // No key was set, so the loaded text cannot be opened and the sheet stays sealed.
    store->load(sealed, *SheetCrypto::seal(QStringLiteral("# Tajné\n"), key));
    ASSERT_TRUE(sealed->sealed());
    // The text passed in is readable, so only the sheet's sealed state can stop it from reaching
    // the disk in the clear.
    store->snapshot(sealed, QStringLiteral("# Tajné\n"));
    // Checking the parent folder covers the three sheets at once: had one of them stored a
    // version, the folder would exist.
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral(".vellora/verze"))).exists());
}

TEST_F(LibraryStoreHistory, AnEncryptedSheetKeepsLockedVersionsAndNoneWhileLocked)
{
    // The key has to be set before load. With it the sheet opens and is encrypted but not sealed;
    // without it the sheet would be sealed, as in the test above.
    store->setLockKey(key);
    LibrarySheet* sheet = addSheet(QStringLiteral("Tajné.md"));
    store->load(sheet, *SheetCrypto::seal(QStringLiteral("# Tajné\n"), key));
    ASSERT_TRUE(sheet->encrypted() && !sheet->sealed());

    store->snapshot(sheet, QStringLiteral("# Tajné\nprvní\n"));
    const QList<LibraryStore::SheetVersion> versions = store->versions(sheet);
    ASSERT_EQ(versions.size(), 1);
    // Reads the raw bytes, since readVersion would decrypt them and hide whether the file itself
    // is locked.
    QFile file(versions[0].url);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("VELLORA-ZAMCENO-1\n"));
    EXPECT_EQ(store->readVersion(versions[0]), QStringLiteral("# Tajné\nprvní\n"));

    store->setLockKey(std::nullopt);
    EXPECT_EQ(store->readVersion(versions[0]), QString());
    Clock::advance(2000);
    // Both the text and the second differ from the stored version, so neither the equal-text rule
    // nor a name clash explains the missing version. The missing key does.
    store->snapshot(sheet, QStringLiteral("# Tajné\ndruhý\n"));
    EXPECT_EQ(store->versions(sheet).size(), 1);
}

TEST_F(LibraryStoreHistory, NamingAVersionWritesNazvyJsonAndTellsTheViews)
{
    LibrarySheet* sheet = addSheet(QStringLiteral("Kapitola.md"));
    store->snapshot(sheet, QStringLiteral("# A\n"));
    // Created after the snapshot, so the count at the end covers just the two naming calls.
    QSignalSpy revisions(store.get(), &LibraryStore::versionsRevisionChanged);
    const LibraryStore::SheetVersion version = store->versions(sheet).first();

    // The outer spaces are trimmed before the name is stored.
    store->nameVersion(version, QStringLiteral(" Před úpravami "));
    EXPECT_EQ(store->versions(sheet).first().name, QStringLiteral("Před úpravami"));
    // The names live in one JSON object beside the versions, keyed by the version's file name, so
    // naming a version leaves its file name alone.
    QFile names(versionFolder(sheet) + QStringLiteral("/nazvy.json"));
    ASSERT_TRUE(names.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(names.readAll()).object().value(version.fileName()).toString(),
              QStringLiteral("Před úpravami"));

    // A name of spaces removes the old one: the version then has no name at all, not an empty one.
    store->nameVersion(version, QStringLiteral("   "));
    EXPECT_EQ(store->versions(sheet).first().name, std::nullopt);
    EXPECT_EQ(revisions.count(), 2);
}

TEST_F(LibraryStoreHistory, ConflictVersionsListThisComputersTextFirst)
{
    LibrarySheet* sheet = addSheet(QStringLiteral("Román/Kapitola.md"), QStringLiteral("# Kapitola\nmoje\n"));
    // This becomes the date of the sheet's own entry in the conflict list.
    sheet->setUpdatedAt(start);
    QDir(dir.path()).mkpath(QStringLiteral("Román"));
    QFile copy(dir.filePath(QStringLiteral("Román/Kapitola.sync-conflict-20260301-120000-ABCDEF1.md")));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write("# Kapitola\njejich\n");
    // Closing flushes the text, which the store reads from disk in the next step.
    copy.close();

    const QList<LibraryStore::ConflictVersion> versions = store->conflictVersions(sheet);
    ASSERT_EQ(versions.size(), 2);
    // The entry for the sheet's own text has no version set; the device of the other entry comes
    // from the end of the copy's file name.
    EXPECT_FALSE(versions[0].version);
    EXPECT_EQ(versions[0].text, QStringLiteral("# Kapitola\nmoje\n"));
    EXPECT_EQ(versions[0].date, start);
    EXPECT_EQ(versions[1].device, QStringLiteral("ABCDEF1"));
    EXPECT_EQ(versions[1].text, QStringLiteral("# Kapitola\njejich\n"));
}

TEST_F(LibraryStoreHistory, ImagesGoBesideTheSheetsGroup)
{
    LibrarySheet* inGroup = addSheet(QStringLiteral("Román/Kapitola.md"));
    LibrarySheet* atTop = addSheet(QStringLiteral("Úvod.md"));
    // Both images are stored within the same second, so the second one needs the suffix -2.
    const auto first = store->storeImage(inGroup, LibraryImageSource::bytes("A", QStringLiteral("png")));
    const auto second = store->storeImage(inGroup, LibraryImageSource::bytes("B", QStringLiteral("png")));
    // The link is relative to the sheet's folder: it starts at .obrazky although the file lies in
    // Román/.obrazky.
    EXPECT_EQ(first, QStringLiteral("![obrázek](.obrazky/obrazek-2026-03-01-140509.png)"));
    EXPECT_EQ(second, QStringLiteral("![obrázek](.obrazky/obrazek-2026-03-01-140509-2.png)"));
    EXPECT_TRUE(
        QFile::exists(dir.filePath(QStringLiteral("Román/.obrazky/obrazek-2026-03-01-140509-2.png"))));

    EXPECT_TRUE(store->storeImage(atTop, LibraryImageSource::bytes("C", QStringLiteral("png"))));
    // Collision numbers are counted per folder. The same name is taken in Román/.obrazky, yet the
    // one at the top stays without a number.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral(".obrazky/obrazek-2026-03-01-140509.png"))));

    EXPECT_FALSE(
        store->storeImage(atTop, LibraryImageSource::file(dir.filePath(QStringLiteral("není.png")))));
    // Has to be an ASSERT, because the next line dereferences the message.
    ASSERT_TRUE(store->errorMessage());
    EXPECT_TRUE(store->errorMessage()->startsWith(QStringLiteral("Obrázek nelze uložit: ")));
}

TEST_F(LibraryStoreHistory, RenamingFollowsTheTitleWithItsPrefixAndCollisionNumber)
{
    struct Case {
        const char* path;
        const char* text;
        const char* renamed;
    };
    // The prefix "01 " survives a new title. "Kapitola 2" already fits the title Kapitola, with 2
    // as its collision number, whereas "2x" is no such number and is dropped. A text without a
    // heading mark gives its first line as title, an empty text gives "Bez názvu", and a trashed
    // sheet keeps its name.
    const Case cases[] = {
        {"Román/01 Úvod.md", "# Začátek\n", "Román/01 Začátek.md"},
        {"Kapitola 2.md", "# Kapitola\n", "Kapitola 2.md"},
        {"Kapitola 2x.md", "# Kapitola\n", "Kapitola.md"},
        {"poznamky.txt", "Poznámka\n", "Poznámka.txt"},
        {"Prázdný.md", "", "Bez názvu.md"},
        {".Koš/Stará.md", "# Jiný titul\n", ".Koš/Stará.md"},
    };
    // The cases share one library, so their files must not get in each other's way: "Kapitola
    // 2.md" keeps its name, which leaves "Kapitola.md" free for the case after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LibrarySheet* sheet = sheetOnDisk(QString::fromUtf8(c.path), QString::fromUtf8(c.text));
        store->renameToTitle(sheet);
        EXPECT_EQ(sheet->relPath(), QString::fromUtf8(c.renamed));
        EXPECT_TRUE(QFile::exists(dir.filePath(QString::fromUtf8(c.renamed))));
    }
}

TEST_F(LibraryStoreHistory, ASealedSheetKeepsItsNameAndACaseOnlyCollisionGetsANumber)
{
    LibrarySheet* sealed = addSheet(QStringLiteral("Deník/2024-01-05.md"), QString());
    writeFile(sealed->relPath(), SheetCrypto::seal(QStringLiteral("# Tajný den\n"), key)->toUtf8());
    store->load(sealed, readFile(sealed->relPath()));
    // Without a key the title cannot be read, so the rename must not fall back to "Bez názvu" and
    // lose the name.
    store->renameToTitle(sealed);
    EXPECT_EQ(sealed->relPath(), QStringLiteral("Deník/2024-01-05.md"));

    // The only file matching the title apart from letter case is the sheet's own, which does not
    // count as a collision, so no number is added.
    LibrarySheet* own = sheetOnDisk(QStringLiteral("kapitola.md"), QStringLiteral("# Kapitola\n"));
    store->renameToTitle(own);
    EXPECT_EQ(own->relPath(), QStringLiteral("Kapitola.md"));

    // Another sheet's file differs from the title only in letter case.
    LibrarySheet* other = sheetOnDisk(QStringLiteral("kapitola.md"), QStringLiteral("# Kapitola\ndruhá\n"));
    store->renameToTitle(other);
    EXPECT_EQ(other->relPath(), QStringLiteral("Kapitola 2.md"));
    // Both texts are read back to show that the second rename did not overwrite the first sheet's
    // file.
    EXPECT_EQ(readFile(QStringLiteral("Kapitola.md")), QStringLiteral("# Kapitola\n"));
    EXPECT_EQ(readFile(QStringLiteral("Kapitola 2.md")), QStringLiteral("# Kapitola\ndruhá\n"));
}

TEST_F(LibraryStoreHistory, TheRenameAfterEditsRewritesLinksToTheOldTitle)
{
    LibrarySheet* city = sheetOnDisk(QStringLiteral("Místa/Praha.md"), QStringLiteral("# Praha\n"));
    LibrarySheet* story = sheetOnDisk(QStringLiteral("Příběh.md"),
                                      QStringLiteral("# Příběh\nJel do [[Praha]] a [[Praha|ve městě]].\n"));

    edit(city, QStringLiteral("# Brno\n"));
    // The rename is due 2.5 seconds after the edit: nothing has moved at 2400 ms, and the further
    // 100 ms bring it about.
    Clock::advance(2400);
    EXPECT_EQ(city->relPath(), QStringLiteral("Místa/Praha.md"));
    Clock::advance(100);
    EXPECT_EQ(city->relPath(), QStringLiteral("Místa/Brno.md"));
    EXPECT_EQ(readFile(QStringLiteral("Místa/Brno.md")), QStringLiteral("# Brno\n"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Místa/Praha.md"))));
    // Both link forms now point to the new title, while the label after the bar keeps its wording.
    EXPECT_EQ(story->content(), QStringLiteral("# Příběh\nJel do [[Brno]] a [[Brno|ve městě]].\n"));
    EXPECT_EQ(store->saveCycle().linkTitle(city), QStringLiteral("Brno"));

    // Losing the title keeps the title that links name.
    edit(city, QString());
    Clock::advance(2500);
    EXPECT_EQ(city->relPath(), QStringLiteral("Místa/Bez názvu.md"));
    EXPECT_EQ(store->saveCycle().linkTitle(city), QStringLiteral("Brno"));
}

TEST_F(LibraryStoreHistory, SavesTakeATimedVersionOnlyAfterTenMinutes)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("Kapitola.md"), QStringLiteral("# Kapitola\nzačátek\n"));
    edit(sheet, QStringLiteral("# Kapitola\nzačátek a\n"));
    // Half a second after the edit the save is due.
    Clock::advance(500);
    store->saveCycle().waitForWrites();
    // The text before the first edit.
    ASSERT_EQ(store->versions(sheet).size(), 1);
    EXPECT_EQ(store->readVersion(store->versions(sheet).first()), QStringLiteral("# Kapitola\nzačátek\n"));

    // Brings the time since the first edit to 599 s. The save half a second after the next edit
    // falls at 599.5 s, still short of ten minutes.
    Clock::advance(599 * 1000 - 500);
    edit(sheet, QStringLiteral("# Kapitola\nzačátek a b\n"));
    Clock::advance(500);
    store->saveCycle().waitForWrites();
    EXPECT_EQ(store->versions(sheet).size(), 1);

    // The clock goes from 599.5 s to 601 s and the save follows at 601.5 s, past the ten minutes
    // even when counted from the first save at 0.5 s.
    Clock::advance(1500);
    edit(sheet, QStringLiteral("# Kapitola\nzačátek a b c\n"));
    Clock::advance(500);
    store->saveCycle().waitForWrites();
    ASSERT_EQ(store->versions(sheet).size(), 2);
    // This version holds the text just saved, unlike the first one, which holds the text from
    // before the edit.
    EXPECT_EQ(store->readVersion(store->versions(sheet).first()),
              QStringLiteral("# Kapitola\nzačátek a b c\n"));
}

TEST_F(LibraryStoreHistory, ANamedVersionIsTheSavedTextAndBlankTextsNameNothing)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("Kapitola.md"), QStringLiteral("# Kapitola\n"));
    store->snapshot(sheet, QStringLiteral("# Kapitola\n"));
    edit(sheet, QStringLiteral("# Úvod\ntext\n"));
    // The clock does not move after the edit, so the call itself must save the text and rename the
    // file.
    store->saveNamedVersion(sheet, QStringLiteral("Hotovo"));
    EXPECT_EQ(sheet->relPath(), QStringLiteral("Úvod.md"));
    // The delayed rename left by the edit has to be cancelled, since its work is already done.
    EXPECT_FALSE(store->saveCycle().renameWork(sheet)->isPending());
    QList<LibraryStore::SheetVersion> list = store->versions(sheet);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].name, QStringLiteral("Hotovo"));
    EXPECT_EQ(store->readVersion(list[0]), QStringLiteral("# Úvod\ntext\n"));

    // The same text again names the existing version.
    Clock::advance(3000);
    store->saveNamedVersion(sheet, QStringLiteral("Znovu"));
    list = store->versions(sheet);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].name, QStringLiteral("Znovu"));

    edit(sheet, QStringLiteral("  \n"));
    store->saveNamedVersion(sheet, QStringLiteral("Prázdný"));
    for (const LibraryStore::SheetVersion& version : store->versions(sheet))
        EXPECT_NE(version.name, QStringLiteral("Prázdný"));
}

TEST_F(LibraryStoreHistory, KeepingTheOtherTextOfASyncConflict)
{
    LibrarySheet* sheet =
        sheetOnDisk(QStringLiteral("Román/Kapitola.md"), QStringLiteral("# Kapitola\nmoje slova\n"));
    // Set by hand, because no scan runs here that could notice the copies.
    sheet->setHasConflict(true);
    writeFile(QStringLiteral("Román/Kapitola.sync-conflict-20260301-120000-ABCDEF1.md"),
              "# Kapitola\nslova z notebooku navíc\n");
    writeFile(QStringLiteral("Román/Kapitola (conflicted copy jana 2026-03-01 130000).md"),
              "# Kapitola\nslova Jany\n");

    const QList<LibraryStore::ConflictVersion> listed = store->conflictVersions(sheet);
    ASSERT_EQ(listed.size(), 3);
    // Entry 0 is this computer's text, so entry 1 is the first copy, the one from the notebook.
    store->resolveConflict(sheet, LibraryStore::ConflictChoice::keep(listed[1]));
    store->saveCycle().waitForWrites();

    EXPECT_EQ(sheet->content(), QStringLiteral("# Kapitola\nslova z notebooku navíc\n"));
    EXPECT_EQ(readFile(QStringLiteral("Román/Kapitola.md")), sheet->content());
    EXPECT_FALSE(sheet->hasConflict());
    // The chosen text is longer than the old one, but words taken over from a copy do not count as
    // written.
    EXPECT_EQ(store->writing().words(Clock::now()), 0);
    QStringList kept;
    for (const LibraryStore::SheetVersion& version : store->versions(sheet))
        kept.append(store->readVersion(version));
    // The two texts that lost must survive as versions, the sheet's own as well as the unchosen
    // copy.
    EXPECT_TRUE(kept.contains(QStringLiteral("# Kapitola\nmoje slova\n")));
    EXPECT_TRUE(kept.contains(QStringLiteral("# Kapitola\nslova Jany\n")));
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("Román"))).entryList(QDir::Files),
              QStringList{QStringLiteral("Kapitola.md")});
    // Both copies go to the trash instead of being deleted, including the one whose text was kept.
    EXPECT_TRUE(trashedNames().contains(QStringLiteral("Kapitola.sync-conflict-20260301-120000-ABCDEF1.md")));
    EXPECT_TRUE(
        trashedNames().contains(QStringLiteral("Kapitola (conflicted copy jana 2026-03-01 130000).md")));
}

TEST_F(LibraryStoreHistory, KeepingThisComputersTextKeepsTheOthersAsVersions)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("Kapitola.md"), QStringLiteral("# Kapitola\nmoje\n"));
    sheet->setHasConflict(true);
    writeFile(QStringLiteral("Kapitola.sync-conflict-20260301-120000-ABCDEF1.md"), "# Kapitola\ncizí\n");
    const QList<LibraryStore::ConflictVersion> listed = store->conflictVersions(sheet);
    store->resolveConflict(sheet, LibraryStore::ConflictChoice::keep(listed[0]));
    EXPECT_EQ(sheet->content(), QStringLiteral("# Kapitola\nmoje\n"));
    // value(0) gives a default version when the list is empty, so a failure is reported where
    // first() would be invalid.
    EXPECT_EQ(store->readVersion(store->versions(sheet).value(0)), QStringLiteral("# Kapitola\ncizí\n"));
    EXPECT_FALSE(sheet->hasConflict());
    EXPECT_FALSE(
        QFile::exists(dir.filePath(QStringLiteral("Kapitola.sync-conflict-20260301-120000-ABCDEF1.md"))));
}

TEST_F(LibraryStoreHistory, KeepingAllTextsMakesEachCopyASheetOfTheFolder)
{
    LibrarySheet* sheet =
        sheetOnDisk(QStringLiteral("Román/Kapitola.md"), QStringLiteral("# Kapitola\nmoje\n"));
    sheet->setHasConflict(true);
    // The blank lines around this text are stripped and the other copy lacks a final newline; both
    // new files must end in exactly one.
    writeFile(QStringLiteral("Román/Kapitola.sync-conflict-20260301-120000-ABCDEF1.md"),
              "\n\n# Z notebooku\ntext\n\n\n");
    writeFile(QStringLiteral("Román/Kapitola (conflicted copy 2026-03-01 130000).md"), "# Od Jany\ntext");

    store->resolveConflict(sheet, LibraryStore::ConflictChoice::keepAll());
    EXPECT_EQ(sheet->content(), QStringLiteral("# Kapitola\nmoje\n"));
    EXPECT_EQ(readFile(QStringLiteral("Román/Z notebooku.md")), QStringLiteral("# Z notebooku\ntext\n"));
    EXPECT_EQ(readFile(QStringLiteral("Román/Od Jany.md")), QStringLiteral("# Od Jany\ntext\n"));
    // The original sheet plus one for each of the two copies.
    EXPECT_EQ(store->sheets().size(), 3);
    EXPECT_FALSE(sheet->hasConflict());
    EXPECT_EQ(store->writing().words(Clock::now()), 0);
    // Three files for three sheets, so neither conflict copy is left in the folder.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("Román"))).entryList(QDir::Files).size(), 3);
}

TEST_F(LibraryStoreHistory, AConflictOfALockedSheetIsNeverKeptAsCiphertext)
{
    store->setLockKey(key);
    LibrarySheet* sheet = addSheet(QStringLiteral("Tajné.md"), QString());
    writeFile(sheet->relPath(), SheetCrypto::seal(QStringLiteral("# Tajné\nmoje\n"), key)->toUtf8());
    store->load(sheet, readFile(sheet->relPath()));
    const QString copyName = QStringLiteral("Tajné.sync-conflict-20260301-120000-ABCDEF1.md");
    writeFile(copyName, SheetCrypto::seal(QStringLiteral("# Tajné\njejich\n"), key)->toUtf8());
    sheet->setHasConflict(true);

    // Locked: the other text cannot be read, so nothing is decided.
    store->setLockKey(std::nullopt);
    store->resolveConflict(sheet, LibraryStore::ConflictChoice::keepAll());
    ASSERT_TRUE(store->errorMessage());
    // A refused decision must leave everything as it was: the flag, the copy and the number of
    // sheets. That lets the same call succeed once the key is back.
    EXPECT_TRUE(sheet->hasConflict());
    EXPECT_TRUE(QFile::exists(dir.filePath(copyName)));
    EXPECT_EQ(store->sheets().size(), 1);

    store->setLockKey(key);
    store->resolveConflict(sheet, LibraryStore::ConflictChoice::keepAll());
    ASSERT_EQ(store->sheets().size(), 2);
    // The new sheet stands before the original in the list. Both have the title Tajné, so the file
    // name is taken from the sheet and not assumed.
    LibrarySheet* created = store->sheets().first();
    EXPECT_EQ(created->content(), QStringLiteral("# Tajné\njejich\n"));
    EXPECT_TRUE(created->encrypted());
    // The copy was encrypted, so the sheet made from it must be written locked too.
    EXPECT_TRUE(readFile(created->relPath()).startsWith(QStringLiteral("VELLORA-ZAMCENO-1\n")));
    EXPECT_FALSE(sheet->hasConflict());
    EXPECT_FALSE(QFile::exists(dir.filePath(copyName)));
}

TEST_F(LibraryStoreHistory, ReplaceAllChangesSavesAndRenamesAtOnce)
{
    LibrarySheet* first = sheetOnDisk(QStringLiteral("Román/Kapitola Praha.md"),
                                      QStringLiteral("# Kapitola Praha\nPraha je město.\n"));
    LibrarySheet* other = sheetOnDisk(QStringLiteral("Jiné.md"), QStringLiteral("# Jiné\nnic\n"));
    LibrarySheet* trashed = sheetOnDisk(QStringLiteral(".Koš/Praha.md"), QStringLiteral("# Praha\n"));
    const QList<LibrarySheet*> all{first, other, trashed};
    static const QRegularExpression none(QStringLiteral("Ostrava"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    // Without a match nothing is touched, not even by a version of the text before replacing.
    EXPECT_EQ(store->replaceAll(none, QStringLiteral("Brno"), all), 0);
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral(".vellora/verze"))).exists());

    static const QRegularExpression city(QStringLiteral("(Pra)ha"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    // $1 inserts the captured "Pra", which gives "Prague". The result counts changed sheets and
    // not matches: the title and the body of one sheet both match, yet it is 1. The trashed sheet
    // matches too but is skipped.
    EXPECT_EQ(store->replaceAll(city, QStringLiteral("$1gue"), all), 1);
    EXPECT_EQ(first->content(), QStringLiteral("# Kapitola Prague\nPrague je město.\n"));
    EXPECT_EQ(first->relPath(), QStringLiteral("Román/Kapitola Prague.md"));
    EXPECT_EQ(readFile(first->relPath()), first->content());
    // The text from before the replacement is kept as a version, so it can be recovered.
    EXPECT_EQ(store->readVersion(store->versions(first).value(0)),
              QStringLiteral("# Kapitola Praha\nPraha je město.\n"));
    EXPECT_EQ(trashed->content(), QStringLiteral("# Praha\n"));
    EXPECT_EQ(readFile(QStringLiteral(".Koš/Praha.md")), QStringLiteral("# Praha\n"));
    EXPECT_EQ(store->writing().words(Clock::now()), 0);

    static const QRegularExpression word(QStringLiteral("město"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    // Escaping makes "$1" and the backslash plain characters. Unescaped, $1 would be read as a
    // reference to a captured group.
    EXPECT_EQ(store->replaceAll(word, RegexTemplate::escapedTemplate(QStringLiteral("$1 \\")), all), 1);
    EXPECT_EQ(first->content(), QStringLiteral("# Kapitola Prague\nPrague je $1 \\.\n"));
}

TEST_F(LibraryStoreHistory, ReplaceAllRenamesAPendingRenameBeforeSearching)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("Stará.md"), QStringLiteral("# Stará\n"));
    edit(sheet, QStringLiteral("# Nová\ntext\n"));
    static const QRegularExpression none(QStringLiteral("Ostrava"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    // The clock has not moved since the edit, so the rename is still waiting. The call carries it
    // out and saves the text even though the search finds nothing.
    EXPECT_EQ(store->replaceAll(none, QString(), {sheet}), 0);
    EXPECT_EQ(sheet->relPath(), QStringLiteral("Nová.md"));
    EXPECT_EQ(readFile(QStringLiteral("Nová.md")), QStringLiteral("# Nová\ntext\n"));
}

TEST_F(LibraryStoreHistory, AStoredImageLinkReadsBackAsItsFile)
{
    LibrarySheet* sheet = addSheet(QStringLiteral("Román/Kapitola.md"));
    // Brackets, parentheses, spaces and the percent sign can all break a Markdown link or its
    // decoding, so the name read back from the link must lead to the stored file.
    for (const QString& name :
         {QStringLiteral("100% [hotovo] (1).JPG"), QStringLiteral("Můj obrázek (1).JPG")}) {
        writeFile(QStringLiteral("plocha/") + name, "JPEG");
        const auto link = store->storeImage(
            sheet, LibraryImageSource::file(dir.filePath(QStringLiteral("plocha/") + name)));
        ASSERT_TRUE(link);
        const QStringList linked = SheetImages::linkedNames(*link);
        ASSERT_EQ(linked.size(), 1) << link->toStdString();
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Román/.obrazky/") + linked[0])));
    }
}

} // namespace
