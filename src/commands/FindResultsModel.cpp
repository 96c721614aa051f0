/*
 * Searches the library off the main thread and shows the hits as rows of a flat list. Each search
 * stops the one before, empties the rows and starts `work`, which reads copies of the sheets and
 * hands its finds in batches to `deliver`, where the rows are added. The row of each section's
 * header is kept in ascending order, so finding the section of a row is a binary search. A batch
 * that carries an older generation number than the current one is dropped on arrival.
 */
#include "commands/FindResultsModel.h"

#include "commands/SheetFolds.h"
#include "library/LibrarySheet.h"

#include <QElapsedTimer>
#include <QtConcurrent>
#include <algorithm>

namespace {

// The first screen of hits is sent as soon as it is found, or what was found within about half a
// frame when hits are sparse; after that the list grows in batches, so that it is not laid out
// again for every sheet.
constexpr qsizetype firstScreenHits = 40;
// Both times are looked at only after a sheet with hits, so a batch can go out later than they
// say.
constexpr qint64 firstMs = 8;
constexpr qint64 batchMs = 60;

} // namespace

FindResultsModel::FindResultsModel(QObject* parent) : QAbstractListModel(parent) {}

FindResultsModel::~FindResultsModel()
{
    // The flag is set before the wait, so a worker gives up at its next sheet instead of going
    // through the rest of the library.
    stopRunning();
    // The workers post to this object: none may still be running when it goes.
    for (QFuture<void>& future : m_running)
        future.waitForFinished();
}

void FindResultsModel::stopRunning()
{
    if (m_cancel)
        m_cancel->store(true);
    // The worker holds its own share of the flag and can still read it; the next search gets a new
    // one, so it does not start out cancelled.
    m_cancel.reset();
    // A stopped worker may still be busy with a sheet: its future stays here, so that the
    // destructor can wait for it.
    m_running.removeIf([](const QFuture<void>& future) { return future.isFinished(); });
}

void FindResultsModel::search(const std::optional<QRegularExpression>& pattern,
                              const QList<LibrarySheet*>& targets, SheetFolds& folds)
{
    LibraryFind::TargetList list;
    search(pattern, pattern ? list.update(targets, folds) : LibraryFind::Targets());
}

void FindResultsModel::search(const std::optional<QRegularExpression>& pattern,
                              const LibraryFind::Targets& targets, const std::optional<QString>& group)
{
    stopRunning();
    // Batches of the older search may already be queued on this thread; the new number makes
    // `deliver` ignore them.
    const quint64 generation = ++m_generation;
    beginResetModel();
    m_sections.clear();
    m_headerRows.clear();
    m_rows = 0;
    m_totalHits = 0;
    endResetModel();
    emit changed();
    if (!pattern || targets.list.isEmpty()) {
        m_searching = false;
        emit finished();
        return;
    }
    m_searching = true;
    auto cancel = std::make_shared<std::atomic_bool>(false);
    m_cancel = cancel;
    if (m_synchronous) {
        work(generation, *pattern, targets, group, cancel, true);
        return;
    }
    // All but `this` is captured by value, as the worker goes on after this call has returned;
    // `this` stays valid because the destructor waits.
    m_running.append(QtConcurrent::run([this, generation, compiled = *pattern, targets, group, cancel] {
        work(generation, compiled, targets, group, cancel, false);
    }));
}

void FindResultsModel::work(quint64 generation, const QRegularExpression& pattern,
                            const LibraryFind::Targets& targets, const std::optional<QString>& group,
                            const std::shared_ptr<std::atomic_bool>& cancel, bool synchronous)
{
    QList<Section> batch;
    qsizetype batchHits = 0;
    bool firstSent = false;
    QElapsedTimer sinceSent;
    sinceSent.start();
    const auto send = [&](bool last) {
        if (synchronous) {
            deliver(generation, batch, last);
        } else {
            // The lambda takes its own copy of the batch, so clearing it below loses nothing. The
            // call is queued to this object's thread, so the rows need no lock.
            QMetaObject::invokeMethod(
                this, [this, generation, batch, last] { deliver(generation, batch, last); }, Qt::QueuedConnection);
        }
        batch.clear();
        batchHits = 0;
        sinceSent.restart();
    };
    for (const qsizetype position : LibraryFind::searchOrder(targets, group)) {
        const LibraryFind::Target& target = targets.list.at(position);
        // A cancelled search leaves without a last batch: the newer search, or the destructor, has
        // already taken over the state.
        if (cancel->load())
            return;
        QList<TextRange> hits = LibraryFind::matches(target.text, pattern);
        if (hits.isEmpty())
            continue;
        batchHits += hits.size();
        batch.append({target.sheet, target.id, target.title, target.text, std::move(hits)});
        // Before the first batch, 25 hits after 3 ms wait, while 40 hits or 8 ms send them. Later
        // only the 60 ms count, however many hits there are.
        const bool due = firstSent ? sinceSent.elapsed() >= batchMs
                                   : batchHits >= firstScreenHits || sinceSent.elapsed() >= firstMs;
        if (due) {
            firstSent = true;
            send(false);
        }
    }
    // Sent even when the batch is empty, as `last` is what ends the searching state.
    send(true);
}

void FindResultsModel::deliver(quint64 generation, const QList<Section>& found, bool last)
{
    if (generation != m_generation)
        return;
    if (!found.isEmpty()) {
        qsizetype added = 0;
        // A header and its hits: sections of 3 and 2 hits added to an empty list take rows 0 to 6,
        // with headers at 0 and 4.
        for (const Section& section : found)
            added += 1 + section.hits.size();
        beginInsertRows({}, int(m_rows), int(m_rows + added - 1));
        for (const Section& section : found) {
            m_headerRows.append(m_rows);
            m_rows += 1 + section.hits.size();
            m_totalHits += section.hits.size();
            m_sections.append(section);
        }
        endInsertRows();
        emit changed();
    }
    if (last) {
        m_searching = false;
        emit finished();
    }
}

int FindResultsModel::sectionOf(int row) const
{
    // With headers at 0 and 4, row 3 stops at index 1 and gives section 0, row 4 runs to the end
    // and gives 1. A negative row or an empty list gives -1, but a row past the end gives the last
    // section, so callers check the upper bound themselves.
    const auto after = std::upper_bound(m_headerRows.cbegin(), m_headerRows.cend(), qsizetype(row));
    return int(after - m_headerRows.cbegin()) - 1;
}

FindResultsModel::RowKind FindResultsModel::rowKind(int row) const
{
    const int section = sectionOf(row);
    return section >= 0 && m_headerRows.at(section) == row ? RowKind::header : RowKind::hit;
}

std::optional<TextRange> FindResultsModel::hitAt(int row) const
{
    const int section = sectionOf(row);
    if (section < 0 || row < 0 || row >= m_rows)
        return std::nullopt;
    // With the header at row 4, row 5 is hit 0; the header itself comes to -1 and has no hit.
    const qsizetype hit = row - m_headerRows.at(section) - 1;
    if (hit < 0)
        return std::nullopt;
    return m_sections.at(section).hits.at(hit);
}

LibraryFind::Snippet FindResultsModel::snippetAt(int row) const
{
    const std::optional<TextRange> hit = hitAt(row);
    if (!hit)
        return {};
    return LibraryFind::snippet(m_sections.at(sectionOf(row)).text, *hit);
}

int FindResultsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows);
}

QVariant FindResultsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    const int row = index.row();
    const int section = sectionOf(row);
    const bool header = rowKind(row) == RowKind::header;
    switch (role) {
    case KindRole:
        return int(header ? RowKind::header : RowKind::hit);
    case CountRole:
        // A hit row answers with the count of its whole section, which `matches` limits to
        // hitsPerSheet.
        return qint64(m_sections.at(section).hits.size());
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
        if (header)
            return m_sections.at(section).title;
        const LibraryFind::Snippet parts = snippetAt(row);
        return parts.before + parts.match + parts.after;
    }
    default:
        return {};
    }
}
