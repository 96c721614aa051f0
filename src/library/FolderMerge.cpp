#include "library/FolderMerge.h"

#include "library/LibraryFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <cstdio>

namespace FolderMerge {

namespace {

const QString& keptFileName = LibraryFolders::metaFileName;

constexpr QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

bool occupied(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// A move that also crosses file systems, as moving a library onto another disk does; the
// copy keeps times and attributes and the source is removed only once it is complete.
bool moveItem(const QString& from, const QString& to)
{
    if (occupied(to))
        return false;
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (errno != EXDEV)
        return false;
    QProcess::execute(QStringLiteral("mv"),
                      {QStringLiteral("-n"), QStringLiteral("-T"), QStringLiteral("--"), from, to});
    return !occupied(from) && occupied(to);
}

} // namespace

QString numberedName(const QString& name, int number)
{
    // A leading dot marks a hidden name, not an extension.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = QLatin1Char(' ') + QString::number(number);
    if (dot <= 0)
        return name + suffix;
    return name.left(dot) + suffix + name.mid(dot);
}

bool merge(const QString& source, const QString& target)
{
    const QDir folder(source);
    if (!folder.exists())
        return true;
    bool complete = true;
    const QFileInfoList items = folder.entryInfoList(everything, QDir::NoSort);
    for (const QFileInfo& item : items) {
        const QString name = item.fileName();
        const QString destination = QDir(target).filePath(name);
        // A link counts as a file: it moves as it is, never followed.
        const bool isFolder = item.isDir() && !item.isSymLink();
        if (!occupied(destination)) {
            complete = moveItem(item.filePath(), destination) && complete;
        } else if (isFolder && QFileInfo(destination).isDir()) {
            complete = merge(item.filePath(), destination) && complete;
            if (QDir(item.filePath()).isEmpty(everything))
                QDir().rmdir(item.filePath());
        } else if (name != keptFileName) {
            int number = 2;
            while (occupied(QDir(target).filePath(numberedName(name, number))))
                ++number;
            complete =
                moveItem(item.filePath(), QDir(target).filePath(numberedName(name, number))) && complete;
        }
    }
    return complete;
}

} // namespace FolderMerge
