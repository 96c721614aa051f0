#include "library/MetaFile.h"

#include "library/InsideLibrary.h"
#include "library/LibraryFolders.h"
#include "library/RecordMerge.h"
#include "platform/FileLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace {

using Meta = LibraryRecords::Meta;

template <typename T>
void keepChanged(std::optional<T>& result, const std::optional<T>& base, const std::optional<T>& mine)
{
    if (mine != base)
        result = mine;
}

// A sheet's entry as `theirs` has it, with every field that `mine` changed since `base`: a
// favourite set here and a status set by another program at the same time both stay.
LibraryRecords::SheetMeta mergedEntry(const LibraryRecords::SheetMeta& base,
                                      const LibraryRecords::SheetMeta& mine,
                                      const LibraryRecords::SheetMeta& theirs)
{
    LibraryRecords::SheetMeta result = theirs;
    keepChanged(result.favorite, base.favorite, mine.favorite);
    keepChanged(result.goalKind, base.goalKind, mine.goalKind);
    keepChanged(result.goalTarget, base.goalTarget, mine.goalTarget);
    keepChanged(result.originalPath, base.originalPath, mine.originalPath);
    keepChanged(result.id, base.id, mine.id);
    keepChanged(result.status, base.status, mine.status);
    keepChanged(result.synopsis, base.synopsis, mine.synopsis);
    keepChanged(result.entity, base.entity, mine.entity);
    keepChanged(result.aliases, base.aliases, mine.aliases);
    keepChanged(result.revision, base.revision, mine.revision);
    keepChanged(result.editedBy, base.editedBy, mine.editedBy);
    keepChanged(result.lockRemoved, base.lockRemoved, mine.lockRemoved);
    return result;
}

// `theirs` with every part that `mine` changed since `base` taken from `mine`: sheet entries
// field by field, the other parts of the record whole.
Meta merged(const Meta& base, const Meta& mine, const Meta& theirs)
{
    Meta result = theirs;
    for (auto it = mine.sheets.cbegin(); it != mine.sheets.cend(); ++it) {
        const auto before = base.sheets.constFind(it.key());
        if (before != base.sheets.cend() && *before == it.value())
            continue;
        const auto other = theirs.sheets.constFind(it.key());
        if (other == theirs.sheets.cend()) {
            result.sheets.insert(it.key(), it.value());
            continue;
        }
        const LibraryRecords::SheetMeta baseEntry =
            before != base.sheets.cend() ? *before : LibraryRecords::SheetMeta();
        result.sheets.insert(it.key(), mergedEntry(baseEntry, it.value(), *other));
    }
    for (auto it = base.sheets.cbegin(); it != base.sheets.cend(); ++it) {
        if (!mine.sheets.contains(it.key()))
            result.sheets.remove(it.key());
    }
    keepChanged(result.groupOrder, base.groupOrder, mine.groupOrder);
    keepChanged(result.groupGoals, base.groupGoals, mine.groupGoals);
    keepChanged(result.smartGroups, base.smartGroups, mine.smartGroups);
    keepChanged(result.publications, base.publications, mine.publications);
    keepChanged(result.lock, base.lock, mine.lock);
    keepChanged(result.lockPending, base.lockPending, mine.lockPending);
    keepChanged(result.lockedGroups, base.lockedGroups, mine.lockedGroups);
    keepChanged(result.groupStyles, base.groupStyles, mine.groupStyles);
    return result;
}

} // namespace

MetaFile::MetaFile(const QString& path, Reporter report, const QString& libraryRoot)
    : m_file(path, libraryRoot), m_report(std::move(report)), m_libraryRoot(libraryRoot),
      m_context(std::make_unique<QObject>())
{
}

MetaFile::~MetaFile()
{
    flush();
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_writer.joinable())
        m_writer.join();
}

std::optional<MetaFile::Meta> MetaFile::readFile(QString* damage)
{
    // Another program that rewrites the file in place (truncate, then write) leaves it half
    // written for a moment: what cannot be decoded is read again after growing waits, about a
    // second in all, and is damaged only when it stays so. A file nobody has touched for a
    // while is not being written: it is damaged at once.
    static constexpr int retryWaitsMs[] = {50, 100, 150, 250, 450};
    static constexpr qint64 writingWindowMs = 3000;
    for (int attempt = 0;; ++attempt) {
        const LibraryDataFile::Contents contents = m_file.read();
        if (contents.state == LibraryDataFile::State::missing)
            return std::nullopt;
        if (contents.state == LibraryDataFile::State::read) {
            if (auto meta = Meta::decode(contents.bytes))
                return meta;
        }
        // The file system's times are the system clock's, whatever clock the program runs on.
        const QDateTime modified = QFileInfo(m_file.path()).lastModified();
        const bool beingWritten =
            modified.isValid() && modified.msecsTo(QDateTime::currentDateTime()) < writingWindowMs;
        if (attempt == int(std::size(retryWaitsMs)) || !beingWritten)
            break;
        QThread::msleep(retryWaitsMs[attempt]);
    }
    const QString asideName = m_file.markDamaged();
    *damage = QCoreApplication::translate("LibraryStore",
                                          "Metadata knihovny „%1“ nelze přečíst: soubor je poškozený. Před "
                                          "dalším uložením se odloží jako „%2“.")
                  .arg(QFileInfo(m_file.path()).fileName(), asideName);
    return std::nullopt;
}

void MetaFile::load()
{
    flush();
    QString damage;
    const std::optional<Meta> read = readFile(&damage);
    m_meta = read.value_or(Meta());
    m_base = m_meta;
    m_seen.clear();
    if (read || damage.isEmpty())
        m_seen.note(m_meta);
    if (!damage.isEmpty()) {
        m_asideFailureReported = false;
        if (m_report)
            m_report(damage);
    }
}

std::optional<MetaFile::Meta> MetaFile::update(const std::function<void(Meta&)>& change)
{
    flush();
    // Another program may be between its own check and write: take turns with it.
    std::optional<FileLock> lock;
    const QString lockPath = QFileInfo(m_file.path()).dir().filePath(LibraryFolders::metaLockName);
    if (m_libraryRoot.isEmpty() || !InsideLibrary::refusal(m_libraryRoot, lockPath))
        lock.emplace(lockPath);
    std::optional<Meta> previous;
    bool changed = false;
    QString error;
    LibraryDataFile::Written written = LibraryDataFile::Written::failed;
    QList<LibraryDataFile::ConflictCopy> copies;
    // The record is encoded before the file is checked once more and replaced; when another
    // program wrote it in between, its changes are read in and the write starts again.
    for (int attempt = 0; attempt < maxWriteAttempts; ++attempt) {
        if (std::optional<Meta> before = takeInFileChanges(); before && !previous)
            previous = std::move(before);
        if (!changed) {
            const Meta beforeCopies = m_meta;
            copies = mergeConflictCopies();
            if (!previous && m_meta != beforeCopies)
                previous = beforeCopies;
            if (change)
                change(m_meta);
            m_meta.removeEmptySheets();
            changed = true;
        }
        error.clear();
        written = m_file.writeUnlessChanged(m_meta.encode(), &error);
        if (written != LibraryDataFile::Written::changedMeanwhile)
            break;
    }
    if (written == LibraryDataFile::Written::yes) {
        m_base = m_meta;
        // Their content is in the file now.
        for (const LibraryDataFile::ConflictCopy& copy : std::as_const(copies))
            LibraryDataFile::removeCopy(copy);
    }
    if (written == LibraryDataFile::Written::changedMeanwhile)
        error = QCoreApplication::translate("LibraryStore", "jiný program jej právě stále mění");
    reportWrite(written == LibraryDataFile::Written::yes, error);
    return previous;
}

std::optional<MetaFile::Meta> MetaFile::takeInFileChanges()
{
    // A file that vanished or turned out damaged leaves the record as it is: the next write
    // then restores the complete record.
    if (!m_file.changedOnDisk())
        return std::nullopt;
    QString damage;
    std::optional<Meta> onDisk = readFile(&damage);
    if (!damage.isEmpty()) {
        m_asideFailureReported = false;
        if (m_report)
            m_report(damage);
    }
    if (!onDisk)
        return std::nullopt;
    // What this record changed since the file was last its own (changes a background write
    // left to this step, or a failed write left out) stays; the rest comes in.
    Meta current = merged(m_base, m_meta, *onDisk);
    // The file only touched (its times set, say) tells nothing new of what both sides shared.
    if (*onDisk != m_base)
        m_seen.note(*onDisk);
    m_base = std::move(*onDisk);
    if (current == m_meta)
        return std::nullopt;
    std::optional<Meta> previous = std::move(m_meta);
    m_meta = std::move(current);
    return previous;
}

std::optional<MetaFile::Meta> MetaFile::takeInOutsideChanges()
{
    // Looked for without waiting for the writer, which never touches the copies: the store
    // asks at every rescan.
    if (!m_file.conflictCopies().isEmpty())
        return update({});
    // A write on its way is read in with the file when it is done.
    if (!idle())
        return std::nullopt;
    return takeInFileChanges();
}

QList<LibraryDataFile::ConflictCopy> MetaFile::mergeConflictCopies()
{
    QList<LibraryDataFile::ConflictCopy> merged;
    for (const LibraryDataFile::ConflictCopy& copy : m_file.conflictCopies()) {
        // One that cannot be decoded stays where it is, for whoever can read it.
        const std::optional<Meta> theirs = Meta::decode(copy.bytes);
        if (!theirs)
            continue;
        // Each computer set up or changed the password: one record alone opens only the sheets
        // sealed under it, so neither is dropped; the copy stays beside the file with the key to
        // the other computer's sheets.
        if (theirs->lock && m_meta.lock && *theirs->lock != *m_meta.lock)
            continue;
        // Read strictly before the copy appeared: a reading in the same tick of the file
        // system's clock may already be of the file the sync left.
        const Meta* base = m_seen.baseOf(copy.appearedMs - 1, *theirs, m_meta);
        m_meta =
            RecordMerge::meta(base, m_meta, *theirs,
                              copy.newerThanFile ? RecordMerge::Newer::other : RecordMerge::Newer::current);
        merged.append(copy);
    }
    return merged;
}

void MetaFile::reportWrite(bool written, const QString& error, bool inBackground)
{
    if (written || !m_report)
        return;
    // Until the damaged file is out of the way nothing is saved; say so once, not per change.
    if (m_file.isDamaged()) {
        if (!m_asideFailureReported) {
            m_asideFailureReported = true;
            m_report(QCoreApplication::translate("LibraryStore",
                                                 "Poškozená metadata knihovny „%1“ nelze odložit: %2")
                         .arg(QFileInfo(m_file.path()).fileName(), error));
        }
        return;
    }
    const Reporter& report = inBackground && m_backgroundReport ? m_backgroundReport : m_report;
    report(QCoreApplication::translate("LibraryStore", "Metadata knihovny „%1“ nelze uložit: %2")
               .arg(QFileInfo(m_file.path()).fileName(), error));
}

bool MetaFile::idle()
{
    const std::lock_guard lock(m_mutex);
    return !m_next && !m_writing;
}

void MetaFile::updateInBackground(const std::function<void(Meta&)>& change)
{
    // With no write on its way the file's stamp can be trusted: a change made elsewhere (or a
    // sync tool's conflict copy) is read in at once, as `update` does, and the change applied
    // to it.
    if (idle() && (m_file.changedOnDisk() || !m_file.conflictCopies().isEmpty())) {
        if (const std::optional<Meta> before = update(change); before && m_reloaded)
            m_reloaded(*before);
        return;
    }
    if (change)
        change(m_meta);
    m_meta.removeEmptySheets();
    {
        const std::lock_guard lock(m_mutex);
        m_next = m_meta;
        if (!m_writer.joinable())
            m_writer = std::thread([this] { runWriter(); });
    }
    m_wake.notify_one();
}

void MetaFile::runWriter()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || m_next; });
        if (!m_next)
            return;
        const Meta sent = std::move(*m_next);
        m_next.reset();
        m_writing = true;
        lock.unlock();
        Outcome outcome = write(sent);
        lock.lock();
        m_outcomes.push_back(std::move(outcome));
        m_writing = false;
        QMetaObject::invokeMethod(
            m_context.get(), [this] { deliver(); }, Qt::QueuedConnection);
        m_idle.notify_all();
    }
}

MetaFile::Outcome MetaFile::write(const Meta& sent)
{
    std::optional<FileLock> lock;
    const QString lockPath = QFileInfo(m_file.path()).dir().filePath(LibraryFolders::metaLockName);
    if (m_libraryRoot.isEmpty() || !InsideLibrary::refusal(m_libraryRoot, lockPath))
        lock.emplace(lockPath);
    Outcome outcome;
    outcome.sent = sent;
    // Another program's changes are merged on the owner's thread, against the record as it
    // stands there, never overwritten from here: the file is checked once more just before it
    // is replaced, after the long encoding.
    const QByteArray bytes = sent.encode();
    switch (m_file.writeUnlessChanged(bytes, &outcome.error)) {
    case LibraryDataFile::Written::yes:
        outcome.written = true;
        m_base = sent;
        break;
    case LibraryDataFile::Written::changedMeanwhile:
        outcome.foreign = true;
        break;
    case LibraryDataFile::Written::failed:
        break;
    }
    return outcome;
}

void MetaFile::deliver()
{
    if (m_delivering)
        return;
    m_delivering = true;
    for (;;) {
        Outcome outcome;
        {
            const std::lock_guard lock(m_mutex);
            if (m_outcomes.empty())
                break;
            outcome = std::move(m_outcomes.front());
            m_outcomes.pop_front();
        }
        if (outcome.foreign) {
            // The file is another program's now: read it and write the record onto it.
            if (const std::optional<Meta> before = update({}); before && m_reloaded)
                m_reloaded(*before);
            continue;
        }
        reportWrite(outcome.written, outcome.error, true);
    }
    m_delivering = false;
}

void MetaFile::flush()
{
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return !m_next && !m_writing; });
    }
    deliver();
}
