/*
 * Exercises the password lock of a library on real files: sealing single sheets and groups,
 * emptying them from memory, locking after idleness, the key kept in the keychain, and the change
 * of password. A test writes plain files first, then startLocked opens the store on them and sets
 * the password, and only then can anything be locked. Results are checked both on the sheet
 * objects and in the bytes on disk, since the two can disagree when a write fails. The password
 * change is cut short at a chosen file through a hook, and the next unlock after a restart has to
 * finish it.
 */
#include "library/LibraryLock.h"
#include "library/LibraryStore.h"
#include "library/SaveCycle.h"
#include "lock/SheetCrypto.h"
#include "platform/Clock.h"
#include "platform/FileDates.h"
#include "platform/FileTags.h"
#include "platform/KeychainFixture.h"
#include "platform/Settings.h"
#include "support/LibraryFixture.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>

namespace {

const QString password = QStringLiteral("heslo123");
const QDateTime start(QDate(2025, 5, 1), QTime(9, 0));

} // namespace

// Base for all the lock tests. The clock stands at a fixed start, so idle time passes only when a
// test advances it, and remembered keys go to a keychain whose items a test can read and replace.
class LibraryLockTest : public LibraryFixture {
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        Clock::setNow(start);
        // A stored value can outlive the test that set it. The auto-lock test ends with -3 stored,
        // which would keep the timer test from locking.
        Settings::instance().remove(QStringLiteral("autoLockMinutes"));
    }
    void TearDown() override { Clock::useSystemTime(); }

    LibraryLock& lock() { return store->libraryLock(); }

    // Starts the store on the files written so far and sets up the password.
    void startLocked(bool remember = false)
    {
        startStore();
        // The hint is two spaces on purpose: the set-up has to treat it as no hint, which the
        // first test checks.
        ASSERT_TRUE(lock().setupLock(password, QStringLiteral("  "), remember));
    }

    // Looks at the start of the file itself, so a sheet that is marked encrypted while its file is
    // still plain gets caught.
    bool isLockedFile(const QString& relPath) const
    {
        return readFile(relPath).startsWith(SheetCrypto::magic().toUtf8());
    }

    QStringList versionFiles(LibrarySheet* sheet) const
    {
        // The folder is named after the sheet's ID, which must exist already because the result is
        // dereferenced. Tests call sheetID or take a snapshot first.
        const QDir folder(dir.filePath(QStringLiteral(".vellora/verze/") + *store->existingSheetID(sheet)));
        QStringList files;
        // The filter leaves out nazvy.json, which lies in the same folder and is not sealed.
        for (const QString& name : folder.entryList({QStringLiteral("*.md")}, QDir::Files))
            files << folder.filePath(name);
        return files;
    }

    // Makes every write into the folder fail: it becomes a link that leads out of the library.
    void divertFolder(const QString& folder)
    {
        // The folder has to go first because the link takes over its name. The files in it are
        // deleted too, so afterwards the text of its sheets is only in memory.
        ASSERT_TRUE(QDir(path(folder)).removeRecursively());
        ASSERT_TRUE(QFile::link(outside.path(), path(folder)));
    }

    MemoryKeychain keychain;
    QTemporaryDir outside;
};

TEST_F(LibraryLockTest, SetUpWrongAndRightPasswordsAndLockAll)
{
    writeFile(QStringLiteral("Doručené/Tajné.md"), "# Tajné\n\nText.\n");
    writeFile(QStringLiteral("Doručené/Volné.md"), "# Volné\n");
    startLocked();
    EXPECT_FALSE(lock().setupLock(QStringLiteral("jiné heslo"), {}, false)) << "a second set-up";
    ASSERT_TRUE(store->meta().lock);
    EXPECT_FALSE(store->meta().lock->hint) << "a hint of spaces is no hint";
    EXPECT_EQ(store->meta().lock->rounds, 310000);

    LibrarySheet* secret = sheetAt(QStringLiteral("Doručené/Tajné.md"));
    LibrarySheet* plain = sheetAt(QStringLiteral("Doručené/Volné.md"));
    lock().lock(secret);
    EXPECT_TRUE(isLockedFile(QStringLiteral("Doručené/Tajné.md")));
    // The edit comes after the sheet was locked and is not saved explicitly. lockAll therefore has
    // to write it in sealed form before it empties the sheet, or the unlock below would bring back
    // the old text.
    secret->setContent(QStringLiteral("# Tajné\n\nNový text.\n"));
    store->contentChanged(secret);

    lock().lockAll();
    EXPECT_FALSE(store->isUnlocked());
    EXPECT_TRUE(secret->sealed());
    EXPECT_TRUE(secret->content().isEmpty());
    EXPECT_EQ(secret->textStats(), TextStats());
    // lockAll touches only locked sheets; a plain one keeps its text in memory.
    EXPECT_FALSE(plain->sealed());
    EXPECT_EQ(plain->content(), QStringLiteral("# Volné\n"));

    // Differs from the right password in the last digit only. A failed try must leave both the
    // store and the sheet as they were.
    EXPECT_FALSE(lock().unlock(QStringLiteral("heslo124"), false));
    EXPECT_FALSE(store->isUnlocked());
    EXPECT_TRUE(secret->sealed());
    EXPECT_TRUE(lock().unlock(password, false));
    EXPECT_FALSE(secret->sealed());
    EXPECT_EQ(secret->content(), QStringLiteral("# Tajné\n\nNový text.\n")) << "the edit was saved sealed";
}

TEST_F(LibraryLockTest, LockAllKeepsASheetWhoseWriteFailsOpen)
{
    writeFile(QStringLiteral("Kniha/a.md"), "# A\n");
    writeFile(QStringLiteral("Doručené/b.md"), "# B\n");
    startLocked();
    LibrarySheet* a = sheetAt(QStringLiteral("Kniha/a.md"));
    LibrarySheet* b = sheetAt(QStringLiteral("Doručené/b.md"));
    lock().lock(a);
    lock().lock(b);
    a->setContent(QStringLiteral("# A\n\nneuložené\n"));
    store->contentChanged(a);
    divertFolder(QStringLiteral("Kniha"));

    // The sheet in the diverted folder cannot be written, so it must stay open with its unsaved
    // text. The failure must not stop the round: the other sheet is still sealed, and the error is
    // reported.
    lock().lockAll();
    EXPECT_FALSE(a->sealed()) << "its text would be lost";
    EXPECT_EQ(a->content(), QStringLiteral("# A\n\nneuložené\n"));
    EXPECT_TRUE(b->sealed());
    EXPECT_TRUE(store->errorMessage());
}

TEST_F(LibraryLockTest, LockingASheetInRevisionSealsItsVersionsAndDropsPlainRecords)
{
    writeFile(QStringLiteral("Doručené/Kapitola.md"), "# Kapitola\n\nPrvní verze.\n");
    startLocked();
    LibrarySheet* sheet = sheetAt(QStringLiteral("Doručené/Kapitola.md"));
    const QString id = store->sheetID(sheet);
    // The older text differs from the sheet's own, so the version read back further down cannot be
    // mistaken for the current text.
    store->snapshot(sheet, QStringLiteral("# Kapitola\n\nStarší text.\n"));
    store->nameVersion(store->versions(sheet).first(), QStringLiteral("Před redakcí"));
    store->startRevision(sheet);
    store->setAuthorship(sheet, {AuthorSpan{QStringLiteral("paste"), 0, QStringLiteral("# Kapitola")}});
    const QString baseline = dir.filePath(QStringLiteral(".vellora/revize/") + id + QStringLiteral(".md"));
    const QString authorship =
        dir.filePath(QStringLiteral(".vellora/autorstvi/") + id + QStringLiteral(".json"));
    // These records must exist before the lock; otherwise finding them gone afterwards would prove
    // nothing.
    ASSERT_TRUE(QFile::exists(baseline));
    ASSERT_TRUE(QFile::exists(authorship));
    ASSERT_FALSE(versionFiles(sheet).isEmpty());

    // Locking treats the records in two ways. Versions are sealed and kept, while the revision
    // baseline and the authorship record are deleted, which also takes the sheet out of revision.
    lock().lock(sheet);
    EXPECT_FALSE(sheet->inRevision());
    EXPECT_FALSE(QFile::exists(baseline));
    EXPECT_FALSE(QFile::exists(authorship));
    EXPECT_TRUE(isLockedFile(QStringLiteral("Doručené/Kapitola.md")));
    for (const QString& file : versionFiles(sheet)) {
        SCOPED_TRACE(file.toStdString());
        QFile version(file);
        ASSERT_TRUE(version.open(QIODevice::ReadOnly));
        EXPECT_TRUE(version.readAll().startsWith("VELLORA-ZAMCENO-1\n"));
    }
    // The names given to versions stay readable in nazvy.json even though the versions themselves
    // are sealed.
    const QByteArray names = readFile(QStringLiteral(".vellora/verze/") + id + QStringLiteral("/nazvy.json"));
    EXPECT_TRUE(names.contains("Před redakcí")) << names.toStdString();
    // While the library is unlocked, a sealed version reads back as plain text.
    EXPECT_EQ(store->readVersion(store->versions(sheet).last()),
              QStringLiteral("# Kapitola\n\nStarší text.\n"));

    // Removing the lock must restore the plain file byte for byte.
    lock().removeLock(sheet);
    EXPECT_EQ(readFile(QStringLiteral("Doručené/Kapitola.md")), QByteArray("# Kapitola\n\nPrvní verze.\n"));
    EXPECT_FALSE(sheet->encrypted());
}

TEST_F(LibraryLockTest, ASheetWhoseSealedWriteFailsIsNotShownAsLocked)
{
    writeFile(QStringLiteral("Kniha/a.md"), "# A\n");
    startLocked();
    LibrarySheet* sheet = sheetAt(QStringLiteral("Kniha/a.md"));
    // Diverted before the lock, so the very first sealed write fails. The sheet must then not
    // count as encrypted, because no sealed copy of it was written.
    divertFolder(QStringLiteral("Kniha"));
    lock().lock(sheet);
    EXPECT_FALSE(sheet->encrypted());
    EXPECT_TRUE(store->errorMessage());
}

TEST_F(LibraryLockTest, GroupsLockTheirSubgroupsButNotLookalikesOrTheTrash)
{
    // "Románek" begins with "Román" but is a separate group, so comparing bare prefixes would lock
    // it by mistake. The sheet in the trash lies outside the group as well.
    for (const char* file : {"Román/a.md", "Román/Kapitoly/b.md", "Románek/c.md", ".Koš/d.md"})
        writeFile(QString::fromUtf8(file), "# List\n");
    startLocked();
    lock().lockGroup(QStringLiteral("Román"));
    // The repeated call must not list the group twice.
    lock().lockGroup(QStringLiteral("Román"));
    EXPECT_EQ(store->meta().lockedGroups, QStringList{QStringLiteral("Román")});
    const struct {
        const char* path;
        bool locked;
    } cases[] = {
        {"Román/a.md", true}, {"Román/Kapitoly/b.md", true}, {"Románek/c.md", false}, {".Koš/d.md", false}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(sheetAt(QString::fromUtf8(row.path))->encrypted(), row.locked);
        EXPECT_EQ(isLockedFile(QString::fromUtf8(row.path)), row.locked);
    }

    // The subgroup gets an entry of its own although its parent already covers it. Unlocking the
    // parent then opens a.md, while b.md stays sealed until its own group is unlocked too.
    lock().lockGroup(QStringLiteral("Román/Kapitoly"));
    lock().unlockGroup(QStringLiteral("Román"));
    EXPECT_FALSE(sheetAt(QStringLiteral("Román/a.md"))->encrypted());
    EXPECT_TRUE(sheetAt(QStringLiteral("Román/Kapitoly/b.md"))->encrypted())
        << "its own group is still locked";
    lock().unlockGroup(QStringLiteral("Román/Kapitoly"));
    // With no locked group left, the member is dropped from the metadata file instead of being
    // written as an empty list.
    EXPECT_FALSE(metaJson().contains(QStringLiteral("lockedGroups")));
    EXPECT_FALSE(sheetAt(QStringLiteral("Román/Kapitoly/b.md"))->encrypted());
}

// Locking as soon as the program shows its window, while the library is still read in,
// must reach the sheets not yet listed.
TEST_F(LibraryLockTest, LockingWhileTheLibraryOpensLocksEverySheetOfTheGroup)
{
    for (const char* file : {"Román/a.md", "Román/b.md", "Román/Kapitoly/c.md"})
        writeFile(QString::fromUtf8(file), "# List\n");
    // Only a.md is named at the start, and nothing waits for the reading to end. The other two
    // stand for sheets that may not be listed yet when lockGroup runs.
    store->startInBackground(QStringLiteral("Román/a.md"));
    ASSERT_TRUE(lock().setupLock(password, {}, false));
    lock().lockGroup(QStringLiteral("Román"));
    for (const char* file : {"Román/a.md", "Román/b.md", "Román/Kapitoly/c.md"}) {
        SCOPED_TRACE(file);
        ASSERT_NE(sheetAt(QString::fromUtf8(file)), nullptr);
        EXPECT_TRUE(sheetAt(QString::fromUtf8(file))->encrypted());
        EXPECT_TRUE(isLockedFile(QString::fromUtf8(file)));
    }
}

TEST_F(LibraryLockTest, SheetsArrivingInALockedGroupAreLocked)
{
    writeFile(QStringLiteral("Román/a.md"), "# A\n");
    writeFile(QStringLiteral("Doručené/Volný.md"), "# Volný\n");
    startLocked();
    lock().lockGroup(QStringLiteral("Román"));
    LibrarySheet* moved = sheetAt(QStringLiteral("Doručené/Volný.md"));
    const QString id = store->sheetID(moved);
    store->snapshot(moved, QStringLiteral("# Volný\n\nstarší\n"));
    store->startRevision(moved);

    // Arriving in a locked group has to do all that lock does: seal the file and its versions, end
    // the revision and delete its baseline. The snapshot and the revision above give it something
    // to do.
    store->move(moved, QStringLiteral("Román"));
    EXPECT_TRUE(moved->encrypted());
    EXPECT_FALSE(moved->inRevision());
    EXPECT_TRUE(isLockedFile(moved->relPath()));
    EXPECT_FALSE(
        QFile::exists(dir.filePath(QStringLiteral(".vellora/revize/") + id + QStringLiteral(".md"))));
    for (const QString& file : versionFiles(moved)) {
        QFile version(file);
        ASSERT_TRUE(version.open(QIODevice::ReadOnly));
        EXPECT_TRUE(version.readAll().startsWith("VELLORA-ZAMCENO-1")) << file.toStdString();
    }

    // While the library is locked, a new sheet in a locked group is refused outright. The caller
    // gets a null pointer and a message, and no plain file is left behind.
    lock().lockAll();
    EXPECT_EQ(store->newSheet(QStringLiteral("Román"), QStringLiteral("# Nový\n")), nullptr);
    EXPECT_EQ(store->errorMessage(),
              QStringLiteral("Skupina „Román“ je zamčená. Nejdřív odemkněte zamčené listy."));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Román/Nový.md"))));
}

TEST_F(LibraryLockTest, AutoLockWaitsForTheSetMinutesOfIdleness)
{
    writeFile(QStringLiteral("Doručené/a.md"), "# A\n");
    // The default is 15 minutes, or 900 s, and the limit itself does not lock yet: 900.0 stays
    // open and 900.1 locks. Five minutes are 300 s, so 300.5 is past them. Zero and negative
    // settings both switch the automatic lock off.
    const struct {
        const char* name;
        std::optional<int> minutes;
        double idleSeconds;
        bool locks;
    } cases[] = {
        {"default, 900 s", std::nullopt, 900.0, false},
        {"default, 900.1 s", std::nullopt, 900.1, true},
        {"five minutes", 5, 300.5, true},
        {"never", 0, 100000.0, false},
        {"negative", -3, 100000.0, false},
    };
    startLocked();
    // The clock is not wound back between rows. The exact 900.0 s row therefore stands first,
    // right after the set-up, with no earlier idleness added to it.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        if (row.minutes)
            Settings::instance().setValue(QStringLiteral("autoLockMinutes"), *row.minutes);
        else
            Settings::instance().remove(QStringLiteral("autoLockMinutes"));
        // A row that locks leaves the library locked for the next one, so it is opened again only
        // where needed.
        ASSERT_TRUE(store->isUnlocked() || lock().unlock(password, false));
        Clock::advanceSeconds(row.idleSeconds);
        lock().checkAutoLock();
        EXPECT_EQ(store->isUnlocked(), !row.locks);
    }
}

TEST_F(LibraryLockTest, TheTimerLocksAnIdleLibrary)
{
    writeFile(QStringLiteral("Doručené/a.md"), "# A\n");
    startLocked();
    // One second short of the limit. The next step brings the idle time to 924 s, and since
    // checkAutoLock is not called here, the lock has to come from the timer as the clock advances.
    Clock::advanceSeconds(15 * 60 - 1);
    EXPECT_TRUE(store->isUnlocked());
    Clock::advanceSeconds(25);
    EXPECT_FALSE(store->isUnlocked());
}

TEST_F(LibraryLockTest, TheRememberedKeyUnlocksAndAStaleOneIsDeleted)
{
    writeFile(QStringLiteral("Doručené/a.md"), "# A\n");
    startLocked(true);
    // The account name is built from the first 12 characters of the salt, so it belongs to one
    // lock record. A new salt gives a new account, which the password change has to take into
    // account.
    const QString account = *lock().account();
    EXPECT_EQ(account, QStringLiteral("zamek-") + store->meta().lock->salt.left(12));
    ASSERT_TRUE(keychain.store->items.contains(account));
    EXPECT_EQ(keychain.store->items.value(account).size(), 44);

    lock().lockAll();
    EXPECT_TRUE(lock().unlockWithRememberedKey());
    EXPECT_TRUE(store->isUnlocked());

    lock().lockAll();
    // 43 letters and a closing "=" make 44 characters, the same shape as a stored key. It must be
    // refused for its value, not its length, and then removed from the keychain.
    keychain.store->items.insert(account, QByteArray(44, 'A').replace(43, 1, "="));
    EXPECT_FALSE(lock().unlockWithRememberedKey());
    EXPECT_FALSE(keychain.store->items.contains(account));

    // Unlocking with the second argument true stores the key again, so that forgetting has
    // something to remove.
    ASSERT_TRUE(lock().unlock(password, true));
    lock().forgetRememberedKey();
    EXPECT_FALSE(lock().hasRememberedKey());
}

TEST_F(LibraryLockTest, ARecordWithRoundsOutOfBoundsNeverVerifies)
{
    writeFile(QStringLiteral("Doručené/a.md"), "# A\n");
    startLocked();
    // The first two values lie just outside 100000 and 10000000. The third is 2^32, which would
    // turn into 0 if it were cut to 32 bits. The password is right each time, so only the round
    // count can cause the refusal.
    for (qint64 rounds : {qint64(99999), qint64(10000001), qint64(4294967296)}) {
        SCOPED_TRACE(rounds);
        store->changeMeta([&](LibraryStore::Meta& meta) { meta.lock->rounds = rounds; });
        lock().lockAll();
        EXPECT_FALSE(lock().unlock(password, false));
    }
}

// ----- the password change

namespace {

const QString newPassword = QStringLiteral("nové heslo");

// One way of breaking off a password change, together with the password tried after the restart.
// The index counts sheets and versions alike, in the order they are re-sealed.
struct ChangeCase {
    const char* name;
    int at;            // the index of the file the step applies to
    bool stop;         // the process ends there; otherwise that one write is refused
    bool retryWithNew; // the next unlock uses the new password, else the old one
};

} // namespace

// Adds a fully locked library to the lock fixture. The parameter has a value only in TEST_P, so a
// test that uses this class through TEST_F must not call GetParam.
class PasswordChangeTest : public LibraryLockTest, public ::testing::WithParamInterface<ChangeCase> {
protected:
    // Three locked sheets, each with a sealed version; the first carries a tag.
    void makeLibrary()
    {
        for (int i = 1; i <= 3; ++i)
            writeFile(QStringLiteral("Kniha/%1.md").arg(i), QStringLiteral("# List %1\n").arg(i).toUtf8());
        // The key is remembered here so that the test can follow its keychain entry through the
        // change.
        startLocked(true);
        for (int i = 1; i <= 3; ++i) {
            LibrarySheet* sheet = sheetAt(QStringLiteral("Kniha/%1.md").arg(i));
            store->sheetID(sheet);
            store->snapshot(sheet, QStringLiteral("# List %1\n\nstarší\n").arg(i));
        }
        store->setTags(sheetAt(QStringLiteral("Kniha/1.md")), {QStringLiteral("román")});
        // The versions were written while the sheets were still plain; locking the group seals
        // both. That makes six files, three sheets and three versions, and the cases rely on this
        // with indices 0 to 5.
        lock().lockGroup(QStringLiteral("Kniha"));
    }

    // Every sheet and version of the library opens with what is loaded now.
    void expectEverythingOpen()
    {
        for (int i = 1; i <= 3; ++i) {
            SCOPED_TRACE(i);
            LibrarySheet* sheet = sheetAt(QStringLiteral("Kniha/%1.md").arg(i));
            ASSERT_NE(sheet, nullptr);
            EXPECT_FALSE(sheet->sealed());
            EXPECT_EQ(sheet->content(), QStringLiteral("# List %1\n").arg(i));
            const QList<LibraryStore::SheetVersion> versions = store->versions(sheet);
            // With an empty list the loop below would pass without checking anything.
            ASSERT_FALSE(versions.isEmpty());
            for (const LibraryStore::SheetVersion& version : versions)
                EXPECT_FALSE(store->readVersion(version).isEmpty());
        }
    }
};

TEST_P(PasswordChangeTest, AChangeCutShortLeavesEverySheetOpenableAndARetryCompletes)
{
    const ChangeCase row = GetParam();
    makeLibrary();
    // Taken before the change, because the account name follows the salt of the current lock
    // record.
    const QString oldAccount = *lock().account();
    // The hook is asked before each file is re-sealed. With stop at index 2, files 0 and 1 already
    // have the new key and files 2 to 5 still have the old one.
    lock().beforeReseal = [&](int index, const QString&) {
        if (index != row.at)
            return LibraryLock::Step::go;
        return row.stop ? LibraryLock::Step::stop : LibraryLock::Step::refuse;
    };
    EXPECT_EQ(lock().changeLockPassword(password, newPassword, QStringLiteral("nápověda")),
              LibraryLock::Change::failed);
    // The pending record is what lets a later unlock recognise the unfinished change and complete
    // it, so it must be on disk after any failure.
    EXPECT_TRUE(metaJson().contains(QStringLiteral("lockPending")));
    if (!row.stop)
        EXPECT_TRUE(store->errorMessage());

    // The program starts again: either password opens everything, and carries the change on.
    restartStore();
    EXPECT_FALSE(store->isUnlocked());
    // The files may be split between two keys at this point, so either password has to reach both.
    // A successful unlock also finishes the change, after which the pending record is gone.
    ASSERT_TRUE(lock().unlock(row.retryWithNew ? newPassword : password, false));
    expectEverythingOpen();
    EXPECT_FALSE(metaJson().contains(QStringLiteral("lockPending")));
    // The hint was passed only to the call that failed, so it must have been kept with the
    // unfinished change.
    EXPECT_EQ(store->meta().lock->hint, QStringLiteral("nápověda"));
    // Re-sealing rewrites the file, and the tag set on it must survive that.
    EXPECT_EQ(FileTags::read(path(QStringLiteral("Kniha/1.md"))), QStringList{QStringLiteral("román")});

    // The second restart shows that the finished change is on disk and not just in memory.
    restartStore();
    EXPECT_FALSE(lock().unlock(password, false)) << "the old password is gone once the change is done";
    ASSERT_TRUE(lock().unlock(newPassword, false));
    expectEverythingOpen();
    EXPECT_FALSE(keychain.store->items.contains(oldAccount));
    EXPECT_TRUE(keychain.store->items.contains(*lock().account())) << "the remembered key follows";
}

// The list sorts by modification time: re-sealing the same text under a new key is no change.
TEST_F(PasswordChangeTest, AChangeKeepsEveryFilesModificationTime)
{
    makeLibrary();
    const QDateTime old(QDate(2021, 3, 4), QTime(5, 6, 7), QTimeZone::utc());
    QStringList files;
    for (int i = 1; i <= 3; ++i) {
        LibrarySheet* sheet = sheetAt(QStringLiteral("Kniha/%1.md").arg(i));
        files << path(sheet->relPath());
        // Versions are re-sealed as well, so their dates are checked along with those of the
        // sheets.
        for (const LibraryStore::SheetVersion& version : store->versions(sheet))
            files << version.url;
    }
    QHash<QString, QByteArray> before;
    for (const QString& file : files) {
        // A date years back makes a rewritten file stand out, since a fresh write would carry the
        // present time. It is set before the change, when the files are already sealed.
        ASSERT_TRUE(FileDates::setModified(file, old));
        QFile read(file);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        before.insert(file, read.readAll());
    }

    ASSERT_EQ(lock().changeLockPassword(password, newPassword, {}), LibraryLock::Change::done);

    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        QFile read(file);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        // The bytes have to differ, otherwise a file that was never rewritten would keep its date
        // and pass.
        EXPECT_NE(read.readAll(), before.value(file)) << "re-sealed";
        EXPECT_EQ(FileDates::modified(file), old);
    }
}

// The cases cover the first, a middle and the last file for both kinds of failure, with the old
// and the new password for the retry. The case names become part of the test names, so they may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, PasswordChangeTest,
                         ::testing::Values(ChangeCase{"refusedAtFirst", 0, false, false},
                                           ChangeCase{"refusedAtFourth", 3, false, true},
                                           ChangeCase{"refusedAtLast", 5, false, false},
                                           ChangeCase{"stoppedBeforeFirst", 0, true, true},
                                           ChangeCase{"stoppedAfterTwo", 2, true, false},
                                           ChangeCase{"stoppedAfterFive", 5, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LibraryLockTest, ChangingThePasswordWhileLockedReSealsEverythingAndKeepsPlainFiles)
{
    writeFile(QStringLiteral("Kniha/a.md"), "# A\n");
    writeFile(QStringLiteral("Kniha/b.md"), "# B\n");
    startLocked();
    LibrarySheet* a = sheetAt(QStringLiteral("Kniha/a.md"));
    lock().lock(a);
    const QByteArray plainBefore = readFile(QStringLiteral("Kniha/b.md"));
    lock().lockAll();

    // A wrong old password is told apart from a failed change and must leave the library locked.
    EXPECT_EQ(lock().changeLockPassword(QStringLiteral("špatně"), newPassword, {}),
              LibraryLock::Change::wrongPassword);
    EXPECT_FALSE(store->isUnlocked());
    // The change works from the locked state because the old password supplied here is enough to
    // open the files. The library is unlocked afterwards.
    EXPECT_EQ(lock().changeLockPassword(password, newPassword, {}), LibraryLock::Change::done);
    EXPECT_TRUE(store->isUnlocked());
    EXPECT_EQ(a->content(), QStringLiteral("# A\n"));
    // The sheet that was not locked must stay plain and unchanged to the byte.
    EXPECT_EQ(readFile(QStringLiteral("Kniha/b.md")), plainBefore);
    // The save cycle keeps its own record of what is on disk. It has to match the re-sealed file,
    // not the text as it was sealed under the old key.
    EXPECT_EQ(store->saveCycle().diskText(a), QString::fromUtf8(readFile(QStringLiteral("Kniha/a.md"))));
    lock().lockAll();
    EXPECT_FALSE(lock().unlock(password, false));
    EXPECT_TRUE(lock().unlock(newPassword, false));
    EXPECT_EQ(a->content(), QStringLiteral("# A\n"));
}
