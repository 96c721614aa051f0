/*
 * Connects one editor's signals, mouse clicks and context menu to an EditCycle. loaded() hands the
 * cycle its sheet, style and modes before announcing the text; from then on edited() and
 * selectionMoved() report changes, and both stay silent while the editor is setting text itself.
 * Clicks are watched through an event filter on the viewport and acted on only once the view has
 * dealt with the release. detach() clears m_editor before the view goes, so a deferred scroll or
 * link click that runs later finds it null and does nothing.
 */
#include "editor/widgets/EditCycleBinding.h"

#include "editor/EditorLibraryLinks.h"
#include "editor/EditorWebLinks.h"
#include "editor/MarkdownHighlighter.h"
#include "editor/TypewriterScroll.h"
#include "editor/widgets/InvisiblesLayoutManager.h"
#include "editor/widgets/MarkdownEditor.h"
#include "editor/widgets/TextViewCycleHost.h"
#include "editor/widgets/VelloraTextView.h"
#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"

#include <QDesktopServices>
#include <QEasingCurve>
#include <QMenu>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

namespace {

constexpr int maxIssueItems = 3;
// A press and release further apart than this are a drag, not a click.
constexpr int clickSlop = 4;

} // namespace

EditCycleBinding* EditCycleBinding::attach(MarkdownEditor* editor)
{
    return new EditCycleBinding(editor);
}

EditCycleBinding::EditCycleBinding(MarkdownEditor* editor)
    : QObject(editor), m_editor(editor), m_host(std::make_unique<TextViewCycleHost>(editor->textView())),
      m_cycle(*m_host, editor->coordinator()->style, this)
{
    VelloraTextView* view = editor->textView();
    // Connected after the editor's own handler, so the sheet already holds the new text.
    connect(view, &QTextEdit::textChanged, this, &EditCycleBinding::edited);
    // One move of the caret can raise both this signal and the next; selectionMoved() compares
    // with the last selection and drops the repeat.
    connect(view, &QTextEdit::cursorPositionChanged, this, &EditCycleBinding::selectionMoved);
    connect(view, &QTextEdit::selectionChanged, this, &EditCycleBinding::selectionMoved);
    connect(editor, &MarkdownEditor::textLoaded, this, &EditCycleBinding::loaded);
    // A sheet opened in typewriter mode starts with its caret line in the middle. The caret
    // opens at the end of a short text or at the start of a long one, so laying out the text
    // above it first is cheap, and keeps the middle from moving when idle layout catches up.
    connect(editor, &MarkdownEditor::sheetShown, this, [this] {
        if (!m_editor || !m_editor->coordinator()->typewriter)
            return;
        VelloraTextView* view = m_editor->textView();
        view->layoutManager()->ensureLaidOutThrough(view->textCursor().position());
        centerCaret(false);
    });
    connect(editor, &MarkdownEditor::revisionMarksRequested, this, [this] { m_cycle.revisionKeyChanged(); });
    connect(editor, &MarkdownEditor::restyled, this, [this] {
        // The style goes in first, because the host's theme is read back from the cycle;
        // styleApplied() follows once both are up to date.
        m_cycle.setStyle(m_editor->coordinator()->style);
        m_host->setTheme(m_cycle.style().theme);
        m_cycle.styleApplied();
    });
    connect(view, &VelloraTextView::authorshipChanged, this, [this] { m_cycle.authorshipChanged(); });
    view->setMenuHook([this](QMenu* menu, int position) { addIssueItems(menu, position); });
    m_viewport = view->viewport();
    m_viewport->installEventFilter(this);
    // The text view goes down with the editor's children, after the editor has stopped being
    // one: the filter and every slot must be gone before then.
    connect(editor, &MarkdownEditor::destroying, this, &EditCycleBinding::detach);
    m_host->setTheme(m_cycle.style().theme);
}

EditCycleBinding::~EditCycleBinding()
{
    detach();
}

// Runs when the editor announces its end and again from the destructor. Clearing both pointers
// makes the second run do nothing. The menu hook has to be emptied as well, since it captures this
// object.
void EditCycleBinding::detach()
{
    if (m_viewport)
        m_viewport->removeEventFilter(this);
    m_viewport = nullptr;
    if (m_editor) {
        disconnect(m_editor->textView(), nullptr, this, nullptr);
        m_editor->textView()->setMenuHook({});
    }
    m_editor = nullptr;
}

std::optional<QUrl> EditCycleBinding::linkAt(int position) const
{
    VelloraTextView* view = m_editor ? m_editor->textView() : nullptr;
    if (!view || position < 0)
        return std::nullopt;
    const QTextBlock block = view->document()->findBlock(position);
    if (!block.isValid() || !block.layout())
        return std::nullopt;
    // Format runs count from the start of their block, not of the document. The test below is
    // half-open: a run with start 4 and length 3 covers 4, 5 and 6.
    const int relative = position - block.position();
    for (const QTextLayout::FormatRange& range : view->layoutManager()->blockRuns(block)) {
        if (relative >= range.start && relative < range.start + range.length && range.format.isAnchor())
            return QUrl(range.format.anchorHref());
    }
    return std::nullopt;
}

bool EditCycleBinding::followLinkAt(int position)
{
    const std::optional<QUrl> url = linkAt(position);
    LibrarySheet* sheet =
        m_editor && m_editor->coordinator()->parent ? m_editor->coordinator()->parent->sheet.data() : nullptr;
    // m_links exists only after bindLibrary() has met a store, so no wiki link is followed before
    // that. The sheet may be null and is passed on as it is.
    if (!url || !m_links || !m_openLink)
        return false;
    return m_links->linkClicked(*url, sheet, m_openLink);
}

bool EditCycleBinding::openWebLinkAt(int position)
{
    VelloraTextView* view = m_editor ? m_editor->textView() : nullptr;
    if (!view)
        return false;
    const std::optional<QUrl> url = EditorWebLinks::linkAt(view->text(), position);
    // The scheme is checked before either opener sees the address, so an opener set from outside
    // is bound by the same rule.
    if (!url || !EditorWebLinks::mayOpen(*url))
        return false;
    if (m_openUrl)
        m_openUrl(*url);
    else
        QDesktopServices::openUrl(*url);
    // True means that the link was handed over; whether the desktop managed to open it is not
    // looked at.
    return true;
}

// Only watches: it returns false on every path, so the text view still receives each press and
// release and places the caret itself.
bool EditCycleBinding::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_viewport || watched != m_viewport || !m_editor)
        return false;
    VelloraTextView* view = m_editor->textView();
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A new press forgets the one before, so a press with another button or modifier cannot
        // pair an old position with its own release.
        m_pressedAt.reset();
        if (mouse->button() == Qt::LeftButton &&
            (mouse->modifiers() == Qt::NoModifier || mouse->modifiers() == Qt::ControlModifier)) {
            m_pressedAt = mouse->position().toPoint();
            m_pressedWithControl = mouse->modifiers() == Qt::ControlModifier;
        }
    } else if (event->type() == QEvent::MouseButtonRelease && m_pressedAt) {
        const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
        // The distance is horizontal plus vertical: 3 across and 1 down make 4 and count as a
        // click, 3 and 2 make 5 and count as a drag.
        const bool click = (point - *m_pressedAt).manhattanLength() <= clickSlop;
        m_pressedAt.reset();
        if (click) {
            // The boundary nearest the click; the character clicked lies on the click's side of it.
            const QTextCursor boundary = view->cursorForPosition(point);
            // On the right half of character 7 the nearest boundary is 8, which lies to the right
            // of the point, so the position is 8 - 1 = 7. On the left half the boundary is 7
            // already.
            const int position =
                point.x() >= view->cursorRect(boundary).x() ? boundary.position() : boundary.position() - 1;
            // After the text view has handled the release itself.
            // A plain click follows a wiki link; a web link opens with Ctrl, so that a click into
            // a link's text while writing only places the caret.
            const bool control = m_pressedWithControl;
            // The position and the Ctrl state are copied, as the next press may change the member
            // before this runs. With this object as its context the call is dropped if the binding
            // is destroyed first.
            QTimer::singleShot(0, this, [this, position, control] {
                // A wiki link is tried first for Ctrl-clicks too; the web link is looked for only
                // when none was followed.
                if (!followLinkAt(position) && control)
                    openWebLinkAt(position);
            });
        }
    }
    return false;
}

void EditCycleBinding::refresh()
{
    if (!m_editor)
        return;
    m_cycle.setFocusMode(m_editor->coordinator()->focusMode);
    const bool typewriter = m_editor->coordinator()->typewriter;
    // Only the switch from off to on scrolls. A refresh while the mode stays on leaves the view
    // where the user put it.
    if (typewriter && !m_typewriter)
        QTimer::singleShot(0, this, [this] { centerCaret(true); });
    m_typewriter = typewriter;
}

void EditCycleBinding::centerCaret(bool animated)
{
    VelloraTextView* view = m_editor ? m_editor->textView() : nullptr;
    if (!view)
        return;
    QScrollBar* bar = view->verticalScrollBar();
    // The view's insets are part of its document, so no inset lies above the scrolled content.
    const double caretMiddle = view->cursorRect().center().y() + bar->value();
    const double visible = view->viewport()->height();
    // The bar's maximum is the content height less the visible height, so adding the latter gives
    // the whole: 1400 + 600 = 2000.
    const double content = bar->maximum() + visible;
    const std::optional<double> top =
        TypewriterScroll::target(0, visible, content, caretMiddle, bar->value());
    if (!top)
        return;
    const int value = std::clamp(qRound(*top), bar->minimum(), bar->maximum());
    if (!animated) {
        bar->setValue(value);
        return;
    }
    // No start value is set, so the animation begins at the bar's value at that moment. The bar
    // owns it, and it deletes itself once stopped.
    auto* animation = new QPropertyAnimation(bar, "value", bar);
    animation->setDuration(TypewriterScroll::animationMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setEndValue(value);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Expects m_editor to be set, which loaded() has checked. The links are made once for each store:
// later loads with the same store return early and keep the existing highlighter services and
// completion source.
void EditCycleBinding::bindLibrary()
{
    const MarkdownEditor::Coordinator* coordinator = m_editor->coordinator();
    LibraryStore* store = coordinator->parent ? coordinator->parent->store.data() : nullptr;
    if (!store || store == m_linksStore)
        return;
    m_linksStore = store;
    m_links = std::make_shared<EditorLibraryLinks>(*store);
    if (coordinator->highlighter)
        coordinator->highlighter->setServices(EditorLibraryLinks::services(m_links));
    // The completion source lives in the view, so it holds the links weakly and does not prolong
    // their life. Once the links or the editor are gone it offers no titles.
    const std::weak_ptr<EditorLibraryLinks> links = m_links;
    QPointer<MarkdownEditor> editor = m_editor;
    m_editor->textView()->setCompletionSource(
        [links, editor](const QString& partial, VelloraTextView::Range) {
            const std::shared_ptr<EditorLibraryLinks> shared = links.lock();
            if (!shared || !editor)
                return QStringList();
            // Until the editor knows its sheet, no sheet is left out.
            const QUuid edited = editor->coordinator()->sheetID.value_or(QUuid());
            return EditorLibraryLinks::matchingTitles(shared->completionTitles(edited), partial);
        });
}

void EditCycleBinding::loaded()
{
    if (!m_editor)
        return;
    const MarkdownEditor::Coordinator* coordinator = m_editor->coordinator();
    if (!coordinator->parent)
        return;
    // The links come first, then all the inputs of the cycle, and textLoaded() last, so that the
    // cycle handles the new text with the sheet, style and focus mode that belong to it.
    bindLibrary();
    m_cycle.setSheet(coordinator->parent->sheet, coordinator->parent->store);
    m_cycle.setComposite(coordinator->parent->composite);
    m_cycle.setStyle(coordinator->style);
    m_cycle.setFocusMode(coordinator->focusMode);
    // Noted here so that a caret signal for the same place after the load is not taken for a move.
    m_lastSelection = m_host->selection();
    m_cycle.textLoaded();
    // Taking the mode over here keeps the next refresh() from seeing a switch and scrolling again;
    // the sheetShown handler centres a newly opened sheet without animation.
    m_typewriter = coordinator->typewriter;
}

void EditCycleBinding::edited()
{
    // Text that the editor sets itself is reported through loaded(), not as an edit.
    if (!m_editor || m_editor->coordinator()->isSettingText || !m_editor->coordinator()->parent)
        return;
    m_cycle.textEdited();
}

void EditCycleBinding::selectionMoved()
{
    if (!m_editor || m_editor->coordinator()->isSettingText)
        return;
    const TextRange selection = m_host->selection();
    if (selection == m_lastSelection)
        return;
    m_lastSelection = selection;
    m_cycle.setFocusMode(m_editor->coordinator()->focusMode);
    m_cycle.selectionChanged();
    m_typewriter = m_editor->coordinator()->typewriter;
    // Deferred, so that the caret is measured after the event that moved it has been handled.
    if (m_typewriter)
        QTimer::singleShot(0, this, [this] { centerCaret(true); });
}

// For location 5 and length 3 the positions 5 to 8 hit, although the last character stands at 7.
bool EditCycleBinding::issueApplies(TextRange range, int position)
{
    // A finding also shows from just after its last character, where a click often lands.
    return range.length > 0 && position >= range.location && position <= range.end();
}

QString EditCycleBinding::fixTitle(const QString& fix)
{
    if (fix == QStringLiteral(", "))
        return tr("Doplnit čárku");
    // Spaces around the word would be invisible between the quotation marks; line breaks stay.
    qsizetype from = 0;
    qsizetype to = fix.size();
    auto blank = [](QChar c) { return c.isSpace() && c != u'\n' && c != u'\r'; };
    while (from < to && blank(fix.at(from)))
        ++from;
    while (to > from && blank(fix.at(to - 1)))
        --to;
    // A fix " že " is shown as „že“. Only the title is trimmed; the replacement keeps its spaces.
    return tr("Opravit na „%1“").arg(fix.mid(from, to - from));
}

void EditCycleBinding::addIssueItems(QMenu* menu, int position)
{
    QList<EditorStyleCheck::Issue> applying;
    for (const EditorStyleCheck::Issue& issue : m_cycle.styleCheck().lastIssues()) {
        if (applying.size() == maxIssueItems)
            break;
        if (issueApplies(issue.range, position))
            applying.append(issue);
    }
    if (applying.isEmpty())
        return;
    // Above whatever the menu already offers, in the findings' order.
    QAction* first = menu->actions().value(0);
    auto add = [&](QAction* action) {
        action->setParent(menu);
        menu->insertAction(first, action);
    };
    for (const EditorStyleCheck::Issue& issue : applying) {
        // A finding whose fix is incomplete or cannot be built still shows its message, just
        // without an item to click.
        const std::optional<StyleFix> fix =
            issue.fixRange && issue.fix ? m_cycle.styleCheck().fixOf(issue) : std::nullopt;
        if (fix) {
            auto* action = new QAction(fixTitle(fix->replacement), menu);
            action->setData(fix->toVariant());
            connect(action, &QAction::triggered, this, [this, data = fix->toVariant()] { applyFix(data); });
            add(action);
        }
        auto* message = new QAction(issue.message, menu);
        // The message is there to be read, so it cannot be chosen.
        message->setEnabled(false);
        add(message);
    }
    auto* separator = new QAction(menu);
    separator->setSeparator(true);
    add(separator);
}

bool EditCycleBinding::applyFix(const QVariant& itemData)
{
    // The menu may have been open for a while, so the fix is checked again against the cycle
    // before anything is changed.
    const std::optional<StyleFix> fix = m_cycle.acceptFix(itemData);
    VelloraTextView* view = m_editor ? m_editor->textView() : nullptr;
    if (!fix || !view || view->isReadOnly())
        return false;
    QTextCursor cursor(view->document());
    cursor.setPosition(fix->range.location);
    cursor.setPosition(fix->range.end(), QTextCursor::KeepAnchor);
    // Inserting over the selection replaces it. The change also raises textChanged, so edited() is
    // called before fixApplied() is reached below.
    cursor.insertText(fix->replacement);
    QTextCursor caret(view->document());
    // The caret goes behind the new text: a fix at 10 with the replacement ", " leaves it at 12,
    // whatever the length of the old text was.
    caret.setPosition(fix->range.location + int(fix->replacement.size()));
    view->setTextCursor(caret);
    m_cycle.fixApplied();
    return true;
}
