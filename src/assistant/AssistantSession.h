#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

#include "assistant/AssistantPlace.h"
#include "assistant/AssistantTask.h"
#include "assistant/ClaudeClient.h"
#include "assistant/Suggestion.h"
#include "library/LibrarySheet.h"

class ClaudeStream;

// Everything the assistant panel does for one sheet, apart from drawing it: the key set-up,
// running a task as one streamed request, the answer going back into the sheet, and the
// proofreading suggestions with their highlights in the editor. The panel (widgets/
// AssistantPanel) shows this state and calls these actions; tests drive it directly.
//
// The text of the sheet is never changed here: replacements and highlights go to the sheet's
// editor over the editor bus, which acts before `post` returns, so the outcome can be checked
// at once against the sheet's content. Main thread only.
class AssistantSession : public QObject {
    Q_OBJECT
public:
    // What the session needs of the program; tests put in their own.
    struct Services {
        // The editor that last took the keyboard focus; none when there is no such editor.
        std::function<std::optional<AssistantPlace::EditorSelection>()> editorSelection;
        // Opens the request's stream (ClaudeClient::stream in the program).
        std::function<ClaudeStream*(const ClaudeRequest&, QObject*)> openStream;
    };
    static Services defaultServices();

    explicit AssistantSession(Services services = defaultServices(), QObject* parent = nullptr);
    ~AssistantSession() override;

    // The sheet worked on; a change clears the previous sheet's highlights and all run state.
    LibrarySheet* sheet() const { return m_sheet; }
    void setSheet(LibrarySheet* sheet);

    // ---- key
    bool hasKey() const { return m_hasKey; }
    // Looks the key up (once per run, see ClaudeKey). Not done on construction: the panel
    // asks when it is first shown, so a start-up never waits for the keychain.
    void refreshKey();
    // Stores the trimmed key in the keychain and uses it for this run; nothing for an empty
    // input. Returns the warning to show when the keychain did not take it (empty when it did).
    static QString saveKey(const QString& input);
    // Removes the key from the keychain and from this run.
    static void removeKey();

    // ---- running a task
    AssistantPlace::Target currentTarget() const;
    // Whether a task button (or, for `custom`, the request) can start now.
    bool canRun(AssistantTask task, const QString& customRequest = QString()) const;
    void run(AssistantTask task, const QString& customRequest = QString());
    // "Zastavit": ends the running job as it stands.
    void stop();
    // The panel left the screen: highlights go, and the panel starts empty next time.
    void leave();

    bool running() const { return m_running; }
    std::optional<AssistantTask> lastTask() const { return m_lastTask; }
    const QString& output() const { return m_output; }
    const std::optional<QString>& error() const { return m_error; }
    bool applied() const { return m_applied; }
    // The answer arrived whole: not stopped, failed or cut at the token limit. Only such an
    // answer may replace its source.
    bool complete() const { return m_complete; }
    // Replace is offered: a finished, whole answer of a rewriting task or a custom request.
    bool offersReplace() const;
    // Whether the source covers the whole sheet ("Nahradit list").
    bool sourceIsWholeSheet() const;

    void replaceSource();
    void insertAfter();

    // ---- proofreading suggestions
    const QList<Suggestion>& suggestions() const { return m_suggestions; }
    bool proofreadDone() const { return m_proofreadDone; }
    void accept(const Suggestion& suggestion);
    void reject(const Suggestion& suggestion);
    void acceptAll();
    void show(const Suggestion& suggestion);
    void closeSuggestions();
    void relocateSuggestions();

    // The word for a number of suggestions in the interface language.
    static QString suggestionsWord(qint64 count, const QString& language);

signals:
    // Any of the state above changed, but for a streaming answer's growth.
    void changed();
    // A piece of the answer arrived and was appended to `output`.
    void outputGrew();

private:
    struct Source {
        TextRange range;
        QString text;
    };

    void busNotified(const QString& name, const QVariantMap& userInfo);
    void reset(const std::optional<QUuid>& clearing);
    void dropJob();
    void jobPiece(const QString& piece);
    void jobFinished();
    void jobFailed(const ClaudeError& error);
    void endJob();
    std::optional<Suggestion> locate(const Suggestion& suggestion) const;
    // Posts the replacement to the sheet's editor and tells whether the editor carried it out.
    bool replaceInEditor(TextRange range, const QString& text, bool asAssistant);
    void postHighlights(const QList<TextRange>& ranges);
    QList<TextRange> rangesOf(const QList<Suggestion>& suggestions) const;
    QString content() const;

    Services m_services;
    QPointer<LibrarySheet> m_sheet;
    QUuid m_sheetID;
    // Ranges of this session are highlighted in the sheet's editor.
    bool m_highlighting = false;
    QMetaObject::Connection m_busConnection;

    bool m_hasKey = false;
    QString m_output;
    std::optional<QString> m_error;
    bool m_running = false;
    std::optional<AssistantTask> m_lastTask;
    std::optional<Source> m_source;
    bool m_applied = false;
    bool m_complete = false;
    QList<Suggestion> m_suggestions;
    bool m_proofreadDone = false;

    // The running job: its stream, the target it was started on and the sheet id it posts
    // its highlights for. A job that a newer one or a reset overtook is dropped whole: its
    // stream is deleted, so nothing of it reaches the state again.
    QPointer<ClaudeStream> m_stream;
    AssistantPlace::Target m_jobTarget;
    QUuid m_jobSheetID;
    bool m_jobStopped = false;
    bool m_jobTruncated = false;
    bool m_jobFailed = false;
};
