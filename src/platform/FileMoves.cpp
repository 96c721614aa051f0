#include "platform/FileMoves.h"

#include "platform/FileSystemFaults.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileMoves {

namespace {

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

bool statOf(const QString& path, struct stat* info)
{
    return ::lstat(encoded(path).constData(), info) == 0;
}

// What a file system without the flags of renameat2 answers.
bool flagRefused(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// What a file system without hard links answers.
bool linkRefused(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

int renameWithFlag(const QByteArray& from, const QByteArray& to, unsigned int flag)
{
    if (FileSystemFaults::refusesRenameFlags())
        return EINVAL;
    return ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), flag) == 0 ? 0 : errno;
}

int hardLink(const QByteArray& from, const QByteArray& to)
{
    if (FileSystemFaults::refusesHardLinks())
        return EPERM;
    return ::link(from.constData(), to.constData()) == 0 ? 0 : errno;
}

// A name compared as a case-insensitive file system compares it.
QString folded(const QString& name)
{
    return name.normalized(QString::NormalizationForm_C).toCaseFolded();
}

QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString nameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Two spellings of one name that a case-insensitive folder resolves to its single entry.
bool oneEntryFoundByBoth(const QString& a, const QString& b)
{
    const QString nameA = nameOf(a);
    const QString nameB = nameOf(b);
    if (folded(nameA) != folded(nameB))
        return false;
    const QString folder = folderOf(a);
    if (folder != folderOf(b) && !sameEntry(folder, folderOf(b)))
        return false;
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    qsizetype spellings = 0;
    for (const QString& entry : entries) {
        if (folded(entry) == folded(nameA))
            ++spellings;
    }
    return spellings == 1;
}

// Hidden, so that neither the scan nor a sync tool takes it for a sheet or a group, and named
// after the target, so that the recovery finds it again; short, so that it fits where the
// target's name does.
QString stepNameFor(const QString& to)
{
    const QByteArray hash = QCryptographicHash::hash(folded(nameOf(to)).toUtf8(), QCryptographicHash::Sha1);
    return folderOf(to) + QStringLiteral("/.vellora-krok-") + QString::fromLatin1(hash.toHex().left(12));
}

} // namespace

int renameNoReplace(const QString& from, const QString& to)
{
    const QByteArray source = encoded(from);
    const QByteArray target = encoded(to);
    const int flagged = renameWithFlag(source, target, RENAME_NOREPLACE);
    if (!flagRefused(flagged))
        return flagged;
    struct stat info {};
    if (!statOf(from, &info))
        return errno;
    const bool folder = S_ISDIR(info.st_mode);
    if (!folder) {
        // Both names lead to the file for a moment, never to nothing; link() itself refuses
        // an existing name.
        const int linked = hardLink(source, target);
        if (linked == 0) {
            if (::unlink(source.constData()) == 0)
                return 0;
            const int error = errno;
            ::unlink(target.constData());
            return error;
        }
        if (!linkRefused(linked))
            return linked;
        const int placeholder = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (placeholder < 0)
            return errno;
        ::close(placeholder);
    } else if (::mkdir(target.constData(), 0700) != 0) {
        return errno;
    }
    // The name is ours now: the rename replaces only the placeholder. A folder does not
    // replace one that something was put into meanwhile.
    if (::rename(source.constData(), target.constData()) == 0)
        return 0;
    const int error = errno;
    if (folder)
        ::rmdir(target.constData());
    else
        ::unlink(target.constData());
    return error;
}

int exchange(const QString& a, const QString& b)
{
    return renameWithFlag(encoded(a), encoded(b), RENAME_EXCHANGE);
}

bool sameEntry(const QString& a, const QString& b)
{
    struct stat first {};
    struct stat second {};
    if (!statOf(a, &first) || !statOf(b, &second))
        return false;
    const QString cleanA = QDir::cleanPath(a);
    const QString cleanB = QDir::cleanPath(b);
    if (cleanA == cleanB)
        return true;
    const bool numbersTell = !FileSystemFaults::inodesPerSpelling() || nameOf(cleanA) == nameOf(cleanB);
    if (numbersTell && first.st_dev == second.st_dev && first.st_ino == second.st_ino)
        return true;
    return first.st_dev == second.st_dev && oneEntryFoundByBoth(cleanA, cleanB);
}

bool listedAs(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    return QDir(folderOf(clean))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        .contains(nameOf(clean));
}

int move(const QString& from, const QString& to)
{
    struct stat info {};
    if (from == to || !statOf(to, &info) || !sameEntry(from, to))
        return renameNoReplace(from, to);
    const QString step = stepNameFor(to);
    if (const int error = renameNoReplace(from, step))
        return error;
    if (const int error = renameNoReplace(step, to)) {
        renameNoReplace(step, from);
        return error;
    }
    return 0;
}

void finishMove(const QString& from, const QString& to)
{
    struct stat info {};
    const QString step = stepNameFor(to);
    if (statOf(step, &info) && !statOf(to, &info) && !statOf(from, &info))
        renameNoReplace(step, to);
}

} // namespace FileMoves
