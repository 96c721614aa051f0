// The intent journal: operations of several steps on disk recorded before their first step,
// and what a crash left of them finished or undone when the library opens.

#include "library/LibraryStore.h"

#include "library/GroupFolders.h"
#include "library/GroupRekey.h"
#include "library/InsideLibrary.h"
#include "library/LibraryFolders.h"
#include "library/LibraryLock.h"
#include "library/ManualOrder.h"
#include "library/SaveCycle.h"
#include "library/SheetFile.h"
#include "library/SheetImages.h"
#include "library/SheetPaths.h"
#include "library/SwitchCommit.h"
#include "lock/SheetCrypto.h"
#include "platform/Clock.h"
#include "platform/ConflictCopies.h"
#include "platform/FaultPoint.h"
#include "platform/FileMoves.h"
#include "platform/TextFile.h"
#include "platform/Trash.h"
#include "text/FoldedText.h"
#include "text/TextTools.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>

namespace {

using Move = StoreJournal::Move;
using Entry = StoreJournal::Entry;

// When this process started, near enough: a temporary file older than it belongs to a write
// that can no longer finish.
const QDateTime processStart = QDateTime::currentDateTimeUtc();

bool occupied(const QString& path)
{
    return SheetPaths::itemExists(path);
}

// The temporary files of our atomic writes: the file's name and six letters or digits.
const QRegularExpression& temporaryName()
{
    static const QRegularExpression pattern(QStringLiteral("^.+\\.(md|json)\\.[A-Za-z0-9]{6}$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

bool isStaleTemporary(const QFileInfo& info)
{
    return temporaryName().match(info.fileName()).hasMatch() && info.isFile() && !info.isSymLink() &&
           info.lastModified().toUTC() < processStart;
}

} // namespace

StoreJournal LibraryStore::journal() const
{
    return StoreJournal(url(LibraryFolders::hidden));
}

bool LibraryStore::beginJournal(StoreJournal::Entry& entry, const QString& failure)
{
    StoreJournal log = journal();
    std::optional<QString> error = outside(log.path());
    if (!error)
        error = log.begin(entry);
    if (error)
        setErrorMessage(failure.arg(*error));
    return !error;
}

void LibraryStore::applyJournal(Meta& meta, const StoreJournal::Entry& entry)
{
    if (entry.operation == QLatin1String("renameGroup")) {
        GroupRekey::apply(meta, entry.sheets, entry.group, entry.groupTo);
        return;
    }
    for (const Move& move : entry.moves) {
        if (!move.sheet || move.from == move.to)
            continue;
        if (const auto found = meta.sheets.find(move.from); found != meta.sheets.end()) {
            const SheetMeta moved = *found;
            meta.sheets.erase(found);
            meta.sheets.insert(move.to, moved);
        }
        if (move.origin == Move::Origin::set)
            meta.sheets[move.to].originalPath = move.originalPath;
        else if (move.origin == Move::Origin::clear && meta.sheets.contains(move.to))
            meta.sheets[move.to].originalPath.reset();
        if (meta.groupOrder)
            ManualOrder::followMove(*meta.groupOrder, move.from, move.to);
    }
}

bool LibraryStore::moveSheets(StoreJournal::Entry entry, const std::function<bool()>& first,
                              const std::function<void()>& beforeEnd)
{
    QList<std::pair<LibrarySheet*, Move>> sheetMoves;
    for (const Move& move : std::as_const(entry.moves)) {
        if (!move.sheet)
            continue;
        LibrarySheet* sheet = sheetAt(move.from);
        if (!sheet)
            return false;
        sheetMoves.append({sheet, move});
    }
    if (sheetMoves.isEmpty())
        return false;
    const QString firstName = SheetPaths::fileNameOf(sheetMoves.first().second.from);
    const auto failed = [&](const QString& name, const QString& reason) {
        setErrorMessage(tr("Soubor „%1“ nelze přesunout: %2").arg(name, reason));
        return false;
    };
    for (const auto& [sheet, move] : std::as_const(sheetMoves))
        write(sheet);
    // A write still on its way would land at the old path once the file has gone.
    m_saveCycle->waitForWrites();
    for (const auto& [sheet, move] : std::as_const(sheetMoves)) {
        if (const auto error = outside(url(move.to)))
            return failed(SheetPaths::fileNameOf(move.from), *error);
    }
    // The other computers' texts go with the sheet, renamed to stay paired with it.
    QSet<QString> planned;
    for (const auto& [sheet, move] : std::as_const(sheetMoves))
        planned.insert(move.to);
    for (const auto& [sheet, move] : std::as_const(sheetMoves)) {
        for (const ConflictCopies::Copy& copy : ConflictCopies::copiesOf(url(move.from))) {
            const QString to =
                SheetPaths::join(SheetPaths::folderOf(move.to),
                                 ConflictCopies::nameFor(copy, SheetPaths::fileNameOf(move.to)));
            if (occupied(url(to)) || planned.contains(to) || outside(url(to)))
                continue;
            // A locked group holds no plain text: the copy is sealed first, or stays behind.
            if (isLockedGroup(SheetPaths::folderOf(to)) && !m_lock->sealFile(copy.path))
                continue;
            planned.insert(to);
            entry.moves.append({SheetPaths::join(SheetPaths::folderOf(move.from), copy.fileName), to});
        }
    }
    if (!beginJournal(entry, tr("Soubor „%1“ nelze přesunout: %2").arg(firstName, QStringLiteral("%1"))))
        return false;
    if (first && !first()) {
        journal().end(entry);
        return false;
    }
    for (const auto& [sheet, move] : std::as_const(sheetMoves))
        SheetImages::carry(m_root, sheet->content(), SheetPaths::folderOf(move.from),
                           SheetPaths::folderOf(move.to));
    QList<Move> made;
    for (const Move& move : std::as_const(entry.moves)) {
        std::optional<QString> error = SheetFile::createFolder(url(SheetPaths::folderOf(move.to)));
        if (!error) {
            FaultPoint::reach();
            error = GroupFolders::moveFolder(url(move.from), url(move.to));
        }
        if (error) {
            // Back as it was: the journal entry goes once nothing of it is left on disk.
            for (auto it = made.crbegin(); it != made.crend(); ++it)
                GroupFolders::moveFolder(url(it->to), url(it->from));
            journal().end(entry);
            return failed(SheetPaths::fileNameOf(move.from), *error);
        }
        noteOwnChange(url(move.from));
        noteOwnChange(url(move.to));
        made.append(move);
    }
    for (const auto& [sheet, move] : std::as_const(sheetMoves)) {
        sheet->setRelPath(move.to);
        sheet->setTrashed(LibrarySheet::isTrashPath(move.to));
    }
    const bool ordered = meta().groupOrder.has_value();
    changeMeta([&](Meta& meta) { applyJournal(meta, entry); });
    if (beforeEnd)
        beforeEnd();
    journal().end(entry);
    if (ordered)
        bumpOrderRevision();
    return true;
}

// ----- split and join

bool LibraryStore::joinSheets(LibrarySheet* sheet, LibrarySheet* next, const QString& joined)
{
    if (!m_sheets.contains(sheet) || !m_sheets.contains(next) || sheet == next)
        return false;
    write(sheet);
    write(next);
    m_saveCycle->waitForWrites();
    // The texts as they were are versions before anything changes.
    snapshot(sheet, sheet->content());
    snapshot(next, next->content());
    const SheetPaths::BaseName name = SheetPaths::baseName(next->relPath());
    StoreJournal::Entry entry;
    entry.operation = QStringLiteral("join");
    entry.sheet = sheet->relPath();
    entry.digest = StoreJournal::digestOf(url(sheet->relPath()));
    entry.moves.append({next->relPath(), uniquePath(LibraryFolders::trash, name.base, name.ext), true,
                        Move::Origin::set, next->relPath()});
    // The joined text is written first, within the entry: killed before the next sheet is in
    // the trash, the next opening finds the text changed and trashes it then.
    return moveSheets(entry, [&] {
        const QString before = sheet->content();
        m_saveCycle->setSkipStatsOnce(sheet, true);
        sheet->setContent(joined);
        sheet->setUpdatedAt(Clock::now());
        write(sheet);
        m_saveCycle->waitForWrites();
        if (!m_saveCycle->hasUnsavedEdits(sheet))
            return true;
        // Not written (the error message says why): the next sheet stays where it is.
        sheet->setContent(before);
        return false;
    });
}

LibrarySheet* LibraryStore::splitSheet(LibrarySheet* sheet, const QString& head, const QString& tail)
{
    if (!m_sheets.contains(sheet) || sheet->sealed())
        return nullptr;
    write(sheet);
    m_saveCycle->waitForWrites();
    // The whole text is a version before it is cut.
    snapshot(sheet, sheet->content());
    const QString folder = SheetPaths::folderOf(sheet->relPath());
    // Made empty and filled through the save, so the text reaches the disk only sealed.
    const bool sealedPart = sheet->encrypted() && !isLockedGroup(folder);
    StoreJournal::Entry entry;
    entry.operation = QStringLiteral("split");
    entry.sheet = sheet->relPath();
    entry.digest = StoreJournal::digestOf(url(sheet->relPath()));
    // Where `newSheet` puts it.
    const QString partText = sealedPart ? QString() : tail;
    entry.part = uniquePath(folder,
                            partText.isEmpty() ? TextTools::untitled()
                                               : TextTools::safeFilename(TextTools::title(partText)),
                            QStringLiteral("md"));
    if (!beginJournal(entry, tr("List nelze rozdělit: %1")))
        return nullptr;
    // The second part exists before the first is cut; killed in between, the next opening
    // finds the sheet whole and removes the part.
    LibrarySheet* second = newSheet(folder, partText, false);
    if (second && sealedPart) {
        second->setEncrypted(true);
        second->setContent(tail);
        m_saveCycle->setSkipStatsOnce(second, true);
        write(second);
        m_saveCycle->waitForWrites();
    }
    if (!second) {
        journal().end(entry);
        return nullptr;
    }
    m_saveCycle->setSkipStatsOnce(sheet, true);
    sheet->setContent(head);
    sheet->setUpdatedAt(Clock::now());
    write(sheet);
    m_saveCycle->waitForWrites();
    journal().end(entry);
    return second;
}

// ----- recovery when the library opens

void LibraryStore::recoverJournal()
{
    StoreJournal log = journal();
    QStringList report;
    if (!outside(log.path())) {
        const QList<StoreJournal::Entry> entries = log.entries();
        for (const StoreJournal::Entry& entry : entries) {
            // These work on the listed sheets: finished once the library is listed.
            if (entry.operation == QLatin1String("replace") || entry.operation == QLatin1String("import"))
                continue;
            const QString sentence = recoverEntry(entry);
            if (!sentence.isEmpty() && !report.contains(sentence))
                report << sentence;
            // A group's sheets are sealed or opened with the key, once the library is listed.
            const bool waitsForKey = entry.operation == QLatin1String("lockGroup") ||
                                     entry.operation == QLatin1String("unlockGroup");
            if (sentence.isEmpty() || !waitsForKey)
                log.end(entry);
        }
    }
    removeStaleTemporaryFiles();
    if (!report.isEmpty())
        setErrorMessage(report.join(QLatin1Char(' ')));
}

QString LibraryStore::recoverEntry(const StoreJournal::Entry& entry)
{
    const QString& operation = entry.operation;
    const bool merging = operation == QLatin1String("merge");
    const auto source = [&](const Move& move) {
        return merging ? QDir(entry.source).filePath(move.from) : url(move.from);
    };

    // Paths from the file are used only inside the library.
    const auto inside = [&](const QString& relPath) { return urlInside(relPath).has_value(); };
    const QString sourceRoot = QDir::cleanPath(entry.source);
    for (const Move& move : entry.moves) {
        const bool fromInside =
            merging ? !sourceRoot.isEmpty() && !move.from.startsWith(QLatin1Char('/')) &&
                          QDir::cleanPath(source(move)).startsWith(sourceRoot + QLatin1Char('/'))
                    : inside(move.from);
        if (!inside(move.to) || !fromInside)
            return {};
    }
    for (const QString& path : {entry.sheet, entry.part, entry.group}) {
        if (!path.isEmpty() && !inside(path))
            return {};
    }
    const auto changedSince = [&](const QString& relPath) {
        return StoreJournal::digestOf(url(relPath)) != entry.digest;
    };

    QString name;
    bool forward = false;
    qsizetype movesMade = 0;
    // A case-only move on a case-insensitive volume: both spellings find the file, and only the
    // folder's own spelling of it tells whether it moved.
    const auto caseOnly = [&](const Move& move) {
        return occupied(url(move.to)) && FileMoves::sameEntry(source(move), url(move.to));
    };
    for (const Move& move : entry.moves) {
        if (!merging)
            FileMoves::finishMove(source(move), url(move.to));
        const bool made = caseOnly(move) ? !FileMoves::listedAs(source(move))
                                         : !occupied(source(move)) && occupied(url(move.to));
        if (made)
            ++movesMade;
    }
    if (operation == QLatin1String("moveSheets")) {
        name = tr("přesunutí listu");
        forward = movesMade > 0;
    } else if (operation == QLatin1String("renameGroup")) {
        name = tr("přejmenování skupiny");
        forward = movesMade > 0;
    } else if (operation == QLatin1String("deleteGroup")) {
        name = tr("smazání skupiny");
        forward = movesMade > 0;
    } else if (operation == QLatin1String("join")) {
        name = tr("spojení listů");
        forward = movesMade > 0 || changedSince(entry.sheet);
    } else if (merging) {
        name = tr("sloučení knihoven");
        // Only a switch that got as far as naming this library in the settings moves the old
        // library's files: otherwise the old library stayed in use and may have changed since.
        forward = SwitchCommit::isCommitted(entry.id);
        recoverMerge(entry, forward);
    } else if (operation == QLatin1String("split")) {
        name = tr("rozdělení listu");
        forward = changedSince(entry.sheet);
        // The sheet still holds the whole text: the part is a second copy of its end.
        if (!forward && !entry.part.isEmpty() && occupied(url(entry.part)) && !outside(url(entry.part)))
            QFile::remove(url(entry.part));
    } else if (operation == QLatin1String("lock") || operation == QLatin1String("unlock")) {
        const bool sealed = SheetCrypto::isLocked(SheetFile::read(url(entry.sheet)).value_or(QString()));
        const bool locking = operation == QLatin1String("lock");
        name = locking ? tr("zamčení listu") : tr("odemčení listu");
        forward = sealed == locking;
        // A plain text on its way into the sheet's place must not stay beside it.
        const QFileInfo file(url(entry.sheet));
        const QDir folder = file.dir();
        for (const QString& found : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            const QString prefix = file.fileName() + QLatin1Char('.');
            if (found.startsWith(prefix) && found.size() == prefix.size() + 6 &&
                temporaryName().match(found).hasMatch() && !outside(folder.filePath(found)))
                QFile::remove(folder.filePath(found));
        }
    } else if (operation == QLatin1String("lockGroup") || operation == QLatin1String("unlockGroup")) {
        const bool locking = operation == QLatin1String("lockGroup");
        name = locking ? tr("zamčení skupiny") : tr("odemčení skupiny");
        forward = true;
        if (entry.group.isEmpty())
            return {};
        if (isLockedGroup(entry.group) != locking)
            changeMeta([&](Meta& meta) { LibraryLock::listLocked(meta, entry.group, locking); });
    } else if (operation == QLatin1String("deleteSheet")) {
        name = tr("smazání listu");
        // The file goes first: once it is gone, what belongs to it follows.
        forward = !occupied(url(entry.sheet));
        if (forward)
            deleteRemains(entry);
    } else if (operation == QLatin1String("resolveConflict")) {
        name = tr("vyřešení konfliktu");
        forward = entry.keepsLocal || changedSince(entry.sheet);
        if (forward) {
            for (const QString& copy : entry.copies) {
                if (inside(copy) && occupied(url(copy)) && !outside(url(copy)))
                    Trash::moveToTrash(url(copy));
            }
        }
    } else {
        return {};
    }

    if (forward && !entry.moves.isEmpty() && !merging) {
        for (const Move& move : entry.moves) {
            const bool toMake = caseOnly(move) ? FileMoves::listedAs(source(move))
                                               : occupied(source(move)) && !occupied(url(move.to));
            if (!toMake || outside(url(move.to)))
                continue;
            SheetFile::createFolder(url(SheetPaths::folderOf(move.to)));
            GroupFolders::moveFolder(source(move), url(move.to));
        }
        changeMeta([&](Meta& meta) { applyJournal(meta, entry); });
        if (operation == QLatin1String("deleteGroup") && occupied(url(entry.group)) &&
            !outside(url(entry.group)))
            Trash::moveToTrash(url(entry.group));
    }
    return forward ? tr("Vellora dokončila přerušené %1.").arg(name)
                   : tr("Vellora vrátila přerušené %1.").arg(name);
}

// ----- replacing across sheets and importing a folder

namespace {

// The paths named in full, up to a screenful.
QString listed(const QStringList& paths)
{
    constexpr qsizetype shown = 30;
    QStringList names = paths.mid(0, shown);
    if (paths.size() > shown)
        names << LibraryStore::tr("a %1 dalších").arg(paths.size() - shown);
    return names.join(QStringLiteral(", "));
}

} // namespace

void LibraryStore::replaceText(LibrarySheet* sheet, const QString& old, const QString& text)
{
    snapshot(sheet, old);
    sheet->setContent(text);
    sheet->setUpdatedAt(Clock::now());
    m_saveCycle->setSkipStatsOnce(sheet, true);
    write(sheet);
    renameToTitle(sheet);
}

int LibraryStore::replaceAll(const QRegularExpression& pattern, const QString& templ,
                             const QList<LibrarySheet*>& sheets,
                             const std::function<void(qsizetype done, qsizetype total)>& progress)
{
    struct Change {
        LibrarySheet* sheet;
        QString old;
        QString text;
    };
    QList<Change> changes;
    for (LibrarySheet* sheet : sheets) {
        // A sealed sheet's empty text stands for one that is not in memory.
        if (sheet->trashed() || sheet->sealed() || !m_sheets.contains(sheet))
            continue;
        writeWithFinalName(sheet);
        const QString old = sheet->content();
        QString text = FoldedText::replaced(old, pattern, templ);
        if (text != old)
            changes.append({sheet, old, std::move(text)});
    }
    if (changes.isEmpty())
        return 0;
    // The journal names each file to change with its bytes as they are now: a sheet whose file
    // still holds them when the library next opens was not reached.
    m_saveCycle->waitForWrites();
    StoreJournal::Entry entry;
    entry.operation = QStringLiteral("replace");
    for (const Change& change : std::as_const(changes)) {
        entry.sheets << change.sheet->relPath();
        entry.digests << StoreJournal::digestOf(url(change.sheet->relPath()));
    }
    entry.pattern = pattern.pattern();
    entry.options = int(pattern.patternOptions());
    entry.templ = templ;
    if (!beginJournal(entry, tr("Text nelze nahradit: %1")))
        return 0;
    int changed = 0;
    for (qsizetype i = 0; i < changes.size(); ++i) {
        const Change& change = changes.at(i);
        // A sheet deleted while the progress let events through is left alone.
        if (m_sheets.contains(change.sheet)) {
            replaceText(change.sheet, change.old, change.text);
            ++changed;
        }
        if (progress)
            progress(i + 1, changes.size());
    }
    m_saveCycle->waitForWrites();
    journal().end(entry);
    return changed;
}

QString LibraryStore::beginImport(const QString& source, const QString& group, const QStringList& items)
{
    StoreJournal::Entry entry;
    entry.operation = QStringLiteral("import");
    entry.source = source;
    entry.group = group;
    entry.items = items;
    StoreJournal log = journal();
    if (outside(log.path()) || log.begin(entry))
        return {};
    m_imports.insert(entry.id, entry);
    return entry.id;
}

void LibraryStore::importSettled(const QString& id, bool made)
{
    const auto found = m_imports.find(id);
    if (found == m_imports.end())
        return;
    ++found->done;
    if (made)
        ++found->made;
    // The sheet is on disk before the journal counts it.
    m_saveCycle->waitForWrites();
    journal().update(*found);
}

void LibraryStore::endImport(const QString& id)
{
    if (m_imports.contains(id))
        journal().end(m_imports.take(id));
}

void LibraryStore::finishInterruptedWork()
{
    StoreJournal log = journal();
    if (outside(log.path()))
        return;
    QStringList report;
    const QList<StoreJournal::Entry> entries = log.entries();
    for (const StoreJournal::Entry& entry : entries) {
        QString sentence;
        if (entry.operation == QLatin1String("replace"))
            sentence = finishReplacement(entry);
        else if (entry.operation == QLatin1String("import"))
            sentence = reportImport(entry);
        else
            continue;
        log.end(entry);
        if (!sentence.isEmpty())
            report << sentence;
    }
    if (report.isEmpty())
        return;
    if (const std::optional<QString> before = errorMessage())
        report.prepend(*before);
    setErrorMessage(report.join(QLatin1Char(' ')));
}

QString LibraryStore::finishReplacement(const StoreJournal::Entry& entry)
{
    const QRegularExpression pattern(entry.pattern, QRegularExpression::PatternOptions(entry.options));
    qsizetype finished = 0;
    QStringList left;
    for (qsizetype i = 0; i < entry.sheets.size(); ++i) {
        const QString& path = entry.sheets.at(i);
        if (!urlInside(path))
            continue;
        LibrarySheet* sheet = sheetAt(path);
        // Changed since (by the replacement or anyone else), or gone: not ours to change. One
        // the replacement changed may still wait for the name of its new title.
        if (StoreJournal::digestOf(url(path)) != entry.digests.value(i)) {
            if (sheet && !sheet->sealed())
                renameToTitle(sheet);
            continue;
        }
        if (!sheet || sheet->sealed() || !pattern.isValid()) {
            left << path;
            continue;
        }
        const QString old = sheet->content();
        const QString text = FoldedText::replaced(old, pattern, entry.templ);
        if (text == old)
            continue;
        replaceText(sheet, old, text);
        ++finished;
    }
    m_saveCycle->waitForWrites();
    QStringList sentences;
    if (finished > 0)
        sentences << tr("Vellora dokončila přerušené nahrazení textu %1.").arg(TextTools::inSheets(finished));
    if (!left.isEmpty())
        sentences << tr("Přerušené nahrazení textu nešlo dokončit v těchto listech (zamčené listy "
                        "odemkněte a nahraďte v nich znovu): %1.")
                         .arg(listed(left));
    return sentences.join(QLatin1Char(' '));
}

QString LibraryStore::reportImport(const StoreJournal::Entry& entry) const
{
    qsizetype done = qBound(qsizetype(0), entry.done, entry.items.size());
    // A sheet made after the last count was recorded: the file it came from is settled too.
    if (done < entry.items.size() && urlInside(entry.group)) {
        qsizetype made = 0;
        for (const LibrarySheet* sheet : m_sheets) {
            if (sheet->isIn(entry.group))
                ++made;
        }
        if (made > entry.made)
            ++done;
    }
    const QStringList left = entry.items.mid(done);
    if (left.isEmpty())
        return {};
    return tr("Import složky „%1“ byl přerušen. Nenaimportované soubory (%2): %3.")
        .arg(QFileInfo(entry.source).fileName(), QString::number(left.size()), listed(left));
}

void LibraryStore::removeStaleTemporaryFiles()
{
    m_staleSweep.waitForFinished();
    m_staleSweep = QtConcurrent::run([root = m_root] {
        QDirIterator files(root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            files.next();
            const QFileInfo info = files.fileInfo();
            if (InsideLibrary::refusal(root, info.filePath()))
                continue;
            if (isStaleTemporary(info)) {
                QFile::remove(info.filePath());
            } else if (TextFile::belongsTo(info.fileName()) && !TextFile::restoreAside(info.filePath()) &&
                       info.metadataChangeTime().toUTC() < processStart) {
                // Its file is back in place: the replacement got as far as that.
                QFile::remove(info.filePath());
            }
        }
    });
}
