#include "commands/widgets/QuickOpenView.h"

#include "commands/QuickOpenSearch.h"
#include "commands/SheetFolds.h"
#include "library/LibraryStore.h"
#include "shell/AppState.h"

#include <QFutureWatcher>
#include <QLabel>
#include <QtConcurrent/QtConcurrentRun>
#include <QLineEdit>
#include <QVBoxLayout>

QuickOpenView::QuickOpenView(AppState& state, SheetFolds& folds, QWidget* parent)
    : SearchListDialog(QStringLiteral("magnifyingglass"), tr("Najít list podle názvu nebo textu…"), parent),
      m_state(state), m_folds(folds)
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
        connect(&state.library(), signal, this, &QuickOpenView::refresh);
    evaluate(true);
    foldTextsAhead();
}

QuickOpenView::~QuickOpenView()
{
    m_stopFolding->store(true);
}

void QuickOpenView::foldTextsAhead()
{
    QList<LibrarySheet*> live;
    for (LibrarySheet* sheet : m_state.library().sheets()) {
        if (!sheet->trashed())
            live.append(sheet);
    }
    using Pending = QList<std::pair<const LibrarySheet*, QString>>;
    const Pending pending = m_folds.unfoldedContents(live);
    if (pending.isEmpty())
        return;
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
            if (stop->load())
                return QStringList();
            folded.append(TextTools::searchFolded(content));
        }
        return folded;
    }));
}

void QuickOpenView::evaluate(bool queryChanged)
{
    const QList<LibrarySheet*> sheets = m_state.library().sheets();
    m_folds.keepOnly(sheets);
    m_results.clear();
    QList<Row> rows;
    for (LibrarySheet* sheet : QuickOpenSearch::results(sheets, field()->text(), m_folds)) {
        const SheetFolds::Entry& folded = m_folds.of(*sheet);
        m_results.append(sheet);
        rows.append({folded.title, folded.folder.isEmpty() ? tr("Knihovna") : folded.folder,
                     TextTools::relativeDate(sheet->updatedAt()), QString(), true, false});
    }
    showRows(rows, queryChanged);
}

void QuickOpenView::activate(int row)
{
    if (row < 0 || row >= m_results.size())
        return;
    LibrarySheet* sheet = m_results.at(row);
    if (!sheet)
        return;
    m_state.open(sheet);
    accept();
}
