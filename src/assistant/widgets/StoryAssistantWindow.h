#pragma once

#include <QWidget>

#include "assistant/StoryRun.h"

class EmptyStateView;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class QVBoxLayout;

// The window of one story assistant job: a header with the task's title, then the missing-key
// notice, the introduction (what is sent, the model), the progress, the failure or the
// results, and the buttons that start, repeat, cancel, save and close. The work is
// `StoryRun`'s. Every text from the model is shown as plain text.
class StoryAssistantWindow : public QWidget {
    Q_OBJECT
public:
    StoryAssistantWindow(const StoryTask& task, LibraryStore& library, StoryRun::Services services,
                         QWidget* parent = nullptr);
    ~StoryAssistantWindow() override;

    StoryRun& run() { return *m_run; }

    enum class Page { noKey, intro, progress, failure, results };
    Page page() const;
    QPushButton* mainButton() const { return m_main; }
    QPushButton* againButton() const { return m_again; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* closeButton() const { return m_close; }
    QLabel* estimateLabel() const { return m_estimate; }
    QLabel* tooLongLabel() const { return m_tooLong; }
    QWidget* resultsPage() const { return m_results; }
    // Refreshes what the state gives (the window does it on every change of the run).
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildResults();
    QWidget* continuityResults();
    QWidget* synopsisResults();
    QWidget* cardResult();
    bool hasKey() const;

    StoryRun* m_run = nullptr;
    QStackedWidget* m_pages = nullptr;
    EmptyStateView* m_noKey = nullptr;
    QWidget* m_intro = nullptr;
    QLabel* m_estimate = nullptr;
    QLabel* m_tooLong = nullptr;
    QWidget* m_progress = nullptr;
    QLabel* m_elapsed = nullptr;
    QTimer* m_clock = nullptr;
    QWidget* m_failure = nullptr;
    QLabel* m_failureText = nullptr;
    QWidget* m_results = nullptr;
    QVBoxLayout* m_resultsLayout = nullptr;
    QPushButton* m_main = nullptr;
    QPushButton* m_again = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_close = nullptr;
    bool m_loaded = false;
};
