/*
 * Follows plain text from a library into its backup archives and checks what happens to those
 * archives once the sheets are locked. The fixture writes a few sheets with a known word in them,
 * makes real zip backups, locks through the application state and answers the question the main
 * window then shows. A search of the whole home folder, inside archives too, tells where the word
 * can still be read. The backups must be made before the lock, since only then do they hold the
 * text in plain.
 */
#include "app/widgets/MainWindow.h"
#include "library/LibraryLock.h"
#include "library/SaveCycle.h"
#include "platform/KeychainFixture.h"
#include "shell/ShellFixture.h"
#include "system/BackupManager.h"
#include "system/LibraryArchive.h"
#include "system/widgets/PlainBackupsPrompt.h"

#include <QAbstractButton>
#include <QDirIterator>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <zip.h>

namespace {

// Backups made before a group is locked, in the backup folder under the home, and the lock
// asked for as the user asks for it, with the main window's question answered.
class PlainBackupsTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        clearBackupSettings();
        Settings::instance().setValue(QStringLiteral("tourShown"), true);
        // The folder lies outside the temporary library, so archives left by another test would
        // change the counts the tests compare.
        QDir(BackupManager::defaultFolder()).removeRecursively();
        // The word "Tajemství" stands in both sheets of this group and not in the third one, so
        // finding it later means that text of this group is readable.
        write(QStringLiteral("Román/Kapitola.md"), "# Kapitola\n\nTajemství zahrady.\n");
        write(QStringLiteral("Román/Díly/Druhá.md"), "# Druhá\n\nTajemství sklepa.\n");
        write(QStringLiteral("Jinde.md"), "# Jinde\n\nVeřejný text.\n");
        library().start();
        // A version of its own, plain in the backups, sealed in the library by the lock.
        library().saveNamedVersion(sheet(QStringLiteral("Román/Kapitola.md")), QStringLiteral("první"));
        // This sets the password up but locks no sheet yet, so a backup made after it still holds
        // the group in plain.
        ASSERT_TRUE(library().libraryLock().setupLock(QStringLiteral("heslo123"), {}, false));
    }
    void TearDown() override
    {
        clearBackupSettings();
        QDir(BackupManager::defaultFolder()).removeRecursively();
        ShellFixture::TearDown();
    }
    static void clearBackupSettings()
    {
        for (const char* key : {"backupEnabled", "backupKeep", "backupFolder", "backupLast"})
            Settings::instance().remove(QString::fromLatin1(key));
    }
    void write(const QString& relPath, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(dir.filePath(relPath)).path());
        QFile file(dir.filePath(relPath));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    LibrarySheet* sheet(const QString& relPath) const
    {
        // The path must match exactly, subfolder and extension included. Without a match the
        // result is null, and the tests pass it on unchecked.
        for (LibrarySheet* found : library().sheets()) {
            if (found->relPath() == relPath)
                return found;
        }
        return nullptr;
    }
    void backUp()
    {
        BackupManager manager;
        manager.setLibrary(&library());
        // The result arrives through the callback, possibly after backup() has returned. The
        // manager is a local object, so the wait has to happen here, before it goes out of scope.
        std::optional<BackupManager::Result> result;
        manager.backup([&](const BackupManager::Result& r) { result = r; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 30000));
        ASSERT_TRUE(result->ok()) << result->error.toStdString();
        // The clock moves on by a minute so that two backups in a row do not share a time.
        Clock::advance(60 * 1000);
    }
    QStringList backups() const
    {
        return QDir(BackupManager::defaultFolder()).entryList(QDir::Files, QDir::Name);
    }
    static QString home() { return QDir::homePath(); }
    static QString trashFiles() { return home() + QStringLiteral("/data/Trash/files"); }

    // Whether a file under the home, or an entry of an archive there, holds the bytes; the
    // Trash, where the user sent the archives, is left out.
    static QStringList holders(const QByteArray& bytes)
    {
        // A hit in the raw bytes is listed as the path, a hit inside an archive as the path, an
        // exclamation mark and the entry's name. Both looks are needed because a compressed entry
        // does not show its text in the raw bytes.
        QStringList found;
        QDirIterator it(home(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.startsWith(home() + QStringLiteral("/data/Trash/")))
                continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            if (file.readAll().contains(bytes))
                found << path;
            int error = 0;
            zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
            if (!zip)
                continue;
            for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
                zip_file_t* entry = zip_fopen_index(zip, zip_uint64_t(i), 0);
                // Up to 65,536 bytes of an entry are looked at, far more than these short sheets
                // take. A failed read gives -1, which is raised to 0 below, so the unfilled buffer
                // is not searched.
                QByteArray content(1 << 16, '\0');
                const zip_int64_t read =
                    entry ? zip_fread(entry, content.data(), zip_uint64_t(content.size())) : 0;
                if (entry)
                    zip_fclose(entry);
                if (content.left(qsizetype(std::max<zip_int64_t>(read, 0))).contains(bytes))
                    found << path + QStringLiteral("!") +
                                 QString::fromUtf8(zip_get_name(zip, zip_uint64_t(i), 0));
            }
            // Discarding closes the archive without writing anything back to it.
            zip_discard(zip);
        }
        return found;
    }

    MemoryKeychain keychain;
};

TEST_F(PlainBackupsTest, LockingAGroupOffersToTrashTheBackupsThatHoldItsTextInPlain)
{
    backUp();
    backUp();
    // An archive of another library folder, with a group of the same name, is not this one's.
    QTemporaryDir other;
    const QString otherRoot = other.filePath(QStringLiteral("Jiná"));
    QDir().mkpath(otherRoot + QStringLiteral("/Román"));
    QFile otherSheet(otherRoot + QStringLiteral("/Román/Kapitola.md"));
    ASSERT_TRUE(otherSheet.open(QIODevice::WriteOnly));
    otherSheet.write("# Cizí\n");
    otherSheet.close();
    const QString foreign =
        QDir(BackupManager::defaultFolder()).filePath(QStringLiteral("Vellora-2000-01-01-000000.zip"));
    ASSERT_FALSE(LibraryArchive::write(otherRoot, foreign));
    const QStringList before = backups();
    ASSERT_EQ(before.size(), 3);
    // The library itself still holds the word in plain at this point, so the filter keeps only
    // entries inside archives: 2 backups times 3 entries makes 6.
    const QStringList inArchives = holders("Tajemství").filter(QStringLiteral(".zip!"));
    ASSERT_EQ(inArchives.size(), 6) << inArchives.join(' ').toStdString()
                                    << ": two sheets and a version in each backup";

    MainWindow window(*state, appServices);
    auto* prompt = window.findChild<PlainBackupsPrompt*>();
    ASSERT_NE(prompt, nullptr);
    state->lockGroup(QStringLiteral("Román"));
    // This sheet lies in a subgroup, so its being encrypted shows that locking the group reaches
    // down the tree.
    ASSERT_TRUE(sheet(QStringLiteral("Román/Díly/Druhá.md"))->encrypted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompt->question() != nullptr; }, 10000));
    QMessageBox* question = prompt->question();
    // Three archives are in the folder, yet the question must count 2: the one from the other
    // library is left out although its group has the same name.
    EXPECT_TRUE(question->text().contains(QStringLiteral("Takových záloh: 2.")))
        << question->text().toStdString();
    EXPECT_EQ(question->defaultButton()->text(), QStringLiteral("Ponechat"))
        << "nothing goes at a stray Enter";
    QAbstractButton* move = nullptr;
    for (QAbstractButton* button : question->buttons()) {
        if (button->text() == QStringLiteral("Přesunout do koše"))
            move = button;
    }
    ASSERT_NE(move, nullptr);
    move->click();

    EXPECT_EQ(backups(), QStringList{QStringLiteral("Vellora-2000-01-01-000000.zip")});
    // The names are sorted and carry the date, so the archive from 2000 is first; skipping it
    // leaves the two that were moved.
    for (const QString& name : before.mid(1))
        EXPECT_TRUE(QFile::exists(trashFiles() + QLatin1Char('/') + name)) << name.toStdString();
    // Writes still under way could leave plain text on the disk for a moment, so the search waits
    // for them.
    library().saveCycle().waitForWrites();
    EXPECT_EQ(holders("Tajemství"), QStringList()) << "outside the Trash";
}

TEST_F(PlainBackupsTest, NothingIsAskedWithoutPlainBackupsAndKeepingLeavesThemAlone)
{
    MainWindow window(*state, appServices);
    auto* prompt = window.findChild<PlainBackupsPrompt*>();
    state->lockSheet(sheet(QStringLiteral("Jinde.md")));
    // The look through the empty folder ends at once; no question comes of it.
    QTest::qWait(200);
    EXPECT_EQ(prompt->question(), nullptr);

    // This backup holds the sheet locked above in its sealed form and the other two in plain, so
    // locking one of those brings up the question for one archive.
    backUp();
    state->lockSheet(sheet(QStringLiteral("Román/Kapitola.md")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompt->question() != nullptr; }, 10000));
    EXPECT_TRUE(prompt->question()->text().contains(QStringLiteral("Takových záloh: 1.")));
    prompt->question()->defaultButton()->click();
    EXPECT_EQ(backups().size(), 1) << "kept";
}

} // namespace
