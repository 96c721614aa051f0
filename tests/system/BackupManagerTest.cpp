/*
 * Checks how a library folder is packed into a zip, when a backup is due, what a failed or doubled
 * request leaves behind, and which old archives are pruned. A test works on a small library and a
 * separate archive folder, both temporary. Backup results arrive through a callback, so the tests
 * turn the event loop until it has run. Settings and the clock are shared by the process and are
 * reset around the tests.
 */
#include "system/BackupManager.h"
#include "library/LibraryStore.h"
#include "platform/Clock.h"
#include "platform/FileTags.h"
#include "platform/Settings.h"
#include "system/LibraryArchive.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Gives a test a library of three files and an empty archive folder that the backupFolder setting
// already points to.
class BackupManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(library.isValid());
        ASSERT_TRUE(backups.isValid());
        // The library is a subfolder with a blank in its name, because archive entries are
        // expected to start with that folder name.
        root = library.filePath(QStringLiteral("Moje knihovna"));
        write(QStringLiteral("Doručené/Dopis.md"), "# Dopis\n");
        write(QStringLiteral(".vellora/knihovna.json"), "{}");
        write(QStringLiteral("Román/Tajné.md"), "VELLORA-LOCKED\n");
        // Must come before backupFolder is set, since it removes that key as well.
        clear();
        Settings::instance().setValue(QStringLiteral("backupFolder"), backups.path());
    }
    void TearDown() override
    {
        clear();
        // Undoes a pinned time, which would otherwise hold for the tests that follow.
        Clock::useSystemTime();
    }
    static void clear()
    {
        for (const char* key : {"backupEnabled", "backupKeep", "backupFolder", "backupLast"})
            Settings::instance().remove(QString::fromLatin1(key));
    }
    // A failed ASSERT here leaves only this helper; the calling test goes on with the failure
    // recorded.
    void write(const QString& relPath, const QByteArray& bytes) const
    {
        const QString path = root + QLatin1Char('/') + relPath;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Returns standard output alone and waits at most 60 seconds. The exit code is stored just for
    // callers that pass a pointer.
    static QString run(const QString& program, const QStringList& arguments, int* status = nullptr)
    {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(60000);
        if (status)
            *status = process.exitCode();
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    QStringList archives() const
    {
        // Hidden files are listed so that an unfinished .part file would show up in the
        // comparisons.
        return QDir(backups.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir library{QDir::tempPath() + QStringLiteral("/vellora-backup-XXXXXX")};
    QTemporaryDir backups{QDir::tempPath() + QStringLiteral("/vellora-archives-XXXXXX")};
    // Holds what the link in the library points to, and later the unpacked archive, so neither
    // lies inside the library being packed.
    QTemporaryDir outside{QDir::tempPath() + QStringLiteral("/vellora-outside-XXXXXX")};
    QString root;
};

TEST_F(BackupManagerTest, TheArchiveHoldsTheWholeLibraryFolderWithLinksAndAttributes)
{
    // Stored as an extended attribute of the file, which a zip made from the bytes alone would
    // lose; it is looked up again at the end.
    ASSERT_TRUE(FileTags::write(root + QStringLiteral("/Doručené/Dopis.md"), {QStringLiteral("Kniha")}).ok());
    QFile secret(outside.filePath(QStringLiteral("cizí.md")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("nepatří do zálohy\n");
    secret.close();
    ASSERT_TRUE(QFile::link(outside.path(), root + QStringLiteral("/Odkaz ven")));
    const QString archive = backups.filePath(QStringLiteral("Vellora-test.zip"));

    ASSERT_EQ(LibraryArchive::write(root, archive), std::nullopt);

    int status = -1;
    run(QStringLiteral("unzip"), {QStringLiteral("-tq"), archive}, &status);
    EXPECT_EQ(status, 0) << "unzip -t";
    // zipinfo -1 prints bare entry names, one per line, which makes them easy to compare.
    const QStringList listing =
        run(QStringLiteral("zipinfo"), {QStringLiteral("-1"), archive}).split('\n', Qt::SkipEmptyParts);
    for (const QString& entry : listing) {
        // The attributes entry is the one name allowed outside the library folder's prefix.
        if (entry != QLatin1String(LibraryArchive::attributesEntry))
            EXPECT_TRUE(entry.startsWith(QStringLiteral("Moje knihovna/"))) << entry.toStdString();
        EXPECT_FALSE(entry.contains(QStringLiteral("cizí"))) << "a link is not followed";
    }
    EXPECT_TRUE(listing.contains(QStringLiteral("Moje knihovna/.vellora/knihovna.json")));
    EXPECT_TRUE(listing.contains(QStringLiteral("Moje knihovna/Román/Tajné.md")));
    EXPECT_TRUE(listing.contains(QStringLiteral("Moje knihovna/Odkaz ven")));
    // The link comes back as a link when unpacked.
    run(QStringLiteral("unzip"),
        {QStringLiteral("-q"), archive, QStringLiteral("-d"), outside.filePath(QStringLiteral("rozbaleno"))});
    // Asks about the link itself; had the archive followed it, a real folder would stand here.
    const QFileInfo link(outside.filePath(QStringLiteral("rozbaleno/Moje knihovna/Odkaz ven")));
    EXPECT_TRUE(link.isSymLink());
    // The entry is a JSON object keyed by archive path. Under each path lies an object from
    // attribute name to value, in base64 because attribute values are raw bytes.
    const QJsonObject attributes =
        QJsonDocument::fromJson(run(QStringLiteral("unzip"), {QStringLiteral("-p"), archive,
                                                              QLatin1String(LibraryArchive::attributesEntry)})
                                    .toUtf8())
            .object();
    EXPECT_EQ(QByteArray::fromBase64(attributes.value(QStringLiteral("Moje knihovna/Doručené/Dopis.md"))
                                         .toObject()
                                         .value(QStringLiteral("user.xdg.tags"))
                                         .toString()
                                         .toLatin1()),
              "Kniha");
}

TEST_F(BackupManagerTest, AFailedBackupLeavesNothingBehindAndIsNoBackup)
{
    // /proc takes no new files or folders, not even from root, so the first two rows fail whoever
    // runs the tests. The third would put archives into the very folder being packed.
    const struct {
        const char* name;
        QString folder;
    } cases[] = {
        {"folder cannot be made", QStringLiteral("/proc/vellora-zalohy")},
        {"archive cannot be written", QStringLiteral("/proc")},
        {"folder inside the library", root + QStringLiteral("/Zálohy")},
    };
    LibraryStore store(root);
    // One manager serves the three rows, so a failed run must also leave it able to take the next
    // request.
    BackupManager manager;
    manager.setLibrary(&store);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::instance().setValue(QStringLiteral("backupFolder"), c.folder);
        std::optional<BackupManager::Result> result;
        manager.backup([&](const BackupManager::Result& r) { result = r; });
        // Turns the event loop until the callback has stored a result, for at most 30 seconds. The
        // callback refers to a variable of this loop pass.
        ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 30000));
        EXPECT_FALSE(result->ok());
        // If a failure were recorded as a backup, the next one would be held back for twenty
        // hours.
        EXPECT_FALSE(BackupManager::lastBackup().has_value());
        EXPECT_FALSE(QDir(root + QStringLiteral("/Zálohy")).exists());
    }
    // The pattern also matches the hidden name of an unfinished archive, such as
    // .Vellora-….zip.part.
    EXPECT_TRUE(QDir(QStringLiteral("/proc"))
                    .entryList({QStringLiteral("*Vellora*")}, QDir::Files | QDir::Hidden)
                    .isEmpty());
}

TEST_F(BackupManagerTest, TwoRequestsAtOnceMakeOneArchiveAndBothHearOfIt)
{
    // 23:30 at two hours ahead of UTC is 21:30 UTC, hence 213000 in the file name below. The
    // pinned clock also lets the recorded time be compared exactly.
    Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(23, 30), Qt::OffsetFromUTC, 2 * 3600));
    LibraryStore store(root);
    BackupManager manager;
    manager.setLibrary(&store);
    QList<BackupManager::Result> results;
    manager.backup([&](const BackupManager::Result& r) { results.append(r); });
    // Asked before the event loop has turned, so it joins the first request; both callbacks then
    // name the same archive.
    manager.backup([&](const BackupManager::Result& r) { results.append(r); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return results.size() == 2; }, 30000));
    EXPECT_TRUE(results.at(0).ok()) << results.at(0).error.toStdString();
    EXPECT_EQ(results.at(0).archive, results.at(1).archive);
    // The name is in UTC, whatever the local zone says.
    EXPECT_EQ(archives(), QStringList{QStringLiteral("Vellora-2026-03-10-213000.zip")});
    EXPECT_EQ(BackupManager::lastBackup(), Clock::now());
    EXPECT_FALSE(manager.isRunning());
}

TEST_F(BackupManagerTest, PruningKeepsTheNewestArchivesAndTouchesNothingElse)
{
    // Near misses that pruning must leave alone: an extension in capitals, a text file, an
    // unfinished archive and a zip of another name.
    const QStringList others = {
        QStringLiteral("Vellora-2020-01-01-000000.ZIP"), QStringLiteral("poznámky.txt"),
        QStringLiteral(".Vellora-2026-01-01-000000.zip.part"), QStringLiteral("Záloha.zip")};
    for (const int keep : {0, 1, 14}) {
        SCOPED_TRACE(keep);
        QDir folder(backups.path());
        // Empties the folder, as the previous pass left its survivors there.
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
            folder.remove(name);
        QStringList made;
        for (int day = 1; day <= 16; ++day) {
            // The names come from the program's own function, so the test follows its format.
            const QString name =
                BackupManager::archiveName(QDateTime(QDate(2026, 2, day), QTime(8, 0), Qt::UTC));
            made.append(name);
        }
        for (const QString& name : made + others) {
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        BackupManager::prune(backups.path(), keep);
        // Keeping 0 still keeps one archive. Of the 16 made, 0 and 1 leave day 16, while 14 drops
        // the first two and leaves days 3 to 16.
        QStringList expected = others + made.mid(16 - std::max(1, keep));
        expected.sort();
        QStringList left = archives();
        left.sort();
        EXPECT_EQ(left, expected);
    }
}

TEST_F(BackupManagerTest, ABackupIsDueAfterTwentyHoursWhenBackupsAreOn)
{
    const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);
    // The limit is inclusive: a minute short of 20 hours is not due, exactly 20 hours is. A
    // missing or unreadable date counts as never backed up, and switched off wins over that.
    const struct {
        const char* name;
        QVariant last;
        bool enabled;
        bool due;
    } cases[] = {
        {"never", {}, true, true},
        {"19 h 59 min", now.addSecs(-(19 * 3600 + 59 * 60)), true, false},
        {"20 h", now.addSecs(-20 * 3600), true, true},
        {"not a date", QStringLiteral("včera"), true, true},
        {"off", {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty QVariant means no key at all; removing it keeps the previous row's date from
        // counting.
        if (c.last.isValid())
            Settings::instance().setValue(QStringLiteral("backupLast"), c.last);
        else
            Settings::instance().remove(QStringLiteral("backupLast"));
        Settings::instance().setValue(QStringLiteral("backupEnabled"), c.enabled);
        EXPECT_EQ(BackupManager::isDue(now), c.due);
    }
}

} // namespace
