/*
 * Fills the list in two passes: evaluate matches names on the calling thread and shows those rows,
 * then searchTexts runs a worker whose hits addTextHits appends below them. A generation counter
 * and a shared stop flag tie each worker to the evaluation that started it, so a late result
 * cannot reach a newer list. Folded texts go back into the shared folds from both workers, on the
 * dialog's thread. m_results and m_rows grow together in addRow, which lets activate turn a row
 * number into a sheet.
 */
#include "commands/widgets/QuickOpenView.h"

#include "commands/QuickOpenSearch.h"
#include "commands/SheetFolds.h"
#include "library/LibraryStore.h"
#include "shell/Opener.h"

#include <QFutureWatcher>
#include <QLabel>
#include <QtConcurrent/QtConcurrentRun>
#include <QLineEdit>
#include <QVBoxLayout>

QuickOpenView::QuickOpenView(LibraryStore& library, Opener& opener, SheetFolds& folds, QWidget* parent)
    : SearchListDialog(QStringLiteral("magnifyingglass"), tr("Najít list podle názvu nebo textu…"), parent),
      m_library(library), m_opener(opener), m_folds(folds)
{
    setWindowTitle(tr("Rychle otevřít"));
    resize(560, 400);

    auto* empty = new QWidget(this);
    auto* layout = new QVBoxLayout(empty);
    auto* nothing = new QLabel(tr("Nic nenalezeno"), empty);
    nothing->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(nothing);
    layout->addStretch(1);
    setEmptyState(empty);

    // A rescan also brings texts changed by other programs.
    for (auto signal : {&LibraryStore::sheetsChanged, &LibraryStore::scanned})
        connect(&library, signal, this, &QuickOpenView::refresh);
    // The empty page must already be set, because showRows picks the page during this call. In a
    // constructor the virtual call reaches this class's own evaluate.
    evaluate(true);
    foldTextsAhead();
}

// Only asks the workers to stop and does not wait for them; each holds its own reference to its
// flag, so the flag outlives the dialog.
QuickOpenView::~QuickOpenView()
{
    m_stopFolding->store(true);
    m_stopSearch->store(true);
}

void QuickOpenView::foldTextsAhead()
{
    QList<LibrarySheet*> live;
    for (LibrarySheet* sheet : m_library.sheets()) {
        if (!sheet->trashed())
            live.append(sheet);
    }
    using Pending = QList<std::pair<const LibrarySheet*, QString>>;
    const Pending pending = m_folds.unfoldedContents(live);
    if (pending.isEmpty())
        return;
    // As a child of the dialog the watcher dies with it, and the handler that uses this is then
    // not called.
    auto* watcher = new QFutureWatcher<QStringList>(this);
    // What a keystroke folded meanwhile, or a text changed since, is left as it is.
    connect(watcher, &QFutureWatcher<QStringList>::finished, this, [this, watcher, pending] {
        const QStringList folded = watcher->result();
        for (qsizetype i = 0; i < folded.size(); ++i)
            m_folds.adoptFoldedContent(pending.at(i).first, pending.at(i).second, folded.at(i));
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run([pending, stop = m_stopFolding] {
        QStringList folded;
        folded.reserve(pending.size());
        for (const auto& [sheet, content] : pending) {
            // Checked between texts, so one already begun is folded to its end. The empty result
            // makes the handler's loop adopt nothing.
            if (stop->load())
                return QStringList();
            folded.append(TextTools::searchFolded(content));
        }
        return folded;
    }));
}

void QuickOpenView::evaluate(bool queryChanged)
{
    ++m_generation;
    // This stops the previous worker; searchTexts creates a new flag instead of clearing this one,
    // which would let the old worker run on.
    m_stopSearch->store(true);
    m_searched = m_library.sheets();
    m_folds.keepOnly(m_searched);
    QuickOpenSearch::NameHits hits = QuickOpenSearch::byName(m_searched, field()->text(), m_folds);
    m_results.clear();
    m_rows.clear();
    for (LibrarySheet* sheet : std::as_const(hits.listed))
        addRow(sheet);
    m_searchingTexts = hits.texts.wanted > 0;
    // While texts are still to be searched the result is incomplete, so an empty list stays in
    // view instead of the "nothing found" page.
    showRows(m_rows, queryChanged, !m_searchingTexts);
    if (m_searchingTexts)
        searchTexts(hits.texts);
    else
        emit textsSearched();
}

void QuickOpenView::addRow(LibrarySheet* sheet)
{
    const SheetFolds::Entry& folded = m_folds.of(*sheet);
    m_results.append(sheet);
    m_rows.append({folded.title, folded.folder.isEmpty() ? tr("Knihovna") : folded.folder,
                   TextTools::relativeDate(sheet->updatedAt()), QString(), true, false});
}

void QuickOpenView::searchTexts(const QuickOpenSearch::TextSearch& search)
{
    m_stopSearch = std::make_shared<std::atomic_bool>(false);
    // A worker started at generation 4 finds 5 after another keystroke, and its hits are dropped.
    const quint64 generation = m_generation;
    auto* watcher = new QFutureWatcher<QuickOpenSearch::TextHits>(this);
    connect(watcher, &QFutureWatcher<QuickOpenSearch::TextHits>::finished, this, [this, watcher, generation, search] {
        watcher->deleteLater();
        const QuickOpenSearch::TextHits hits = watcher->result();
        // The folds hold whatever the sheets' texts are now, so even a late search leaves them.
        for (const auto& [position, folded] : hits.folded) {
            const QuickOpenSearch::TextSearch::Text& text = search.texts.at(position);
            m_folds.adoptFoldedContent(text.sheet, text.text, folded);
        }
        if (generation != m_generation)
            return;
        const QList<LibrarySheet*> sheets = m_library.sheets();
        // A list changed under the search may hold sheets deleted since: the search begins again.
        if (sheets.constData() == m_searched.constData() && sheets.size() == m_searched.size())
            addTextHits(search, hits);
        else
            refresh();
    });
    watcher->setFuture(QtConcurrent::run(
        [search, stop = m_stopSearch] { return QuickOpenSearch::inTexts(search, stop.get()); }));
}

void QuickOpenView::addTextHits(const QuickOpenSearch::TextSearch& search, const QuickOpenSearch::TextHits& hits)
{
    for (const qsizetype position : hits.found)
        addRow(search.texts.at(position).sheet);
    // Cleared before the signal, so a receiver that asks isSearchingTexts gets false.
    m_searchingTexts = false;
    // The names keep their rows, and the highlight stays where the keys have moved it.
    showRows(m_rows, false);
    emit textsSearched();
}

void QuickOpenView::activate(int row)
{
    if (row < 0 || row >= m_results.size())
        return;
    // A sheet deleted since the row was listed reads as null here; the panel then stays open.
    LibrarySheet* sheet = m_results.at(row);
    if (!sheet)
        return;
    m_opener.open(sheet);
    accept();
}
