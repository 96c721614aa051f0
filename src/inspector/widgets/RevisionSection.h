#pragma once

#include "text/TextDiff.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class LibraryStore;
class LibrarySheet;
class QLabel;
class QPushButton;
class QTimer;
class QVBoxLayout;

// The overview's "Revize": starts revision mode, and while it runs lists the changes of the
// sheet's text against its baseline, each to be accepted (into the baseline) or rejected
// (the old wording back in the editor), or all at once. The changes are computed off the
// main thread: at once when none is listed, otherwise 0.45 s after the last change of the
// text; only the result for the newest text and baseline is ever shown. An action on a
// listed change first checks that the list was made from the current baseline and text, and
// otherwise recomputes instead of acting on stale ranges. Stays when the sheet changes.
class RevisionSection : public QWidget {
    Q_OBJECT
public:
    RevisionSection(LibraryStore& library, QWidget* parent = nullptr);
    ~RevisionSection() override;
    void setSheet(LibrarySheet* sheet);

    const QList<TextDiff::Hunk>& hunks() const { return m_hunks; }
    // None while the start view is shown.
    QPushButton* startButton() const { return m_start; }
    QLabel* summaryLabel() const { return m_summary; }
    QLabel* emptyLabel() const { return m_empty; }
    QLabel* moreLabel() const { return m_more; }
    struct Row {
        QLabel* change = nullptr;
        QPushButton* accept = nullptr;
        QPushButton* reject = nullptr;
    };
    const QList<Row>& rows() const { return m_rows; }
    QPushButton* acceptAllButton() const { return m_acceptAll; }
    QPushButton* rejectAllButton() const { return m_rejectAll; }
    QTimer* debounceTimer() const { return m_debounce; }
    bool diffRunning() const { return m_running > 0; }

    void accept(int index);
    void reject(int index);
    void acceptAll();
    void rejectAll();

    // Asks before rejecting everything; by default a dialog.
    std::function<bool(QWidget*)> confirmRejectAll;

private:
    // Another sheet, or its baseline started, ended or rewritten: the baseline is read again.
    void baselineChanged();
    void textChanged();
    void runDiff();
    void refresh();
    // The listed changes were made from this baseline and this text.
    bool listIsCurrent(const QString& baseline) const;
    // The listed change, or none after starting a new diff when the list is out of date.
    std::optional<TextDiff::Hunk> currentHunk(int index);

    LibraryStore& m_library;
    QPointer<LibrarySheet> m_sheet;
    QVBoxLayout* m_layout = nullptr;
    QTimer* m_debounce = nullptr;
    // Read once per sheet and per change of the store's revision counter, not per keystroke.
    std::optional<QString> m_baseline;
    QList<TextDiff::Hunk> m_hunks;
    QString m_hunksBaseline;
    QString m_hunksText;
    // Each change of sheet, baseline or text starts a new generation; a diff of an older one
    // that finishes late is dropped.
    quint64 m_generation = 0;
    int m_running = 0;
    QPushButton* m_start = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_empty = nullptr;
    QLabel* m_more = nullptr;
    QList<Row> m_rows;
    QPushButton* m_acceptAll = nullptr;
    QPushButton* m_rejectAll = nullptr;
};
