#pragma once

#include "style/GroupAnalysis.h"

#include <QDialog>
#include <QFutureWatcher>

class LibraryStore;
class Opener;
class EmptyStateView;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;

// The analysis of a whole group, one table row per chapter: words, average sentence, LIX,
// dialogue and the number of proofing and style findings, with the group's totals in the
// header; a chapter's title opens it in the main window. The checks run in the background
// with a progress bar. Closing the window cancels them between two chapters and drops
// whatever they would still deliver, so a window closed while working updates nothing later.
class GroupAnalysisView : public QDialog {
    Q_OBJECT
public:
    enum Column {
        TitleColumn,
        WordsColumn,
        SentenceColumn,
        LixColumn,
        DialogsColumn,
        ProofingColumn,
        StyleColumn,
        ColumnCount
    };

    GroupAnalysisView(LibraryStore& library, Opener& opener, const QString& groupPath,
                      QWidget* parent = nullptr);
    ~GroupAnalysisView() override;

    QString groupPath() const { return m_groupPath; }
    const QList<GroupAnalysis::Row>& rows() const { return m_rows; }
    // True from the start until the rows arrive.
    bool isWorking() const { return m_working; }

    // Takes the chapters and starts the checks; the window does it itself when first shown.
    void compute();
    // Closes the window and opens the chapter; a sheet deleted meanwhile opens nothing and
    // leaves the window open.
    void openChapter(const QUuid& id);

    QTableWidget* table() const { return m_table; }
    QProgressBar* progressBar() const { return m_progress; }
    EmptyStateView* emptyState() const { return m_empty; }
    QLabel* totalIndexLabel() const { return m_totalIndex; }
    QLabel* totalSummaryLabel() const { return m_totalSummary; }
    QPushButton* closeButton() const { return m_close; }
    QWidget* titleButton(int row) const;

signals:
    // The rows are on screen.
    void computed();

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showRows(const QList<GroupAnalysis::Row>& rows);
    void fillTable();
    void stop();

    LibraryStore& m_library;
    Opener& m_opener;
    QString m_groupPath;
    QList<GroupAnalysis::Row> m_rows;
    bool m_working = true;
    bool m_started = false;
    QFuture<QList<GroupAnalysis::Row>> m_future;
    QFutureWatcher<QList<GroupAnalysis::Row>> m_watcher;

    QWidget* m_totals = nullptr;
    QLabel* m_totalIndex = nullptr;
    QLabel* m_totalSummary = nullptr;
    QStackedWidget* m_content = nullptr;
    QProgressBar* m_progress = nullptr;
    QTableWidget* m_table = nullptr;
    EmptyStateView* m_empty = nullptr;
    QPushButton* m_close = nullptr;
};
