#include "system/SpotlightIndexer.h"

#include "library/LibraryStore.h"
#include "lock/LibraryLock.h"

SpotlightIndexer::SpotlightIndexer()
    : m_work([this] {
          if (m_store)
              reindex(*m_store);
      })
{
}

SpotlightIndexer& SpotlightIndexer::shared()
{
    // Never destroyed: its timer must not outlive the event loop's static state in
    // destruction order, and a reindex pending at quit is not needed.
    static SpotlightIndexer* indexer = new SpotlightIndexer();
    return *indexer;
}

void SpotlightIndexer::follow(LibraryStore* store)
{
    QObject::connect(store, &LibraryStore::scanned, store, [this, store] { scheduleReindex(store); });
    // A sheet just locked must leave the index now, not after the next quiet spell.
    QObject::connect(&store->libraryLock(), &LibraryLock::sheetsLockChanged, store, [this, store] {
        m_work.cancel();
        m_store = store;
        reindex(*store);
    });
}

void SpotlightIndexer::scheduleReindex(LibraryStore* store)
{
    m_store = store;
    m_work.start(delayMs);
}

void SpotlightIndexer::reindex(LibraryStore& /*store*/)
{
    // The search index itself is built with the desktop search provider.
    ++m_reindexCount;
}
