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
