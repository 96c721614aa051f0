#include "system/SpotlightIndexer.h"

#include "library/LibraryLock.h"
#include "library/LibraryStore.h"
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

void SpotlightIndexer::follow(LibraryStore* store)
{
    QObject::connect(store, &LibraryStore::scanned, &m_context, [this, store] { scheduleReindex(store); });
    // A sheet just locked must leave the index now, not after the next quiet spell.
    QObject::connect(&store->libraryLock(), &LibraryLock::sheetsLockChanged, &m_context, [this, store] {
        m_work.cancel();
        m_store = store;
        reindex(*store);
    });
    // The store's own writes are no outside change and set off no scan: the index follows
    // the sheets themselves. A new or removed sheet changes the list.
    QObject::connect(store, &LibraryStore::sheetsChanged, &m_context, [this, store] {
        followSheets(store);
        scheduleReindex(store);
    });
    followSheets(store);
}

void SpotlightIndexer::followSheets(LibraryStore* store)
{
    using Field = LibrarySheet::Field;
    for (LibrarySheet* sheet : store->sheets()) {
        if (m_followed.contains(sheet))
            continue;
        m_followed.insert(sheet);
        QObject::connect(sheet, &QObject::destroyed, &m_context, [this, sheet] { m_followed.remove(sheet); });
        // What the index shows of a sheet, and what its signature is made of; an edit moves
        // the modification time. Each is one restart of the pending reindex's timer.
        QObject::connect(sheet, &LibrarySheet::fieldChanged, &m_context, [this, store](Field field) {
            if (field == Field::relPath || field == Field::updatedAt || field == Field::trashed ||
                field == Field::tags || field == Field::encrypted)
                scheduleReindex(store);
        });
    }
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
