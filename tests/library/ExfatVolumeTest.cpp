// The store on a real exFAT volume through FUSE (exfat-fuse), as on a USB stick: renames take
// no flags, there are no hard links, letter case is folded and every spelling of a name has
// its own inode number. Skipped where this machine cannot mount one (no root, no /dev/fuse,
// no loop device, the tools not installed).

#include "library/SheetTypes.h"
#include "library/StoreJournal.h"
#include "support/LibraryFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

// Compared in SetUp with the type that statfs reports for the mount point.
constexpr long fuseMagic = 0x65735546;

// The fixture's library folder is the volume's mount point.
class ExfatVolume : public LibraryFixture {
protected:
    // The cheap checks come before anything is created. Later steps record the loop device and the
    // mount as soon as they exist, because TearDown runs after a skip or a failed assertion too
    // and undoes just what was recorded.
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a FUSE file system from a loop device needs root";
        if (::access("/dev/fuse", R_OK | W_OK) != 0)
            GTEST_SKIP() << "no usable /dev/fuse";
        // When findExecutable is given folders it searches only those and not PATH, so a user's
        // PATH without the sbin folders makes no difference.
        const QStringList sbin{QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                               QStringLiteral("/usr/bin")};
        const QString mkfs = QStandardPaths::findExecutable(QStringLiteral("mkfs.exfat"), sbin);
        const QString mounter = QStandardPaths::findExecutable(QStringLiteral("mount.exfat-fuse"), sbin);
        m_losetup = QStandardPaths::findExecutable(QStringLiteral("losetup"), sbin);
        m_umount = QStandardPaths::findExecutable(QStringLiteral("umount"),
                                                  sbin + QStringList{QStringLiteral("/bin")});
        if (mkfs.isEmpty() || mounter.isEmpty() || m_losetup.isEmpty() || m_umount.isEmpty())
            GTEST_SKIP() << "exfatprogs, exfat-fuse, losetup or umount is not installed";
        ASSERT_TRUE(m_work.isValid());
        const QString image = m_work.filePath(QStringLiteral("stick.img"));
        QFile file(image);
        // Resizing gives the image its full 64 MiB without writing the content, and mkfs.exfat
        // then formats it in place.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(64 * 1024 * 1024));
        file.close();
        ASSERT_EQ(run(mkfs, {image}), 0) << "mkfs.exfat failed";
        QByteArray device;
        // With these options losetup picks a free device, attaches the image and prints the
        // device's name. The line break after the name is trimmed off below, or the mounter would
        // get a path that does not exist.
        if (run(m_losetup, {QStringLiteral("-f"), QStringLiteral("--show"), image}, &device) != 0)
            GTEST_SKIP() << "no loop device to be had";
        m_loop = QString::fromLocal8Bit(device.trimmed());
        ASSERT_TRUE(dir.isValid());
        m_mountPoint = dir.path();
        if (run(mounter, {m_loop, m_mountPoint}) != 0)
            GTEST_SKIP() << "exfat-fuse could not mount here";
        // Set only once the mounter has succeeded. If it fails, TearDown skips the unmounting but
        // still detaches the loop device.
        m_mounted = true;
        struct statfs info {};
        ASSERT_EQ(::statfs(QFile::encodeName(m_mountPoint).constData(), &info), 0);
        // A mounter that reports success proves little by itself. Without this check the tests
        // could run on the ordinary temporary folder and pass without touching exFAT.
        ASSERT_EQ(long(info.f_type), fuseMagic) << "not a FUSE mount";
        // Created only now, when the path already leads to the volume and no longer to the plain
        // folder beneath it.
        store = std::make_unique<LibraryStore>(dir.path());
    }

    // Unmounted in every path, failed assertions included: the store goes first, so that
    // nothing holds the volume.
    void TearDown() override
    {
        store.reset();
        // If the ordinary unmount fails, for example because something still holds the volume, the
        // lazy one takes it out of the folder tree at once. The loop device is detached last,
        // since the mounted volume is using it.
        if (m_mounted && run(m_umount, {m_mountPoint}) != 0)
            run(m_umount, {QStringLiteral("-l"), m_mountPoint});
        if (!m_loop.isEmpty())
            run(m_losetup, {QStringLiteral("-d"), m_loop});
    }

    // Gives the program's exit code, or -1 when it crashed, could not be started or ran for more
    // than 60 seconds. In the last two cases the output argument is left untouched.
    static int run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        if (output)
            *output = process.readAllStandardOutput();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // Returns names as the folder itself spells them, hidden ones included. Asking whether a file
    // exists would not do here, because the volume finds "lipa.md" under "Lipa.md" as well.
    QStringList listing(const QString& relFolder) const
    {
        return QDir(path(relFolder))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

private:
    // The image lies beside the library, not in it.
    QTemporaryDir m_work{QDir::tempPath() + QStringLiteral("/vellora-exfat-XXXXXX")};
    QString m_losetup;
    QString m_umount;
    // Empty until a device is attached, which is how TearDown knows whether there is one to
    // detach.
    QString m_loop;
    QString m_mountPoint;
    bool m_mounted = false;
};

} // namespace

// Metadata is set under the lowercase paths, then the sheet and the group change only their letter
// case. The folder listing, the metadata after a restart and the bytes of both files must all
// agree with the new spelling.
TEST_F(ExfatVolume, ANewLibraryKeepsItsMetadataAndChangesLetterCaseOnAnExfatStick)
{
    const QByteArray lipaText = "# Lipa\n\nStromy v aleji kvetou.\n";
    const QByteArray chapterText = "# Kapitola\n\nPrvní kapitola románu.\n";
    writeFile(QStringLiteral("lipa.md"), lipaText);
    writeFile(QStringLiteral("roman/Kapitola.md"), chapterText);
    startStore();
    LibrarySheet* lipa = sheetAt(QStringLiteral("lipa.md"));
    ASSERT_NE(lipa, nullptr);
    ASSERT_NE(sheetAt(QStringLiteral("roman/Kapitola.md")), nullptr);
    store->setFavorite(lipa, true);
    store->setStatus(sheetAt(QStringLiteral("roman/Kapitola.md")), SheetStatus::draft);
    // Writes the metadata out before the renames, so there is a stored record under the old paths
    // that has to follow them.
    store->flushMeta();
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    EXPECT_TRUE(QFile::exists(metaPath()));

    // The sheet's own file in another letter case is no collision: "Lipa.md", not "Lipa 2.md".
    store->renameToTitle(lipa);
    EXPECT_EQ(lipa->relPath(), QStringLiteral("Lipa.md"));
    EXPECT_EQ(store->renameGroup(QStringLiteral("roman"), QStringLiteral("Roman")), QStringLiteral("Roman"));
    store->flushAll();
    store->flushMeta();
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    const QStringList top = listing(QString());
    EXPECT_TRUE(top.contains(QStringLiteral("Lipa.md"))) << top.join(' ').toStdString();
    EXPECT_TRUE(top.contains(QStringLiteral("Roman"))) << top.join(' ').toStdString();
    // No old spelling, no numbered duplicate and no interim name of a rename may remain in the
    // folder.
    for (const QString& name : top)
        EXPECT_FALSE(name == QStringLiteral("lipa.md") || name == QStringLiteral("roman") ||
                     name.startsWith(QStringLiteral("Lipa ")) ||
                     name.startsWith(QStringLiteral(".vellora-krok-")))
            << name.toStdString();
    EXPECT_EQ(listing(QStringLiteral(".vellora")).filter(QStringLiteral(".puvodni-")), QStringList());

    // The favourite mark and the draft status now come from disk. They survive only if their
    // records moved to "Lipa.md" and "Roman/Kapitola.md".
    restartStore();
    ASSERT_NE(sheetAt(QStringLiteral("Lipa.md")), nullptr) << "sheets: " << store->sheets().size();
    EXPECT_TRUE(sheetAt(QStringLiteral("Lipa.md"))->favorite());
    ASSERT_NE(sheetAt(QStringLiteral("Roman/Kapitola.md")), nullptr);
    EXPECT_EQ(sheetAt(QStringLiteral("Roman/Kapitola.md"))->status(), SheetStatus::draft);
    EXPECT_EQ(readFile(QStringLiteral("Lipa.md")), lipaText);
    EXPECT_EQ(readFile(QStringLiteral("Roman/Kapitola.md")), chapterText);
    EXPECT_EQ(store->sheets().size(), 2);
    EXPECT_EQ(store->errorMessage(), std::nullopt);
}

// Killed after the file took its new letter case and before the metadata followed it: both
// spellings find the file, and only the folder's own spelling tells that the move was made.
TEST_F(ExfatVolume, ACaseOnlyRenameCutShortBeforeTheMetadataFollowedIsFinishedAtTheNextStart)
{
    writeFile(QStringLiteral("lipa.md"), "# Lipa\n\nStromy.\n");
    startStore();
    ASSERT_NE(sheetAt(QStringLiteral("lipa.md")), nullptr);
    store->setFavorite(sheetAt(QStringLiteral("lipa.md")), true);
    store->flushMeta();
    // The store has to be gone before the interrupted state is built by hand, so that it neither
    // sees the changes nor writes over them.
    store.reset();
    // Builds what a killed store leaves behind: the journal holds the intended move from "lipa.md"
    // to "Lipa.md", while the metadata still has the favourite under the old name.
    StoreJournal::Entry entry;
    entry.operation = QStringLiteral("moveSheets");
    entry.moves.append({QStringLiteral("lipa.md"), QStringLiteral("Lipa.md"), true});
    ASSERT_EQ(StoreJournal(path(QStringLiteral(".vellora"))).begin(entry), std::nullopt);
    // Renames the file directly and not through the store, so nothing updates the metadata or
    // closes the journal entry.
    ASSERT_EQ(::rename(QFile::encodeName(path(QStringLiteral("lipa.md"))).constData(),
                       QFile::encodeName(path(QStringLiteral("Lipa.md"))).constData()),
              0);

    restartStore();
    ASSERT_NE(sheetAt(QStringLiteral("Lipa.md")), nullptr);
    EXPECT_TRUE(sheetAt(QStringLiteral("Lipa.md"))->favorite());
    // The recovery must end with one sheet, not one for each spelling. The message tells the user
    // what was finished, and the journal file is gone, so a later start has nothing left to
    // repeat.
    EXPECT_EQ(store->sheets().size(), 1);
    EXPECT_EQ(store->errorMessage(), QStringLiteral("Vellora dokončila přerušené přesunutí listu."));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral(".vellora/zamery.json"))));
}
