/*
 * Counts writing minutes, words and sprints into one WritingStats value and keeps it in step with
 * a file that others may write too. Each recording method changes a copy of m_writing, passes it
 * to assign, which signals only a real difference, and then calls save. Saving merges the changed
 * file and its conflict copies first, then writes, reports trouble and hands the result to the
 * sink. m_base is the common ancestor of the merge with the file, so it may move only when the
 * file was read or written. Nothing reaches the disk until load has run.
 */
#include "library/WritingLog.h"

#include "library/LibraryFolders.h"
#include "library/RecordMerge.h"

namespace {

const QString& fileName = LibraryFolders::statsFileName;

// Rounds down on both sides of the epoch, where plain division would round towards zero and merge
// two minutes into one: -1 ms gives -(60000 / 60000) = -1, while 59999 ms gives 0.
qint64 wholeMinutes(const QDateTime& moment)
{
    const qint64 ms = moment.toMSecsSinceEpoch();
    return ms >= 0 ? ms / 60000 : -((-ms + 59999) / 60000);
}

// Local time, as in WritingStats::dayKey, so that the hour slot and the day entry of one moment
// belong together.
int hourOf(const QDateTime& moment)
{
    return moment.toLocalTime().time().hour();
}

// An absent list starts as 24 zeros. The hour must be 0 to 23, since the index is not checked
// here.
void addAtHour(std::optional<QList<qint64>>& hours, int hour, qint64 amount)
{
    QList<qint64> list = hours.value_or(QList<qint64>());
    // A hand-edited file may hold a shorter list; the hour must still have its slot.
    if (list.size() < WritingStats::hoursPerDay)
        list.resize(WritingStats::hoursPerDay, 0);
    list[hour] += amount;
    hours = list;
}

} // namespace

WritingLog::WritingLog(WritingStatsSink* sink, QObject* parent) : QObject(parent), m_bridge(sink) {}

QString WritingLog::filePath() const
{
    return m_root + QLatin1Char('/') + LibraryFolders::hidden + QLatin1Char('/') + fileName;
}

void WritingLog::load(const QString& libraryRoot)
{
    m_root = libraryRoot;
    m_damageReported = false;
    // filePath() builds on m_root, so the root has to be set before this.
    m_file.emplace(filePath(), libraryRoot);
    std::optional<WritingStats> stats;
    const LibraryDataFile::Contents contents = m_file->read();
    if (contents.state == LibraryDataFile::State::read)
        stats = WritingStats::fromJson(contents.bytes);
    // Kept aside at the next save, never overwritten.
    if (contents.state != LibraryDataFile::State::missing && !stats)
        m_file->markDamaged();
    // The base is the content as read, without repairs, because later merges measure growth
    // against what the file really held.
    m_base = stats.value_or(WritingStats());
    m_seen.clear();
    // Content that could not be decoded is not noted, as the empty statistics used in its place
    // were never in the file.
    if (stats || contents.state == LibraryDataFile::State::missing)
        m_seen.note(m_base);
    assign(stats.value_or(WritingStats()).repaired());
    handToWidget();
    takeInOutsideChanges();
}

void WritingLog::takeInOutsideChanges()
{
    if (!m_file)
        return;
    // save() merges the copies, writes, and hands on the result itself, so nothing is left to do
    // after it.
    if (!m_file->conflictCopies().isEmpty()) {
        save();
        return;
    }
    const WritingStats before = m_writing;
    takeInFileChanges();
    if (m_writing != before)
        handToWidget();
}

void WritingLog::takeInFileChanges()
{
    if (m_file->changedOnDisk()) {
        const LibraryDataFile::Contents contents = m_file->read();
        std::optional<WritingStats> onDisk;
        if (contents.state == LibraryDataFile::State::read)
            onDisk = WritingStats::fromJson(contents.bytes);
        if (onDisk) {
            if (*onDisk != m_base)
                m_seen.note(*onDisk);
            // A three-way merge: a day with 100 words in the base, 120 in memory and 130 on disk
            // comes to 150.
            assign(RecordMerge::stats(&m_base, m_writing, *onDisk, RecordMerge::Newer::current).repaired());
            // The growth on disk is now part of m_writing; with the old base the next merge would
            // add it a second time.
            m_base = *onDisk;
        } else if (contents.state != LibraryDataFile::State::missing) {
            // Kept aside at this save, never overwritten.
            m_file->markDamaged();
        }
    }
}

QList<LibraryDataFile::ConflictCopy> WritingLog::mergeConflictCopies()
{
    QList<LibraryDataFile::ConflictCopy> merged;
    for (const LibraryDataFile::ConflictCopy& copy : m_file->conflictCopies()) {
        // A copy that does not decode stays out of the returned list, and so save() does not
        // delete it.
        const std::optional<WritingStats> theirs = WritingStats::fromJson(copy.bytes);
        if (!theirs)
            continue;
        // Read strictly before the copy appeared: a reading in the same tick of the file
        // system's clock may already be of the file the sync left.
        const WritingStats* base = m_seen.baseOf(copy.appearedMs - 1, *theirs, m_writing);
        // assign() updates m_writing within the loop, so each copy is merged into the outcome of
        // the one before.
        assign(
            RecordMerge::stats(base, m_writing, *theirs,
                               copy.newerThanFile ? RecordMerge::Newer::other : RecordMerge::Newer::current)
                .repaired());
        merged.append(copy);
    }
    return merged;
}

void WritingLog::noteWritingMinute(const QDateTime& moment)
{
    const qint64 minute = wholeMinutes(moment);
    // Only the last counted minute is remembered: edits at 14:05:10 and 14:05:50 count once, one
    // at 14:06:00 counts anew.
    if (minute == m_lastWritingMinute)
        return;
    m_lastWritingMinute = minute;
    WritingStats stats = m_writing;
    QMap<QString, qint64> minutes = stats.minutes.value_or(QMap<QString, qint64>());
    minutes[WritingStats::dayKey(moment)] += 1;
    stats.minutes = minutes;
    addAtHour(stats.hourMinutes, hourOf(moment), 1);
    assign(stats);
    save();
}

void WritingLog::recordWords(qint64 delta, const QDateTime& moment)
{
    if (delta == 0)
        return;
    m_sessionWords += delta;
    emit sessionWordsChanged();
    WritingStats stats = m_writing;
    // The sum may fall below zero: 20 words and a delta of -50 leave -30, which
    // WritingStats::words() reads as 0.
    stats.days[WritingStats::dayKey(moment)] += delta;
    // Deleting text lowers the day but says nothing about when the author wrote.
    if (delta > 0)
        addAtHour(stats.hourWords, hourOf(moment), delta);
    assign(stats);
    save();
}

void WritingLog::recordSprint(qint64 minutes, qint64 words)
{
    WritingStats stats = m_writing;
    QList<SprintRecord> sprints = stats.sprints.value_or(QList<SprintRecord>());
    sprints.append(SprintRecord{Clock::now(), minutes, words});
    // New sprints go to the end, so the surplus is cut from the front. An overlong list from the
    // file shrinks here as well.
    if (sprints.size() > WritingStats::maxSprints)
        sprints.remove(0, sprints.size() - WritingStats::maxSprints);
    stats.sprints = sprints;
    assign(stats);
    save();
}

void WritingLog::setDailyGoal(std::optional<qint64> goal)
{
    WritingStats stats = m_writing;
    stats.dailyGoal = goal ? std::optional<qint64>(std::max<qint64>(*goal, 1)) : std::nullopt;
    assign(stats);
    save();
}

// The value is stored before the signal, so a slot that calls writing() gets the new one.
void WritingLog::assign(const WritingStats& stats)
{
    if (stats == m_writing)
        return;
    m_writing = stats;
    emit writingChanged();
}

// Before a library is loaded, counts stay in memory and still reach the sink; a later load
// replaces them.
void WritingLog::save()
{
    // Bookkeeping: a failed write leaves memory as the master copy for the next save.
    if (m_file) {
        // Both merges must come before the write, which replaces the whole file and would drop
        // counts not taken in yet.
        takeInFileChanges();
        const QList<LibraryDataFile::ConflictCopy> copies = mergeConflictCopies();
        QString error;
        const bool written = m_file->write(m_writing.toJson(), &error);
        if (written) {
            m_writeFailureReported = false;
            m_base = m_writing;
            // Removed only after a successful write, since until then the merged counts exist in
            // the file's place only in memory.
            for (const LibraryDataFile::ConflictCopy& copy : copies)
                LibraryDataFile::removeCopy(copy);
        }
        // Asked after the write, which is when a damaged file is moved aside; one still marked
        // damaged by then could not be moved.
        if (!m_file->lastSetAside().isEmpty() && !m_damageReported) {
            m_damageReported = true;
            emit errorOccurred(tr("Soubor statistik psaní „.vellora/%1“ byl poškozený. Je uschovaný jako "
                                  "„.vellora/%2“ a statistiky se od teď ukládají znovu.")
                                   .arg(fileName, m_file->lastSetAside()));
        } else if (m_file->isDamaged() && !m_damageReported) {
            m_damageReported = true;
            emit errorOccurred(tr("Poškozený soubor statistik psaní „.vellora/%1“ nelze uschovat stranou "
                                  "(%2), proto se statistiky do něj neukládají.")
                                   .arg(fileName, error));
        } else if (!written && !m_file->isDamaged() && !m_writeFailureReported) {
            // Once until a write succeeds again, not at every counted word.
            m_writeFailureReported = true;
            emit errorOccurred(tr("Statistiky psaní nelze uložit do „.vellora/%1“: %2").arg(fileName, error));
        }
    }
    handToWidget();
}

void WritingLog::handToWidget()
{
    if (m_bridge)
        m_bridge->post(m_writing);
}
