#include "library/SheetPaths.h"

#include <QFile>

#include <sys/stat.h>

namespace SheetPaths {

namespace {

std::optional<struct stat> statOf(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return info;
}

} // namespace

QString folderOf(const QString& relPath)
{
    const qsizetype slash = relPath.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : relPath.left(slash);
}

QString fileNameOf(const QString& relPath)
{
    return relPath.mid(relPath.lastIndexOf(QLatin1Char('/')) + 1);
}

QString join(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

BaseName baseName(const QString& relPath)
{
    const QString name = fileNameOf(relPath);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return {name, QStringLiteral("md")};
    return {name.left(dot), name.mid(dot + 1)};
}

bool itemExists(const QString& path)
{
    return statOf(path).has_value();
}

bool sameFile(const QString& a, const QString& b)
{
    const auto first = statOf(a);
    const auto second = statOf(b);
    return first && second && first->st_dev == second->st_dev && first->st_ino == second->st_ino;
}

QString uniquePath(const QString& root, const QString& folder, const QString& base, const QString& ext,
                   const std::optional<QString>& current)
{
    const auto onDisk = [&](const QString& relPath) { return root + QLatin1Char('/') + relPath; };
    for (qint64 n = 1;; ++n) {
        const QString name =
            (n == 1 ? base : base + QLatin1Char(' ') + QString::number(n)) + QLatin1Char('.') + ext;
        const QString candidate = join(folder, name);
        if (current && candidate == *current)
            return candidate;
        const QString path = onDisk(candidate);
        if (!itemExists(path))
            return candidate;
        // A case-insensitive file system finds the sheet's own file under another spelling.
        if (current && sameFile(path, onDisk(*current)))
            return candidate;
    }
}

} // namespace SheetPaths
