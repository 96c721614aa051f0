/*
 * Changes real folders and checks which of them FolderWatcher watches and how many changed signals
 * it gives. Timing matters: the watcher and its QSignalSpy come first, then a separate shell
 * process usually makes the change while the event loop runs, and a wait of quietMs shows whether
 * another batch follows. watchedFolders() is compared as paths relative to the root, where the
 * empty string is the root itself. Scripts that move things across the library's border find the
 * other folder in the OUTSIDE environment variable.
 */
#include <gtest/gtest.h>

#include "platform/FolderWatcher.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Long enough for a batch window to close and any late batch to arrive.
constexpr int quietMs = FolderWatcher::latencyMs + 400;

QString tempPattern()
{
    return QDir::tempPath() + QStringLiteral("/vellora-watch-XXXXXX");
}

void writeFile(const QString& path, const QByteArray& bytes = "text\n")
{
    // Drops the last part of the path and creates the folders above it: for "/t/Kapitola/x.md"
    // that is "/t/Kapitola".
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Another program touching the library: runs while the test's event loop is running.
std::unique_ptr<QProcess> startShell(const QString& dir, const QString& script)
{
    auto process = std::make_unique<QProcess>();
    process->setWorkingDirectory(dir);
    process->start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
    return process;
}

void finish(QProcess& process)
{
    // waitForFinished also returns false for a process that has already ended, which a quick
    // script often has by now, so the state is asked first.
    if (process.state() != QProcess::NotRunning) {
        ASSERT_TRUE(process.waitForFinished(10000));
    }
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

struct FolderWatcherTest : ::testing::Test {
    QTemporaryDir dir{tempPattern()};
    QTemporaryDir outside{tempPattern()};

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(outside.isValid());
        writeFile(dir.filePath(QStringLiteral("a.md")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Kapitola")));
        writeFile(outside.filePath(QStringLiteral("venku.md")));
    }

    // Runs a script in the library and returns how many batches it caused.
    int batchesFor(const QString& script, int firstWithinMs = 1000)
    {
        // The watcher and the spy must exist before the script starts, or its first changes would
        // go uncounted.
        FolderWatcher watcher(dir.path());
        QSignalSpy spy(&watcher, &FolderWatcher::changed);
        auto process = startShell(dir.path(), script);
        // Returns at the first batch or at the timeout. The result is not needed, as the count
        // below tells both cases apart.
        spy.wait(firstWithinMs);
        finish(*process);
        // finish() blocks without running the event loop, so this wait delivers what piled up
        // meanwhile and catches a second batch.
        QTest::qWait(quietMs);
        return int(spy.count());
    }
};

TEST_F(FolderWatcherTest, EachOutsideChangeGivesOneBatchWithinASecond)
{
    const struct {
        const char* script;
    } cases[] = {
        {"printf x >> a.md"},
        {"mv a.md Kapitola/"},
        {"mv \"$OUTSIDE/venku.md\" Kapitola/"},
        {"mv a.md b.md"},
        {"rm a.md"},
        {"setfattr -n user.xdg.tags -v kniha a.md"},
        {"touch -d 2020-01-01 a.md"},
        {"mkdir Nová"},
        {"rm -r Kapitola"},
    };
    // Set before any script starts, because a child process takes its environment from this one at
    // start.
    qputenv("OUTSIDE", outside.path().toUtf8());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // A fresh library for every case.
        QDir(dir.path()).removeRecursively();
        // removeRecursively deletes the library folder itself as well, so this path brings back
        // both the root and Kapitola.
        QDir().mkpath(dir.path() + QStringLiteral("/Kapitola"));
        writeFile(dir.filePath(QStringLiteral("a.md")));
        writeFile(outside.filePath(QStringLiteral("venku.md")));
        // Exactly one, even where a single command touches two folders, as "mv a.md Kapitola/"
        // does.
        EXPECT_EQ(batchesFor(QString::fromUtf8(c.script)), 1);
    }
    qunsetenv("OUTSIDE");
}

TEST_F(FolderWatcherTest, BurstOfFiftyWritesGivesAtMostThreeBatches)
{
    const int appends = batchesFor(QStringLiteral("for i in $(seq 50); do printf x >> a.md; done"));
    EXPECT_GE(appends, 1);
    EXPECT_LE(appends, 3);
    // With 50 pauses of 10 ms the writes last at least half a second, so this burst is spread out
    // where the first one is dense.
    const int newFiles =
        batchesFor(QStringLiteral("for i in $(seq 50); do printf x > Kapitola/n$i.md; sleep 0.01; done"));
    EXPECT_GE(newFiles, 1);
    EXPECT_LE(newFiles, 3);
}

TEST_F(FolderWatcherTest, WatchesExactlyTheFoldersAScanReads)
{
    const QDir root(dir.path());
    for (const char* folder : {"Kapitola/Díl 1", "Kapitola/.obrazky", ".vellora/verze", ".Koš/Stará skupina",
                               ".podklady", "Doručené"})
        ASSERT_TRUE(root.mkpath(QString::fromUtf8(folder)));
    ASSERT_TRUE(QFile::link(outside.path(), dir.filePath(QStringLiteral("Odkaz ven"))));
    ASSERT_TRUE(
        QFile::link(dir.filePath(QStringLiteral("Kapitola")), dir.filePath(QStringLiteral("Odkaz dovnitř"))));

    FolderWatcher watcher(dir.path());
    EXPECT_TRUE(watcher.isActive());
    // Left out are hidden folders at any depth, both links, even the one pointing back inside, and
    // the group inside the trash. The trash itself is the one hidden folder that is watched.
    const QStringList expected{"", ".Koš", "Doručené", "Kapitola", "Kapitola/Díl 1"};
    EXPECT_EQ(watcher.watchedFolders(), expected);
    // A second pass over an unchanged tree must neither add a folder twice nor lose one.
    watcher.rewatch();
    EXPECT_EQ(watcher.watchedFolders(), expected);

    // A trash folder whose name came decomposed from another system is the trash too.
    QTemporaryDir other(tempPattern());
    const QString nfdTrash = QStringLiteral(".Koš").normalized(QString::NormalizationForm_D);
    ASSERT_TRUE(QDir(other.path()).mkpath(nfdTrash + QStringLiteral("/Stará")));
    FolderWatcher nfd(other.path());
    // The trash is recognised in either form, but reported with the name it has on disk.
    EXPECT_EQ(nfd.watchedFolders(), (QStringList{"", nfdTrash}));
}

TEST_F(FolderWatcherTest, IgnoresWhatAScanIgnores)
{
    const QDir root(dir.path());
    for (const char* folder : {"Kapitola/.obrazky", ".vellora", ".Koš/Stará skupina"})
        ASSERT_TRUE(root.mkpath(QString::fromUtf8(folder)));
    ASSERT_TRUE(QFile::link(outside.path(), dir.filePath(QStringLiteral("Odkaz ven"))));

    // Created after the folders and the link, so that making them isn't counted as a change.
    FolderWatcher watcher(dir.path());
    QSignalSpy spy(&watcher, &FolderWatcher::changed);
    // Four of the writes land in folders that are not watched. The swap file lies in the watched
    // root, so it has to be ignored by its name.
    auto process = startShell(dir.path(), QStringLiteral("printf x > .vellora/knihovna.json;"
                                                         "printf x > Kapitola/.obrazky/obr.png;"
                                                         "printf x >> 'Odkaz ven/venku.md';"
                                                         "printf x > .a.md.swp;"
                                                         "printf x > '.Koš/Stará skupina/s.md'"));
    finish(*process);
    QTest::qWait(quietMs);
    EXPECT_EQ(spy.count(), 0);

    // The trash's own files are sheets.
    process = startShell(dir.path(), QStringLiteral("mv a.md .Koš/"));
    // This also proves that the watcher was alive, and that the zero above came from ignoring the
    // writes.
    EXPECT_TRUE(spy.wait(1000));
    finish(*process);
}

TEST_F(FolderWatcherTest, FollowsFoldersMadeMovedAndRemoved)
{
    FolderWatcher watcher(dir.path());
    QSignalSpy spy(&watcher, &FolderWatcher::changed);
    // wait() counts only signals that arrive after it begins, so a late batch from the previous
    // step, landing during the quiet wait, can't pass for this one.
    auto step = [&](const char* script) {
        SCOPED_TRACE(script);
        spy.clear();
        QTest::qWait(quietMs); // let the previous batch window close
        auto process = startShell(dir.path(), QString::fromUtf8(script));
        EXPECT_TRUE(spy.wait(1000));
        finish(*process);
    };

    // The steps build on each other: each script uses the folders as the one before left them.
    step("mkdir -p 'Nová/Díl 1'");
    step("printf x > 'Nová/Díl 1/x.md'"); // seen only when the new folders are watched
    step("mv Nová Stará");
    // The write goes through the new name, so it is seen only if the watches below a renamed
    // folder still work.
    step("printf x >> 'Stará/Díl 1/x.md'");
    EXPECT_EQ(watcher.watchedFolders(), (QStringList{"", "Kapitola", "Stará", "Stará/Díl 1"}));

    qputenv("OUTSIDE", outside.path().toUtf8());
    step("mv Stará \"$OUTSIDE/\"");
    qunsetenv("OUTSIDE");
    EXPECT_EQ(watcher.watchedFolders(), (QStringList{"", "Kapitola"}));
    spy.clear();
    QTest::qWait(quietMs);
    // A rename keeps the folder itself, so a watch that was not dropped would still report this
    // write.
    auto process = startShell(outside.path(), QStringLiteral("printf x >> 'Stará/Díl 1/x.md'"));
    finish(*process);
    QTest::qWait(quietMs);
    EXPECT_EQ(spy.count(), 0); // a folder that left the library is no longer watched
}

TEST_F(FolderWatcherTest, RewatchCatchesUpWithChangesItDidNotSee)
{
    FolderWatcher watcher(dir.path());
    // Changed without returning to the event loop, as a scan that follows a burst sees it.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Nová/Díl 2")));
    ASSERT_TRUE(QDir(dir.path()).rename(QStringLiteral("Kapitola"), QStringLiteral("Přejmenovaná")));
    watcher.rewatch();
    // Kapitola is gone from the list: rewatch drops paths that no longer exist as well as adding
    // new ones.
    EXPECT_EQ(watcher.watchedFolders(), (QStringList{"", "Nová", "Nová/Díl 2", "Přejmenovaná"}));
}

TEST_F(FolderWatcherTest, MissingRootLeavesTheWatcherInactive)
{
    FolderWatcher watcher(dir.filePath(QStringLiteral("neni")));
    EXPECT_FALSE(watcher.isActive());
    watcher.rewatch();
    // Not even the empty string for the root is listed.
    EXPECT_TRUE(watcher.watchedFolders().isEmpty());
}

TEST_F(FolderWatcherTest, RootGivenThroughASymlinkIsWatchedAtItsTarget)
{
    const QString link = outside.filePath(QStringLiteral("knihovna"));
    ASSERT_TRUE(QFile::link(dir.path(), link));
    FolderWatcher watcher(link);
    // The expected path is made canonical too, since the temporary folder may itself be reached
    // through a link.
    EXPECT_EQ(watcher.root(), QFileInfo(dir.path()).canonicalFilePath());
    QSignalSpy spy(&watcher, &FolderWatcher::changed);
    auto process = startShell(dir.path(), QStringLiteral("printf x >> a.md"));
    EXPECT_TRUE(spy.wait(1000));
    finish(*process);
}

} // namespace
