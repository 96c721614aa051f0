#include "library/MetaFile.h"
#include "platform/FaultPoint.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <gtest/gtest.h>
#include <thread>

// Two programs with the library open write the metadata file at the same time: each change is
// applied to what the other wrote, so no change is lost between the check and the write.
TEST(MetaFileLock, TwoWritersAtOnceLoseNoChange)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral(".vellora")));
    const QString path = dir.filePath(QStringLiteral(".vellora/knihovna.json"));
    constexpr int changesEach = 60;

    const auto writer = [&](const QString& prefix) {
        // Its own object, as another process has: it knows only what it read or wrote itself.
        MetaFile file(path, {}, dir.path());
        file.load();
        for (int i = 0; i < changesEach; ++i) {
            file.update([&](MetaFile::Meta& meta) {
                meta.sheets[prefix + QString::number(i) + QStringLiteral(".md")].favorite = true;
            });
        }
    };
    std::thread first(writer, QStringLiteral("a"));
    std::thread second(writer, QStringLiteral("b"));
    first.join();
    second.join();

    MetaFile result(path, {});
    result.load();
    EXPECT_EQ(result.meta().sheets.size(), 2 * changesEach);
}

namespace {

// Two programs with one library open, each with its own view of the metadata file.
struct TwoPrograms {
    QTemporaryDir dir;
    QString path = prepared(dir);
    MetaFile first{path, {}, dir.path()};
    MetaFile second{path, {}, dir.path()};

    TwoPrograms()
    {
        first.load();
        second.load();
    }

    static QString prepared(const QTemporaryDir& dir)
    {
        QDir(dir.path()).mkpath(QStringLiteral(".vellora"));
        return dir.filePath(QStringLiteral(".vellora/knihovna.json"));
    }
};

} // namespace

// Two programs change the file in the background, each unaware of the other's pending writes:
// once both are on disk, the file holds every change, and each record in memory has taken in
// the other's, while what each changed itself stands.
TEST(MetaFileLock, BackgroundWritesOfTwoProgramsMergeEachOthersChanges)
{
    TwoPrograms programs;
    ASSERT_TRUE(programs.dir.isValid());
    MetaFile& first = programs.first;
    MetaFile& second = programs.second;
    const QString& path = programs.path;
    constexpr int changesEach = 40;
    for (int i = 0; i < changesEach; ++i) {
        first.updateInBackground([&](MetaFile::Meta& meta) {
            meta.sheets[QStringLiteral("a%1.md").arg(i)].favorite = true;
            meta.groupOrder = QMap<QString, QStringList>{{QStringLiteral("A"), {QString::number(i)}}};
        });
        second.updateInBackground([&](MetaFile::Meta& meta) {
            meta.sheets[QStringLiteral("b%1.md").arg(i)].status = QStringLiteral("napad");
            meta.smartGroups = QList<LibraryRecords::SmartGroup>{{QUuid(), QString::number(i)}};
        });
    }
    first.flush();
    second.flush();
    // One more change each, as a user goes on working: it carries what it has taken in.
    first.updateInBackground({});
    first.flush();
    second.updateInBackground({});
    second.flush();

    MetaFile result(path, {});
    result.load();
    EXPECT_EQ(result.meta().sheets.size(), 2 * changesEach);
    EXPECT_EQ(result.meta().groupOrder->value(QStringLiteral("A")),
              QStringList{QString::number(changesEach - 1)});
    EXPECT_EQ(result.meta().smartGroups->constFirst().name, QString::number(changesEach - 1));
    EXPECT_EQ(first.meta(), result.meta());
    EXPECT_EQ(second.meta(), result.meta());
}

// A sheet freed inside a locked group is marked in its entry: that mark survives another
// program's change to the same entry, as every other field does.
TEST(MetaFileLock, TheMarkOfAFreedSheetSurvivesAnotherProgramsChangeToItsEntry)
{
    TwoPrograms programs;
    ASSERT_TRUE(programs.dir.isValid());
    MetaFile& first = programs.first;
    MetaFile& second = programs.second;
    const QString& path = programs.path;
    const QString sheet = QStringLiteral("Tajné/Volný.md");
    first.updateInBackground([&](MetaFile::Meta& meta) { meta.sheets[sheet].lockRemoved = true; });
    second.updateInBackground(
        [&](MetaFile::Meta& meta) { meta.sheets[sheet].status = QStringLiteral("napad"); });
    first.flush();
    second.flush();

    MetaFile result(path, {});
    result.load();
    EXPECT_EQ(result.meta().sheets.value(sheet).lockRemoved, std::optional(true));
    EXPECT_EQ(result.meta().sheets.value(sheet).status, QStringLiteral("napad"));
}

namespace {

// Another program that checked the file before this one's write landed and replaces it just
// after, with the file as it read it plus its own change.
struct LateReplacement {
    static inline QString path;
    static inline QByteArray bytes;
    static inline std::atomic<bool> done{false};

    static void replaceOnceOursIsIn()
    {
        if (done)
            return;
        QFile current(path);
        if (!current.open(QIODevice::ReadOnly) || !current.readAll().contains("favorite"))
            return;
        done = true;
        QFile other(path + QStringLiteral(".sync"));
        if (other.open(QIODevice::WriteOnly) && other.write(bytes) == bytes.size()) {
            other.close();
            std::rename(QFile::encodeName(other.fileName()).constData(), QFile::encodeName(path).constData());
        }
    }
};

} // namespace

// Another program's file lands right after this one's write is swapped in, made from the file
// as it was before: the favourite set here is written onto it, not taken for removed there.
TEST(MetaFileLock, AFileReplacedJustAfterTheWriteLosesNeitherChange)
{
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "in the background" : "at once");
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral(".vellora")));
        const QString path = dir.filePath(QStringLiteral(".vellora/knihovna.json"));
        MetaFile::Meta before;
        before.sheets[QStringLiteral("Alfa.md")].synopsis = QStringLiteral("Začátek");
        before.sheets[QStringLiteral("Beta.md")].synopsis = QStringLiteral("Konec");
        QFile initial(path);
        ASSERT_TRUE(initial.open(QIODevice::WriteOnly));
        initial.write(before.encode());
        initial.close();

        MetaFile file(path, {}, dir.path());
        file.load();
        MetaFile::Meta theirs = before;
        theirs.sheets[QStringLiteral("Beta.md")].status = QStringLiteral("napad");
        LateReplacement::path = path;
        LateReplacement::bytes = theirs.encode();
        LateReplacement::done = false;
        FaultPoint::setHook(&LateReplacement::replaceOnceOursIsIn);
        const auto favourite = [](MetaFile::Meta& meta) {
            meta.sheets[QStringLiteral("Alfa.md")].favorite = true;
        };
        if (background)
            file.updateInBackground(favourite);
        else
            file.update(favourite);
        file.flush();
        FaultPoint::setHook(nullptr);
        ASSERT_TRUE(LateReplacement::done);
        // The next change takes in whatever is on disk by then.
        file.update({});

        MetaFile result(path, {});
        result.load();
        EXPECT_EQ(result.meta().sheets.value(QStringLiteral("Alfa.md")).favorite, std::optional(true));
        EXPECT_EQ(result.meta().sheets.value(QStringLiteral("Beta.md")).status,
                  std::optional(QStringLiteral("napad")));
        EXPECT_EQ(file.meta(), result.meta());
    }
}
