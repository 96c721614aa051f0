#include "library/GroupFolders.h"

#include "library/GroupPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

namespace GroupFolders {

namespace {

bool present(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

} // namespace

std::optional<QString> onDisk(const QString& root, const QString& relPath)
{
    if (relPath.isEmpty())
        return relPath;
    QString found;
    for (const QString& component : relPath.split(QLatin1Char('/'))) {
        const QString folder = GroupPaths::join(root, found);
        QString spelled;
        if (present(folder + QLatin1Char('/') + component)) {
            spelled = component;
        } else {
            const QString wanted = GroupPaths::nfc(component);
            const QStringList names =
                QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& name : names) {
                if (GroupPaths::nfc(name) == wanted) {
                    spelled = name;
                    break;
                }
            }
            if (spelled.isEmpty())
                return std::nullopt;
        }
        found = GroupPaths::join(found, spelled);
    }
    return found;
}

QString located(const QString& root, const QString& relPath)
{
    return GroupPaths::join(root, onDisk(root, relPath).value_or(relPath));
}

bool sameItem(const QString& a, const QString& b)
{
    struct stat first;
    struct stat second;
    return ::lstat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::lstat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

QString createFolder(const QString& path)
{
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(path).toStdString(), error);
    if (error)
        return qt_error_string(error.value());
    if (!QFileInfo(path).isDir())
        return qt_error_string(EEXIST);
    return {};
}

QString moveFolder(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (present(to) && sameItem(from, to)) {
        // Another spelling of the same entry (letter case on a case-insensitive volume).
        return ::rename(source.constData(), target.constData()) == 0 ? QString() : qt_error_string(errno);
    }
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno != EINVAL && errno != ENOSYS)
        return qt_error_string(errno);
    // The volume cannot refuse to replace by itself.
    if (present(to))
        return qt_error_string(EEXIST);
    return ::rename(source.constData(), target.constData()) == 0 ? QString() : qt_error_string(errno);
}

} // namespace GroupFolders
