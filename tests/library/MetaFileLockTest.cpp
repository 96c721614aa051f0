#include "library/MetaFile.h"

#include <QDir>
#include <QTemporaryDir>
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

// Two programs change the file in the background, each unaware of the other's pending writes:
// once both are on disk, the file holds every change, and each record in memory has taken in
// the other's, while what each changed itself stands.
TEST(MetaFileLock, BackgroundWritesOfTwoProgramsMergeEachOthersChanges)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral(".vellora")));
    const QString path = dir.filePath(QStringLiteral(".vellora/knihovna.json"));
    MetaFile first(path, {}, dir.path());
    MetaFile second(path, {}, dir.path());
    first.load();
    second.load();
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
    EXPECT_EQ(result.meta().groupOrder->value(QStringLiteral("A")), QStringList{QString::number(changesEach - 1)});
    EXPECT_EQ(result.meta().smartGroups->constFirst().name, QString::number(changesEach - 1));
    EXPECT_EQ(first.meta(), result.meta());
    EXPECT_EQ(second.meta(), result.meta());
}
