/*
 * Stands between the edit cycle and one text view: the queries turn the view's state into plain
 * ranges and marks, and the show methods turn the cycle's results into formats and ranges for the
 * view and its layout manager. The view is watched through a QPointer, so once it is gone the
 * queries answer nothing or an empty value and the other calls have no effect. Colours are
 * resolved when marks are built, so marks laid before a theme change keep their old colour until
 * the cycle lays them again.
 */
#include "editor/widgets/TextViewCycleHost.h"

#include "editor/EditorColors.h"
#include "editor/Theme.h"
#include "editor/widgets/InvisiblesLayoutManager.h"
#include "editor/widgets/VelloraTextView.h"

#include <QTextBlock>
#include <algorithm>

namespace {

constexpr double underlineAlpha = 0.85;
constexpr double dimmingAlpha = 0.22;

// The appearance the theme's colours are drawn under.
Appearance appearance(const QString& theme)
{
    return Theme::palette(theme).effectiveAppearance(Theme::systemAppearance());
}

} // namespace

std::optional<QString> TextViewCycleHost::text() const
{
    if (!m_view)
        return std::nullopt;
    return m_view->text();
}

std::optional<int> TextViewCycleHost::textLength() const
{
    if (!m_view)
        return std::nullopt;
    return m_view->textSize();
}

// The paragraphs are the document's blocks: read from them, the range costs no copy of the text.
std::optional<TextRange> TextViewCycleHost::revealRange(TextRange selection) const
{
    if (!m_view)
        return std::nullopt;
    const int size = m_view->textSize();
    // An empty text answers an empty range, which callers can tell from the nullopt of a view that
    // is gone.
    if (size == 0)
        return TextRange{};
    // A selection can reach beyond the text, so the start is held within 0 to size and the end
    // within start to size; the block lookups below then get valid positions.
    const int start = std::clamp(selection.location, 0, size);
    const int end = std::clamp(selection.end(), start, size);
    // The end is exclusive: with "ab", a line break and "cd" (size 5), the selection 0 to 3 has
    // its last character at 2, so only the first paragraph is revealed, {0, 3}. Looking up 3
    // itself would add the second one.
    const int last = end > start ? end - 1 : start;
    const QTextDocument* document = m_view->document();
    const int from = document->findBlock(start).position();
    const QTextBlock lastBlock = document->findBlock(last);
    // A block's length counts its separator, even for the last block. In the same text a caret at
    // 4 finds the block at 3 with length 3; the sum 6 is cut to 5, giving {3, 2}.
    const int to = std::min(size, lastBlock.position() + lastBlock.length());
    return TextRange{from, std::max(0, to - from)};
}

TextRange TextViewCycleHost::selection() const
{
    if (!m_view)
        return {};
    const QTextCursor cursor = m_view->textCursor();
    // The range runs forwards whichever way the user selected, so it does not tell at which end
    // the caret is.
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

std::optional<TextRange> TextViewCycleHost::caretLine() const
{
    if (!m_view)
        return std::nullopt;
    // position() is the moving end of a selection, so a selection over several lines answers the
    // line where the caret stands.
    const InvisiblesLayoutManager::LineBox line =
        m_view->layoutManager()->lineBox(m_view->textCursor().position());
    return TextRange{line.start, line.length};
}

QList<AuthorshipMarks::Mark> TextViewCycleHost::authorMarks() const
{
    QList<AuthorshipMarks::Mark> marks;
    if (!m_view)
        return marks;
    for (const auto& run : m_view->authorRuns().ranges())
        marks.append({{run.start, run.length}, run.value});
    return marks;
}

void TextViewCycleHost::setAuthorMarks(const QList<AuthorshipMarks::Mark>& marks)
{
    if (!m_view)
        return;
    // Marks read from the sheet's record are no change of authorship: nothing to save.
    QList<std::pair<QString, VelloraTextView::Range>> loaded;
    for (const AuthorshipMarks::Mark& mark : marks)
        loaded.append({mark.kind, {mark.range.location, mark.range.length}});
    m_view->loadAuthorship(loaded);
}

void TextViewCycleHost::showStyleUnderlines(const QList<InlineStyleCheck::Underline>& underlines)
{
    if (!m_view)
        return;
    // A text format holds a finished colour, so the light or dark variant is settled here, once
    // for the whole set.
    const Appearance shown = appearance(m_theme);
    MarkedRanges<QTextCharFormat> marks;
    for (const InlineStyleCheck::Underline& underline : underlines) {
        QTextCharFormat format;
        format.setUnderlineStyle(underline.proofing ? QTextCharFormat::SingleUnderline
                                                    : QTextCharFormat::DotLine);
        format.setUnderlineColor(
            EditorColors::styleRuleColor(underline.rule).withAlpha(underlineAlpha).resolved(shown));
        marks.add(underline.range.location, underline.range.length, format);
    }
    // The layer is set even when there are no underlines, so an empty list clears the earlier
    // ones.
    m_view->layoutManager()->setMarks(InvisiblesLayoutManager::MarkLayer::StyleUnderline, marks);
}

void TextViewCycleHost::showRevisionMarks(const RevisionMarks::Marks& marks)
{
    if (!m_view)
        return;
    QList<VelloraTextView::Range> inserts;
    for (const TextRange& insert : marks.inserts)
        inserts.append({insert.location, insert.length});
    m_view->setRevisionInserts(inserts);
    m_view->layoutManager()->setDeletionPoints(marks.deletionPoints);
    // The repaint is requested after both kinds of marks are in place, so one paint shows them
    // together.
    m_view->viewport()->update();
}

void TextViewCycleHost::showFocusDimming(const QList<TextRange>& dimmed)
{
    if (!m_view)
        return;
    // Without focus mode, every caret move clears marks that are already clear.
    if (dimmed.isEmpty()) {
        m_view->layoutManager()->setMarks(InvisiblesLayoutManager::MarkLayer::Focus, {});
        return;
    }
    QTextCharFormat format;
    // Dimming draws the theme's own text colour at an alpha of 0.22, so the paper shows through,
    // and one format serves all the ranges.
    format.setForeground(Theme::palette(m_theme).text.withAlpha(dimmingAlpha).resolved(appearance(m_theme)));
    MarkedRanges<QTextCharFormat> marks;
    for (const TextRange& range : dimmed)
        marks.add(range.location, range.length, format);
    m_view->layoutManager()->setMarks(InvisiblesLayoutManager::MarkLayer::Focus, marks);
}

// Only the reveal range is passed on; the list of stretches is ignored.
void TextViewCycleHost::relayoutMarkup(TextRange reveal, const QList<TextRange>&)
{
    // The layout lays out again the paragraphs whose markup shows or hides.
    if (m_view)
        m_view->layoutManager()->setRevealRange(reveal);
}

bool TextViewCycleHost::showsSuggestions() const
{
    return m_view && !m_view->suggestionRanges().isEmpty();
}

std::optional<TextRange> TextViewCycleHost::wikiLinkPartial() const
{
    if (!m_view)
        return std::nullopt;
    const auto partial = m_view->wikiLinkPartialRange();
    if (!partial)
        return std::nullopt;
    return TextRange{partial->location, partial->length};
}

bool TextViewCycleHost::isInsertingCompletion() const
{
    return m_view && m_view->isInsertingCompletion();
}

void TextViewCycleHost::startCompletion()
{
    if (m_view)
        m_view->complete();
}

const QObject* TextViewCycleHost::view() const
{
    // Becomes null when the view is destroyed, as the QPointer clears itself.
    return m_view.data();
}
