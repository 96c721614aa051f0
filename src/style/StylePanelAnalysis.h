#pragma once

#include "style/Readability.h"
#include "style/StyleIssue.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <optional>

class AnalysisRunner;

// The style panel's findings and readability of one text, computed off the main thread: a
// long sheet takes longer to check than a keystroke may. At most one analysis runs at a time;
// texts asked for meanwhile are coalesced into the newest, which runs next, so typing never
// queues work. The last result is kept by text and rule set: asking again for the same text
// answers at once, and so does switching rules off (the findings of fewer rules are a subset
// of the findings of more). Main thread only.
class StylePanelAnalysis : public QObject {
    Q_OBJECT
public:
    struct Result {
        QString text;
        QSet<StyleRule> rules;
        QList<StyleIssue> issues;
        Readability readability;
    };

    explicit StylePanelAnalysis(QObject* parent = nullptr);
    ~StylePanelAnalysis() override;

    // The thread pool unless set; tests hold the work in their own runner.
    void setRunner(AnalysisRunner* runner) { m_runner = runner; }

    // The findings of `rules` in `text`. `ready` follows, at once when the answer is known.
    void request(const QString& text, const QSet<StyleRule>& rules);
    // The newest answer; what `ready` announces. Between a request and its `ready` it may
    // still be an older text's.
    const std::optional<Result>& result() const { return m_result; }
    bool isRunning() const { return m_running; }

signals:
    void ready();

private:
    struct Key {
        QString text;
        QSet<StyleRule> rules;
    };
    bool answerFromCache(const Key& key);
    void start(const Key& key);
    void finished(Result result);

    AnalysisRunner* m_runner = nullptr;
    std::optional<Key> m_wanted;
    std::optional<Result> m_result;
    bool m_running = false;
};
