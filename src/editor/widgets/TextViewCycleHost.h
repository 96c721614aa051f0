#pragma once

#include "editor/EditCycle.h"

#include <QPointer>

class VelloraTextView;

// The edit cycle's view of one VelloraTextView: it reads the text, selection and author marks
// from the view and lays the cycle's marks on the view and its layout, outside the document.
class TextViewCycleHost : public EditCycle::Host {
public:
    explicit TextViewCycleHost(VelloraTextView* view) : m_view(view) {}

    // The theme whose text colour dims the text outside the focus.
    void setTheme(const QString& themeID) { m_theme = themeID; }

    std::optional<QString> text() const override;
    std::optional<int> textLength() const override;
    std::optional<TextRange> revealRange(TextRange selection) const override;
    TextRange selection() const override;
    std::optional<TextRange> caretLine() const override;
    QList<AuthorshipMarks::Mark> authorMarks() const override;
    void setAuthorMarks(const QList<AuthorshipMarks::Mark>& marks) override;
    void showStyleUnderlines(const QList<InlineStyleCheck::Underline>& underlines) override;
    void showRevisionMarks(const RevisionMarks::Marks& marks) override;
    void showFocusDimming(const QList<TextRange>& dimmed) override;
    void relayoutMarkup(TextRange reveal, const QList<TextRange>& stretches) override;
    bool showsSuggestions() const override;
    std::optional<TextRange> wikiLinkPartial() const override;
    bool isInsertingCompletion() const override;
    void startCompletion() override;
    const QObject* view() const override;

private:
    QPointer<VelloraTextView> m_view;
    QString m_theme = QStringLiteral("auto");
};
