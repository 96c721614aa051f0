#pragma once

#include "commands/QuickOpenSearch.h"
#include "commands/widgets/SearchListDialog.h"

#include <QPointer>
#include <atomic>
#include <memory>

class LibraryStore;
class Opener;
class LibrarySheet;
class SheetFolds;

// Quick open: a few letters of a sheet's title, file name, tags or text list the sheets that
// hold them, and Return or a click opens one in the main editor and closes the panel. It only
// reads the library; the list follows the library while the panel is open. The names are
// searched as the key is typed; the texts, which rank below them, on a worker thread whose
// hits join the list when they come, unless the query or the library has changed since.
class QuickOpenView : public SearchListDialog {
    Q_OBJECT
public:
    QuickOpenView(LibraryStore& library, Opener& opener, SheetFolds& folds, QWidget* parent = nullptr);
    ~QuickOpenView() override;

    // The sheets listed now, in display order; a sheet deleted since reads as nothing.
    const QList<QPointer<LibrarySheet>>& results() const { return m_results; }
    // The texts are being searched for the rows the names left free.
    bool isSearchingTexts() const { return m_searchingTexts; }

signals:
    // The hits in the texts have joined the list, or the query needed none.
    void textsSearched();

protected:
    void evaluate(bool queryChanged) override;
    void activate(int row) override;

private:
    // Folds the texts not folded yet on a worker thread while the panel is open, so that the
    // first query that reaches the texts does not fold a whole library between two keys.
    void foldTextsAhead();
    void searchTexts(const QuickOpenSearch::TextSearch& search);
    void addTextHits(const QuickOpenSearch::TextSearch& search, const QuickOpenSearch::TextHits& hits);
    void addRow(LibrarySheet* sheet);

    std::shared_ptr<std::atomic_bool> m_stopFolding = std::make_shared<std::atomic_bool>(false);
    std::shared_ptr<std::atomic_bool> m_stopSearch = std::make_shared<std::atomic_bool>(false);
    LibraryStore& m_library;
    Opener& m_opener;
    SheetFolds& m_folds;
    QList<QPointer<LibrarySheet>> m_results;
    QList<Row> m_rows;
    // The library's list of sheets the names were searched in; a text search is current only
    // while the store still hands out this list and no newer query has begun.
    QList<LibrarySheet*> m_searched;
    quint64 m_generation = 0;
    bool m_searchingTexts = false;
};
