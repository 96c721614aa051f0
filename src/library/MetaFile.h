#pragma once

#include "library/LibraryDataFile.h"
#include "library/LibraryMeta.h"
#include "library/SeenRecords.h"

#include <QObject>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// `.vellora/knihovna.json` and the record it holds. Every change writes the whole file; when
// another program or computer changed the file since it was last read or written, the change
// is applied to what is on disk instead of overwriting it; writers take turns on an advisory
// lock on `.vellora/.knihovna.lock` around that step, so two programs cannot lose each other's
// changes. A file that cannot be decoded counts as the empty record and is moved aside, not
// overwritten, at the next write; one another program has just touched is read again for
// about a second first, since it may be in the middle of being rewritten in place.
//
// A large library's file takes long to encode and write, so plain changes (a favourite, a
// status, an order) are written by a background writer: the record in memory changes at once,
// a copy of it (cheap: the containers are shared until changed) goes to the writer, and a
// newer copy replaces one still waiting, so the newest record wins and the writes stay in
// order. The writer writes only over its own last write, checked after the long encoding,
// just before the replacement: when another program wrote since, it leaves the file alone,
// and the change is applied to what is on disk here, as `update` does. A sheet's entry is
// merged field by field, so a status set elsewhere survives a favourite set here. `flush`
// waits until the record is on disk; changes that must see the file as it is, or must be on
// disk before anything else happens (the lock, moves), go through `update`, which flushes
// first.
//
// Two computers that share the library through a sync tool may both change the file between
// two syncs; the tool then keeps one side in place and the other as a conflict copy beside it
// (`knihovna.sync-conflict-….json`, `knihovna (conflict_on_….json` and the like). Every
// `update` merges such copies into the record (see RecordMerge) and removes them once the
// merged record is on disk.
class MetaFile {
public:
    using Meta = LibraryRecords::Meta;
    // Receives the sentence for the store's error message.
    using Reporter = std::function<void(const QString&)>;
    // Told, on the owner's thread, when changes read from the file replaced parts of the
    // record, with the record as it was before.
    using Reloaded = std::function<void(const Meta& before)>;

    MetaFile(const QString& path, Reporter report, const QString& libraryRoot = {});
    // Where a failed write in the background goes instead: the writer asked for no write at
    // that moment (a change waits for its write), so the failure must not take the keys they
    // are typing. Writes that must be on disk before anything else (`update`) report as above.
    void setBackgroundReporter(Reporter report) { m_backgroundReport = std::move(report); }
    // Waits for the background write.
    ~MetaFile();
    MetaFile(const MetaFile&) = delete;
    MetaFile& operator=(const MetaFile&) = delete;

    const Meta& meta() const { return m_meta; }
    const QString& path() const { return m_file.path(); }

    // Replaces the record with the file's content: the empty record when the file is missing
    // or cannot be decoded.
    void load();

    // Waits for the background write, re-reads the file when it changed on disk, applies
    // `change`, drops empty sheet entries and writes the file, all before it returns. The file
    // is checked once more just before it is replaced; when another program wrote it meanwhile,
    // its changes are read in and the write starts again (a few dozen times at most: then the
    // failure is reported and the next write carries the change). When the
    // record was re-read from disk, returns the record as it was before, so that the caller
    // can refresh what it copied from it. The record keeps the change even when the write
    // fails; the next write carries it.
    std::optional<Meta> update(const std::function<void(Meta&)>& change);

    // Reads what another program or computer changed in the file into the record, without
    // writing; when a sync tool left conflict copies of the file, merges them too and writes
    // the result as `update` does. Returns the record as it was before, when it changed.
    std::optional<Meta> takeInOutsideChanges();

    // Applies `change` to the record now and has the background writer write it. A failure is
    // reported, and changes read from the file are announced (see `setReloaded`), once the
    // write is done, on the owner's thread.
    void updateInBackground(const std::function<void(Meta&)>& change);
    void setReloaded(Reloaded reloaded) { m_reloaded = std::move(reloaded); }

    // Returns once every background write is on disk (or failed) and has reported.
    void flush();

private:
    // The decoded file, or nothing when it is missing or damaged (then marked so, with the
    // sentence for the user in `damage`).
    std::optional<Meta> readFile(QString* damage);
    // Reads the file when it changed on disk and merges it into the record (see `update`);
    // returns the record as it was before when that changed it.
    std::optional<Meta> takeInFileChanges();
    // Merges the conflict copies into the record; returns those merged.
    QList<LibraryDataFile::ConflictCopy> mergeConflictCopies();
    // How often `update` writes again after another program changed the file meanwhile.
    static constexpr int maxWriteAttempts = 50;
    // Says what went wrong with a write, once for a damaged file that cannot be set aside.
    void reportWrite(bool written, const QString& error, bool inBackground = false);

    struct Outcome {
        Meta sent; // the record handed to the writer
        // Another program wrote the file since this object last did: nothing was written.
        bool foreign = false;
        bool written = false;
        QString error;
    };
    // Runs on the writer thread.
    void runWriter();
    Outcome write(const Meta& sent);
    // Runs the reports of finished writes on the owner's thread, in order.
    void deliver();
    bool idle();

    LibraryDataFile m_file;
    Reporter m_report;
    Reporter m_backgroundReport;
    Reloaded m_reloaded;
    QString m_libraryRoot;
    Meta m_meta;
    // The record as the file held it when this object last read or wrote it: what the record
    // changed since then is this program's, the rest of a newer file another program's.
    Meta m_base;
    // What other writers left in the file, for the merge of a conflict copy.
    SeenRecords<Meta> m_seen;
    bool m_asideFailureReported = false;
    bool m_delivering = false;

    // Deliveries run on the thread that made the object, in its context.
    std::unique_ptr<QObject> m_context;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::optional<Meta> m_next;
    bool m_writing = false;
    bool m_stopping = false;
    std::deque<Outcome> m_outcomes;
    std::thread m_writer;
};
