// One library in two copies kept by a real sync tool (unison, in batch mode, as its manual
// advises for continuous sync: the newer side wins, the other is kept as a conflict copy),
// with a store open on each copy, both changing the library between two syncs.

#include "library/LibraryStore.h"
#include "library/SaveCycle.h"
#include "support/FileClock.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

class UnisonSync : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_unison = QStandardPaths::findExecutable(QStringLiteral("unison"));
        if (m_unison.isEmpty())
            GTEST_SKIP() << "unison is not installed (scripts/install-deps installs it)";
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("unison"));
        QDir(dir.path()).mkpath(QStringLiteral("A/.vellora"));
        QDir(dir.path()).mkpath(QStringLiteral("B"));
        for (const char* name : {"Dopis Janě", "Lipová alej", "Kapitola"}) {
            QFile file(a() + QStringLiteral("/Doručené/") + QString::fromUtf8(name) + QStringLiteral(".md"));
            QDir().mkpath(QFileInfo(file).path());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("# " + QByteArray(name) + "\n\nPrvní odstavec.\n");
        }
    }

    QString a() const { return dir.filePath(QStringLiteral("A")); }
    QString b() const { return dir.filePath(QStringLiteral("B")); }

    // A profile-less run of its own home, so that nothing of the user's unison is touched.
    // What the programs read after it is stamped later than what it wrote, as after the
    // watcher's delay.
    void sync() const
    {
        waitForNextFileClockTick();
        QProcess unison;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("UNISON"), dir.filePath(QStringLiteral("unison")));
        unison.setProcessEnvironment(env);
        unison.setProcessChannelMode(QProcess::MergedChannels);
        unison.start(m_unison, {a(), b(), "-batch", "-prefer", "newer", "-copyonconflict", "-silent"});
        ASSERT_TRUE(unison.waitForFinished(120000));
        ASSERT_EQ(unison.exitCode(), 0) << unison.readAll().toStdString();
        waitForNextFileClockTick();
    }

    static LibrarySheet* sheet(const LibraryStore& store, const QString& title)
    {
        for (LibrarySheet* sheet : store.sheets()) {
            if (sheet->title() == title)
                return sheet;
        }
        return nullptr;
    }

    static int sheetsTitled(const LibraryStore& store, const QString& title)
    {
        const QList<LibrarySheet*> sheets = store.sheets();
        return int(std::count_if(sheets.cbegin(), sheets.cend(),
                                 [&](const LibrarySheet* s) { return s->title() == title; }));
    }

    static void edit(LibraryStore& store, const QString& title, const QString& text)
    {
        LibrarySheet* edited = sheet(store, title);
        ASSERT_TRUE(edited);
        edited->setContent(text);
        store.contentChanged(edited);
        store.flushAll();
    }

    // Every file of the hidden folder's top level, with its bytes.
    static QMap<QString, QByteArray> hiddenFiles(const QString& root)
    {
        QMap<QString, QByteArray> files;
        for (const QFileInfo& info : QDir(root + QStringLiteral("/.vellora")).entryInfoList(QDir::Files)) {
            QFile file(info.filePath());
            files.insert(info.fileName(), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
        return files;
    }

    // Makes one side's changes the older ones, as if made a minute earlier.
    static void ageFiles(const QString& root)
    {
        const QDateTime earlier = QDateTime::currentDateTime().addSecs(-60);
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(earlier, QFileDevice::FileModificationTime));
        }
    }

    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/vellora-unison-XXXXXX")};

private:
    QString m_unison;
};

} // namespace

TEST_F(UnisonSync, BothComputersFavouritesIdsAndWordsSurviveAndATextConflictShowsOnce)
{
    sync();
    LibraryStore storeA(a());
    LibraryStore storeB(b());
    storeA.start();
    storeB.start();
    ASSERT_EQ(storeB.sheets().size(), 3);

    // Between two syncs: A stars one letter and gives it an id (its versions), B stars another;
    // both edit the same chapter.
    LibrarySheet* dopis = sheet(storeA, QStringLiteral("Dopis Janě"));
    storeA.setFavorite(dopis, true);
    const QString idA = storeA.sheetID(dopis);
    edit(storeA, QStringLiteral("Kapitola"), QStringLiteral("# Kapitola\n\nPrvní odstavec z počítače A.\n"));
    LibrarySheet* lipa = sheet(storeB, QStringLiteral("Lipová alej"));
    storeB.setFavorite(lipa, true);
    const QString idB = storeB.sheetID(lipa);
    edit(storeB, QStringLiteral("Kapitola"), QStringLiteral("# Kapitola\n\nPrvní odstavec z B.\n"));
    storeA.flushMeta();
    storeB.flushMeta();
    const qint64 wordsA = storeA.writing().words(QDateTime::currentDateTime());
    const qint64 wordsB = storeB.writing().words(QDateTime::currentDateTime());
    ASSERT_GT(wordsA, 0);
    ASSERT_GT(wordsB, 0);
    ageFiles(a());

    // Each sync brings changed sheets, and the rescan that follows them.
    for (int round = 0; round < 2; ++round) {
        sync();
        storeA.reload();
        storeB.reload();
    }

    for (LibraryStore* store : {&storeA, &storeB}) {
        SCOPED_TRACE(store == &storeA ? "A" : "B");
        EXPECT_TRUE(sheet(*store, QStringLiteral("Dopis Janě"))->favorite());
        EXPECT_TRUE(sheet(*store, QStringLiteral("Lipová alej"))->favorite());
        EXPECT_EQ(store->existingSheetID(sheet(*store, QStringLiteral("Dopis Janě"))), idA);
        EXPECT_EQ(store->existingSheetID(sheet(*store, QStringLiteral("Lipová alej"))), idB);
        EXPECT_EQ(store->writing().words(QDateTime::currentDateTime()), wordsA + wordsB);
        // The chapter once, with its conflict to resolve; no copy listed as a sheet of its own.
        EXPECT_EQ(store->sheets().size(), 3);
        EXPECT_EQ(sheetsTitled(*store, QStringLiteral("Kapitola")), 1);
        EXPECT_TRUE(sheet(*store, QStringLiteral("Kapitola"))->hasConflict());
        EXPECT_EQ(store->conflictVersions(sheet(*store, QStringLiteral("Kapitola"))).size(), 2);
    }
    const QMap<QString, QByteArray> hiddenA = hiddenFiles(a());
    EXPECT_EQ(hiddenA.keys(), (QStringList{"knihovna.json", "statistiky.json"}));
    EXPECT_EQ(hiddenA, hiddenFiles(b()));

    // Resolving on one computer ends the conflict on both.
    storeA.resolveConflict(sheet(storeA, QStringLiteral("Kapitola")),
                           LibraryStore::ConflictChoice::keepAll());
    sync();
    storeA.reload();
    storeB.reload();
    for (LibraryStore* store : {&storeA, &storeB}) {
        SCOPED_TRACE(store == &storeA ? "A" : "B");
        EXPECT_FALSE(sheet(*store, QStringLiteral("Kapitola"))->hasConflict());
        EXPECT_EQ(store->sheets().size(), 4);
    }
}
