#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "assistant/ClaudeClient.h"
#include "assistant/StoryCheck.h"
#include "assistant/StoryTask.h"

class ClaudeStream;
class LibrarySheet;
class LibraryStore;

// The model side of a story assistant window: which sheets the task reads, its request and
// its results, the continuity findings kept per group, and the actions that carry a result
// into the library (a finding as a comment in its chapter, the synopses, the card).
//
// Locked sheets are never sent, whether sealed or open at the moment: the window promises
// so. Texts of the model go into the library only as the user chooses. Main thread only.
class StoryRun : public QObject {
    Q_OBJECT
public:
    struct Services {
        std::function<ClaudeStream*(const ClaudeRequest&, QObject*)> openStream;
        // Shows the sheet in the main window.
        std::function<void(LibrarySheet*)> openSheet;
        // Closes the window.
        std::function<void()> close;
        // Opens the settings window, where the key is entered.
        std::function<void()> openSettings;
    };
    static Services defaultServices();

    struct SynopsisRow {
        QUuid id;
        QString title;
        QString old;
        QString proposal;
        bool use = false;
    };

    StoryRun(StoryTask task, LibraryStore& library, Services services, QObject* parent = nullptr);
    ~StoryRun() override;

    const StoryTask& task() const { return m_task; }
    LibrarySheet* cardSheet() const;
    QList<StoryCheck::Chapter> chapters() const;
    QList<StoryCheck::Card> cards() const;
    QString context() const;
    QString title() const;
    QString subtitle() const;
    // The context's size in tokens, roughly; over 400000 it is too long for one request.
    qint64 tokenEstimate() const;
    bool tooLong() const { return tokenEstimate() > 400000; }

    bool running() const { return m_running; }
    QDateTime started() const { return m_started; }
    const std::optional<QString>& error() const { return m_error; }
    const QList<StoryCheck::Issue>& issues() const { return m_issues; }
    std::optional<QDateTime> checkedAt() const { return m_checkedAt; }
    QList<SynopsisRow>& synopses() { return m_synopses; }
    QString card() const { return m_card; }
    void setCard(const QString& text) { m_card = text; }
    bool done() const { return m_done; }

    void run();
    void cancel();
    void loadSaved();

    void open(const QString& chapter, const QString& quote);
    void comment(const StoryCheck::Issue& issue);
    void hide(const StoryCheck::Issue& issue);
    void saveSynopses();
    void insertCard();

    // The comment a finding becomes in its chapter.
    static QString commentText(const StoryCheck::Issue& issue);
    // The delay before the editor of a sheet just opened is addressed.
    static constexpr int jumpDelayMs = 300;

signals:
    void changed();

private:
    QList<LibrarySheet*> chapterSheets() const;
    QList<LibrarySheet*> liveSheets() const;
    QList<LibrarySheet*> titleMatches(const QString& chapter) const;
    void saveNow(LibrarySheet* sheet);
    void finish(const QString& answer);
    void saveIssues();
    static bool sendable(const LibrarySheet* sheet);

    StoryTask m_task;
    LibraryStore& m_library;
    Services m_services;
    QPointer<ClaudeStream> m_stream;
    QString m_answer;

    bool m_running = false;
    QDateTime m_started;
    std::optional<QString> m_error;
    QList<StoryCheck::Issue> m_issues;
    std::optional<QDateTime> m_checkedAt;
    QList<SynopsisRow> m_synopses;
    QString m_card;
    bool m_done = false;
};
