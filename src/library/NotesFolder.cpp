/*
 * Maps a sheet id to its folder and reads, writes and tidies the notes and attachments there.
 * Paths start from `folderOf`, whose empty answer for an invalid id makes the callers stop before
 * they touch the disk. Writing goes through `ensure` first, so that both folders exist, and
 * `writeNotes` ends in `refresh`, which clears away what an emptied sheet leaves. The object holds
 * two paths and no cache, so whether a sheet has notes is looked up on disk at each call.
 */
#include "library/NotesFolder.h"

#include "library/CanonicalText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "library/InsideLibrary.h"
#include "library/SheetId.h"
#include "platform/LocalizedOrder.h"
#include "platform/TextFile.h"
#include "platform/Trash.h"

namespace {

// Both names are part of the layout on disk: after a change here, notes and attachments already
// stored would no longer be found.
const QString notesFileName = QStringLiteral("poznamky.md");
const QString attachmentsFolderName = QStringLiteral("prilohy");

} // namespace

NotesFolder::NotesFolder(QString folder, QString libraryRoot)
    : m_folder(std::move(folder)), m_root(std::move(libraryRoot))
{
}

QString NotesFolder::folderOf(const QString& sheetId) const
{
    // The id becomes a folder name, so it is checked before any path is built from it.
    if (!SheetId::isValid(sheetId))
        return {};
    return QDir(m_folder).filePath(sheetId);
}

bool NotesFolder::exists(const QString& sheetId) const
{
    const QString folder = folderOf(sheetId);
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

QString NotesFolder::attachmentFolder(const QString& sheetId) const
{
    const QString folder = folderOf(sheetId);
    // Without the check, an empty folder would give the relative path `prilohy`, which means the
    // program's working directory.
    return folder.isEmpty() ? QString() : QDir(folder).filePath(attachmentsFolderName);
}

// `error` is written without a null check, so callers must pass a real string; both pass a local
// one.
QString NotesFolder::ensure(const QString& sheetId, QString* error) const
{
    const QString attachments = attachmentFolder(sheetId);
    if (attachments.isEmpty()) {
        *error = QCoreApplication::translate("NotesFolder", "list nemá platné id");
        return {};
    }
    // The sheet's folder first: a link planted there must not lead the next step out.
    for (const QString& folder : {folderOf(sheetId), attachments}) {
        // A value here is the reason for a failure; an empty optional means the folder is ready.
        if (const std::optional<QString> failure = InsideLibrary::makeFolder(m_root, folder)) {
            *error = *failure;
            return {};
        }
    }
    return folderOf(sheetId);
}

QString NotesFolder::readNotes(const QString& sheetId) const
{
    const QString folder = folderOf(sheetId);
    if (folder.isEmpty())
        return {};
    return TextFile::readUtf8(QDir(folder).filePath(notesFileName)).value_or(QString());
}

bool NotesFolder::writeNotes(const QString& sheetId, const QString& text, QString* error) const
{
    // A local string, because the caller's `error` may be null while `ensure` needs somewhere to
    // write.
    QString failure;
    const QString folder = ensure(sheetId, &failure);
    if (!folder.isEmpty()) {
        if (const auto written =
                InsideLibrary::writeFile(m_root, QDir(folder).filePath(notesFileName), text.toUtf8()))
            failure = *written;
    }
    if (!failure.isEmpty() && error)
        *error = failure;
    // Runs after a failed write too: when older notes are still on disk, the answer is true
    // although `error` is set. Blank text is written first and then tidied away here.
    return !folder.isEmpty() && refresh(sheetId);
}

QStringList NotesFolder::attachments(const QString& sheetId) const
{
    const QString folder = attachmentFolder(sheetId);
    if (folder.isEmpty())
        return {};
    // Without `QDir::Hidden` the listing leaves out dot names; a missing folder gives an empty
    // list.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
    LocalizedOrder::sort(names);
    QStringList paths;
    for (const QString& name : names)
        paths << QDir(folder).filePath(name);
    return paths;
}

QString NotesFolder::addAttachment(const QString& sheetId, const QString& sourcePath) const
{
    QString failure;
    if (ensure(sheetId, &failure).isEmpty())
        return QCoreApplication::translate("NotesFolder", "Přílohu nelze přidat: %1").arg(failure);
    const QString folder = attachmentFolder(sheetId);
    const QFileInfo source(sourcePath);
    // Only the last suffix is split off: a second `mapa.tar.gz` becomes `mapa.tar 2.gz`.
    const QString base = source.completeBaseName();
    const QString extension = source.suffix();
    // Taken in any normalisation form: two spellings of one name would look like one file.
    // The name itself counts as the copy sees it, through a link.
    const auto taken = [&](const QString& name) {
        if (QFileInfo::exists(QDir(folder).filePath(name)))
            return true;
        // Catches an entry that differs from `name` only in its normalisation form, which the
        // plain existence check can miss.
        const std::optional<QString> spelled = CanonicalText::entryIn(folder, name);
        return spelled && *spelled != name;
    };
    QString name = source.fileName();
    for (int n = 2; taken(name); ++n)
        name = extension.isEmpty() ? QStringLiteral("%1 %2").arg(base).arg(n)
                                   : QStringLiteral("%1 %2.%3").arg(base).arg(n).arg(extension);
    const QString candidate = QDir(folder).filePath(name);
    if (const std::optional<QString> copyFailure = InsideLibrary::copyFile(m_root, sourcePath, candidate))
        return QCoreApplication::translate("NotesFolder", "Přílohu nelze přidat: %1").arg(*copyFailure);
    // An attachment is a document, never a program to run from inside the library.
    QFile::setPermissions(candidate, QFile::permissions(candidate) & ~(QFile::ExeOwner | QFile::ExeUser |
                                                                       QFile::ExeGroup | QFile::ExeOther));
    return {};
}

void NotesFolder::removeAttachment(const QString& sheetId, const QString& attachmentPath) const
{
    const QString folder = attachmentFolder(sheetId);
    if (folder.isEmpty())
        return;
    const QFileInfo info(attachmentPath);
    // Canonical paths match even when one of them runs through a link. Parents are compared, so a
    // file in a subfolder of the attachments is refused.
    if (QDir(folder).canonicalPath() != info.dir().canonicalPath())
        return;
    // The absolute path does not resolve links, so for a linked attachment the link's own path is
    // passed on, not its target's.
    Trash::moveToTrash(info.absoluteFilePath());
}

bool NotesFolder::hasNotes(const QString& sheetId) const
{
    // Most sheets have no folder: one look at the disk settles them.
    return exists(sheetId) && (!readNotes(sheetId).trimmed().isEmpty() || !attachments(sheetId).isEmpty());
}

bool NotesFolder::refresh(const QString& sheetId) const
{
    const QString folder = folderOf(sheetId);
    if (folder.isEmpty())
        return false;
    if (hasNotes(sheetId))
        return true;
    // The order matters: `rmdir` refuses a folder that still holds something, so the contents go
    // before the attachment folder and that before the sheet's folder. A hidden file among the
    // attachments thus keeps both folders.
    if (QFileInfo(folder).isDir()) {
        QDir dir(folder);
        dir.remove(notesFileName);
        dir.rmdir(attachmentsFolderName); // only when empty
        QDir(m_folder).rmdir(sheetId);    // likewise
    }
    return false;
}

void NotesFolder::trash(const QString& sheetId) const
{
    // Also stops an invalid id, whose empty path must not reach the Trash.
    if (exists(sheetId))
        Trash::moveToTrash(folderOf(sheetId));
}
