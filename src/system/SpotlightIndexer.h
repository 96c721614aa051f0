#pragma once

#include "platform/Clock.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <atomic>

class LibrarySheet;
class LibraryStore;

// Keeps the desktop search index in step with the library. Scans come in bursts (every batch
// of file events rescans), so the indexing waits until the library has been quiet for a
// while and then runs once for the latest store.
//
// On Linux there is no Spotlight: the name is the design's, kept because other parts call it.
// The index is our own file (SearchIndex), which the search providers serve to the desktop
// over D-Bus. It is rewritten whole, and only when the indexable sheets' paths, modification
// times or tags changed. Trashed and locked sheets are never in it, and a sheet just locked
// leaves it at once. The sheets are copied on the main thread; their plain text and the file
// are made on a thread of the indexer's own, one rewrite after the other, so the newest wins.
class SpotlightIndexer {
public:
    static constexpr qint64 delayMs = 3000;

    explicit SpotlightIndexer(QString indexPath);

    // Reindexes after every scan of the store, after the store's own changes to its sheets
    // (a save, a new sheet, a rename, a move, the trash and back, new tags), which set off no
    // scan, and at once when sheets are locked or unlocked (the composition root connects it
    // at start-up).
    void follow(LibraryStore* store);
    // Replaces a pending reindex with one due 3 s from now. The store is held weakly: one that
    // is gone by then is not indexed.
    void scheduleReindex(LibraryStore* store);
    // Rewrites the index when the signature of the indexable sheets changed.
    void reindex(LibraryStore& store);

    // Waits until the rewrites asked for so far are on disk.
    void waitForWrites() { m_writer.waitForDone(); }
    // As the program quits: a rewrite under way stops at its next sheet without writing, and
    // this returns once the writer is idle, so that nothing of it runs while the program's
    // statics are torn down. The next start writes the index again.
    void stopWriting();

    QString indexPath() const { return m_indexPath; }
    bool isPending() const { return m_work.isPending(); }
    // How many reindexes ran in this run, and how many of them rewrote the index.
    qint64 reindexCount() const { return m_reindexCount; }
    qint64 rebuildCount() const { return m_rebuildCount; }

private:
    void followSheets(LibraryStore* store);

    QString m_indexPath;
    QSet<const LibrarySheet*> m_followed;
    std::atomic<bool> m_stopping{false}; // before the writer, which waits for its work as it goes
    QThreadPool m_writer;
    QPointer<LibraryStore> m_store;
    DelayedCall m_work;
    QString m_lastSignature;
    qint64 m_reindexCount = 0;
    qint64 m_rebuildCount = 0;
    // Last, so that it goes first: the connections to the store end before anything they use.
    QObject m_context;
};
