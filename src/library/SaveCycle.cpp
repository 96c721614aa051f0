#include "library/SaveCycle.h"

#include "library/CanonicalText.h"
#include "library/LibrarySheet.h"
#include "library/SheetFile.h"
#include "platform/Clock.h"
#include "text/TextTools.h"

#include <QFile>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

namespace {

// The call is made once per sheet and restarted by every request, which replaces the one
// still pending.
void restart(std::unique_ptr<DelayedCall>& call, const std::function<void()>& action, qint64 delayMs)
{
    if (!call)
        call = std::make_unique<DelayedCall>(action);
    call->start(delayMs);
}

void cancel(const std::unique_ptr<DelayedCall>& call)
{
    if (call)
        call->cancel();
}

qint64 coarseNowNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The stamp of the file just written with `text`, taken off the main thread, so that a later
// save that finds the file so knows it still holds this text without reading it back. File
// times move in ticks of the kernel's coarse clock: a stamp is kept only once that clock has
// passed the file's times, so that any later write by another program moves them; and only
// when the file, read back then, still holds what was written. Else none: the next save reads
// the file itself.
FileStamp stampOfWritten(const QString& path, const QString& text)
{
    constexpr int attempts = 50; // of a millisecond each, a few ticks
    FileStamp stamp;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const qint64 now = coarseNowNs();
        stamp = FileStamp::of(path);
        if (!stamp.exists)
            return {};
        if (stamp.modifiedNs < now && stamp.changedNs < now)
            break;
        stamp = {};
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!stamp.exists)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.readAll() != text.toUtf8() || FileStamp::of(path) != stamp)
        return {};
    return stamp;
}

} // namespace

SaveCycle::SaveCycle(QObject* parent) : QObject(parent), m_writer([this] { runWriter(); }) {}

SaveCycle::~SaveCycle()
{
    // The queued texts still reach their files; only their reports are left out, since the
    // owner that would hear them is going.
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_writer.join();
    // The sheets that outlive the cycle have nobody to tell.
    for (const auto& [sheet, entry] : m_states) {
        if (sheet->m_saveCycle == this)
            const_cast<LibrarySheet*>(sheet)->m_saveCycle = nullptr;
    }
}

SaveCycle::State& SaveCycle::insert(const LibrarySheet* sheet, State&& state) const
{
    auto* self = const_cast<SaveCycle*>(this);
    // The entry goes with the sheet: the address may be taken by another sheet later. The
    // sheet tells its cycle; a sheet that another cycle keeps too is followed by its signal.
    auto* owned = const_cast<LibrarySheet*>(sheet);
    if (!owned->m_saveCycle)
        owned->m_saveCycle = self;
    else if (owned->m_saveCycle != self)
        connect(sheet, &QObject::destroyed, self, [self, sheet] { self->forget(sheet); });
    return m_states.emplace(sheet, std::move(state)).first->second;
}

void SaveCycle::forget(const LibrarySheet* sheet)
{
    m_states.erase(sheet);
    for (PendingWrite& pending : m_pendingWrites) {
        if (pending.sheet == sheet)
            pending.sheet = nullptr;
    }
}

SaveCycle::State& SaveCycle::state(const LibrarySheet* sheet) const
{
    const auto found = m_states.find(sheet);
    if (found != m_states.end())
        return found->second;
    State state;
    const QString text = sheet->content();
    state.diskText = text;
    state.savedContent = text;
    state.statsBaseline = TextTools::wordCount(text);
    state.linkTitle = TextTools::title(text);
    return insert(sheet, std::move(state));
}

void SaveCycle::adopt(const LibrarySheet* sheet)
{
    state(sheet);
}

void SaveCycle::adoptScanned(const LibrarySheet* sheet, const QString& text, const QString& title,
                             const FileStamp& stamp)
{
    if (knows(sheet))
        return;
    State state;
    state.diskText = text;
    state.diskStamp = stamp;
    state.savedContent = text;
    state.linkTitle = title;
    insert(sheet, std::move(state));
}

QString SaveCycle::diskText(const LibrarySheet* sheet) const
{
    return state(sheet).diskText;
}

void SaveCycle::setDiskText(const LibrarySheet* sheet, const QString& text, const FileStamp& stamp)
{
    State& entry = state(sheet);
    entry.diskText = text;
    entry.diskStamp = stamp;
}

FileStamp SaveCycle::diskStamp(const LibrarySheet* sheet) const
{
    return state(sheet).diskStamp;
}

QString SaveCycle::savedContent(const LibrarySheet* sheet) const
{
    return state(sheet).savedContent;
}

void SaveCycle::setSavedContent(const LibrarySheet* sheet, const QString& text)
{
    state(sheet).savedContent = text;
}

bool SaveCycle::hasUnsavedEdits(const LibrarySheet* sheet) const
{
    // A text on its way to the file is saved only once its write has reported.
    return isWriting(sheet) || !CanonicalText::sameText(sheet->content(), state(sheet).savedContent);
}

std::optional<qint64> SaveCycle::statsBaseline(const LibrarySheet* sheet) const
{
    return state(sheet).statsBaseline;
}

void SaveCycle::setStatsBaseline(const LibrarySheet* sheet, std::optional<qint64> words)
{
    state(sheet).statsBaseline = words;
}

bool SaveCycle::skipStatsOnce(const LibrarySheet* sheet) const
{
    return state(sheet).skipStatsOnce;
}

void SaveCycle::setSkipStatsOnce(const LibrarySheet* sheet, bool skip)
{
    state(sheet).skipStatsOnce = skip;
}

std::optional<QDateTime> SaveCycle::lastSnapshot(const LibrarySheet* sheet) const
{
    return state(sheet).lastSnapshot;
}

void SaveCycle::setLastSnapshot(const LibrarySheet* sheet, const std::optional<QDateTime>& time)
{
    state(sheet).lastSnapshot = time;
}

bool SaveCycle::needsOpenSnapshot(const LibrarySheet* sheet) const
{
    return state(sheet).needsOpenSnapshot;
}

void SaveCycle::setNeedsOpenSnapshot(const LibrarySheet* sheet, bool needed)
{
    state(sheet).needsOpenSnapshot = needed;
}

QString SaveCycle::linkTitle(const LibrarySheet* sheet) const
{
    return state(sheet).linkTitle;
}

void SaveCycle::setLinkTitle(const LibrarySheet* sheet, const QString& title)
{
    state(sheet).linkTitle = title;
}

DelayedCall* SaveCycle::saveWork(const LibrarySheet* sheet) const
{
    return state(sheet).saveWork.get();
}

DelayedCall* SaveCycle::renameWork(const LibrarySheet* sheet) const
{
    return state(sheet).renameWork.get();
}

DelayedCall* SaveCycle::statsWork(const LibrarySheet* sheet) const
{
    return state(sheet).statsWork.get();
}

void SaveCycle::scheduleSave(const LibrarySheet* sheet, const std::function<void()>& action, qint64 delayMs)
{
    restart(state(sheet).saveWork, action, delayMs);
}

void SaveCycle::scheduleRename(const LibrarySheet* sheet, const std::function<void()>& action, qint64 delayMs)
{
    restart(state(sheet).renameWork, action, delayMs);
}

void SaveCycle::scheduleStats(const LibrarySheet* sheet, const std::function<void()>& action, qint64 delayMs)
{
    State& entry = state(sheet);
    ++entry.statsGeneration;
    restart(entry.statsWork, action, delayMs);
}

void SaveCycle::cancelSave(const LibrarySheet* sheet)
{
    cancel(state(sheet).saveWork);
}

void SaveCycle::cancelRename(const LibrarySheet* sheet)
{
    cancel(state(sheet).renameWork);
}

void SaveCycle::cancelStats(const LibrarySheet* sheet)
{
    State& entry = state(sheet);
    cancel(entry.statsWork);
    ++entry.statsGeneration;
}

bool SaveCycle::isSavePending(const LibrarySheet* sheet) const
{
    const DelayedCall* call = saveWork(sheet);
    return call && call->isPending();
}

bool SaveCycle::isRenamePending(const LibrarySheet* sheet) const
{
    const DelayedCall* call = renameWork(sheet);
    return call && call->isPending();
}

qint64 SaveCycle::statsGeneration(const LibrarySheet* sheet) const
{
    return state(sheet).statsGeneration;
}

// ----- the writer

void SaveCycle::queueWrite(const LibrarySheet* sheet, const QString& path, const QString& text,
                           WriteDone done, const SheetFile::Attributes& attributes)
{
    const quint64 serial = ++m_nextSerial;
    std::optional<quint64> dropped;
    {
        const std::lock_guard lock(m_mutex);
        const auto waiting = std::find_if(m_queue.begin(), m_queue.end(),
                                          [sheet](const WriteJob& job) { return job.sheet == sheet; });
        if (waiting != m_queue.end()) {
            // In its place, so that the sheet's writes stay in order.
            dropped = waiting->serial;
            *waiting = {serial, sheet, path, text, attributes};
        } else {
            m_queue.push_back({serial, sheet, path, text, attributes});
        }
    }
    m_wake.notify_one();
    State& entry = state(sheet);
    if (dropped && m_pendingWrites.remove(*dropped))
        --entry.writes;
    ++entry.writes;
    m_pendingWrites.insert(serial, {sheet, path, std::move(done)});
}

bool SaveCycle::isWriting(const LibrarySheet* sheet) const
{
    const auto found = m_states.find(sheet);
    return found != m_states.end() && found->second.writes > 0;
}

bool SaveCycle::isWriting(const QString& path) const
{
    return std::any_of(m_pendingWrites.cbegin(), m_pendingWrites.cend(),
                       [&](const PendingWrite& write) { return write.path == path; });
}

void SaveCycle::waitForWrites()
{
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_queue.empty() && !m_writing; });
    }
    deliverWrites();
}

void SaveCycle::runWriter()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty())
            return;
        const WriteJob job = std::move(m_queue.front());
        m_queue.pop_front();
        m_writing = true;
        lock.unlock();
        const std::optional<QString> error = SheetFile::write(job.path, job.text, job.attributes);
        const FileStamp written = error ? FileStamp() : stampOfWritten(job.path, job.text);
        lock.lock();
        m_writing = false;
        m_finished.push_back({job.serial, error, written});
        m_idle.notify_all();
        if (!m_stopping)
            QMetaObject::invokeMethod(
                this, [this] { deliverWrites(); }, Qt::QueuedConnection);
    }
}

void SaveCycle::deliverWrites()
{
    {
        const std::lock_guard lock(m_mutex);
        m_reports.insert(m_reports.end(), m_finished.begin(), m_finished.end());
        m_finished.clear();
    }
    // A report that leads to another delivery leaves the rest to this loop, so that the
    // reports of one sheet keep their order.
    if (m_reporting)
        return;
    m_reporting = true;
    while (!m_reports.empty()) {
        const WriteResult result = m_reports.front();
        m_reports.pop_front();
        const auto pending = m_pendingWrites.constFind(result.serial);
        if (pending == m_pendingWrites.constEnd())
            continue;
        const PendingWrite write = *pending;
        m_pendingWrites.erase(pending);
        if (!write.sheet)
            continue;
        if (const auto entry = m_states.find(write.sheet); entry != m_states.end())
            --entry->second.writes;
        if (write.done)
            write.done(result.error, result.written);
    }
    m_reporting = false;
}
