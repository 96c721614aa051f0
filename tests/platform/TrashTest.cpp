#include <gtest/gtest.h>

#include "platform/SystemFolders.h"
#include "platform/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

TEST(TrashTest, MovesFilesAndFoldersToTheDesktopTrash)
{
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/vellora-trash-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Kapitola.md"));
    const QString folder = dir.filePath(QStringLiteral("Skupina"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& path : {file, folder + QStringLiteral("/list.md")}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("text\n");
    }
    const QString trash =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
    for (const QString& path : {file, folder}) {
        SCOPED_TRACE(path.toStdString());
        const Trash::Result result = Trash::moveToTrash(path);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_TRUE(QFileInfo::exists(result.pathInTrash));
        EXPECT_TRUE(result.pathInTrash.startsWith(trash + QStringLiteral("/files/")));
        // The information file lets the desktop's Trash restore the item to where it was.
        QFile info(trash + QStringLiteral("/info/") + QFileInfo(result.pathInTrash).fileName() +
                   QStringLiteral(".trashinfo"));
        ASSERT_TRUE(info.open(QIODevice::ReadOnly));
        EXPECT_TRUE(info.readAll().contains("Path="));
    }
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(folder).fileName().prepend(trash + QStringLiteral("/files/")) +
                                  QStringLiteral("/list.md")));
}

TEST(TrashTest, MissingItemFailsWithAReason)
{
    const Trash::Result result =
        Trash::moveToTrash(QDir::tempPath() + QStringLiteral("/vellora-neni-zde.md"));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(result.pathInTrash.isEmpty());
}

TEST(SystemFoldersTest, DocumentsFollowTheUserFoldersAndThereIsNoCloudDrive)
{
    const QString home = QDir::homePath();
    EXPECT_EQ(SystemFolders::documents(), home + QStringLiteral("/Documents"));

    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    ASSERT_TRUE(QDir().mkpath(config));
    QFile userDirs(config + QStringLiteral("/user-dirs.dirs"));
    ASSERT_TRUE(userDirs.open(QIODevice::WriteOnly));
    userDirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Dokumenty\"\n");
    userDirs.close();
    EXPECT_EQ(SystemFolders::documents(), home + QStringLiteral("/Dokumenty"));
    userDirs.remove();

    EXPECT_TRUE(SystemFolders::cloudDrive().isEmpty());
}

} // namespace
