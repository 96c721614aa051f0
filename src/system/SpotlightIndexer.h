#pragma once

#include "platform/Clock.h"

#include <QPointer>

class LibraryStore;

// Keeps the desktop search index in step with the library. Scans come in bursts (every batch
// of file events rescans), so the indexing waits until the library has been quiet for a
// while and then runs once for the latest store.
//
// On Linux there is no Spotlight: the name is the design's, kept because other parts call it.
// The index it stands for is our own under the XDG data folder, served to the desktop's
// search over D-Bus; until that provider lands, a reindex only counts.
class SpotlightIndexer {
public:
    static constexpr qint64 delayMs = 3000;

    // The program's indexer.
    static SpotlightIndexer& shared();

    // Reindexes after every scan of the store (the shell connects it at start-up).
    void follow(LibraryStore* store);
    // Replaces a pending reindex with one due 3 s from now. The store is held weakly: one that
    // is gone by then is not indexed.
    void scheduleReindex(LibraryStore* store);

    bool isPending() const { return m_work.isPending(); }
    // How many times the index was rebuilt in this run.
    qint64 reindexCount() const { return m_reindexCount; }

private:
    SpotlightIndexer();
    void reindex(LibraryStore& store);

    QPointer<LibraryStore> m_store;
    DelayedCall m_work;
    qint64 m_reindexCount = 0;
};
