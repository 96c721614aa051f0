/*
 * Translates between the rule names the editor handles and the checker's StyleRule values. rules()
 * turns a stored setting into names; analyze() and isProofing() turn names back and treat an
 * unknown one as no rule. No method keeps state between calls.
 */
#include "style/StyleEditorCheck.h"

#include "style/StyleChecker.h"

QStringList StyleEditorCheck::rules(const EditorStyle& style) const
{
    const QSet<StyleRule> enabled = StyleRules::parse(style.styleRules);
    QSet<StyleRule> checked;
    if (style.styleCheck)
        checked = enabled;
    if (style.czechProofing)
        checked.unite(enabled & StyleRules::proofing());
    QStringList names;
    // Walking allStyleRules instead of the set gives the names in declaration order; a QSet has no
    // order to rely on.
    for (const StyleRule rule : allStyleRules) {
        if (checked.contains(rule))
            names.append(rawValue(rule));
    }
    return names;
}

QList<EditorStyleCheck::Issue> StyleEditorCheck::analyze(const QString& text, const QStringList& rules) const
{
    QSet<StyleRule> set;
    for (const QString& name : rules) {
        if (const std::optional<StyleRule> rule = styleRuleFromRaw(name))
            set.insert(*rule);
    }
    QList<Issue> issues;
    for (const StyleIssue& issue : StyleChecker::analyze(text, set))
        issues.append({rawValue(issue.rule), issue.range, issue.message, issue.fixRange, issue.fix});
    return issues;
}

bool StyleEditorCheck::isProofing(const QString& rule) const
{
    const std::optional<StyleRule> parsed = styleRuleFromRaw(rule);
    return parsed && StyleRules::proofing().contains(*parsed);
}

void StyleEditorCheck::install()
{
    // Only a pointer is handed over, so the object has static storage and outlives this call.
    static const StyleEditorCheck checker;
    EditorStyleCheck::install(&checker);
}
