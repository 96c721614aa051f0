#pragma once

#include "editor/AuthorshipMarks.h"
#include "editor/EditorStyle.h"
#include "editor/InlineStyleCheck.h"
#include "editor/MarkupReveal.h"
#include "editor/RevisionMarks.h"
#include "platform/Clock.h"

#include <QObject>
#include <QPointer>
#include <optional>

class LibrarySheet;
class LibraryStore;

// What an editor does after its text or selection changed, apart from copying the text into
// the sheet: the debounced style check, revision marks and authorship save, the focus
// dimming, the paragraph whose markup stays visible, the delayed wiki-link completion,
// stopping read-aloud and telling the bus. It knows the text view only through `Host`, so
// the whole cycle runs without a display.
class EditCycle : public QObject {
    Q_OBJECT
public:
    static constexpr int completionDelayMs = 350;

    // The editor's side: its text, selection and marks. A host without a text view answers
    // none for `text()`, and every step then does nothing.
    class Host {
    public:
        virtual ~Host() = default;
        virtual std::optional<QString> text() const = 0;
        // The length of the text and the paragraphs a selection touches
        // (MarkupReveal::revealRange), which a host that reads its text a stretch at a time
        // answers without building the whole text.
        virtual std::optional<int> textLength() const
        {
            const std::optional<QString> all = text();
            return all ? std::optional<int>(int(all->size())) : std::nullopt;
        }
        virtual std::optional<TextRange> revealRange(TextRange selection) const
        {
            const std::optional<QString> all = text();
            return all ? std::optional<TextRange>(MarkupReveal::revealRange(*all, selection)) : std::nullopt;
        }
        virtual TextRange selection() const = 0;
        // The visual line of the caret; only the layout knows it.
        virtual std::optional<TextRange> caretLine() const = 0;
        virtual QList<AuthorshipMarks::Mark> authorMarks() const = 0;
        virtual void setAuthorMarks(const QList<AuthorshipMarks::Mark>& marks) = 0;
        virtual void showStyleUnderlines(const QList<InlineStyleCheck::Underline>& underlines) = 0;
        virtual void showRevisionMarks(const RevisionMarks::Marks& marks) = 0;
        // Empty: nothing dimmed.
        virtual void showFocusDimming(const QList<TextRange>& dimmed) = 0;
        // The revealed paragraph moved to `reveal`; these stretches (the old paragraph and the
        // new one) need their markup laid out again.
        virtual void relayoutMarkup(TextRange reveal, const QList<TextRange>& stretches) = 0;
        virtual bool showsSuggestions() const = 0;
        virtual std::optional<TextRange> wikiLinkPartial() const = 0;
        virtual bool isInsertingCompletion() const = 0;
        virtual void startCompletion() = 0;
        // The text view itself, for read-aloud.
        virtual const QObject* view() const = 0;
    };

    explicit EditCycle(Host& host, const EditorStyle& style = {}, QObject* parent = nullptr);

    // The sheet shown and the store that keeps its baseline and authorship.
    void setSheet(LibrarySheet* sheet, LibraryStore* store);
    // A group edited as one text: its authorship is never saved.
    void setComposite(bool composite) { m_authorshipSave.setComposite(composite); }
    void setStyle(const EditorStyle& style);
    const EditorStyle& style() const { return m_style; }
    void setFocusMode(bool on);
    bool focusMode() const { return m_focusMode; }

    // After the whole text was replaced by the editor itself (another sheet, an outside change).
    void textLoaded();
    // After every edit, once the text is in the sheet.
    void textEdited();
    void selectionChanged();
    // The settings changed: check at once, show or hide markup anew.
    void styleApplied();
    // The revision mode or the baseline changed.
    void revisionKeyChanged() { m_revisionMarks.schedule(RevisionMarks::afterKeyChangeMs); }
    // Author marks were set or removed (paste, assistant text, "own text").
    void authorshipChanged() { m_authorshipSave.schedule(); }

    // The fix a context-menu item carries, when it still fits the text; a fix whose text no
    // longer stands at its range (the writer typed on meanwhile) is refused.
    std::optional<StyleFix> acceptFix(const QVariant& itemData) const;
    // After a fix was applied: the shown findings are stale, the next check follows shortly.
    void fixApplied();

    void updateFocus();
    void updateReveal(bool force);
    TextRange revealRange() const { return m_revealRange; }

    InlineStyleCheck& styleCheck() { return m_styleCheck; }
    RevisionMarks& revisionMarks() { return m_revisionMarks; }
    AuthorshipSave& authorshipSave() { return m_authorshipSave; }
    bool completionPending() const { return m_completion.isPending(); }

private:
    void loadAuthorship();
    std::optional<QList<AuthorSpan>> currentSpans() const;

    Host& m_host;
    EditorStyle m_style;
    bool m_focusMode = false;
    QPointer<LibrarySheet> m_sheet;
    QPointer<LibraryStore> m_store;
    InlineStyleCheck m_styleCheck;
    RevisionMarks m_revisionMarks;
    AuthorshipSave m_authorshipSave;
    DelayedCall m_completion;
    TextRange m_revealRange;
};
