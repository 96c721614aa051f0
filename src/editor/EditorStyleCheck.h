#pragma once

#include "editor/EditorStyle.h"
#include "text/TextRange.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// What the editor asks of the style checker: which rules the editor settings switch on, and
// the findings of those rules in a text. Until a checker is installed the editor runs with
// one that switches no rule on, so it underlines nothing.
class EditorStyleCheck {
public:
    struct Issue {
        QString rule; // the rule's stored name ("comma", "grammar", "repetition", …)
        TextRange range;
        QString message;
        std::optional<TextRange> fixRange;
        std::optional<QString> fix;
        bool operator==(const Issue&) const = default;
    };

    virtual ~EditorStyleCheck() = default;
    // The rules to check with these settings; none leaves the text unmarked.
    virtual QStringList rules(const EditorStyle& style) const = 0;
    // Pure: called off the main thread with copies of the text and the rules.
    virtual QList<Issue> analyze(const QString& text, const QStringList& rules) const = 0;
    // The proofing rules (comma, grammar) are underlined solid, the others dotted.
    virtual bool isProofing(const QString& rule) const = 0;

    // The checker every editor uses; the style subsystem installs its own at start-up.
    static const EditorStyleCheck& installed();
    static void install(const EditorStyleCheck* checker);
};

// A fix offered in the editor's context menu. It carries the text that stood at its range
// when the issue was found, so that a fix chosen after further typing cannot replace text
// that has moved there since.
struct StyleFix {
    TextRange range;
    QString replacement;
    QString original;

    // The fix of an issue found in `analysedText`; none without a fix or when the range does
    // not fit that text.
    static std::optional<StyleFix> of(const EditorStyleCheck::Issue& issue, const QString& analysedText);
    // True when the original text still stands at the range of `text`.
    bool appliesTo(const QString& text) const;

    // The menu item's data, and back; anything else reads as no fix.
    QVariant toVariant() const;
    static std::optional<StyleFix> fromVariant(const QVariant& value);
    bool operator==(const StyleFix&) const = default;
};
