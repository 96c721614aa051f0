#include "library/GroupFolders.h"

#include "library/CanonicalText.h"
#include "library/SheetPaths.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace GroupFolders {

namespace {

// The components found on disk, in their spelling there, up to the first missing one.
QStringList existingComponents(const QString& root, const QStringList& components)
{
    QStringList found;
    for (const QString& component : components) {
        const QString folder = root + QLatin1Char('/') + found.join(QLatin1Char('/'));
        const std::optional<QString> spelled = CanonicalText::entryIn(folder, component);
        if (!spelled)
            break;
        found.append(*spelled);
    }
    return found;
}

} // namespace

std::optional<QString> onDisk(const QString& root, const QString& relPath)
{
    if (relPath.isEmpty())
        return relPath;
    const QStringList components = relPath.split(QLatin1Char('/'));
    const QStringList found = existingComponents(root, components);
    if (found.size() < components.size())
        return std::nullopt;
    return found.join(QLatin1Char('/'));
}

QString spelledAsFarAsExists(const QString& root, const QString& relPath)
{
    if (relPath.isEmpty())
        return relPath;
    const QStringList components = relPath.split(QLatin1Char('/'));
    QStringList found = existingComponents(root, components);
    found += components.mid(found.size());
    return found.join(QLatin1Char('/'));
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
