#pragma once

#include "commands/LibraryFind.h"

#include <QAbstractListModel>
#include <QFuture>
#include <QPointer>
#include <QUuid>
#include <atomic>
#include <memory>

class LibrarySheet;
class SheetFolds;

// The hits of a library search as one flat list: a header row per sheet with hits, followed by
// a row per hit, in the order of the searched sheets' titles. The worker thread sorts copies of
// the titles and texts and searches them; the results arrive in order, a screenful first (or
// what a frame's time found), so typing never waits for the sorting or for the whole library;
// a newer search makes every late result of an older one count for nothing (by a generation
// number) and asks the older to stop. Snippets are made only when a row is drawn. Everything
// but the worker runs on the main thread.
class FindResultsModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { KindRole = Qt::UserRole + 1, CountRole };
    enum class RowKind { header, hit };

    struct Section {
        QPointer<LibrarySheet> sheet;
        QUuid sheetID;
        QString title;
        // The text as it was searched; hits and snippets refer to it.
        QString text;
        QList<TextRange> hits;
    };

    explicit FindResultsModel(QObject* parent = nullptr);
    ~FindResultsModel() override;

    // Tests and benchmarks search on the calling thread, to the end, before `search` returns.
    void setSynchronous(bool synchronous) { m_synchronous = synchronous; }

    // Starts a new search of the targets outside the trash (and in `group` and its sub-groups
    // when given), taken in any order; no pattern lists nothing.
    void search(const std::optional<QRegularExpression>& pattern, const LibraryFind::Targets& targets,
                const std::optional<QString>& group = std::nullopt);
    // The same for sheets, whose titles come from `folds`.
    void search(const std::optional<QRegularExpression>& pattern, const QList<LibrarySheet*>& targets,
                SheetFolds& folds);
    bool isSearching() const { return m_searching; }

    const QList<Section>& sections() const { return m_sections; }
    qint64 totalHits() const { return m_totalHits; }

    RowKind rowKind(int row) const;
    // The section of a row, header or hit.
    int sectionOf(int row) const;
    // The hit of a hit row; nothing for a header.
    std::optional<TextRange> hitAt(int row) const;
    LibraryFind::Snippet snippetAt(int row) const;
    // The row of a section's header.
    int headerRow(int section) const { return int(m_headerRows.value(section)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    // New sections have arrived, or the list was emptied for a new search.
    void changed();
    // The search has gone through every sheet.
    void finished();

private:
    // Sorts and searches the targets on the calling thread, handing each batch of sections to
    // `deliver` (queued unless `synchronous`).
    void work(quint64 generation, const QRegularExpression& pattern, const LibraryFind::Targets& targets,
              const std::optional<QString>& group, const std::shared_ptr<std::atomic_bool>& cancel,
              bool synchronous);
    void deliver(quint64 generation, const QList<Section>& found, bool last);
    void stopRunning();

    QList<Section> m_sections;
    QList<qsizetype> m_headerRows;
    qsizetype m_rows = 0;
    qint64 m_totalHits = 0;
    quint64 m_generation = 0;
    bool m_searching = false;
    bool m_synchronous = false;
    std::shared_ptr<std::atomic_bool> m_cancel;
    QList<QFuture<void>> m_running;
};
