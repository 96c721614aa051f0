// The edit–save cycle, the operations on whole sheet files and wiki links across the library.

#include "library/LibraryStore.h"

#include "library/CanonicalText.h"
#include "library/GroupFolders.h"
#include "library/LibraryFolders.h"
#include "library/LibraryLock.h"
#include "library/ManualOrder.h"
#include "library/NotesFolder.h"
#include "library/SaveCycle.h"
#include "library/SheetFile.h"
#include "library/SheetImages.h"
#include "library/SheetPaths.h"
#include "lock/SheetCrypto.h"
#include "platform/Clock.h"
#include "platform/ConflictCopies.h"
#include "platform/FaultPoint.h"
#include "platform/FileDates.h"
#include "platform/FileStamp.h"
#include "platform/FileTags.h"
#include "platform/Trash.h"
#include "text/TextTools.h"
#include "text/WikiLinks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace {

constexpr qint64 saveDelayMs = 500;
constexpr qint64 renameDelayMs = 2500;
constexpr qint64 statsAfterEditMs = 400;
constexpr qint64 statsAfterSaveMs = 100;
constexpr qint64 timedSnapshotMs = 600 * 1000;

const QString& inbox = LibraryFolders::inbox;
const QString& trashFolder = LibraryFolders::trash;

using CanonicalText::sameText;

// A work item holds the store and the sheet weakly: once either is gone it does nothing.
std::function<void()> whileAlive(LibraryStore* store, LibrarySheet* sheet,
                                 void (LibraryStore::*action)(LibrarySheet*))
{
    return [store = QPointer<LibraryStore>(store), sheet = QPointer<LibrarySheet>(sheet), action] {
        if (store && sheet)
            (store->*action)(sheet);
    };
}

// A folder path made only of plain, visible names: no "", ".", ".." or hidden component.
bool isPlainFolderPath(const QString& folder)
{
    if (folder.isEmpty())
        return true;
    for (const QString& part : folder.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part.startsWith(QLatin1Char('.')))
            return false;
    }
    return true;
}

} // namespace

// ----- the save cycle

void LibraryStore::contentChanged(LibrarySheet* sheet)
{
    if (sheet->sealed())
        return;
    // Typing edits many times a second, and a local time made from the clock looks the time
    // zone up again each time: the offset from UTC is looked up once a minute (an offset
    // changes only on a minute's turn) and the edit's time is made with it.
    const qint64 ms = Clock::nowMs();
    const qint64 minute = ms >= 0 ? ms / 60000 : -((-ms + 59999) / 60000);
    if (minute != m_editMinute) {
        m_editMinute = minute;
        m_editOffset = QDateTime::fromMSecsSinceEpoch(ms).offsetFromUtc();
    }
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, m_editOffset);
    m_lastActivity = now;
    m_writingLog->noteWritingMinute(now);
    refreshStats(sheet, statsAfterEditMs);
    if (m_saveCycle->needsOpenSnapshot(sheet)) {
        m_saveCycle->setNeedsOpenSnapshot(sheet, false);
        snapshot(sheet, m_saveCycle->savedContent(sheet), true);
    }
    sheet->setUpdatedAt(now);
    m_saveCycle->scheduleSave(sheet, whileAlive(this, sheet, &LibraryStore::write), saveDelayMs);
    m_saveCycle->scheduleRename(sheet, whileAlive(this, sheet, &LibraryStore::renameToTitle), renameDelayMs);
}

void LibraryStore::write(LibrarySheet* sheet)
{
    m_saveCycle->cancelSave(sheet);
    if (!m_saveCycle->hasUnsavedEdits(sheet) || sheet->sealed() || !m_sheets.contains(sheet))
        return;
    storeFile(sheet);
}

bool LibraryStore::storeFile(LibrarySheet* sheet)
{
    std::optional<QString> text = sheet->content();
    if (sheet->encrypted()) {
        text = m_lockKey ? SheetCrypto::seal(sheet->content(), *m_lockKey) : std::nullopt;
        if (!text) {
            setErrorMessage(tr("Zamčený list „%1“ nelze uložit – zamčené listy jsou zamknuté. Odemkněte je "
                               "a uložte znovu.")
                                .arg(sheet->title()));
            return false;
        }
    }
    const QString path = url(sheet->relPath());
    if (const std::optional<QString> error = outside(path)) {
        setErrorMessage(tr("Nepodařilo se uložit „%1“: %2").arg(sheet->title(), *error));
        return false;
    }
    // While a write of ours is on its way, what the file holds is ours.
    if (!m_saveCycle->isWriting(sheet))
        keepForeignText(sheet, path);
    // The write, flushed to the disk, takes longer than a frame: the save cycle's writer does
    // it, and the rest follows here once the text is on disk.
    const auto written = [this, target = QPointer<LibrarySheet>(sheet), path, text = *text,
                          content = sheet->content()](const std::optional<QString>& error,
                                                      const FileStamp& stamp) {
        if (!target)
            return;
        if (error) {
            // The text stays unsaved in memory, so the next edit, a flush or the retry writes it
            // again; a copy waits outside the library meanwhile.
            const QString message = tr("Nepodařilo se uložit „%1“: %2").arg(target->title(), *error);
            if (const std::optional<RecoveryCopies::Copy> copy = recoveryCopy(target))
                m_unsaved->saveFailed(target, message, *copy);
            else
                m_unsaved->report(message);
            return;
        }
        m_saveCycle->setDiskText(target, text, stamp);
        const bool wasFailing = m_unsaved->isFailing(target);
        m_unsaved->saved(target);
        // The rename skipped while saves failed.
        if (wasFailing)
            m_saveCycle->scheduleRename(target, whileAlive(this, target, &LibraryStore::renameToTitle),
                                        renameDelayMs);
        // A sheet from a scan has its words counted at its first save, not at the open.
        const std::optional<qint64> baseline = m_saveCycle->statsBaseline(target);
        const qint64 wordsBefore =
            baseline ? *baseline : TextTools::wordCount(m_saveCycle->savedContent(target));
        noteOwnChange(path);
        m_saveCycle->setSavedContent(target, content);
        noteEditor(target);
        refreshStats(target, statsAfterSaveMs);

        const QDateTime now = Clock::now();
        const qint64 count = TextTools::wordCount(content);
        if (m_saveCycle->skipStatsOnce(target) || target->trashed())
            m_saveCycle->setSkipStatsOnce(target, false);
        else
            m_writingLog->recordWords(count - wordsBefore, now);
        m_saveCycle->setStatsBaseline(target, count);
        const std::optional<QDateTime> lastSnapshot = m_saveCycle->lastSnapshot(target);
        if (!lastSnapshot || lastSnapshot->msecsTo(now) > timedSnapshotMs)
            snapshot(target, content);
    };
    // The tags and the creation date travel with the text: the atomic write sets them on the
    // new file before it replaces the old one.
    m_saveCycle->queueWrite(sheet, path, *text, written, {sheet->tags(), sheet->createdAt()});
    return true;
}

void LibraryStore::retrySave(LibrarySheet* sheet)
{
    if (!m_sheets.contains(sheet))
        return;
    if (!m_saveCycle->hasUnsavedEdits(sheet))
        m_unsaved->saved(sheet);
    else
        write(sheet);
}

QList<LibrarySheet*> LibraryStore::sheetsWithUnsavedText() const
{
    QList<LibrarySheet*> unsaved;
    for (LibrarySheet* sheet : m_sheets) {
        if (!sheet->sealed() && m_saveCycle->hasUnsavedEdits(sheet))
            unsaved.append(sheet);
    }
    return unsaved;
}

std::optional<RecoveryCopies::Copy> LibraryStore::recoveryCopy(LibrarySheet* sheet) const
{
    RecoveryCopies::Copy copy;
    copy.library = m_root;
    copy.relPath = sheet->relPath();
    copy.title = sheet->title();
    copy.text = sheet->content();
    copy.saved = Clock::now();
    if (sheet->encrypted()) {
        // A locked sheet's plain text never leaves the library.
        const std::optional<QString> sealed =
            m_lockKey ? SheetCrypto::seal(sheet->content(), *m_lockKey) : std::nullopt;
        if (!sealed)
            return std::nullopt;
        copy.text = *sealed;
        copy.sealed = true;
    }
    return copy;
}

void LibraryStore::keepRecoveryCopies()
{
    for (LibrarySheet* sheet : sheetsWithUnsavedText()) {
        if (const std::optional<RecoveryCopies::Copy> copy = recoveryCopy(sheet))
            m_unsaved->keep(sheet, *copy);
    }
}

bool LibraryStore::putBack(const RecoveryCopies::Copy& copy)
{
    QString text = copy.text;
    if (copy.sealed) {
        const std::optional<QString> opened =
            m_lockKey ? SheetCrypto::open(copy.text, *m_lockKey) : std::nullopt;
        if (!opened) {
            setErrorMessage(
                tr("Text listu „%1“ je zamčený. Odemkněte zamčené listy a vraťte ho potom.").arg(copy.title));
            return false;
        }
        text = *opened;
    }
    text = TextTools::normalizeLineEndings(text);
    const bool sameLibrary =
        QFileInfo(copy.library).canonicalFilePath() == QFileInfo(m_root).canonicalFilePath();
    LibrarySheet* sheet = sameLibrary ? sheetAt(copy.relPath) : nullptr;
    if (sheet && !sheet->sealed() && !sheet->trashed()) {
        if (!sameText(sheet->content(), text)) {
            // What the file holds now may be newer work from elsewhere: it stays in the history.
            snapshot(sheet, sheet->content());
            sheet->setContent(text);
            m_saveCycle->setSkipStatsOnce(sheet, true);
        }
        m_unsaved->adopt(sheet, copy.file);
        if (m_saveCycle->hasUnsavedEdits(sheet))
            write(sheet);
        else
            m_unsaved->saved(sheet);
        return true;
    }
    LibrarySheet* created = newSheet(inbox, text);
    if (!created)
        return false;
    RecoveryCopies::remove(copy.file);
    return true;
}

void LibraryStore::keepForeignText(LibrarySheet* sheet, const QString& path)
{
    // A file with the stamp it had when it was last read or written holds that text still:
    // no other program has written it, and the text need not be read back (a whole read of a
    // long sheet on every save). Any write by another program moves its times.
    const FileStamp known = m_saveCycle->diskStamp(sheet);
    if (known.exists && FileStamp::of(path) == known)
        return;
    const std::optional<QString> onDisk = SheetFile::read(path);
    if (!onDisk || *onDisk == m_saveCycle->diskText(sheet))
        return;
    std::optional<QString> text = *onDisk;
    if (SheetCrypto::isLocked(*onDisk))
        text = m_lockKey ? SheetCrypto::open(*onDisk, *m_lockKey) : std::nullopt;
    if (text && !sameText(TextTools::normalizeLineEndings(*text), sheet->content()))
        snapshot(sheet, TextTools::normalizeLineEndings(*text));
}

void LibraryStore::writeWithFinalName(LibrarySheet* sheet)
{
    write(sheet);
    if (m_saveCycle->isRenamePending(sheet)) {
        m_saveCycle->cancelRename(sheet);
        renameToTitle(sheet);
    }
    // Whoever asks for the final name works with the file next (an export, another window).
    m_saveCycle->waitForWrites();
}

void LibraryStore::flushAll()
{
    const QList<LibrarySheet*> sheets = m_sheets;
    for (LibrarySheet* sheet : sheets) {
        if (m_sheets.contains(sheet))
            writeWithFinalName(sheet);
    }
    m_saveCycle->waitForWrites();
    m_snapshotWrite.waitForFinished();
    flushMeta();
}

void LibraryStore::refreshStats(LibrarySheet* sheet, qint64 delayMs)
{
    m_saveCycle->scheduleStats(sheet, whileAlive(this, sheet, &LibraryStore::computeStats), delayMs);
}

void LibraryStore::computeStats(LibrarySheet* sheet)
{
    const qint64 generation = m_saveCycle->statsGeneration(sheet);
    // Counting a long text takes milliseconds; the main thread keeps taking keystrokes. The
    // watcher belongs to the sheet, so a sheet deleted while its text is counted takes the
    // delivery of the answer with it (a continuation's context object must outlive the work),
    // and so does a save cycle that is gone.
    auto* watcher = new QFutureWatcher<TextStats>(sheet);
    SaveCycle* cycle = m_saveCycle.get();
    connect(watcher, &QFutureWatcherBase::finished, cycle, [cycle, sheet, watcher, generation] {
        if (cycle->statsGeneration(sheet) == generation)
            sheet->setTextStats(watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run([text = sheet->content()] { return TextTools::stats(text); }));
}

// ----- sheet files

QString LibraryStore::uniquePath(const QString& folder, const QString& base, const QString& ext,
                                 const std::optional<QString>& current) const
{
    return SheetPaths::uniquePath(m_root, folder, base, ext, current);
}

std::optional<QString> LibraryStore::groupFolder(const QString& groupPath) const
{
    if (groupPath.isEmpty())
        return groupPath;
    if (SheetPaths::hasControlCharacter(groupPath))
        return std::nullopt;
    for (const QString& part : groupPath.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return std::nullopt;
    }
    if (!urlInside(groupPath))
        return std::nullopt;
    // A group synced from macOS is spelled decomposed on disk: new sheets and moves go into
    // that folder, never into a second one spelled composed beside it.
    return GroupFolders::spelledAsFarAsExists(m_root, groupPath);
}

QString LibraryStore::groupRefusal(const QString& groupPath) const
{
    if (SheetPaths::hasControlCharacter(groupPath))
        return tr("název skupiny nesmí obsahovat řídicí znaky, například konec řádku nebo tabulátor");
    return tr("skupina „%1“ neleží v knihovně").arg(groupPath);
}

LibrarySheet* LibraryStore::newSheet(const QString& groupPath, const QString& content, bool favorite)
{
    const auto failed = [this](const QString& reason) {
        setErrorMessage(tr("Nový list nelze vytvořit: %1").arg(reason));
        return nullptr;
    };
    const std::optional<QString> group = groupFolder(groupPath);
    if (!group)
        return failed(groupRefusal(groupPath));
    QString text = content;
    const bool locked = isLockedGroup(*group);
    if (locked) {
        if (!m_lockKey) {
            setErrorMessage(tr("Skupina „%1“ je zamčená. Nejdřív odemkněte zamčené listy.")
                                .arg(SheetPaths::fileNameOf(*group)));
            return nullptr;
        }
        // The plain text of a sheet in a locked group never reaches the disk.
        const std::optional<QString> sealed = SheetCrypto::seal(content, *m_lockKey);
        if (!sealed)
            return failed(tr("text nelze zašifrovat"));
        text = *sealed;
    }
    const QString base =
        content.isEmpty() ? TextTools::untitled() : TextTools::safeFilename(TextTools::title(content));
    const QString relPath = uniquePath(*group, base, QStringLiteral("md"));
    if (const auto error = outside(url(relPath)))
        return failed(*error);
    if (const auto error = SheetFile::createFolder(url(*group)))
        return failed(*error);
    if (const auto error = SheetFile::write(url(relPath), text))
        return failed(*error);
    noteOwnChange(url(relPath));

    const QDateTime now = Clock::now();
    auto* sheet = new LibrarySheet(relPath, content, now, now);
    if (locked) {
        sheet->setEncrypted(true);
        m_saveCycle->setDiskText(sheet, text);
    }
    QList<LibrarySheet*> sheets = m_sheets;
    sheets.prepend(sheet);
    setSheets(sheets);
    if (favorite)
        setFavorite(sheet, true);
    return sheet;
}

bool LibraryStore::updateOrder(Meta& meta, const QString& from, const QString& to)
{
    if (!meta.groupOrder)
        return false;
    ManualOrder::followMove(*meta.groupOrder, from, to);
    return true;
}

bool LibraryStore::moveFile(LibrarySheet* sheet, const QString& newPath, StoreJournal::Move::Origin origin,
                            const QString& originalPath)
{
    const QString oldPath = sheet->relPath();
    if (newPath == oldPath)
        return true;
    if (!m_sheets.contains(sheet))
        return false;
    StoreJournal::Entry entry;
    entry.operation = QStringLiteral("moveSheets");
    entry.moves.append({oldPath, newPath, true, origin, originalPath});
    return moveSheets(entry);
}

void LibraryStore::move(LibrarySheet* sheet, const QString& groupPath)
{
    if (CanonicalText::sameText(SheetPaths::folderOf(sheet->relPath()), groupPath))
        return;
    moveIntoGroup(sheet, groupPath);
}

std::optional<QString> LibraryStore::moveIntoGroup(LibrarySheet* sheet, const QString& groupPath)
{
    const std::optional<QString> group = groupFolder(groupPath);
    if (!group) {
        setErrorMessage(tr("Soubor „%1“ nelze přesunout: %2")
                            .arg(SheetPaths::fileNameOf(sheet->relPath()), groupRefusal(groupPath)));
        return std::nullopt;
    }
    // Locked as the lock command does it (versions and copies sealed, baseline and authorship
    // gone), and before it moves, so that a locked group never holds its plain text.
    if (!sheet->encrypted() && m_lockKey && isLockedGroup(*group))
        m_lock->lock(sheet);
    const bool wasTrashed = sheet->trashed();
    const SheetPaths::BaseName name = SheetPaths::baseName(sheet->relPath());
    // Into the folder as it is spelled on disk, never into a second one of another spelling.
    const QString folder = GroupFolders::onDisk(m_root, *group).value_or(*group);
    if (!moveFile(sheet, uniquePath(folder, name.base, name.ext),
                  wasTrashed ? StoreJournal::Move::Origin::clear : StoreJournal::Move::Origin::keep))
        return std::nullopt;
    return group;
}

void LibraryStore::trash(LibrarySheet* sheet)
{
    if (sheet->trashed())
        return;
    const QString oldPath = sheet->relPath();
    const SheetPaths::BaseName name = SheetPaths::baseName(oldPath);
    // Where it came from is recorded in the same step as the move.
    moveFile(sheet, uniquePath(trashFolder, name.base, name.ext), StoreJournal::Move::Origin::set, oldPath);
}

QString LibraryStore::restoreFolder(LibrarySheet* sheet) const
{
    const auto entry = meta().sheets.constFind(sheet->relPath());
    if (entry == meta().sheets.constEnd() || !entry->originalPath)
        return inbox;
    // The path comes from a file another program may have written: it must name a visible
    // folder inside the library, also once links are followed.
    const QString original = *entry->originalPath;
    const QString given = SheetPaths::folderOf(original);
    if (original.startsWith(QLatin1Char('/')) || !isPlainFolderPath(given))
        return inbox;
    // The folder as spelled on disk: the path may have been recorded in another form.
    const QString folder = GroupFolders::onDisk(m_root, given).value_or(given);
    const std::optional<QString> path = folder.isEmpty() ? std::optional(m_root) : urlInside(folder);
    if (!path)
        return inbox;
    const QFileInfo info(*path);
    const QString canonicalRoot = QFileInfo(m_root).canonicalFilePath();
    const QString canonical = info.canonicalFilePath();
    if (!info.isDir() ||
        (canonical != canonicalRoot && !canonical.startsWith(canonicalRoot + QLatin1Char('/'))))
        return inbox;
    return folder;
}

void LibraryStore::restore(LibrarySheet* sheet)
{
    if (!sheet->trashed())
        return;
    const SheetPaths::BaseName name = SheetPaths::baseName(sheet->relPath());
    const QString folder = restoreFolder(sheet);
    moveFile(sheet, uniquePath(folder, name.base, name.ext), StoreJournal::Move::Origin::clear);
}

void LibraryStore::deleteForever(LibrarySheet* sheet)
{
    if (!m_sheets.contains(sheet))
        return;
    m_saveCycle->cancelSave(sheet);
    m_saveCycle->cancelRename(sheet);
    // A write still on its way would bring the file back.
    m_saveCycle->waitForWrites();
    const QString relPath = sheet->relPath();
    const QString fileName = SheetPaths::fileNameOf(relPath);
    // The file first, then what belongs to it, as one journaled step: cut short once the file
    // is gone, the next opening removes the rest.
    StoreJournal::Entry entry;
    entry.operation = QStringLiteral("deleteSheet");
    entry.sheet = relPath;
    for (const ConflictCopies::Copy& copy : ConflictCopies::copiesOf(url(relPath)))
        entry.copies << SheetPaths::join(SheetPaths::folderOf(relPath), copy.fileName);
    if (!beginJournal(entry, tr("Soubor „%1“ nelze smazat: %2").arg(fileName, QStringLiteral("%1"))))
        return;
    FaultPoint::reach();
    const Trash::Result trashed = Trash::moveToTrash(url(relPath));
    if (!trashed.ok) {
        journal().end(entry);
        setErrorMessage(tr("Soubor „%1“ nelze smazat: %2").arg(fileName, trashed.error));
        return;
    }
    deleteRemains(entry);
    journal().end(entry);
    QList<LibrarySheet*> sheets = m_sheets;
    sheets.removeAll(sheet);
    setSheets(sheets);
}

void LibraryStore::deleteRemains(const StoreJournal::Entry& entry)
{
    // The sync tools' copies would be listed as sheets of their own once the sheet is gone.
    for (const QString& copy : entry.copies) {
        if (urlInside(copy) && SheetPaths::itemExists(url(copy)) && !outside(url(copy))) {
            FaultPoint::reach();
            Trash::moveToTrash(url(copy));
        }
    }
    const auto found = meta().sheets.constFind(entry.sheet);
    if (found != meta().sheets.constEnd() && found->id) {
        const QString id = *found->id;
        if (const auto versions = perSheetPath(LibraryFolders::versionsArea, id);
            versions && !outside(*versions) && QFileInfo::exists(*versions)) {
            FaultPoint::reach();
            QDir(*versions).removeRecursively();
        }
        if (const auto notes = perSheetPath(LibraryFolders::notesArea, id);
            notes && !outside(*notes) && QFileInfo::exists(*notes)) {
            FaultPoint::reach();
            notesFolder().trash(id);
        }
    }
    changeMeta([&](Meta& meta) { meta.sheets.remove(entry.sheet); });
}

// ----- wiki links across the library

LibrarySheet* LibraryStore::sheetTitled(const QString& title) const
{
    return LibraryLinks::sheetTitled(m_sheets, title);
}

QList<LibraryStore::Backlink> LibraryStore::backlinks(LibrarySheet* sheet) const
{
    return LibraryLinks::backlinks(m_sheets, sheet);
}

QStringList LibraryStore::missingLinks(LibrarySheet* sheet) const
{
    return LibraryLinks::missingLinks(m_sheets, sheet);
}

int LibraryStore::updateLinks(const QString& oldTitle, const QString& newTitle, LibrarySheet* except)
{
    const QString oldKey = WikiLinks::titleKey(oldTitle);
    if (oldKey.isEmpty() || sameText(oldTitle, newTitle))
        return 0;
    // Such a title cannot stand inside a link: rewriting would turn the links into plain text.
    if (!LibraryLinks::isLinkableTitle(newTitle) || WikiLinks::titleKey(newTitle).isEmpty())
        return 0;
    for (LibrarySheet* sheet : std::as_const(m_sheets)) {
        if (sheet != except && WikiLinks::titleKey(sheet->title()) == oldKey)
            return 0;
    }
    int rewritten = 0;
    const QList<LibrarySheet*> sheets = m_sheets;
    for (LibrarySheet* sheet : sheets) {
        if (sheet == except)
            continue;
        const std::optional<QString> text = LibraryLinks::relinked(sheet->content(), oldKey, newTitle);
        if (!text)
            continue;
        sheet->setContent(*text);
        m_saveCycle->setSkipStatsOnce(sheet, true);
        write(sheet);
        ++rewritten;
    }
    return rewritten;
}
