/*
 * Merges one folder tree into another in separate steps. `plan` compares the trees and lists the
 * moves, `stage` copies what must cross file systems to hidden names in the target, `place`
 * renames everything to its final name, and `removeCopied` deletes the originals that copying left
 * behind. `unstage` drops the staged copies, and `carryOn` finishes a placement that was cut
 * short. The steps find staged copies by the tag and the position in the list, so they need the
 * same tag and the same unchanged list of moves.
 */
#include "library/FolderMerge.h"

#include "library/CanonicalText.h"
#include "library/LibraryFolders.h"
#include "library/SheetId.h"
#include "platform/ConflictCopies.h"
#include "platform/ExtendedAttribute.h"
#include "platform/FaultPoint.h"
#include "platform/FileMoves.h"
#include "platform/FolderSync.h"
#include "platform/SystemError.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderMerge {

namespace {

using CanonicalText::nfc;

constexpr QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// `lstat` does not follow links, so a dangling link still counts as taking up its name.
bool occupied(const QString& path)
{
    struct stat info {};
    return ::lstat(encoded(path).constData(), &info) == 0;
}

// An empty folder stands for the root of a tree. Without this case a top-level path would begin
// with a slash, and `QDir::filePath` would take it as absolute.
QString join(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

QString folderPart(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

// The areas of the hidden folder whose items are named by a sheet id.
bool namedById(const QString& relFolder)
{
    for (const QString& area : {LibraryFolders::versionsArea, LibraryFolders::notesArea,
                                LibraryFolders::authorshipArea, LibraryFolders::baselineArea}) {
        if (relFolder == LibraryFolders::hidden + QLatin1Char('/') + area)
            return true;
    }
    return false;
}

// Adds the moves for one folder and descends only where both sides have a real folder; any other
// folder moves whole, as one entry. `sourceFolder` and `targetFolder` are relative to their roots
// and can differ in spelling. `taken` is shared by the whole recursion and holds the canonical
// target paths already given out.
void planFolder(const QString& source, const QString& target, const QString& sourceFolder,
                const QString& targetFolder, const Rules& rules, QSet<QString>& taken, QList<Move>& moves)
{
    const QFileInfoList items = QDir(join(source, sourceFolder)).entryInfoList(everything, QDir::Name);
    // The target's names by their canonical form: "Román" decomposed is the target's "Román".
    QHash<QString, QString> present;
    for (const QString& name : QDir(join(target, targetFolder)).entryList(everything))
        present.insert(nfc(name), name);
    // Used to tell a conflict copy whose sheet lies beside it from one left alone, which is
    // planned like an ordinary file.
    QSet<QString> own;
    for (const QFileInfo& item : items)
        own.insert(nfc(item.fileName()));

    // The target's listing does not show names that earlier moves of this plan will fill, so both
    // sets are asked.
    const auto isFree = [&](const QString& name) {
        return !present.contains(nfc(name)) && !taken.contains(nfc(join(targetFolder, name)));
    };
    // With "Dopis.md" and "Dopis 2.md" both in the target, an incoming "Dopis.md" becomes "Dopis
    // 3.md".
    const auto numbered = [&](const QString& name) {
        int number = 2;
        while (!isFree(numberedName(name, number)))
            ++number;
        return numberedName(name, number);
    };
    const auto give = [&](const QString& from, const QString& name) {
        taken.insert(nfc(join(targetFolder, name)));
        moves.append({from, join(targetFolder, name)});
    };

    QHash<QString, QString> renamed; // items that took another name, by their own canonical name
    QList<QFileInfo> copies;
    const bool byId = namedById(sourceFolder);
    for (const QFileInfo& item : items) {
        const QString name = item.fileName();
        const QString from = join(sourceFolder, name);
        // Skipping a folder here leaves its whole subtree in the source, as the recursion never
        // enters it.
        if (rules.left.contains(from))
            continue;
        const bool isFolder = item.isDir() && !item.isSymLink();
        // A conflict copy waits for its sheet, to follow it under its new name.
        if (const auto copy = ConflictCopies::parse(name);
            copy && !isFolder && own.contains(nfc(copy->originalName))) {
            copies.append(item);
            continue;
        }
        if (byId) {
            // The id is the part before the first dot and the rest of the name is kept. This
            // branch does not ask whether the name is free, so `rules.newIds` has to give ids the
            // target does not use yet.
            const QString id = name.section(QLatin1Char('.'), 0, 0);
            if (const auto newId = rules.newIds.constFind(id); newId != rules.newIds.cend()) {
                give(from, *newId + name.mid(id.size()));
                continue;
            }
        }
        if (isFree(name)) {
            give(from, name);
            continue;
        }
        // Empty when only an earlier move of this plan blocks the name; the item then takes a
        // number.
        const QString existing = present.value(nfc(name));
        const QFileInfo destination(QDir(join(target, targetFolder)).filePath(existing));
        // A link to a folder on either side is not merged into, because its contents can lie
        // outside the tree.
        if (isFolder && !existing.isEmpty() && destination.isDir() && !destination.isSymLink()) {
            planFolder(source, target, from, join(targetFolder, existing), rules, taken, moves);
            continue;
        }
        const QString to = numbered(name);
        renamed.insert(nfc(name), to);
        give(from, to);
    }
    // Runs after the loop above because `renamed` is complete only then. If "Dopis.md" became
    // "Dopis 2.md", its copy gets a name built from "Dopis 2.md"; otherwise it keeps its own name
    // when that is free. Parsing succeeded for these items before, so `copy` has a value.
    for (const QFileInfo& item : std::as_const(copies)) {
        const QString name = item.fileName();
        const auto copy = ConflictCopies::parse(name);
        const auto sheet = renamed.constFind(nfc(copy->originalName));
        const QString wanted = sheet == renamed.cend() ? name : ConflictCopies::nameFor(*copy, *sheet);
        give(join(sourceFolder, name), isFree(wanted) ? wanted : numbered(wanted));
    }
}

// Looks at the folder of `to`, since `to` itself need not exist yet. When either lookup fails the
// answer is false: `stage` then leaves the item to the rename in `place`, and `removeCopied`
// deletes nothing.
bool crossesDevices(const QString& from, const QString& to)
{
    struct stat item {};
    struct stat folder {};
    if (::lstat(encoded(from).constData(), &item) != 0 ||
        ::stat(encoded(QFileInfo(to).path()).constData(), &folder) != 0)
        return false;
    return item.st_dev != folder.st_dev;
}

// Gives 0 or an errno value. A missing path counts as removed, which lets `unstage` go over moves
// that were never staged. A link is unlinked without touching what it points to. A child that
// fails does not stop its siblings, but the folder then stays and the last error is returned.
int removeItem(const QString& path)
{
    struct stat info {};
    if (::lstat(encoded(path).constData(), &info) != 0)
        return errno == ENOENT ? 0 : errno;
    if (!S_ISDIR(info.st_mode))
        return ::unlink(encoded(path).constData()) == 0 ? 0 : errno;
    int error = 0;
    for (const QString& name : QDir(path).entryList(everything)) {
        if (const int failed = removeItem(path + QLatin1Char('/') + name))
            error = failed;
    }
    if (!error && ::rmdir(encoded(path).constData()) != 0)
        error = errno;
    return error;
}

// A target without extended attributes (ENOTSUP) still takes the copy, only without them; any
// other write error fails it.
int copyAttributes(const QString& from, const QString& to)
{
    for (const QByteArray& name : ExtendedAttribute::userNames(from)) {
        const std::optional<QByteArray> value = ExtendedAttribute::read(from, name.constData());
        if (!value)
            continue;
        const int error = ExtendedAttribute::write(to, name.constData(), *value);
        if (error && error != ENOTSUP)
            return error;
    }
    return 0;
}

// `write` may accept fewer bytes than asked, so the loop goes on from where it stopped. A result
// of zero becomes an error, or the loop might never end.
int writeAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return ENOSPC;
        data += written;
        size -= written;
    }
    return 0;
}

int copyFile(const QString& from, const QString& to, const struct stat& info)
{
    const int in = ::open(encoded(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    // O_EXCL refuses a name that already exists, and 0600 keeps the content from other users until
    // the original mode is set at the end.
    const int out = ::open(encoded(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    // Cut short here, an empty file is left under the staging name.
    FaultPoint::reach();
    int error = 0;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            error = errno;
        if (got <= 0)
            break;
        error = writeAll(out, buffer, got);
        if (error)
            break;
    }
    ::close(in);
    if (!error)
        error = copyAttributes(from, to);
    // The owner comes before the mode because changing the owner can clear the set-user-ID and
    // set-group-ID bits. Its failure is ignored: an ordinary user usually may not give files away.
    if (!error) {
        (void)::fchown(out, info.st_uid, info.st_gid);
        if (::fchmod(out, info.st_mode & 07777) != 0)
            error = errno;
    }
    // Set after the last write, which would otherwise renew the modification time.
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    if (!error && ::futimens(out, times) != 0)
        error = errno;
    // The original may later be deleted because this copy exists, so the data has to reach the
    // disk first.
    if (!error && ::fsync(out) != 0)
        error = errno;
    // Closing can still report a write error; it counts unless an earlier one is already held.
    if (::close(out) != 0 && !error)
        error = errno;
    return error;
}

// A whole copy of a file, folder or link with its times, modes, owner and extended
// attributes (where the creation date and the tags are kept).
int copyItem(const QString& from, const QString& to)
{
    struct stat info {};
    if (::lstat(encoded(from).constData(), &info) != 0)
        return errno;
    if (S_ISLNK(info.st_mode)) {
        // `readlink` adds no terminating zero, so the array is cut to the length it returns.
        QByteArray raw(qsizetype(info.st_size) + 1, '\0');
        const ssize_t size = ::readlink(encoded(from).constData(), raw.data(), size_t(raw.size()));
        if (size < 0)
            return errno;
        raw.truncate(size);
        return ::symlink(raw.constData(), encoded(to).constData()) == 0 ? 0 : errno;
    }
    if (S_ISREG(info.st_mode))
        return copyFile(from, to, info);
    // Sockets, pipes and devices cannot be copied; one of them makes the whole staging fail.
    if (!S_ISDIR(info.st_mode))
        return ENOTSUP;
    // The owner needs write access while the folder is filled, so a read-only original gets its
    // real mode only after the children are in.
    if (::mkdir(encoded(to).constData(), 0700) != 0)
        return errno;
    for (const QString& name : QDir(from).entryList(everything)) {
        if (const int error = copyItem(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name))
            return error;
    }
    if (const int error = copyAttributes(from, to))
        return error;
    (void)::lchown(encoded(to).constData(), info.st_uid, info.st_gid);
    if (::chmod(encoded(to).constData(), info.st_mode & 07777) != 0)
        return errno;
    // Each child created above renewed the folder's modification time, so the times come after
    // them.
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    if (::utimensat(AT_FDCWD, encoded(to).constData(), times, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    FolderSync::sync(to);
    return 0;
}

// Copies `from` to the staging path `to`; what a failure leaves of the copy is removed.
int stageItem(const QString& from, const QString& to)
{
    // After a success the parent folder is synced too, since syncing a file does not by itself
    // secure its directory entry.
    const int error = copyItem(from, to);
    if (error)
        removeItem(to);
    else
        FolderSync::sync(QFileInfo(to).path());
    return error;
}

} // namespace

QString numberedName(const QString& name, int number)
{
    // A leading dot marks a hidden name, not an extension.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = QLatin1Char(' ') + QString::number(number);
    // "Dopis.md" with 2 gives "Dopis 2.md", while ".dopis" has its only dot at position 0 and
    // gives ".dopis 2".
    if (dot <= 0)
        return name + suffix;
    return name.left(dot) + suffix + name.mid(dot);
}

// Only reads the disk, so the result holds as long as neither tree changes before the moves are
// made.
QList<Move> plan(const QString& source, const QString& target, const Rules& rules)
{
    QSet<QString> taken;
    QList<Move> moves;
    planFolder(source, target, QString(), QString(), rules, taken, moves);
    return moves;
}

// Cuts the id at the first dot just as `planFolder` does, so the ids found here fit as keys of
// `rules.newIds`.
QSet<QString> idsIn(const QString& hiddenFolder)
{
    QSet<QString> ids;
    for (const QString& area : {LibraryFolders::versionsArea, LibraryFolders::notesArea,
                                LibraryFolders::authorshipArea, LibraryFolders::baselineArea}) {
        for (const QString& name : QDir(QDir(hiddenFolder).filePath(area)).entryList(everything)) {
            const QString id = name.section(QLatin1Char('.'), 0, 0);
            if (SheetId::isValid(id))
                ids.insert(id);
        }
    }
    return ids;
}

// The copy lies in the same folder as its final name, so the last step is a rename within one file
// system. With tag "x", the third move, to "A/b.md", is staged as "A/.vellora-presun-x-2".
QString stagingPath(const QString& target, const Move& move, const QString& tag, qsizetype index)
{
    // Hidden, so that neither the scan nor a sync tool takes it for a sheet or a group.
    return QDir(target).filePath(join(folderPart(move.to), QStringLiteral(".vellora-presun-") + tag +
                                                               QLatin1Char('-') + QString::number(index)));
}

// Items already on the target's file system are passed over, as `place` can rename them directly.
// The originals stay untouched, so removing the copies undoes a failure at any item.
std::optional<QString> stage(const QString& source, const QString& target, const QList<Move>& moves,
                             const QString& tag)
{
    for (qsizetype i = 0; i < moves.size(); ++i) {
        const QString from = QDir(source).filePath(moves[i].from);
        const QString to = QDir(target).filePath(moves[i].to);
        if (!crossesDevices(from, to))
            continue;
        FaultPoint::reach();
        if (const int error = stageItem(from, stagingPath(target, moves[i], tag, i))) {
            unstage(target, moves, tag);
            return SystemError::text(error);
        }
    }
    return std::nullopt;
}

void unstage(const QString& target, const QList<Move>& moves, const QString& tag)
{
    for (qsizetype i = 0; i < moves.size(); ++i)
        removeItem(stagingPath(target, moves[i], tag, i));
}

std::optional<QString> place(const QString& source, const QString& target, const QList<Move>& moves,
                             const QString& tag)
{
    QList<std::pair<QString, QString>> made; // renames made, to undo on failure
    for (qsizetype i = 0; i < moves.size(); ++i) {
        const QString staged = stagingPath(target, moves[i], tag, i);
        // When a staged copy is used, the original remains in the source until `removeCopied`.
        const QString from = occupied(staged) ? staged : QDir(source).filePath(moves[i].from);
        const QString to = QDir(target).filePath(moves[i].to);
        FaultPoint::reach();
        if (const int error = FileMoves::renameNoReplace(from, to)) {
            // Undone newest first. A staged copy goes back to its staging name, not to the source,
            // so `unstage` is still needed after a failure.
            for (auto it = made.crbegin(); it != made.crend(); ++it)
                FileMoves::renameNoReplace(it->second, it->first);
            return SystemError::text(error);
        }
        made.append({from, to});
    }
    return std::nullopt;
}

// Judges each item by what lies on disk, so it can be run again after another interruption. It
// reports no errors; an item that cannot be moved stays where it is.
void carryOn(const QString& source, const QString& target, const QList<Move>& moves, const QString& tag)
{
    for (qsizetype i = 0; i < moves.size(); ++i) {
        const QString from = QDir(source).filePath(moves[i].from);
        const QString to = QDir(target).filePath(moves[i].to);
        const QString staged = stagingPath(target, moves[i], tag, i);
        // A staged copy is whole: it was synced before the switch went past its point of no
        // return. One that meets something else at its name stays, the original with it.
        if (occupied(to))
            continue;
        if (occupied(staged)) {
            FileMoves::renameNoReplace(staged, to);
            continue;
        }
        if (!occupied(from))
            continue;
        if (!crossesDevices(from, to)) {
            FileMoves::renameNoReplace(from, to);
        } else if (stageItem(from, staged) == 0 && FileMoves::renameNoReplace(staged, to) != 0) {
            // The original is still in the source, so the copy made just now can go.
            removeItem(staged);
        }
    }
}

// A copy still under its staging name means that whatever lies at `to` is something else, so that
// original is kept. Skipped items do not affect the result; only a failed deletion makes it false.
bool removeCopied(const QString& source, const QString& target, const QList<Move>& moves, const QString& tag)
{
    bool removed = true;
    for (qsizetype i = 0; i < moves.size(); ++i) {
        const QString from = QDir(source).filePath(moves[i].from);
        const QString to = QDir(target).filePath(moves[i].to);
        // Only a copy made across file systems leaves its original; a rename leaves nothing.
        if (!occupied(from) || !occupied(to) || !crossesDevices(from, to) ||
            occupied(stagingPath(target, moves[i], tag, i)))
            continue;
        FaultPoint::reach();
        // `removeItem` stands first so that it still runs after an earlier item has failed.
        removed = removeItem(from) == 0 && removed;
    }
    return removed;
}

// Goes depth first, so a folder that held only empty folders is itself empty when its turn comes.
// `rmdir` refuses a folder with anything left in it, which is what keeps remaining files; `folder`
// itself goes too when empty.
void removeEmptyFolders(const QString& folder)
{
    const QFileInfoList items = QDir(folder).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& item : items) {
        if (!item.isSymLink())
            removeEmptyFolders(item.filePath());
    }
    QDir().rmdir(folder);
}

} // namespace FolderMerge
