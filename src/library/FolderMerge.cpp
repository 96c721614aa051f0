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

} // namespace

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

QString numberedName(const QString& name, int number)
{
    // A leading dot marks a hidden name, not an extension.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = QLatin1Char(' ') + QString::number(number);
    if (dot <= 0)
        return name + suffix;
    return name.left(dot) + suffix + name.mid(dot);
}

namespace {

void planFolder(const QString& source, const QString& target, const QString& relFolder,
                const QSet<QString>& left, QSet<QString>& taken, QList<Move>& moves)
{
    const auto join = [](const QString& folder, const QString& name) {
        return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
    };
    const QFileInfoList items = QDir(join(source, relFolder)).entryInfoList(everything, QDir::Name);
    for (const QFileInfo& item : items) {
        const QString name = item.fileName();
        const QString from = join(relFolder, name);
        if (left.contains(from))
            continue;
        const QString destination = QDir(target).filePath(from);
        const bool isFolder = item.isDir() && !item.isSymLink();
        if (!occupied(destination) && !taken.contains(from)) {
            taken.insert(from);
            moves.append({from, from});
        } else if (isFolder && QFileInfo(destination).isDir() && !QFileInfo(destination).isSymLink()) {
            planFolder(source, target, from, left, taken, moves);
        } else {
            int number = 2;
            while (occupied(QDir(target).filePath(join(relFolder, numberedName(name, number)))) ||
                   taken.contains(join(relFolder, numberedName(name, number))))
                ++number;
            const QString to = join(relFolder, numberedName(name, number));
            taken.insert(to);
            moves.append({from, to});
        }
    }
}

} // namespace

QList<Move> plan(const QString& source, const QString& target, const QSet<QString>& left)
{
    QSet<QString> taken;
    QList<Move> moves;
    planFolder(source, target, QString(), left, taken, moves);
    return moves;
}

void removeEmptyFolders(const QString& folder)
{
    const QFileInfoList items = QDir(folder).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& item : items) {
        if (!item.isSymLink())
            removeEmptyFolders(item.filePath());
    }
    QDir().rmdir(folder);
}

bool merge(const QString& source, const QString& target)
{
    if (!QDir(source).exists())
        return true;
    QSet<QString> left;
    // Only the target's metadata file wins.
    const QString meta = LibraryFolders::hidden + QLatin1Char('/') + keptFileName;
    if (occupied(QDir(target).filePath(meta)))
        left.insert(meta);
    bool complete = true;
    for (const Move& move : plan(source, target, left))
        complete = moveItem(QDir(source).filePath(move.from), QDir(target).filePath(move.to)) && complete;
    // Folders merged into the target's are left empty.
    const QFileInfoList items = QDir(source).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& item : items) {
        if (!item.isSymLink())
            removeEmptyFolders(item.filePath());
    }
    return complete;
}

} // namespace FolderMerge
