/*
 * Decides what follows an edit, a caret move, a load or a change of style, and hands the results
 * to the editor through Host. Focus dimming and the revealed paragraph are updated at once, while
 * the style check, revision marks, authorship save and completion are scheduled for later.
 * setSheet has to come before textLoaded, which reads the authorship of the sheet set by then.
 */
#include "editor/EditCycle.h"

#include "editor/EditorBus.h"
#include "editor/FocusDimming.h"
#include "editor/MarkupReveal.h"
#include "editor/ReadAloudControl.h"
#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"

// The callbacks look up text, sheet and store when they run, not when they are made, so setSheet
// need not rebuild the helpers. The sheet and store pointers turn null when their objects are
// deleted, hence the checks in delayed work.
EditCycle::EditCycle(Host& host, const EditorStyle& style, QObject* parent)
    : QObject(parent), m_host(host), m_style(style), m_styleCheck([this] { return m_host.text(); }, this),
      m_revisionMarks([this] { return m_host.text(); },
                      [this]() -> std::optional<QString> {
                          if (!m_sheet || !m_store)
                              return std::nullopt;
                          return m_store->revisionBaseline(m_sheet);
                      },
                      this),
      m_authorshipSave([this] { return currentSpans(); },
                       [this](const QList<AuthorSpan>& spans) {
                           if (m_sheet && m_store)
                               m_store->setAuthorship(m_sheet, spans);
                       },
                       this),
      m_completion([this] {
          // Asked again after the delay, since the caret may have left the link meanwhile.
          if (m_host.text() && m_host.wikiLinkPartial())
              m_host.startCompletion();
      })
{
    m_styleCheck.setStyle(style);
    m_styleCheck.setPresence([this] { return m_host.textLength().has_value(); });
    connect(&m_styleCheck, &InlineStyleCheck::underlinesChanged, this,
            [this](const QList<InlineStyleCheck::Underline>& underlines) {
                m_host.showStyleUnderlines(underlines);
            });
    connect(&m_revisionMarks, &RevisionMarks::marksChanged, this,
            [this](const RevisionMarks::Marks& marks) { m_host.showRevisionMarks(marks); });
}

void EditCycle::setSheet(LibrarySheet* sheet, LibraryStore* store)
{
    m_sheet = sheet;
    m_store = store;
}

void EditCycle::setStyle(const EditorStyle& style)
{
    m_style = style;
    m_styleCheck.setStyle(style);
}

void EditCycle::setFocusMode(bool on)
{
    if (on == m_focusMode)
        return;
    m_focusMode = on;
    updateFocus();
}

void EditCycle::textLoaded()
{
    loadAuthorship();
    // Forced, because the new text may have a paragraph at the same range as the old one and would
    // otherwise look unchanged.
    updateReveal(true);
    updateFocus();
    m_styleCheck.schedule(InlineStyleCheck::afterLoadMs);
}

void EditCycle::textEdited()
{
    if (!m_host.textLength())
        return;
    m_styleCheck.schedule(InlineStyleCheck::afterEditMs);
    m_authorshipSave.editMade(!m_host.authorMarks().isEmpty());
    updateReveal(false);
    if (m_sheet && m_sheet->inRevision())
        m_revisionMarks.schedule(RevisionMarks::afterEditMs);
    ReadAloudControl& readAloud = ReadAloudControl::installed();
    // Stops only a reading of this editor's view; one in another editor goes on.
    if (readAloud.isReading(m_host.view()))
        readAloud.stop();
    // Each edit restarts the wait, so completion opens after a pause in typing.
    m_completion.cancel();
    // Inserting a completion is an edit too and would otherwise bring the list up again.
    if (!m_host.isInsertingCompletion()) {
        const std::optional<TextRange> partial = m_host.wikiLinkPartial();
        if (partial && partial->length >= 1)
            m_completion.start(completionDelayMs);
    }
    if (m_sheet && m_host.showsSuggestions())
        EditorBus::postTextEdited(m_sheet->id());
}

void EditCycle::selectionChanged()
{
    if (!m_host.textLength())
        return;
    // Not forced, so moving the caret within one paragraph lays out nothing.
    updateReveal(false);
    updateFocus();
    if (m_sheet)
        EditorBus::postCaretMoved(m_sheet->id(), m_host.selection().location);
}

void EditCycle::styleApplied()
{
    m_styleCheck.schedule(InlineStyleCheck::afterStyleChangeMs);
    // Forced, as the style changed while the range did not. setStyle has to run first, because the
    // reveal reads hideMarkup from m_style.
    updateReveal(true);
}

std::optional<StyleFix> EditCycle::acceptFix(const QVariant& itemData) const
{
    const std::optional<StyleFix> fix = StyleFix::fromVariant(itemData);
    const std::optional<QString> text = m_host.text();
    if (!fix || !text || !fix->appliesTo(*text))
        return std::nullopt;
    return fix;
}

void EditCycle::fixApplied()
{
    m_styleCheck.clearIssues();
    m_styleCheck.schedule(InlineStyleCheck::afterFixMs);
}

void EditCycle::updateFocus()
{
    const std::optional<int> length = m_host.textLength();
    if (!length)
        return;
    // The empty list clears dimming shown earlier. Testing the length first avoids building the
    // whole text while focus mode is off.
    if (!m_focusMode || *length == 0) {
        m_host.showFocusDimming({});
        return;
    }
    const std::optional<QString> text = m_host.text();
    if (!text)
        return;
    m_host.showFocusDimming(FocusDimming::dimmedRanges(*text, m_host.selection().location, m_style.focusUnit,
                                                       m_host.caretLine()));
}

void EditCycle::updateReveal(bool force)
{
    const std::optional<TextRange> found = m_host.revealRange(m_host.selection());
    const std::optional<int> length = m_host.textLength();
    if (!found || !length)
        return;
    const TextRange reveal = *found;
    if (!force && reveal == m_revealRange)
        return;
    // Stored even when markup is not hidden, so that the next move knows which paragraph was
    // revealed before.
    const TextRange previous = std::exchange(m_revealRange, reveal);
    if (m_style.hideMarkup)
        m_host.relayoutMarkup(reveal, MarkupReveal::invalidated(previous, reveal, *length));
}

void EditCycle::loadAuthorship()
{
    const std::optional<QString> text = m_host.text();
    if (!text || !m_sheet || !m_store)
        return;
    const QList<AuthorSpan> saved = m_store->authorship(m_sheet);
    // The list as stored, not as anchored: a span found at a new place then counts as a change at
    // the next save.
    m_authorshipSave.setSavedSpans(saved);
    m_host.setAuthorMarks(AuthorshipMarks::anchor(*text, saved));
}

std::optional<QList<AuthorSpan>> EditCycle::currentSpans() const
{
    const std::optional<QString> text = m_host.text();
    if (!text)
        return std::nullopt;
    return AuthorshipMarks::spans(*text, m_host.authorMarks());
}
