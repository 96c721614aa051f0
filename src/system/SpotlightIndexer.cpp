#include "system/SpotlightIndexer.h"

#include "library/LibraryStore.h"
#include "lock/LibraryLock.h"
#include "system/SearchIndex.h"

#include <QDebug>
#include <QtConcurrent/QtConcurrentRun>

SpotlightIndexer::SpotlightIndexer(QString indexPath)
    : m_indexPath(std::move(indexPath)), m_work([this] {
          if (m_store)
              reindex(*m_store);
      })
{
    m_writer.setMaxThreadCount(1);
}

SpotlightIndexer& SpotlightIndexer::shared()
{
    // Never destroyed: its timer must not outlive the event loop's static state in
    // destruction order, and a reindex pending at quit is not needed.
    static SpotlightIndexer* indexer = new SpotlightIndexer(SearchIndex::defaultFilePath());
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

void SpotlightIndexer::stopWriting()
{
    m_work.cancel();
    m_stopping = true;
    m_writer.waitForDone();
}

void SpotlightIndexer::scheduleReindex(LibraryStore* store)
{
    m_store = store;
    m_work.start(delayMs);
}

void SpotlightIndexer::reindex(LibraryStore& store)
{
    ++m_reindexCount;
    const QList<LibrarySheet*> sheets = SearchIndex::indexable(store.sheets());
    const QString signature = SearchIndex::signature(sheets);
    if (signature == m_lastSignature)
        return;
    // Set before writing, so a failing write is not retried until the library changes.
    m_lastSignature = signature;
    ++m_rebuildCount;
    QList<SearchIndex::Source> sources;
    sources.reserve(sheets.size());
    for (const LibrarySheet* sheet : sheets)
        sources << SearchIndex::source(*sheet);
    std::ignore = QtConcurrent::run(&m_writer, [this, path = m_indexPath, sources = std::move(sources)] {
        QList<SearchIndex::Item> items;
        items.reserve(sources.size());
        for (const SearchIndex::Source& source : sources) {
            if (m_stopping)
                return;
            items << SearchIndex::item(source);
        }
        if (const std::optional<QString> failure = SearchIndex::write(path, items))
            qWarning().noquote() << QStringLiteral("Search index: ") + *failure;
    });
}
