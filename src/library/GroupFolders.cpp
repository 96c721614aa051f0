#include "library/GroupFolders.h"

#include "library/CanonicalText.h"
#include "library/SheetPaths.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace GroupFolders {

std::optional<QString> onDisk(const QString& root, const QString& relPath)
{
    QString found;
    if (relPath.isEmpty())
        return found;
    for (const QString& component : relPath.split(QLatin1Char('/'))) {
        const QString folder = SheetPaths::join(root, found);
        QString spelled;
        if (SheetPaths::itemExists(folder + QLatin1Char('/') + component)) {
            spelled = component;
        } else {
            const QString wanted = CanonicalText::nfc(component);
            const QStringList names =
                QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& name : names) {
                if (CanonicalText::nfc(name) == wanted) {
                    spelled = name;
                    break;
                }
            }
            if (spelled.isEmpty())
                return std::nullopt;
        }
        found = SheetPaths::join(found, spelled);
    }
    return found;
}

std::optional<QString> moveFolder(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    const auto renamed = [&]() -> std::optional<QString> {
        if (::rename(source.constData(), target.constData()) == 0)
            return std::nullopt;
        return qt_error_string(errno);
    };
    // Another spelling of the same entry: letter case on a case-insensitive volume.
    if (SheetPaths::itemExists(to) && SheetPaths::sameFile(from, to))
        return renamed();
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return std::nullopt;
    if (errno != EINVAL && errno != ENOSYS)
        return qt_error_string(errno);
    // The volume cannot refuse to replace by itself.
    if (SheetPaths::itemExists(to))
        return qt_error_string(EEXIST);
    return renamed();
}

} // namespace GroupFolders
