#include "platform/FileStamp.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void replaceWith(const QString& path, const QByteArray& bytes)
{
    QFile file(path + QStringLiteral(".other"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    ASSERT_EQ(::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()),
              0);
}

} // namespace

// Another program replaces the file after the last look and before the swap: its file is put
// back in place, the write reports the change, and nothing is left beside the file.
TEST(TextFileReplace, AFileReplacedInTheLastInstantGoesBackInPlace)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("knihovna.json"));
    replaceWith(path, "first");
    const FileStamp read = FileStamp::of(path);
    const auto sameFile = [&read](const FileStamp& displaced) {
        return displaced.inode == read.inode && displaced.device == read.device;
    };

    const auto otherProgramWrites = [&path] {
        replaceWith(path, "theirs");
        return true;
    };
    EXPECT_EQ(TextFile::replaceExpected(path, "mine", {}, otherProgramWrites, sameFile, nullptr),
              TextFile::Replaced::changedMeanwhile);
    EXPECT_EQ(contents(path), QByteArray("theirs"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("knihovna.json")});

    // With nothing in between, the write goes in.
    const FileStamp now = FileStamp::of(path);
    const auto unchanged = [&now](const FileStamp& displaced) { return displaced.inode == now.inode; };
    EXPECT_EQ(TextFile::replaceExpected(path, "mine", {}, {}, unchanged, nullptr), TextFile::Replaced::yes);
    EXPECT_EQ(contents(path), QByteArray("mine"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("knihovna.json")});
}
