#pragma once

#include "editor/EditorStyleCheck.h"

// The style checker as the editor asks for it: the rules its settings switch on, and the
// findings of those rules. With the style check off, the Czech proofing rules still run
// while "czechProofing" is on and "styleRules" enables them. The program installs it once at
// start-up, before any editor exists; `analyze` is called on worker threads.
class StyleEditorCheck : public EditorStyleCheck {
public:
    QStringList rules(const EditorStyle& style) const override;
    QList<Issue> analyze(const QString& text, const QStringList& rules) const override;
    bool isProofing(const QString& rule) const override;

    // Makes it the checker of every editor.
    static void install();
};
