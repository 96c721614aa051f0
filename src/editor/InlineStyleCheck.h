#pragma once

#include "editor/AnalysisRunner.h"
#include "editor/EditorStyleCheck.h"
#include "platform/Clock.h"

#include <QObject>
#include <functional>
#include <optional>

// The style check of one editor's text. Each request replaces the pending one, so typing
// keeps postponing it; the analysis runs off the main thread on a copy of the text, and its
// result is used only when no newer check was asked for meanwhile and the editor still shows
// the analysed text.
class InlineStyleCheck : public QObject {
    Q_OBJECT
public:
    static constexpr int afterEditMs = 500;
    static constexpr int afterLoadMs = 100;
    static constexpr int afterStyleChangeMs = 0;
    static constexpr int afterFixMs = 50;

    struct Underline {
        TextRange range;
        QString rule;
        bool proofing = false; // solid; the other rules are dotted
        bool operator==(const Underline&) const = default;
    };

    // The editor's text now; none while the editor has no text view.
    using TextSource = std::function<std::optional<QString>()>;

    explicit InlineStyleCheck(TextSource text, QObject* parent = nullptr);

    void setStyle(const EditorStyle& style)
    {
        m_style = style;
        m_rules.reset();
    }
    void setChecker(const EditorStyleCheck* checker)
    {
        m_checker = checker;
        m_rules.reset();
    }
    void setRunner(AnalysisRunner* runner) { m_runner = runner; }
    // Whether the editor has a text, asked instead of building the text when a check is
    // scheduled: the text is taken once the delay is over.
    void setPresence(std::function<bool()> hasText) { m_hasText = std::move(hasText); }

    void schedule(int delayMs);
    void cancel() { m_work.cancel(); }
    bool isPending() const { return m_work.isPending(); }

    // The findings of the last applied check, which feed the context menu's fixes.
    const QList<EditorStyleCheck::Issue>& lastIssues() const { return m_lastIssues; }
    // The fix an issue of `lastIssues` offers, tied to the text it was found in.
    std::optional<StyleFix> fixOf(const EditorStyleCheck::Issue& issue) const;
    // After a fix the shown findings are stale until the next check.
    void clearIssues() { m_lastIssues.clear(); }
    qint64 generation() const { return m_generation; }

signals:
    // The underlines to show instead of the present ones; empty removes them all.
    void underlinesChanged(const QList<InlineStyleCheck::Underline>& underlines);

private:
    void apply(qint64 generation, const QString& analysed, const QList<EditorStyleCheck::Issue>& issues);
    // The rules the style turns on, worked out once per style and checker: every keystroke
    // asks for them.
    const QStringList& rules(const EditorStyleCheck& checker);

    TextSource m_text;
    std::function<bool()> m_hasText;
    EditorStyle m_style;
    struct Rules {
        const EditorStyleCheck* checker = nullptr;
        QStringList names;
    };
    std::optional<Rules> m_rules;
    const EditorStyleCheck* m_checker = nullptr;
    AnalysisRunner* m_runner = nullptr;
    DelayedCall m_work;
    std::function<void()> m_pending;
    QList<EditorStyleCheck::Issue> m_lastIssues;
    QString m_issuesText;
    qint64 m_generation = 0;
};
