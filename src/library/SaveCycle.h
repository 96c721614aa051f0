#pragma once

#include "library/SheetFile.h"
#include "platform/FileStamp.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

class DelayedCall;
class LibrarySheet;

// The save state of the store's sheets: the text last read from or written to each file, the
// text last saved, the delayed save, rename and count of statistics, and what the writing
// statistics and the version history need to know between saves. Owned by the store, which
// runs the cycle; nothing here touches a file or observes a sheet's fields.
//
// A sheet's entry is made the first time the sheet is asked about (the store asks when it
// takes a sheet into its list), from the text the sheet holds then, and goes with the sheet.
//
// The files are written by one background writer, so that the write, its flush to the disk
// and the rename over the old file never hold up the main thread. Writes run one at a time
// in the order asked; a write of a sheet still waiting is replaced by a newer one (the newest
// text wins). Each write reports back on the main thread, in order; until it has, the sheet's
// text counts as unsaved, so nothing that compares it with the file can drop it.
class SaveCycle : public QObject {
    Q_OBJECT
public:
    explicit SaveCycle(QObject* parent = nullptr);
    ~SaveCycle() override;

    // Makes the sheet's entry now, unless it has one: the store takes in sheets whose text
    // was last read from their files.
    void adopt(const LibrarySheet* sheet);
    // A sheet made by a scan, which read `text` from the file as `stamp` found it and worked
    // out `title` while it did. Its words are counted at its first save, not at the open.
    void adoptScanned(const LibrarySheet* sheet, const QString& text, const QString& title,
                      const FileStamp& stamp = {});
    bool knows(const LibrarySheet* sheet) const { return m_states.count(sheet) != 0; }

    // The text last read from or written to the file, exactly as on disk, and the file's stamp
    // when it was read or just written: a file that still has that stamp still holds that
    // text. A text set without a stamp leaves the file's state unknown.
    QString diskText(const LibrarySheet* sheet) const;
    void setDiskText(const LibrarySheet* sheet, const QString& text, const FileStamp& stamp = {});
    FileStamp diskStamp(const LibrarySheet* sheet) const;
    // The content last installed or saved. A sheet whose content differs, or whose write has
    // not reported yet, has unsaved edits.
    QString savedContent(const LibrarySheet* sheet) const;
    void setSavedContent(const LibrarySheet* sheet, const QString& text);
    bool hasUnsavedEdits(const LibrarySheet* sheet) const;

    // The words of the saved content; nothing until they are counted.
    std::optional<qint64> statsBaseline(const LibrarySheet* sheet) const;
    void setStatsBaseline(const LibrarySheet* sheet, std::optional<qint64> words);
    // The next save changes the text without the author writing it (a replace, a restored
    // version): its words are not counted as written.
    bool skipStatsOnce(const LibrarySheet* sheet) const;
    void setSkipStatsOnce(const LibrarySheet* sheet, bool skip);

    // When the text was last kept in the version history.
    std::optional<QDateTime> lastSnapshot(const LibrarySheet* sheet) const;
    void setLastSnapshot(const LibrarySheet* sheet, const std::optional<QDateTime>& time);
    // The first edit keeps the text as it was opened.
    bool needsOpenSnapshot(const LibrarySheet* sheet) const;
    void setNeedsOpenSnapshot(const LibrarySheet* sheet, bool needed);
    // The title other sheets' links point to.
    QString linkTitle(const LibrarySheet* sheet) const;
    void setLinkTitle(const LibrarySheet* sheet, const QString& title);

    // The delayed calls, made at their first start; null before it.
    DelayedCall* saveWork(const LibrarySheet* sheet) const;
    DelayedCall* renameWork(const LibrarySheet* sheet) const;
    DelayedCall* statsWork(const LibrarySheet* sheet) const;
    // Starts the call after `delayMs`, replacing the one still pending.
    void scheduleSave(const LibrarySheet* sheet, const std::function<void()>& action, qint64 delayMs);
    void scheduleRename(const LibrarySheet* sheet, const std::function<void()>& action, qint64 delayMs);
    // Also makes every count still on its way stale.
    void scheduleStats(const LibrarySheet* sheet, const std::function<void()>& action, qint64 delayMs);
    void cancelSave(const LibrarySheet* sheet);
    void cancelRename(const LibrarySheet* sheet);
    // Drops the pending count and every count still on its way.
    void cancelStats(const LibrarySheet* sheet);
    bool isSavePending(const LibrarySheet* sheet) const;
    bool isRenamePending(const LibrarySheet* sheet) const;

    // Counts of statistics carry the generation they were asked in; a count delivered under
    // another one is stale.
    qint64 statsGeneration(const LibrarySheet* sheet) const;

    // What a write reports: nothing, or the system's description of the failure; and the
    // stamp of the file the write left, taken right after it (none after a failure).
    using WriteDone = std::function<void(const std::optional<QString>& error, const FileStamp& written)>;
    // Writes `text` atomically to `path` on the writer, the attributes set on the temporary
    // file before it replaces the old one, and then runs `done` on this object's thread. A
    // write of the sheet that has not started yet is dropped, `done` and all.
    void queueWrite(const LibrarySheet* sheet, const QString& path, const QString& text, WriteDone done,
                    const SheetFile::Attributes& attributes = {});
    // A write of the sheet is queued, running or not yet reported.
    bool isWriting(const LibrarySheet* sheet) const;
    // The same for the file at `path`, as the writes were asked for.
    bool isWriting(const QString& path) const;
    // Waits until every queued write is done and has reported. Whoever needs the files as
    // the sheets say (a move, the lock, quitting) waits first.
    void waitForWrites();

private:
    struct State {
        QString diskText;
        FileStamp diskStamp;
        QString savedContent;
        std::optional<qint64> statsBaseline;
        bool skipStatsOnce = false;
        std::optional<QDateTime> lastSnapshot;
        bool needsOpenSnapshot = true;
        QString linkTitle;
        qint64 statsGeneration = 0;
        // Writes queued and not yet reported.
        int writes = 0;
        std::unique_ptr<DelayedCall> saveWork;
        std::unique_ptr<DelayedCall> renameWork;
        std::unique_ptr<DelayedCall> statsWork;
    };

    State& state(const LibrarySheet* sheet) const;
    State& insert(const LibrarySheet* sheet, State&& state) const;
    // The sheet is going: its entry goes, and a write of it still on its way reports to nobody.
    void forget(const LibrarySheet* sheet);
    friend class LibrarySheet;

    struct WriteJob {
        quint64 serial = 0;
        const LibrarySheet* sheet = nullptr;
        QString path;
        QString text;
        SheetFile::Attributes attributes;
    };
    struct WriteResult {
        quint64 serial = 0;
        std::optional<QString> error;
        FileStamp written;
    };
    struct PendingWrite {
        const LibrarySheet* sheet = nullptr;
        QString path;
        WriteDone done;
    };
    void runWriter();
    // Runs the reports of the finished writes, in the order they were written.
    void deliverWrites();

    // Entries are made on first sight, also by the readers.
    mutable std::unordered_map<const LibrarySheet*, State> m_states;

    // Main thread only: the reports still to run, by serial number.
    QHash<quint64, PendingWrite> m_pendingWrites;
    std::deque<WriteResult> m_reports;
    bool m_reporting = false;
    quint64 m_nextSerial = 0;

    // Shared with the writer thread, under the mutex.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<WriteJob> m_queue;
    std::vector<WriteResult> m_finished;
    bool m_writing = false;
    bool m_stopping = false;
    std::thread m_writer;
};
