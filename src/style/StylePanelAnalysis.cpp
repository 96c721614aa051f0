#include "style/StylePanelAnalysis.h"

#include "editor/AnalysisRunner.h"
#include "style/StyleChecker.h"

#include <QPointer>

namespace {

// The same text, told without comparing a long text unit by unit when both are one buffer
// (the usual case: the sheet's content handed over again unchanged).
bool sameText(const QString& a, const QString& b)
{
    return (a.size() == b.size() && a.constData() == b.constData()) || a == b;
}

} // namespace

StylePanelAnalysis::StylePanelAnalysis(QObject* parent) : QObject(parent) {}

StylePanelAnalysis::~StylePanelAnalysis() = default;

void StylePanelAnalysis::request(const QString& text, const QSet<StyleRule>& rules)
{
    const Key key{text, rules};
    m_wanted = key;
    if (answerFromCache(key)) {
        emit ready();
        return;
    }
    if (!m_running)
        start(key);
}

bool StylePanelAnalysis::answerFromCache(const Key& key)
{
    if (!m_result || !sameText(m_result->text, key.text))
        return false;
    if (m_result->rules == key.rules)
        return true;
    if (!m_result->rules.contains(key.rules))
        return false;
    // Each rule finds its issues on its own, so fewer rules find a subset, in the same order.
    QList<StyleIssue> kept;
    for (const StyleIssue& issue : std::as_const(m_result->issues)) {
        if (key.rules.contains(issue.rule))
            kept.append(issue);
    }
    m_result->issues = kept;
    m_result->rules = key.rules;
    return true;
}

void StylePanelAnalysis::start(const Key& key)
{
    m_running = true;
    // Readability does not depend on the rules: a change of rules alone reuses it.
    std::optional<Readability> known;
    if (m_result && sameText(m_result->text, key.text))
        known = m_result->readability;
    QPointer<StylePanelAnalysis> self(this);
    AnalysisRunner* runner = m_runner ? m_runner : &AnalysisRunner::threadPool();
    runner->run(this, [self, key, known]() -> AnalysisRunner::Apply {
        Result result{key.text, key.rules, StyleChecker::analyze(key.text, key.rules),
                      known ? *known : Readability::analyze(key.text)};
        return [self, result = std::move(result)]() mutable {
            if (self)
                self->finished(std::move(result));
        };
    });
}

void StylePanelAnalysis::finished(Result result)
{
    m_running = false;
    m_result = std::move(result);
    if (!m_wanted)
        return;
    if (answerFromCache(*m_wanted))
        emit ready();
    else
        start(*m_wanted);
}
