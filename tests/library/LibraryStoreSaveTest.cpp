/*
 * Drives a library store over real files: sheets are put on disk and into the store's list,
 * edited, moved or trashed through the store, and then files, metadata, counts and messages are
 * compared with what should have followed. The delays before a save, a rename or a word count run
 * on a manual clock that the tests advance, while the writes themselves have to be waited for
 * before their outcome is read. SaveCycleTest holds the helpers that keep this order, and
 * LibraryLinksTest reuses them for wiki links. The SheetPathsTest and SheetImagesTest cases need
 * no store and call static functions directly, on folders of their own where they need any.
 */
#include "library/LibraryFixture.h"
#include "library/SaveCycle.h"
#include "library/SheetImages.h"
#include "library/SheetPaths.h"
#include "lock/SheetCrypto.h"
#include "platform/Clock.h"
#include "platform/FileDates.h"
#include "platform/FileTags.h"
#include "support/LockRecord.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTest>
#include <QThreadPool>

#include <sys/stat.h>

namespace {

// Expected times are written as offsets from this moment, for example start plus 33 * 300 ms for
// the last of 34 edits.
const QDateTime start(QDate(2025, 3, 10), QTime(10, 0));

// Tells whether a file was replaced: a save puts a new file at the path, so the number changes
// even when the text does not. Rewriting in place keeps the number and goes unnoticed here. A file
// that cannot be examined gives 0, which differs from the number of an existing file.
quint64 inodeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Lets the statistics computed off the main thread come back to it.
void settleBackgroundWork()
{
    // Waiting comes first, because results are handed to the main thread through its event queue
    // and would not be there yet if events were processed earlier.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    // The second pass picks up events that were posted while the first one was being handled.
    QCoreApplication::processEvents();
}

// Deleted items are looked for in the "files" folder below this one, which is how the desktop
// trash on Linux is laid out.
QString trashFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
}

} // namespace

// Sheets written as files and listed in the store; the manual clock drives every timer.
class SaveCycleTest : public LibraryFixture {
protected:
    // The base set-up runs first because the store is used right after it. The clock is fixed
    // before the statistics are loaded, so that a day taken from it is the test's day and not the
    // real one.
    void SetUp() override
    {
        LibraryFixture::SetUp();
        Clock::setNow(start);
        store->loadStats();
    }
    // The clock is shared by the whole process, so a time left fixed here would carry over into
    // later tests.
    void TearDown() override { Clock::useSystemTime(); }

    // Sheets carry paths relative to the library folder; file checks need the absolute one.
    QString path(const QString& relPath) const { return dir.filePath(relPath); }

    // Writes past the store, so it also plays the part of another program. Missing parent folders
    // are created and an existing file is truncated in place, keeping its inode. A failed ASSERT
    // leaves just this helper, and the calling test runs on.
    void writeFile(const QString& relPath, const QString& text) const
    {
        QDir().mkpath(QFileInfo(path(relPath)).path());
        QFile file(path(relPath));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    // The file as the store's writes left it: they are waited for first.
    QString fileText(const QString& relPath) const
    {
        store->saveCycle().waitForWrites();
        QFile file(path(relPath));
        // A file that cannot be opened gives a null string, which compares equal to an empty one.
        // Tests that care whether a file is gone therefore ask QFileInfo::exists instead.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Puts the file on disk and a matching sheet at the end of the store's list, without asking
    // for a save. List order matters to tests where two sheets share a title. The one date serves
    // for both dates of the sheet and defaults to 30 days before start, so a change made during
    // the test stands out.
    LibrarySheet* sheetOnDisk(const QString& relPath, const QString& text,
                              const QDateTime& created = start.addDays(-30))
    {
        writeFile(relPath, text);
        auto* sheet = new LibrarySheet(relPath, text, created, created);
        QList<LibrarySheet*> sheets = store->sheets();
        sheets.append(sheet);
        store->setSheets(sheets);
        return sheet;
    }

    // The text has to be set before the store is told, since contentChanged receives just the
    // sheet and no text. This call is what starts the save and statistics delays.
    void edit(LibrarySheet* sheet, const QString& text)
    {
        sheet->setContent(text);
        store->contentChanged(sheet);
    }

    // The net count for the day shown by the manual clock: deleting words lowers it. It moves when
    // a save succeeds, so call written() before reading it.
    qint64 wordsToday() const { return store->writing().words(Clock::now()); }

    // Lets the writer finish and report, as the event loop would soon after a save.
    void written() { store->saveCycle().waitForWrites(); }
};

TEST_F(SaveCycleTest, EditsInQuickSuccessionSaveOnceAfterThePauseAndRenameTwoSecondsLater)
{
    // The heading stays "Deník" through all the edits, so the later rename finds the right name
    // already in place and the path in file remains valid.
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("Doručené/Deník.md"), QStringLiteral("# Deník\n"));
    const QString file = path(sheet->relPath());
    quint64 inode = inodeOf(file);
    QString text = sheet->content();
    // 34 edits with 33 gaps of 300 ms put the last one 9900 ms after start. Each gap is shorter
    // than the 500 ms pause, so each edit pushes the save further back.
    for (int i = 0; i < 34; ++i) {
        if (i > 0)
            Clock::advance(300);
        text += QStringLiteral(" slovo");
        edit(sheet, text);
        ASSERT_EQ(inodeOf(file), inode) << "written during the edits, at edit " << i;
    }
    // One millisecond short of the 500 ms pause; the single millisecond added below makes the save
    // due.
    Clock::advance(499);
    EXPECT_EQ(inodeOf(file), inode);
    EXPECT_EQ(fileText(sheet->relPath()), QStringLiteral("# Deník\n"));

    Clock::advance(1);
    written();
    EXPECT_NE(inodeOf(file), inode);
    EXPECT_EQ(fileText(sheet->relPath()), text);
    EXPECT_EQ(store->saveCycle().savedContent(sheet), text);
    // The save replaced the file, so the new number becomes the reference for detecting a second
    // write.
    inode = inodeOf(file);

    // The two seconds run from the save, not from the last edit: the rename falls due 500 + 2000 =
    // 2500 ms after the typing stopped.
    Clock::advance(1999);
    EXPECT_TRUE(store->saveCycle().renameWork(sheet)->isPending());
    Clock::advance(1);
    EXPECT_FALSE(store->saveCycle().renameWork(sheet)->isPending());
    Clock::advance(10000);
    EXPECT_EQ(inodeOf(file), inode) << "a second write";
    // Both times are those of the last edit, 9900 ms after start, although the save came 500 ms
    // later and the clock has moved on further still.
    EXPECT_EQ(sheet->updatedAt(), start.addMSecs(33 * 300));
    EXPECT_EQ(store->lastActivity(), start.addMSecs(33 * 300));
}

TEST_F(SaveCycleTest, AnEditOfASealedSheetSchedulesNothing)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("Doručené/Tajné.md"), QString());
    // Encrypted and sealed together describe a sheet whose readable text is not in memory, so
    // there is nothing that could be saved.
    sheet->setEncrypted(true);
    sheet->setSealed(true);
    const QDateTime before = store->lastActivity();
    // The minute makes a wrongly recorded activity visible; without it the new time could equal
    // the old one.
    Clock::advance(60000);
    store->contentChanged(sheet);
    EXPECT_EQ(store->lastActivity(), before);
    EXPECT_FALSE(store->writing().minutes.has_value());
    // These check that no work object exists, which is stronger than finding one that is not
    // pending.
    EXPECT_FALSE(store->saveCycle().saveWork(sheet));
    EXPECT_FALSE(store->saveCycle().renameWork(sheet));
    EXPECT_FALSE(store->saveCycle().statsWork(sheet));
    // The ignored edit must not use up the snapshot that is still due when the sheet is opened.
    EXPECT_TRUE(store->saveCycle().needsOpenSnapshot(sheet));
}

TEST_F(SaveCycleTest, WriteWithoutUnsavedTextOnlyCancelsThePendingSave)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("a.md"), QStringLiteral("Text"));
    // Reporting a change schedules a save even though the text equals what was last saved; that
    // leaves a pending save for write() to cancel.
    edit(sheet, QStringLiteral("Text"));
    ASSERT_TRUE(store->saveCycle().saveWork(sheet)->isPending());
    // Another program's text on disk would be read (and kept as a version) by a real save.
    writeFile(QStringLiteral("a.md"), QStringLiteral("Cizí text"));
    // The sheet's text matches the last saved text, so write() has nothing to store. The foreign
    // text surviving on disk shows that no write took place.
    store->write(sheet);
    EXPECT_FALSE(store->saveCycle().saveWork(sheet)->isPending());
    EXPECT_EQ(fileText(QStringLiteral("a.md")), QStringLiteral("Cizí text"));
}

TEST_F(SaveCycleTest, AFailedWriteKeepsTheTextUnsavedUntilTheFolderIsWritableAgain)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("Román/Kapitola.md"), QStringLiteral("# Kapitola\n"));
    // Tests run as root, for whom permission bits do not stop a write; a file in place of
    // the folder does.
    ASSERT_TRUE(QDir(dir.path()).rename(QStringLiteral("Román"), QStringLiteral("Román.stranou")));
    writeFile(QStringLiteral("Román"), QStringLiteral("soubor místo složky"));

    // Bound as a reference, so the checks below see the copies as they stand at that moment, first
    // present and later gone.
    const RecoveryCopies& copies = store->unsavedTexts().copies();
    edit(sheet, QStringLiteral("# Kapitola\n\nNový odstavec."));
    Clock::advance(500);
    written();
    // Said beside the editor, not in an alert that would take the writer's keys.
    EXPECT_FALSE(store->errorMessage().has_value());
    const std::optional<QString> problem = store->unsavedTexts().problem();
    ASSERT_TRUE(problem.has_value());
    EXPECT_TRUE(problem->startsWith(QStringLiteral("Nepodařilo se uložit „Kapitola“: ")))
        << problem->toStdString();
    // Something must follow the fixed prefix, namely the reason for the failure.
    EXPECT_GT(problem->size(), QStringLiteral("Nepodařilo se uložit „Kapitola“: ").size());
    // The last saved text and the day's count stay as they were before the failed attempt.
    // Advancing either would make the new text look saved or count its words before they reach the
    // disk.
    EXPECT_EQ(store->saveCycle().savedContent(sheet), QStringLiteral("# Kapitola\n"));
    EXPECT_EQ(wordsToday(), 0);
    EXPECT_EQ(store->unsavedTexts().failing(), QList<LibrarySheet*>{sheet});
    // A copy outside the library, in the program's data folder, refreshed by the next failure.
    edit(sheet, QStringLiteral("# Kapitola\n\nNový odstavec, delší."));
    Clock::advance(500);
    written();
    // Two failures still leave one copy for the sheet, holding the later text, together with the
    // library and relative path needed to find its place again.
    const QList<RecoveryCopies::Copy> kept = copies.all();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_FALSE(kept.first().file.startsWith(dir.path()));
    EXPECT_EQ(kept.first().text, QStringLiteral("# Kapitola\n\nNový odstavec, delší."));
    EXPECT_EQ(kept.first().relPath, QStringLiteral("Román/Kapitola.md"));
    EXPECT_EQ(QDir::cleanPath(kept.first().library), QDir::cleanPath(dir.path()));

    // Once the folder takes files again, the retry writes the text with no further edit.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("Román"))));
    // The real folder can take its name back only after the file standing in its place has been
    // removed.
    ASSERT_TRUE(QDir(dir.path()).rename(QStringLiteral("Román.stranou"), QStringLiteral("Román")));
    // The clock is not advanced here, so the retry has to come from real time. qWaitFor keeps the
    // event loop running and allows four retry periods before giving up.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !store->unsavedTexts().problem(); }, 4 * UnsavedTexts::retryMs));
    store->saveCycle().waitForWrites();
    EXPECT_FALSE(store->errorMessage().has_value());
    EXPECT_EQ(fileText(sheet->relPath()), QStringLiteral("# Kapitola\n\nNový odstavec, delší."));
    // "Nový odstavec, delší." makes three words. The count is taken against the last successful
    // save, so the two failed attempts neither add to it nor get lost.
    EXPECT_EQ(wordsToday(), 3);
    EXPECT_TRUE(copies.all().isEmpty()) << "the copy goes once the text is saved";
    EXPECT_TRUE(store->unsavedTexts().failing().isEmpty());
}

TEST_F(SaveCycleTest, AnEncryptedSheetIsWrittenSealedAndNotAtAllWithoutTheKey)
{
    const LockKey key = *LockKey::fromBytes(QByteArray(32, 'k'));
    const QString locked = *SheetCrypto::seal(QStringLiteral("# Tajné\n"), key);
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("Deník/Tajné.md"), locked);
    // The key is present just long enough to open the text and is then taken away. This leaves the
    // state under test: readable text in memory, belonging to an encrypted sheet, with no key to
    // seal it.
    store->setLockKey(key);
    store->load(sheet, locked);
    store->setLockKey(std::nullopt);
    ASSERT_TRUE(sheet->encrypted());
    ASSERT_FALSE(sheet->sealed());

    edit(sheet, QStringLiteral("# Tajné\n\nDalší věta."));
    Clock::advance(500);
    // The refusal is already there without waiting for the writer. Unlike the failed write to a
    // blocked folder, it is raised through errorMessage.
    EXPECT_EQ(store->errorMessage(), QStringLiteral("Zamčený list „Tajné“ nelze uložit – zamčené listy jsou "
                                                    "zamknuté. Odemkněte je a uložte znovu."));
    // Neither a readable file nor a damaged one may result: the earlier sealed text stays in place
    // and the new text remains marked as unsaved.
    EXPECT_EQ(fileText(sheet->relPath()), locked);
    EXPECT_NE(store->saveCycle().savedContent(sheet), sheet->content());

    store->setLockKey(key);
    // write() saves at once, without the 500 ms pause.
    store->write(sheet);
    written();
    // From here on the local string hides the helper written(), so the wait has to come before
    // this line.
    const QString written = fileText(sheet->relPath());
    EXPECT_TRUE(SheetCrypto::isLocked(written));
    EXPECT_EQ(SheetCrypto::open(written, key), QStringLiteral("# Tajné\n\nDalší věta."));
    // diskText keeps the sealed form as it stands in the file, not the readable text.
    EXPECT_EQ(store->saveCycle().diskText(sheet), written);
}

TEST_F(SaveCycleTest, TagsAndCreationDateSurviveTheSaveAndTheDayCountsTheWordsWritten)
{
    // A creation date well before the test's time, so that the date of a newly made file could not
    // be mistaken for it.
    const QDateTime created(QDate(2023, 5, 1), QTime(8, 15));
    LibrarySheet* tagged = sheetOnDisk(QStringLiteral("Román/Úvod.md"), QStringLiteral("# Úvod\n"), created);
    LibrarySheet* plain = sheetOnDisk(QStringLiteral("Román/Bez.md"), QStringLiteral("# Bez\n"), created);
    const QStringList tags{QStringLiteral("kniha"), QStringLiteral("první díl")};
    // The tags are set on the file and on the sheet alike, so the save starts with both in
    // agreement.
    ASSERT_TRUE(FileTags::write(path(tagged->relPath()), tags).ok());
    tagged->setTags(tags);

    edit(tagged, QStringLiteral("# Úvod\n\nByla jednou jedna země."));
    edit(plain, QStringLiteral("# Bez\n\nKrátce."));
    Clock::advance(500);
    written();
    // Each save puts a new file in place of the old one, so tags and creation date survive only if
    // they are carried over to it. The untagged sheet guards against tags appearing from nowhere.
    EXPECT_EQ(FileTags::read(path(tagged->relPath())), tags);
    EXPECT_TRUE(FileTags::read(path(plain->relPath())).isEmpty());
    EXPECT_EQ(FileDates::created(path(tagged->relPath())), created);
    EXPECT_EQ(FileDates::created(path(plain->relPath())), created);
    // "Byla jednou jedna země." adds four words and "Krátce." one. The headings were there before
    // and count nothing.
    EXPECT_EQ(wordsToday(), 4 + 1);

    // Deleting words lowers the day; a rewrite that nobody typed counts nothing but moves
    // the baseline; a trashed sheet counts nothing.
    edit(tagged, QStringLiteral("# Úvod\n\nByla."));
    Clock::advance(500);
    written();
    // The sentence shrinks from four words to one, so the day drops by three: 5 - 3 = 2.
    EXPECT_EQ(wordsToday(), 5 - 3);
    store->saveCycle().setSkipStatsOnce(tagged, true);
    edit(tagged, QStringLiteral("# Úvod\n\nByla jednou jedna."));
    Clock::advance(500);
    written();
    // The sentence grew from one word to three, yet the day stays at 2. The mark is used up by
    // this save, so the next one counts again.
    EXPECT_EQ(wordsToday(), 2);
    EXPECT_FALSE(store->saveCycle().skipStatsOnce(tagged));
    // The heading's one word plus the three of the sentence; the # is not a word. Later edits are
    // measured from here.
    EXPECT_EQ(store->saveCycle().statsBaseline(tagged), 4);
    // From now on the sheet has a path in the trash folder. Its edits are still saved there, as
    // the file check below shows, but leave the day's words alone.
    store->trash(plain);
    edit(plain, QStringLiteral("# Bez\n\nKrátce a v koši."));
    Clock::advance(500);
    written();
    EXPECT_EQ(wordsToday(), 2);
    EXPECT_EQ(fileText(plain->relPath()), QStringLiteral("# Bez\n\nKrátce a v koši."));
    // The edits fall at 0, 500, 1000 and 1500 ms after start, within a single clock minute, so one
    // minute of writing is counted.
    EXPECT_EQ(store->writing().minutesOn(Clock::now()), 1);
}

TEST_F(SaveCycleTest, StatisticsFollowTheLatestRequestOnly)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("a.md"), QStringLiteral("Jedna"));
    // Kept to recognise that no count has been applied yet.
    const TextStats initial = sheet->textStats();
    // Hold the workers, so the first count cannot finish before the second edit.
    QSemaphore release;
    // Each thread of the pool takes one task that blocks on the semaphore, which starts at zero. A
    // count requested meanwhile can only queue up behind them.
    const int workers = QThreadPool::globalInstance()->maxThreadCount();
    for (int i = 0; i < workers; ++i)
        QThreadPool::globalInstance()->start([&release] { release.acquire(); });
    edit(sheet, QStringLiteral("Jedna dvě"));
    // The 400 ms delay runs out and the first count is requested for the two-word text. The next
    // edit then makes that request outdated before it can run.
    Clock::advance(400);
    edit(sheet, QStringLiteral("Jedna dvě tři čtyři"));
    // Frees the blocked threads. The tasks hold a reference to the semaphore, so they must have
    // ended before it goes out of scope; the wait that follows sees to that.
    release.release(workers);
    settleBackgroundWork();
    EXPECT_EQ(sheet->textStats(), initial) << "a stale result was applied";

    // Now the delay of the second edit runs out, and its count is the one that is applied.
    Clock::advance(400);
    settleBackgroundWork();
    EXPECT_EQ(sheet->textStats().words, 4);

    // The save asks again after 0.1 s.
    sheet->setContent(QStringLiteral("Jedna dvě tři čtyři pět"));
    // contentChanged was not called for this text, so the count can only have been requested by
    // the save.
    store->write(sheet);
    written();
    Clock::advance(100);
    settleBackgroundWork();
    EXPECT_EQ(sheet->textStats(), TextTools::stats(QStringLiteral("Jedna dvě tři čtyři pět")));
}

TEST_F(SaveCycleTest, FlushAllSavesEverySheetAndRunsItsPendingRename)
{
    LibrarySheet* a = sheetOnDisk(QStringLiteral("a.md"), QStringLiteral("A"));
    LibrarySheet* b = sheetOnDisk(QStringLiteral("b.md"), QStringLiteral("B"));
    edit(a, QStringLiteral("A2"));
    edit(b, QStringLiteral("B2"));
    // The clock does not move in this test: flushing has to run the waiting saves and renames
    // itself. The saves come first, so the renamed files already hold the new text.
    store->flushAll();
    // Saved, then named after their new titles.
    EXPECT_EQ(fileText(QStringLiteral("A2.md")), QStringLiteral("A2"));
    EXPECT_EQ(fileText(QStringLiteral("B2.md")), QStringLiteral("B2"));
    EXPECT_EQ(a->relPath(), QStringLiteral("A2.md"));
    // Nothing may be left waiting after a flush, or it would run later against sheets already
    // dealt with.
    EXPECT_FALSE(store->saveCycle().saveWork(a)->isPending());
    EXPECT_FALSE(store->saveCycle().renameWork(b)->isPending());
}

TEST_F(SaveCycleTest, NewSheetsTakeFreeNamesAndStandFirst)
{
    LibrarySheet* first = store->newSheet(QStringLiteral("Doručené"));
    LibrarySheet* second = store->newSheet(QStringLiteral("Doručené"));
    ASSERT_TRUE(first && second);
    // An untitled sheet gets a default name. The file of the first one is already on disk, so the
    // second takes the number 2.
    EXPECT_EQ(first->relPath(), QStringLiteral("Doručené/Bez názvu.md"));
    EXPECT_EQ(second->relPath(), QStringLiteral("Doručené/Bez názvu 2.md"));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Doručené/Bez názvu 2.md"))));

    // The name comes from the heading in the given text, and the last argument marks the sheet as
    // a favourite, both in memory and in the stored metadata.
    LibrarySheet* chapter = store->newSheet(QStringLiteral("Román"), QStringLiteral("# Kapitola\n"), true);
    ASSERT_TRUE(chapter);
    EXPECT_EQ(chapter->relPath(), QStringLiteral("Román/Kapitola.md"));
    EXPECT_EQ(fileText(QStringLiteral("Román/Kapitola.md")), QStringLiteral("# Kapitola\n"));
    EXPECT_EQ(store->sheets().first(), chapter);
    EXPECT_EQ(chapter->createdAt(), start);
    EXPECT_TRUE(chapter->favorite());
    EXPECT_TRUE(entryJson(QStringLiteral("Román/Kapitola.md")).value(QStringLiteral("favorite")).toBool());

    // A folder above the library is refused: no sheet is returned, a message is set, and the list
    // keeps the three sheets made before.
    EXPECT_EQ(store->newSheet(QStringLiteral("../venku")), nullptr);
    EXPECT_TRUE(store->errorMessage()->startsWith(QStringLiteral("Nový list nelze vytvořit: ")));
    EXPECT_EQ(store->sheets().size(), 3);
}

TEST_F(SaveCycleTest, ANewSheetInALockedGroupIsSealedOrRefusedWithoutTheKey)
{
    // Locking "Deník" also covers the folders below it, which is why the sheets here go into
    // "Deník/2025".
    store->changeMeta(
        [](LibraryStore::Meta& meta) { meta.lockedGroups = QStringList{QStringLiteral("Deník")}; });
    EXPECT_EQ(store->newSheet(QStringLiteral("Deník/2025"), QStringLiteral("# Pondělí\n")), nullptr);
    EXPECT_EQ(store->errorMessage(),
              QStringLiteral("Skupina „2025“ je zamčená. Nejdřív odemkněte zamčené listy."));
    // The refusal comes before anything touches the disk, so not even the group's folder is
    // created.
    EXPECT_FALSE(QDir(path(QStringLiteral("Deník"))).exists());

    const LockKey key = *LockKey::fromBytes(QByteArray(32, 'k'));
    store->setLockKey(key);
    LibrarySheet* sheet = store->newSheet(QStringLiteral("Deník/2025"), QStringLiteral("# Pondělí\n"));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->relPath(), QStringLiteral("Deník/2025/Pondělí.md"));
    EXPECT_TRUE(sheet->encrypted());
    // The sheet is sealed in its first write; no readable version is expected in the file.
    const QString written = fileText(sheet->relPath());
    EXPECT_EQ(store->saveCycle().diskText(sheet), written);
    EXPECT_EQ(SheetCrypto::open(written, key), QStringLiteral("# Pondělí\n"));
}

TEST_F(SaveCycleTest, AMoveOntoATakenNameCarriesMetadataOrderAndImages)
{
    // Two links name the same picture in percent-encoded form, %C3%A1 being á, and the third names
    // a file that does not exist.
    LibrarySheet* sheet =
        sheetOnDisk(QStringLiteral("A/x.md"), QStringLiteral("# x\n\n![máj](.obrazky/m%C3%A1j.png)\n"
                                                             "![znovu](.obrazky/m%C3%A1j.png)\n"
                                                             "![chybí](.obrazky/chybi.png)\n"));
    sheetOnDisk(QStringLiteral("B/x.md"), QStringLiteral("# jiné x\n"));
    writeFile(QStringLiteral("A/.obrazky/máj.png"), QStringLiteral("PNG"));
    store->setFavorite(sheet, true);
    // Asking for the ID gives the sheet one now, so that after the move the same ID must be found
    // under the new path.
    const QString id = store->sheetID(sheet);
    store->changeMeta([](LibraryStore::Meta& meta) {
        meta.groupOrder = QMap<QString, QStringList>{{QStringLiteral("A"), {QStringLiteral("x.md")}},
                                                     {QStringLiteral("B"), {QStringLiteral("x.md")}}};
    });
    const qint64 orderRevision = store->orderRevision();
    // Leaves an unsaved change, which the move has to write before it takes the file away.
    edit(sheet, sheet->content() + QStringLiteral("Poslední věta."));

    store->move(sheet, QStringLiteral("B"));
    // "B/x.md" belongs to another sheet, so the moved one becomes "x 2.md" and the other file
    // stays untouched.
    EXPECT_EQ(sheet->relPath(), QStringLiteral("B/x 2.md"));
    EXPECT_EQ(fileText(QStringLiteral("B/x 2.md")), sheet->content()) << "saved before the move";
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("A/x.md"))));
    EXPECT_EQ(fileText(QStringLiteral("B/x.md")), QStringLiteral("# jiné x\n"));
    EXPECT_EQ(store->existingSheetID(sheet), id);
    EXPECT_TRUE(entryJson(QStringLiteral("B/x 2.md")).value(QStringLiteral("favorite")).toBool());
    EXPECT_TRUE(entryJson(QStringLiteral("A/x.md")).isEmpty());
    // The old name leaves A's order, whose list stays behind empty, and the new name goes to the
    // end of B's. Both changes together raise the revision by one.
    EXPECT_EQ(store->meta().groupOrder->value(QStringLiteral("A")), QStringList());
    EXPECT_EQ(store->meta().groupOrder->value(QStringLiteral("B")),
              (QStringList{QStringLiteral("x.md"), QStringLiteral("x 2.md")}));
    EXPECT_EQ(store->orderRevision(), orderRevision + 1);
    // The picture is copied, not moved, so the original is still in A. A link without a file
    // behind it creates nothing.
    EXPECT_EQ(fileText(QStringLiteral("B/.obrazky/máj.png")), QStringLiteral("PNG"));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("A/.obrazky/máj.png"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("B/.obrazky/chybi.png"))));

    // Into the folder it is already in: nothing happens.
    const quint64 inode = inodeOf(path(sheet->relPath()));
    // The sheet's own file must not count as a taken name, or this call would number it again.
    store->move(sheet, QStringLiteral("B"));
    EXPECT_EQ(sheet->relPath(), QStringLiteral("B/x 2.md"));
    EXPECT_EQ(inodeOf(path(sheet->relPath())), inode);
}

TEST_F(SaveCycleTest, AFailedMoveKeepsPathAndMetadata)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("A/x.md"), QStringLiteral("# x\n"));
    store->setFavorite(sheet, true);
    // A file named "B" stands where the target folder would have to be, so the move cannot
    // succeed.
    writeFile(QStringLiteral("B"), QStringLiteral("soubor místo složky"));
    store->move(sheet, QStringLiteral("B"));
    EXPECT_EQ(sheet->relPath(), QStringLiteral("A/x.md"));
    EXPECT_TRUE(store->errorMessage()->startsWith(QStringLiteral("Soubor „x.md“ nelze přesunout: ")));
    // The metadata is still filed under the old path. Had it moved ahead of the file, the
    // favourite mark would be lost to the sheet.
    EXPECT_TRUE(entryJson(QStringLiteral("A/x.md")).value(QStringLiteral("favorite")).toBool());
}

TEST_F(SaveCycleTest, TrashAndRestoreToTheFormerFolderOrTheInbox)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("A/x.md"), QStringLiteral("# x\n"));
    store->trash(sheet);
    EXPECT_EQ(sheet->relPath(), QStringLiteral(".Koš/x.md"));
    EXPECT_TRUE(sheet->trashed());
    // The former path is kept in the metadata entry under the trash path; restore() takes the
    // folder from it.
    EXPECT_EQ(store->meta().sheets.value(QStringLiteral(".Koš/x.md")).originalPath, QStringLiteral("A/x.md"));
    // Trashing twice changes nothing. The restore below still finds "A/x.md", so the remembered
    // path was not replaced by the one in the trash.
    store->trash(sheet);
    EXPECT_EQ(sheet->relPath(), QStringLiteral(".Koš/x.md"));

    store->restore(sheet);
    EXPECT_EQ(sheet->relPath(), QStringLiteral("A/x.md"));
    EXPECT_FALSE(sheet->trashed());
    // Once the former path is forgotten the entry holds nothing more, and it disappears from the
    // stored metadata.
    EXPECT_TRUE(entryJson(QStringLiteral("A/x.md")).isEmpty());
    store->restore(sheet);
    EXPECT_EQ(sheet->relPath(), QStringLiteral("A/x.md"));

    store->trash(sheet);
    // With the former folder gone, the sheet goes to "Doručené" instead of having the old folder
    // created again.
    ASSERT_TRUE(QDir(path(QStringLiteral("A"))).removeRecursively());
    store->restore(sheet);
    EXPECT_EQ(sheet->relPath(), QStringLiteral("Doručené/x.md"));
    EXPECT_EQ(fileText(QStringLiteral("Doručené/x.md")), QStringLiteral("# x\n"));

    // Moving a trashed sheet out of the trash forgets where it came from.
    store->trash(sheet);
    store->move(sheet, QStringLiteral("C"));
    EXPECT_EQ(sheet->relPath(), QStringLiteral("C/x.md"));
    // A former path left behind here would describe a trashing that is over.
    EXPECT_FALSE(store->meta().sheets.value(QStringLiteral("C/x.md")).originalPath.has_value());
}

TEST_F(SaveCycleTest, DeleteForeverSendsTheFileToTheTrashAndDropsVersionsAndNotes)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral(".Koš/Smazat.md"), QStringLiteral("# Smazat\n"));
    LibrarySheet* other = sheetOnDisk(QStringLiteral("Zůstane.md"), QStringLiteral("# Zůstane\n"));
    // Versions and notes lie in folders named after the sheet's ID, not after its path, so the ID
    // has to be known before the sheet is deleted.
    const QString id = store->sheetID(sheet);
    writeFile(QStringLiteral(".vellora/verze/") + id + QStringLiteral("/2025-01-01.md"),
              QStringLiteral("stará"));
    writeFile(QStringLiteral(".vellora/poznamky/") + id + QStringLiteral("/poznamky.md"),
              QStringLiteral("pozn"));
    // An unsaved edit with its save pending, which the deletion has to drop.
    edit(sheet, QStringLiteral("# Smazat\n\nneuloženo"));

    store->deleteForever(sheet);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral(".Koš/Smazat.md"))));
    // The size in bytes is that of the text last on disk, so the unsaved line was not written
    // before the deletion.
    EXPECT_EQ(QFile(trashFolder() + QStringLiteral("/files/Smazat.md")).size(),
              QStringLiteral("# Smazat\n").toUtf8().size());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral(".vellora/verze/") + id)));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral(".vellora/poznamky/") + id)));
    // The folder named after the ID is found in the trash, so it was moved there and not erased
    // outright.
    EXPECT_TRUE(QFileInfo::exists(trashFolder() + QStringLiteral("/files/") + id));
    EXPECT_TRUE(entryJson(QStringLiteral(".Koš/Smazat.md")).isEmpty());
    EXPECT_EQ(store->sheets(), QList<LibrarySheet*>{other});
    Clock::advance(5000); // the dropped save must not bring the file back
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral(".Koš/Smazat.md"))));
}

TEST_F(SaveCycleTest, AFileChangedByAnotherProgramIsKeptAsAVersionBeforeItIsOverwritten)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("Román.md"), QStringLiteral("# Román\n\nMůj text."));
    // Reads the list of versions afresh on each call, so the same helper serves before and after a
    // save.
    const auto versionTexts = [&] {
        QStringList texts;
        for (const LibraryStore::SheetVersion& version : store->versions(sheet))
            texts << store->readVersion(version);
        return texts;
    };
    // Another program writes the file while the sheet is open; no scan has seen it yet.
    writeFile(QStringLiteral("Román.md"), QStringLiteral("# Román\n\nText z jiného programu."));
    // The save finds a text on disk that differs from what the store last wrote, and has to keep
    // it before putting the new text in its place.
    edit(sheet, QStringLiteral("# Román\n\nMůj nový text."));
    Clock::advance(500);
    written();

    EXPECT_EQ(fileText(QStringLiteral("Román.md")), QStringLiteral("# Román\n\nMůj nový text."));
    // Checks for membership, since the store may keep other versions of the sheet as well.
    EXPECT_TRUE(versionTexts().contains(QStringLiteral("# Román\n\nText z jiného programu.")))
        << versionTexts().join(QStringLiteral(" | ")).toStdString();

    // A file that another program changed to exactly the sheet's text keeps no extra version.
    const qsizetype kept = versionTexts().size();
    // The other program writes the very text that the sheet is about to get, so overwriting it
    // loses nothing and no version is needed.
    writeFile(QStringLiteral("Román.md"), QStringLiteral("# Román\n\nMůj nejnovější text."));
    Clock::advance(1000);
    edit(sheet, QStringLiteral("# Román\n\nMůj nejnovější text."));
    Clock::advance(500);
    EXPECT_EQ(versionTexts().size(), kept);
}

// A save no longer reads its file back when the file is as the store last left it; another
// program that rewrites it in place, to the same length, right after a save, still moves its
// stamp, and its text is kept.
TEST_F(SaveCycleTest, ASameLengthRewriteRightAfterASaveIsStillKeptAsAVersion)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("Povidka.md"), QStringLiteral("# Povidka\n\nPrvni verze."));
    edit(sheet, QStringLiteral("# Povidka\n\nDruha verze."));
    Clock::advance(500);
    written();
    // ReadWrite opens the file without truncating it, and writing starts at the beginning. Unlike
    // writeFile(), this never leaves the file empty.
    QFile file(path(QStringLiteral("Povidka.md")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)); // in place: the same file, the same length
    // The texts are plain ASCII of 23 bytes each, 11 for the heading and 12 for the sentence.
    // Equality with the file's size shows that the whole file was covered and its length kept, so
    // a comparison of sizes alone would miss the change.
    ASSERT_EQ(file.write("# Povidka\n\nCizi. verze."), file.size());
    file.close();

    edit(sheet, QStringLiteral("# Povidka\n\nTreti verze."));
    Clock::advance(500);
    written();
    QStringList texts;
    for (const LibraryStore::SheetVersion& version : store->versions(sheet))
        texts << store->readVersion(version);
    EXPECT_TRUE(texts.contains(QStringLiteral("# Povidka\n\nCizi. verze."))) << texts.join(" | ").toStdString();
    EXPECT_EQ(fileText(QStringLiteral("Povidka.md")), QStringLiteral("# Povidka\n\nTreti verze."));
}

TEST_F(SaveCycleTest, DeleteForeverOfAMissingFileChangesNothing)
{
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral(".Koš/Pryč.md"), QStringLiteral("# Pryč\n"));
    store->setFavorite(sheet, true);
    // Removed behind the store's back, so the deletion finds no file to send to the trash.
    ASSERT_TRUE(QFile::remove(path(sheet->relPath())));
    store->deleteForever(sheet);
    EXPECT_TRUE(store->errorMessage()->startsWith(QStringLiteral("Soubor „Pryč.md“ nelze smazat: ")));
    // The sheet and its favourite mark remain when the file cannot be deleted; they are dropped
    // only along with the file.
    EXPECT_EQ(store->sheets().size(), 1);
    EXPECT_TRUE(entryJson(QStringLiteral(".Koš/Pryč.md")).value(QStringLiteral("favorite")).toBool());
}

TEST(SheetPathsTest, AFileThatDiffersOnlyInLetterCaseIsAnotherFile)
{
    QTemporaryDir dir;
    // Two names that differ only in case exist side by side, so the test relies on a file system
    // that tells them apart.
    for (const char* name : {"kapitola.md", "Kapitola.md", "Úvod.md"}) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString root = dir.path();
    const QString md = QStringLiteral("md");
    // The last argument is the sheet's current path, which does not count as taken. A sheet at
    // "kapitola.md" still finds "Kapitola.md" occupied by another file and gets the number 2,
    // while the sheet at "Kapitola.md" below keeps its name.
    EXPECT_EQ(SheetPaths::uniquePath(root, {}, QStringLiteral("Kapitola"), md, QStringLiteral("kapitola.md")),
              QStringLiteral("Kapitola 2.md"));
    EXPECT_EQ(SheetPaths::uniquePath(root, {}, QStringLiteral("Kapitola"), md, QStringLiteral("Kapitola.md")),
              QStringLiteral("Kapitola.md"));
    EXPECT_EQ(SheetPaths::uniquePath(root, {}, QStringLiteral("Úvod"), md), QStringLiteral("Úvod 2.md"));
    // A name is taken only within its own folder; "Román" has no such file.
    EXPECT_EQ(SheetPaths::uniquePath(root, QStringLiteral("Román"), QStringLiteral("Úvod"), md),
              QStringLiteral("Román/Úvod.md"));
    // A dangling link holds its name too.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nikde")), dir.filePath(QStringLiteral("Odkaz.md"))));
    // QFileInfo::exists follows a link and reports a dangling one as missing, so the search for a
    // free name must look at the link itself.
    EXPECT_EQ(SheetPaths::uniquePath(root, {}, QStringLiteral("Odkaz"), md), QStringLiteral("Odkaz 2.md"));

    // Just the last suffix is split off: "poznámky.v2.txt" gives "poznámky.v2" and "txt". A name
    // without any suffix is treated as "md".
    EXPECT_EQ(SheetPaths::baseName(QStringLiteral("Román/poznámky.v2.txt")).base,
              QStringLiteral("poznámky.v2"));
    EXPECT_EQ(SheetPaths::baseName(QStringLiteral("Román/poznámky.v2.txt")).ext, QStringLiteral("txt"));
    EXPECT_EQ(SheetPaths::baseName(QStringLiteral("Bez přípony")).ext, QStringLiteral("md"));
}

TEST(SheetImagesTest, OnlyASinglePlainFileNameUnderTheImagesFolderCounts)
{
    const QString text =
        QStringLiteral("![a](.obrazky/m%C3%A1j.png) ![b](.obrazky/pes.jpg) "
                       "![c](.obrazky/../../x.png) ![d](.obrazky/..%2F..%2Fx.png) "
                       "![e](.obrazky/%2E%2E) ![f](.obrazky/sub/y.png) ![g](.obrazky/%2e%2e%2fz) "
                       "![h](.obrazky/%ZZ.png) ![i](.obrazky/%C3.png) [j](.obrazky/odkaz.png)");
    // Names come in order of appearance. Left out are c, d, f and g, which contain a slash as
    // written or once decoded, e, which decodes to "..", and j, which is not an image. %ZZ is no
    // valid escape and %C3 alone is no complete UTF-8 character, so both stay as written.
    EXPECT_EQ(SheetImages::linkedNames(text),
              (QStringList{QStringLiteral("máj.png"), QStringLiteral("pes.jpg"), QStringLiteral("%ZZ.png"),
                           QStringLiteral("%C3.png")}));
}

TEST(SheetImagesTest, UnsafeImageLinksCopyNothingIntoOrOutOfTheLibrary)
{
    QTemporaryDir outer;
    // The library sits one level below the temporary folder, so that paths leading out of it still
    // end where the test can look and clean up.
    const QString root = outer.filePath(QStringLiteral("knihovna"));
    const auto put = [](const QString& file) {
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("obsah");
    };
    // One file above the library and one inside it, as bait for copying in and copying out.
    put(outer.filePath(QStringLiteral("tajne.png")));
    put(root + QStringLiteral("/A/ven.png"));
    // The picture folders must exist, because a path such as ".obrazky/../.." resolves only
    // through a real folder. Without them the copies would fail for the wrong reason.
    QDir().mkpath(root + QStringLiteral("/A/B/C/.obrazky"));
    QDir().mkpath(root + QStringLiteral("/X/.obrazky"));

    const auto text = [](const char* link) {
        return QStringLiteral("![x](%1)").arg(QString::fromLatin1(link));
    };
    // From X/.obrazky three steps up lead to the folder above the library, while from
    // A/B/C/.obrazky they lead to A. A copy that followed the link would thus bring tajne.png in
    // as A/tajne.png. The four spellings differ in which dots and slashes are percent-encoded.
    for (const char* link :
         {".obrazky/../../../tajne.png", ".obrazky/..%2F..%2F..%2Ftajne.png",
          ".obrazky/%2E%2E/%2E%2E/%2E%2E/tajne.png", ".obrazky/%2e%2e%2f%2e%2e%2f%2e%2e%2ftajne.png"}) {
        // Moving deeper: the source would lie above the library, the target inside it.
        SheetImages::carry(root, text(link), QStringLiteral("X"), QStringLiteral("A/B/C"));
        EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/A/tajne.png"))) << link;
    }
    // The same three steps with source and target swapped: the source resolves to A/ven.png, the
    // target to a file above the library.
    for (const char* link : {".obrazky/../../../ven.png", ".obrazky/..%2F..%2F..%2Fven.png",
                             ".obrazky/%2E%2E%2F%2E%2E%2F%2E%2E%2Fven.png"}) {
        // Moving up: the source lies inside, the target would lie above the library.
        SheetImages::carry(root, text(link), QStringLiteral("A/B/C"), QStringLiteral("X"));
        EXPECT_FALSE(QFileInfo::exists(outer.filePath(QStringLiteral("ven.png")))) << link;
    }
    // Hidden entries are included because the picture folders start with a dot. The complete list
    // of files must be the one put there, which also catches copies under unexpected names.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files << it.next().mid(root.size() + 1);
    EXPECT_EQ(files, QStringList{QStringLiteral("A/ven.png")});
}

TEST_F(SaveCycleTest, RestoreOnlyGoesBackToAVisibleFolderInsideTheLibrary)
{
    QTemporaryDir outside;
    QDir().mkpath(path(QStringLiteral("Román")));
    QDir().mkpath(path(QStringLiteral(".vellora/verze")));
    // Placeholder
    ASSERT_TRUE(QFile::link(outside.path(), path(QStringLiteral("Odkaz"))));
    // Climbs one level and then enters the other folder by name, which leads there when both
    // folders have the same parent.
    const QString escapeUp =
        QStringLiteral("../") + QFileInfo(outside.path()).fileName() + QStringLiteral("/x.md");
    // Paths that restore() has to turn down: one climbing out, an absolute one, two containing
    // "..", the second of which ends inside the library all the same, one in a hidden folder, one
    // through a link leading outside, and one with an empty part.
    const QStringList unsafe{escapeUp,
                             outside.filePath(QStringLiteral("x.md")),
                             QStringLiteral("Román/../../x.md"),
                             QStringLiteral("Román/../Román/x.md"),
                             QStringLiteral(".vellora/verze/x.md"),
                             QStringLiteral("Odkaz/x.md"),
                             QStringLiteral("Román//x.md")};
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("Román/x.md"), QStringLiteral("# x\n"));
    for (const QString& original : unsafe) {
        store->trash(sheet);
        ASSERT_TRUE(sheet->trashed());
        // trash() has just recorded the real former path; it is replaced to imitate metadata that
        // was altered from outside.
        store->updateMeta(sheet, [&](LibraryStore::SheetMeta& entry) { entry.originalPath = original; });
        store->restore(sheet);
        EXPECT_EQ(sheet->relPath(), QStringLiteral("Doručené/x.md")) << original.toStdString();
        // Puts the file and the sheet back by hand for the next round, since the store would
        // refuse or record a move of its own.
        ASSERT_TRUE(QFile::rename(path(sheet->relPath()), path(QStringLiteral("Román/x.md"))));
        sheet->setRelPath(QStringLiteral("Román/x.md"));
        sheet->setTrashed(false);
    }
    EXPECT_TRUE(QDir(outside.path()).isEmpty());

    store->trash(sheet);
    store->updateMeta(sheet,
                      [](LibraryStore::SheetMeta& entry) { entry.originalPath = QStringLiteral("y.md"); });
    store->restore(sheet);
    // Only the folder of the remembered path is used: "y.md" stands for the library's root, and
    // the sheet keeps its own name "x.md".
    EXPECT_EQ(sheet->relPath(), QStringLiteral("x.md")) << "the root is a folder inside the library";
}

// ----- wiki links

class LibraryLinksTest : public SaveCycleTest {};

TEST_F(LibraryLinksTest, TitlesResolveByKeyPreferringSheetsOutsideTheTrash)
{
    LibrarySheet* trashed =
        sheetOnDisk(QStringLiteral(".Koš/Kapitola první.md"), QStringLiteral("# Kapitola první\n"));
    // A trashed sheet is found as long as no other one bears the title; once a live one exists, it
    // wins although it comes later in the list.
    EXPECT_EQ(store->sheetTitled(QStringLiteral("kapitola PRVNÍ")), trashed);
    LibrarySheet* live =
        sheetOnDisk(QStringLiteral("Kapitola první.md"), QStringLiteral("# Kapitola první\n"));
    sheetOnDisk(QStringLiteral("Kapitola první 2.md"), QStringLiteral("# Kapitola první\n"));
    // Two live sheets now share the title, and the one listed first is returned.
    EXPECT_EQ(store->sheetTitled(QStringLiteral("kapitola PRVNÍ")), live);
    // Surrounding spaces are ignored and a no-break space counts as an ordinary one. Letter case
    // does not matter, but accents do: "prvni" does not find "první".
    EXPECT_EQ(store->sheetTitled(QStringLiteral("  Kapitola\u00A0první ")), live);
    EXPECT_EQ(store->sheetTitled(QStringLiteral("Kapitola prvni")), nullptr);
    // U+0131 is the dotless i, which must not be folded into another letter.
    EXPECT_EQ(store->sheetTitled(QStringLiteral("Kapitola prvn\u0131")), nullptr);
    // The same title with its accents as separate combining characters still matches.
    EXPECT_EQ(store->sheetTitled(QStringLiteral("Kapitola první").normalized(QString::NormalizationForm_D)),
              live);
}

TEST_F(LibraryLinksTest, BacklinksGiveOneSnippetPerLinkingSheetNewestFirst)
{
    LibrarySheet* target = sheetOnDisk(QStringLiteral("Praha.md"), QStringLiteral("# Praha\n"));
    // Two links in one sheet, of which only the first gives a snippet. Its line also has bold
    // marks and a tab, which are gone from the expected text.
    LibrarySheet* older =
        sheetOnDisk(QStringLiteral("a.md"),
                    QStringLiteral("# A\n\nJeli jsme do **[[praha]]**\tvlakem.\nA pak [[Praha|zpět]]."));
    LibrarySheet* newer =
        sheetOnDisk(QStringLiteral("b.md"), QStringLiteral("# B\n") + QString(120, QLatin1Char('x')) +
                                                QStringLiteral(" [[Praha]] ") + QStringLiteral("yyyyy"));
    sheetOnDisk(QStringLiteral(".Koš/c.md"), QStringLiteral("# C\n[[Praha]]"));
    sheetOnDisk(QStringLiteral("d.md"), QStringLiteral("# D\n[[Brno]]"));
    // The line is 131 + 1 + 9 = 141 characters long as written, but 137 once the brackets are
    // removed. It must come out uncut, so the limit of 140 applies after the cleaning.
    LibrarySheet* exact =
        sheetOnDisk(QStringLiteral("e.md"),
                    QStringLiteral("# E\n") + QString(131, QLatin1Char('z')) + QStringLiteral(" [[Praha]]"));
    older->setUpdatedAt(start.addDays(-2));
    newer->setUpdatedAt(start);
    // The same date as the sheet "a.md", so this also settles the order of equals: "a.md" comes
    // before "e.md".
    exact->setUpdatedAt(start.addDays(-2));

    const QList<LibraryStore::Backlink> links = store->backlinks(target);
    ASSERT_EQ(links.size(), 3);
    EXPECT_EQ(links[0].sheet, newer);
    EXPECT_EQ(links[0].snippet, QString(120, QLatin1Char('x')) + QStringLiteral(" Praha yyyyy"));
    EXPECT_EQ(links[1].sheet, older);
    EXPECT_EQ(links[1].snippet, QStringLiteral("Jeli jsme do praha vlakem."));
    EXPECT_EQ(links[2].sheet, exact);
    EXPECT_EQ(links[2].snippet.size(), 137);

    // 141 characters are cut to 140 with an ellipsis added, while exactly 140 stay whole.
    EXPECT_EQ(LibraryLinks::snippet(QString(141, QLatin1Char('a'))),
              QString(140, QLatin1Char('a')) + QChar(0x2026));
    EXPECT_EQ(LibraryLinks::snippet(QString(140, QLatin1Char('a'))), QString(140, QLatin1Char('a')));
    // The spaces are trimmed before measuring, so 2 + 140 + 2 is not cut. The letter takes two
    // bytes in UTF-8, which shows that characters are counted and not bytes.
    EXPECT_EQ(
        LibraryLinks::snippet(QStringLiteral("  ") + QString(140, QChar(0x010D)) + QStringLiteral("  ")),
        QString(140, QChar(0x010D)));
}

TEST_F(LibraryLinksTest, MissingLinksNameEachMissingTitleOnceAsFirstWritten)
{
    sheetOnDisk(QStringLiteral(".Koš/Starý.md"), QStringLiteral("# Starý\n"));
    sheetOnDisk(QStringLiteral("Existuje.md"), QStringLiteral("# Existuje\n"));
    LibrarySheet* sheet = sheetOnDisk(QStringLiteral("a.md"),
                                      QStringLiteral("# A\n[[Nový]] [[Starý]] [[nový]] [[Jiný|x]] [[Nový]] "
                                                     "[[existuje]]"));
    // "Starý" is not missing, since a sheet in the trash still bears it, and "existuje" matches
    // regardless of case. "[[nový]]" repeats "Nový", whose first spelling is kept, and
    // "[[Jiný|x]]" is listed by its target, not its shown text.
    EXPECT_EQ(store->missingLinks(sheet), (QStringList{QStringLiteral("Nový"), QStringLiteral("Jiný")}));
}

TEST_F(LibraryLinksTest, LinksFollowATitleChangeKeepingTheirShownText)
{
    LibrarySheet* renamed =
        sheetOnDisk(QStringLiteral("Úvod.md"), QStringLiteral("# Úvod\n\nViz [[Kapitola]]."));
    LibrarySheet* a = sheetOnDisk(QStringLiteral("a.md"),
                                  QStringLiteral("# A\n[[Kapitola]] a [[kapitola|tady]], [[Jiná]]"));
    LibrarySheet* trashed = sheetOnDisk(QStringLiteral(".Koš/b.md"), QStringLiteral("# B\n[[ KAPITOLA ]]"));
    LibrarySheet* untouched = sheetOnDisk(QStringLiteral("c.md"), QStringLiteral("# C\n[[Kapitolka]]"));
    const quint64 inode = inodeOf(path(QStringLiteral("c.md")));

    // The result counts sheets, not links: "a.md" has two matching links and the trashed sheet
    // one. The sheet passed last is left out, so its own link keeps the old title.
    EXPECT_EQ(store->updateLinks(QStringLiteral("Kapitola"), QStringLiteral("Úvod"), renamed), 2);
    written();
    EXPECT_EQ(a->content(), QStringLiteral("# A\n[[Úvod]] a [[Úvod|tady]], [[Jiná]]"));
    EXPECT_EQ(fileText(QStringLiteral("a.md")), a->content());
    // The spaces and capitals of the old link vanish, because the whole title is replaced by the
    // new one.
    EXPECT_EQ(trashed->content(), QStringLiteral("# B\n[[Úvod]]"));
    EXPECT_EQ(renamed->content(), QStringLiteral("# Úvod\n\nViz [[Kapitola]]."));
    EXPECT_EQ(untouched->content(), QStringLiteral("# C\n[[Kapitolka]]"));
    // A sheet without a matching link is not saved again; "Kapitolka" merely begins with the old
    // title.
    EXPECT_EQ(inodeOf(path(QStringLiteral("c.md"))), inode);
    EXPECT_EQ(wordsToday(), 0) << "a rewrite is not writing";

    // A change of case rewrites too; the same title does not.
    EXPECT_EQ(store->updateLinks(QStringLiteral("úvod"), QStringLiteral("Úvod"), renamed), 2);
    EXPECT_EQ(store->updateLinks(QStringLiteral("Úvod"), QStringLiteral("Úvod"), renamed), 0);
}

TEST_F(LibraryLinksTest, NoLinkIsRewrittenWhileAnotherSheetBearsTheOldTitleOrTheNewOneCannotBeLinked)
{
    LibrarySheet* renamed = sheetOnDisk(QStringLiteral("Nová.md"), QStringLiteral("# Nová\n"));
    LibrarySheet* linking = sheetOnDisk(QStringLiteral("a.md"), QStringLiteral("# A\n[[Kapitola|text]]"));
    LibrarySheet* namesake = sheetOnDisk(QStringLiteral(".Koš/Kapitola.md"), QStringLiteral("# Kapitola\n"));
    // Another sheet still bears the old title, so the link may mean that one. Being in the trash
    // does not change this.
    EXPECT_EQ(store->updateLinks(QStringLiteral("Kapitola"), QStringLiteral("Nová"), renamed), 0);
    EXPECT_EQ(linking->content(), QStringLiteral("# A\n[[Kapitola|text]]"));

    // Frees the old title, so that from here on the new title alone decides whether links are
    // rewritten.
    namesake->setContent(QStringLiteral("# Jiný\n"));
    // Titles that cannot stand inside [[...]]: brackets and line breaks would break the link, a
    // bar would start its shown text, and a blank title names nothing.
    for (const QString& title :
         {QStringLiteral("Nová [1]"), QStringLiteral("A|B"), QStringLiteral("Řádek\ndruhý"),
          QStringLiteral("Konec]"), QStringLiteral(" ")}) {
        EXPECT_EQ(store->updateLinks(QStringLiteral("Kapitola"), title, renamed), 0) << title.toStdString();
        EXPECT_EQ(linking->content(), QStringLiteral("# A\n[[Kapitola|text]]"));
    }
    EXPECT_EQ(store->updateLinks(QString(), QStringLiteral("Nová"), renamed), 0);
}

TEST_F(SaveCycleTest, ASheetMovedIntoALockedGroupIsSealedOnlyWhileTheKeyIsLoaded)
{
    store->changeMeta(
        [](LibraryStore::Meta& meta) { meta.lockedGroups = QStringList{QStringLiteral("Deník")}; });
    LibrarySheet* withKey = sheetOnDisk(QStringLiteral("A/Pondělí.md"), QStringLiteral("# Pondělí\n"));
    LibrarySheet* withoutKey = sheetOnDisk(QStringLiteral("A/Úterý.md"), QStringLiteral("# Úterý\n"));

    // Without a key the move still goes through and the text stays readable, whereas creating a
    // new sheet in a locked group is refused in that case.
    store->move(withoutKey, QStringLiteral("Deník/Leden"));
    EXPECT_EQ(withoutKey->relPath(), QStringLiteral("Deník/Leden/Úterý.md"));
    EXPECT_FALSE(withoutKey->encrypted());
    EXPECT_EQ(fileText(withoutKey->relPath()), QStringLiteral("# Úterý\n"));

    const LockKey key = *LockKey::fromBytes(QByteArray(32, 'k'));
    storeRecordOf(*store, key);
    store->setLockKey(key);
    store->move(withKey, QStringLiteral("Deník/Leden"));
    EXPECT_TRUE(withKey->encrypted());
    // The move itself seals the file: no edit and no save were asked for after it.
    const QString written = fileText(QStringLiteral("Deník/Leden/Pondělí.md"));
    EXPECT_EQ(SheetCrypto::open(written, key), QStringLiteral("# Pondělí\n"));
    EXPECT_EQ(store->saveCycle().diskText(withKey), written);
    // Sealing rewrites the file without anyone typing, so it adds no words to the day.
    EXPECT_EQ(wordsToday(), 0);
}
