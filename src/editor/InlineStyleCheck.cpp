/*
 * Runs a delayed style check and publishes its findings as underlines. `schedule` stores the job
 * in `m_pending` and starts the delay; when it ends, the job copies the text and hands the
 * analysis to the runner, whose result reaches `apply` as a closure. The generation number and the
 * analysed text travel with the job, so that `apply` can drop a stale result.
 */
#include "editor/InlineStyleCheck.h"

#include <QPointer>

InlineStyleCheck::InlineStyleCheck(TextSource text, QObject* parent)
    : QObject(parent), m_text(std::move(text)), m_work([this] {
          if (m_pending)
              m_pending();
      })
{
}

const QStringList& InlineStyleCheck::rules(const EditorStyleCheck& checker)
{
    // The checker is compared too, since the installed one may differ from the one these rules
    // came from.
    if (!m_rules || m_rules->checker != &checker)
        m_rules = Rules{&checker, checker.rules(m_style)};
    return m_rules->names;
}

void InlineStyleCheck::schedule(int delayMs)
{
    m_work.cancel();
    if (m_hasText ? !m_hasText() : !m_text())
        return;
    const EditorStyleCheck& checker = m_checker ? *m_checker : EditorStyleCheck::installed();
    const QStringList rules = this->rules(checker);
    if (rules.isEmpty()) {
        m_lastIssues.clear();
        m_issuesText.clear();
        emit underlinesChanged({});
        return;
    }
    // Cancelling stops the delay, not an analysis already running: if 4 is running, this makes 5
    // and the result of 4 is dropped.
    const qint64 generation = ++m_generation;
    AnalysisRunner* runner = m_runner ? m_runner : &AnalysisRunner::threadPool();
    // The text is taken when the delay is over, not now: a copy held through the delay would
    // make every keystroke after it copy the editor's whole text.
    m_pending = [this, runner, generation, rules, checker = &checker] {
        const std::optional<QString> current = m_text();
        if (!current)
            return;
        // The object may be gone before the analysis ends; the checker is a plain pointer and must
        // outlive it.
        QPointer<InlineStyleCheck> self(this);
        const QString analysed = *current;
        runner->run(this, [self, generation, analysed, rules, checker]() -> AnalysisRunner::Apply {
            QList<EditorStyleCheck::Issue> issues = checker->analyze(analysed, rules);
            return [self, generation, analysed, issues] {
                if (self)
                    self->apply(generation, analysed, issues);
            };
        });
    };
    m_work.start(delayMs);
}

void InlineStyleCheck::apply(qint64 generation, const QString& analysed,
                             const QList<EditorStyleCheck::Issue>& issues)
{
    const std::optional<QString> text = m_text();
    // The text is compared as well, for an edit that has not yet scheduled a new check.
    if (generation != m_generation || !text || *text != analysed)
        return;
    const EditorStyleCheck& checker = m_checker ? *m_checker : EditorStyleCheck::installed();
    m_lastIssues = issues;
    m_issuesText = analysed;
    QList<Underline> underlines;
    for (const EditorStyleCheck::Issue& issue : issues) {
        // In a text of 10 units, a range at 8 of length 2 passes and one of length 3 is skipped.
        if (issue.range.location >= 0 && issue.range.length >= 0 && issue.range.end() <= analysed.size())
            underlines.append({issue.range, issue.rule, checker.isProofing(issue.rule)});
    }
    emit underlinesChanged(underlines);
}

std::optional<StyleFix> InlineStyleCheck::fixOf(const EditorStyleCheck::Issue& issue) const
{
    return StyleFix::of(issue, m_issuesText);
}
