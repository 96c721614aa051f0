/*
 * Carries out commands on one editor's text view from three sources: bus notices that notified()
 * sorts by name, typed changes that the view offers to shouldChangeText(), and Return and Tab keys
 * that reach doCommand(). Every coordinator hears the same bus, so isTarget(), accepts() and
 * hasKeyboardFocus() settle whether this one answers. Commands rewrite text through replace(),
 * which raises m_programmatic so that shouldChangeText() lets the change pass unexamined, while
 * typed text takes another way in order to share the typing's undo step. Positions are document
 * positions, except where a helper works on an extract and the offset is added back.
 */
#include "editor/widgets/EditorCoordinator.h"

#include <QApplication>
#include <QClipboard>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

#include "editor/EditorBus.h"
#include "editor/TypingCommands.h"
#include "editor/widgets/EditCycleBinding.h"
#include "editor/widgets/InvisiblesLayoutManager.h"
#include "editor/widgets/MarkdownEditor.h"
#include "editor/widgets/VelloraTextView.h"
#include "library/LibrarySheet.h"
#include "platform/Clock.h"
#include "platform/InterfaceLanguage.h"
#include "text/CzechTypography.h"
#include "text/TextTools.h"

namespace {

constexpr int jumpMargin = 40;
constexpr int jumpScrollMs = 200;

int documentLength(const VelloraTextView* view)
{
    // characterCount() includes the separator that closes the last paragraph, so an empty document
    // counts 1 and has length 0.
    return view->document()->characterCount() - 1;
}

TextRange selectionOf(const VelloraTextView* view)
{
    const QTextCursor cursor = view->textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

// Clamps instead of refusing: {8, 5} in a text of 10 selects 8 to 10. The anchor goes to the start
// and the caret to the end, so whatever follows the caret sees the end of the range.
void select(VelloraTextView* view, TextRange range)
{
    const int length = documentLength(view);
    const int start = std::clamp(range.location, 0, length);
    QTextCursor cursor(view->document());
    cursor.setPosition(start);
    cursor.setPosition(std::clamp(range.end(), start, length), QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
}

// The lines a Return or Tab command reads: the caret's line and the table around it, which a
// blank line ends. The text from the blank line (or the start) before the selection to the
// line after the blank one after it, and where that stretch starts; a long sheet is not read
// whole for a keystroke.
std::pair<QString, int> linesAround(const VelloraTextView* view, TextRange selection)
{
    const QTextDocument* document = view->document();
    const auto blank = [](const QTextBlock& block) { return TextTools::trimmedSpaces(block.text()).isEmpty(); };
    QTextBlock first = document->findBlock(selection.location);
    while (first.previous().isValid() && !blank(first.previous()))
        first = first.previous();
    QTextBlock last = document->findBlock(selection.end());
    // Stops on the blank line itself, or on the last line when none follows.
    while (last.next().isValid() && !blank(last))
        last = last.next();
    // One line more is taken because newTableRow() looks for a blank line after the table, and
    // without the break behind it that line could not be told from the end of the text. For the
    // lines A, blank, B, blank, C, D with the caret on B the result is "B\n\nC".
    if (last.next().isValid())
        last = last.next();
    const int from = first.position();
    // Leaves out the break that ends the last line.
    const int to = std::min(last.position() + last.length() - 1, documentLength(view));
    return {view->textRange(from, to - from), from};
}

// Bus positions are 64-bit: a negative one becomes 0 and one beyond the range of int becomes its
// maximum, instead of wrapping around.
int clampedInt(qint64 value)
{
    return int(std::clamp<qint64>(value, 0, std::numeric_limits<int>::max()));
}

} // namespace

EditorCoordinator::EditorCoordinator(MarkdownEditor* editor) : m_editor(editor)
{
    m_busConnection =
        connect(&EditorBus::instance(), &EditorBus::notified, this, &EditorCoordinator::notified);
    if (VelloraTextView* textView = view()) {
        textView->setChangeFilter(
            [this](TextRange range, const QString& replacement, SmartTyping::Source source) {
                return shouldChangeText(range, replacement, source);
            });
        textView->setCommandHandler([this](VelloraTextView::Command command) { return doCommand(command); });
    }
}

EditorCoordinator::~EditorCoordinator()
{
    disconnect(m_busConnection);
    if (VelloraTextView* textView = view()) {
        // Both callbacks capture this object and would be left pointing at nothing if the view
        // were to call them later.
        textView->setChangeFilter({});
        textView->setCommandHandler({});
    }
}

VelloraTextView* EditorCoordinator::view() const
{
    return m_editor ? m_editor->textView() : nullptr;
}

bool EditorCoordinator::isTarget() const
{
    const VelloraTextView* own = view();
    const VelloraTextView* last = VelloraTextView::lastActive();
    // A view whose window was closed or hidden is no longer "in a window".
    const bool lastInWindow = last && last->isVisible();
    const bool isPrimary =
        m_editor && m_editor->coordinator()->parent && m_editor->coordinator()->parent->isPrimary;
    return EditorBus::isTarget(own != nullptr, lastInWindow, last == own, isPrimary);
}

bool EditorCoordinator::accepts(const QVariantMap& userInfo) const
{
    // Stays empty while the editor shows no sheet; the bus then decides from the notice and
    // isTarget().
    std::optional<QUuid> shown;
    if (m_editor) {
        const auto& parent = m_editor->coordinator()->parent;
        if (parent && parent->sheet)
            shown = parent->sheet->id();
    }
    return EditorBus::accepts(userInfo, shown, isTarget());
}

void EditorCoordinator::notified(const QString& name, const QVariantMap& userInfo)
{
    VelloraTextView* textView = view();
    if (name == EditorBus::applyTypography) {
        // This notice is judged by isTarget() alone, without looking for a sheet in its data.
        if (isTarget())
            applyTypography();
    } else if (name == EditorBus::jump) {
        const std::optional<EditorBus::Jump> target = EditorBus::jumpOf(userInfo);
        if (target && accepts(userInfo))
            jump(target->offset, target->length);
    } else if (name == EditorBus::replaceText) {
        const std::optional<QString> text = EditorBus::replacementTextOf(userInfo);
        if (!text || !textView || textView->isReadOnly() || !accepts(userInfo))
            return;
        // The whole text is replaced as one undo step, with the caret and the view back at the
        // start.
        replace({0, documentLength(textView)}, *text, {0, 0});
        textView->verticalScrollBar()->setValue(0);
    } else if (name == EditorBus::replaceRange) {
        replaceRangeNotified(userInfo);
    } else if (name == EditorBus::suggestionRanges) {
        // A read-only view takes these as well, since they do not change the text.
        if (!textView || !accepts(userInfo))
            return;
        textView->setSuggestionRanges(EditorBus::suggestionRangesOf(userInfo));
    } else if (name == EditorBus::format) {
        // No accepts() here: format() acts only in the view that has the keyboard focus.
        if (const std::optional<QString> action = EditorBus::formatActionOf(userInfo))
            format(*action);
    }
}

void EditorCoordinator::replaceRangeNotified(const QVariantMap& userInfo)
{
    VelloraTextView* textView = view();
    if (!textView || textView->isReadOnly() || !accepts(userInfo))
        return;
    const std::optional<EditorBus::ReplaceRange> request = EditorBus::replaceRangeOf(userInfo);
    // Checked before the values are narrowed to int below. A range that does not fit the present
    // text is dropped whole, not cut to size.
    if (!request || request->location < 0 || request->length < 0 ||
        request->location + request->length > documentLength(textView))
        return;
    const QString& text = request->text;
    const TextRange range{int(request->location), int(request->length)};
    const int inserted = int(text.size());
    // Afterwards either the inserted text is selected or the caret stands behind it.
    replace(range, text,
            request->select ? TextRange{range.location, inserted} : TextRange{range.location + inserted, 0});

    if (const std::optional<QString>& author = request->author) {
        const QString trimmed = text.trimmed();
        // Only the text without its outer white space is marked. For "\nAhoj " put in at 20 the
        // offset is 1 and the mark is {21, 4}; text of nothing but white space gives -1 and is not
        // marked.
        const qsizetype offset = trimmed.isEmpty() ? -1 : text.indexOf(trimmed);
        if (offset >= 0)
            textView->markAuthorship(*author, {range.location + int(offset), int(trimmed.size())});
    }
    textView->ensureCursorVisible();
}

void EditorCoordinator::jump(qint64 location, qint64 length)
{
    VelloraTextView* textView = view();
    if (!textView)
        return;
    const int textLength = documentLength(textView);
    // A target past the end is cut to the text: with 100 characters, location 90 and length 20
    // select 90 to 100, and location 150 puts the caret at 100.
    const int start = clampedInt(std::min<qint64>(location, textLength));
    const int count = clampedInt(std::min<qint64>(length, textLength - start));
    select(textView, {start, count});
    // The platform's find indicator has no counterpart here: the selection shows the range.
    textView->setFocus(Qt::OtherFocusReason);

    if (textView->typewriter()) {
        // The binding is a child of the editor and knows how to centre the caret. When there is
        // none, the ordinary scroll below is used.
        if (auto* cycle = m_editor->findChild<EditCycleBinding*>()) {
            cycle->centerCaret(true);
            return;
        }
    }
    // Measures the line of the caret, which select() has left at the end of the range.
    const std::optional<QRectF> line = caretRect();
    if (!line)
        return;
    scrollTo(jumpScrollTarget(line->top(), textView->verticalScrollBar()->maximum()));
}

// Leaves a margin above the line: a top of 500 scrolls to 460, a top of 20 to 0. The inner maximum
// keeps the bounds of the clamp in order should the bar report a negative value.
int EditorCoordinator::jumpScrollTarget(qreal lineTop, int maximum)
{
    return std::clamp(qRound(lineTop) - jumpMargin, 0, std::max(0, maximum));
}

// Expects a view, which jump() has checked. The sideways position is reset at once and only the
// vertical one is animated, from wherever the bar stands.
void EditorCoordinator::scrollTo(int value)
{
    VelloraTextView* textView = view();
    textView->horizontalScrollBar()->setValue(0);
    auto* animation = new QPropertyAnimation(textView->verticalScrollBar(), "value", textView);
    animation->setDuration(jumpScrollMs);
    animation->setEndValue(value);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// The common way for commands to change the text. A range that does not lie wholly inside the text
// changes nothing, so callers that count positions in older text cannot hit a wrong place beyond
// the end.
void EditorCoordinator::replace(TextRange range, const QString& text, TextRange selectAfter)
{
    VelloraTextView* textView = view();
    if (!textView || textView->isReadOnly())
        return;
    const int length = documentLength(textView);
    if (range.location < 0 || range.length < 0 || range.end() > length)
        return;
    // From here until the selection is set, shouldChangeText() allows everything; otherwise the
    // smart typing rules could alter or refuse a command's own text.
    m_programmatic = true;
    QTextCursor cursor(textView->document());
    cursor.setPosition(range.location);
    cursor.setPosition(range.end(), QTextCursor::KeepAnchor);
    // Its own undo step, never merged with the typing before it.
    cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
    select(textView, selectAfter);
    m_programmatic = false;
}

bool EditorCoordinator::hasKeyboardFocus() const
{
    const VelloraTextView* textView = view();
    return textView && !textView->isReadOnly() && textView->hasFocus() &&
           textView->window() == QApplication::activeWindow();
}

void EditorCoordinator::format(const QString& action)
{
    VelloraTextView* textView = view();
    // This also rules out a missing view and a read-only one, so the code below uses textView
    // without further tests.
    if (!hasKeyboardFocus())
        return;
    if (action == QLatin1String("ownText")) {
        const TextRange selection = selectionOf(textView);
        // With a bare caret there is nothing to mark, and the command ends here.
        if (selection.length > 0)
            textView->markAuthorship(std::nullopt, {selection.location, selection.length});
        return;
    }
    if (action == QLatin1String("split")) {
        const auto& parent = m_editor->coordinator()->parent;
        // The text is not cut here: the owner receives the sheet and the start of the selection
        // and does the splitting.
        if (parent && parent->onSplit)
            parent->onSplit(parent->sheet, selectionOf(textView).location);
        return;
    }
    // The remaining actions are planned from a snapshot of the text and selection, and the view is
    // touched only if a plan comes back.
    const EditingCommands::State state{textView->text(), selectionOf(textView)};
    if (const std::optional<EditingCommands::Plan> plan =
            EditingCommands::forAction(action, state, inputsFor(action)))
        run(*plan);
}

// Gathers only what the action at hand needs, so the clipboard is read for a link and for nothing
// else. Fields of other actions keep their defaults.
EditingCommands::Inputs EditorCoordinator::inputsFor(const QString& action) const
{
    EditingCommands::Inputs inputs;
    if (action == QLatin1String("link"))
        inputs.clipboard = QGuiApplication::clipboard()->text();
    if (action == QLatin1String("comment"))
        inputs.signature = TextTools::commentSignature();
    if (action == QLatin1String("frontmatter")) {
        const auto& parent = m_editor->coordinator()->parent;
        if (parent && parent->sheet)
            inputs.sheet = EditingCommands::Inputs::Sheet{parent->sheet->title(), parent->sheet->tags()};
        inputs.now = Clock::now();
    }
    return inputs;
}

void EditorCoordinator::run(const EditingCommands::Plan& plan)
{
    VelloraTextView* textView = view();
    // The replacements run in the plan's order, and each is checked against the text the earlier
    // ones have left, so later ranges must count in the changed text. Each is an undo step of its
    // own.
    for (const EditingCommands::Replacement& replacement : plan.replacements)
        replace(replacement.range, replacement.text, replacement.select);
    // Set after the replacements, so it overrides the selection that the last of them left.
    if (plan.select)
        select(textView, *plan.select);
    switch (plan.scroll) {
    case EditingCommands::Scroll::none:
        break;
    case EditingCommands::Scroll::selection:
        textView->ensureCursorVisible();
        break;
    case EditingCommands::Scroll::start:
        textView->verticalScrollBar()->setValue(0);
        break;
    }
    if (plan.startCompletion) {
        // After the inserted brackets are in and the event that brought the command is done.
        QTimer::singleShot(0, textView, [target = QPointer<VelloraTextView>(textView)] {
            if (target)
                target->complete();
        });
    }
}

void EditorCoordinator::applyTypography()
{
    VelloraTextView* textView = view();
    if (!textView || textView->isReadOnly() || !textView->isVisible())
        return;
    const QString text = textView->text();
    const QString typographic = TextTools::czechTypography(text);
    // Text that is already right is left alone, which spares the user an undo step without effect.
    if (typographic == text)
        return;
    // The result may be shorter than the text: a caret at 100 goes to 98 when only 98 characters
    // remain.
    const int caret = std::min(selectionOf(textView).location, int(typographic.size()));
    replace({0, int(text.size())}, typographic, {caret, 0});
}

std::optional<TextRange> EditorCoordinator::caretLineRange() const
{
    VelloraTextView* textView = view();
    if (!textView || documentLength(textView) == 0)
        return std::nullopt;
    // A caret at the very end has no character after it, so the last character's line is taken: in
    // "ab" position 2 becomes 1. The early return above keeps this from reaching -1 in an empty
    // text.
    const int caret = std::min(documentLength(textView) - 1, textView->textCursor().position());
    const InvisiblesLayoutManager::LineBox box = textView->layoutManager()->lineBox(caret);
    TextRange line{box.start, box.length};
    // The last line of a paragraph holds its line break, as the text's own lines do.
    if (line.end() < documentLength(textView) &&
        textView->document()->characterAt(line.end()) == QChar::ParagraphSeparator)
        ++line.length;
    // In "ab\ncd" the first line is {0, 3} with its break. A line that ends only by wrapping has
    // no separator behind it and keeps its length.
    return line;
}

std::optional<QRectF> EditorCoordinator::caretRect() const
{
    VelloraTextView* textView = view();
    if (!textView)
        return std::nullopt;
    // The caret after a final line break stands on the empty last line, not on the line
    // before it.
    return textView->layoutManager()->lineBox(textView->textCursor().position()).fragment;
}

// Asked before a change is made. True lets the view make the change itself; false means that it
// was refused or has been dealt with here already.
bool EditorCoordinator::shouldChangeText(TextRange range, const QString& replacement,
                                         SmartTyping::Source source)
{
    VelloraTextView* textView = view();
    if (!textView || m_programmatic)
        return true;
    const MarkdownEditor::Coordinator& state = *m_editor->coordinator();
    SmartTyping::Options options;
    options.autoNBSP = state.style.autoNBSP;
    options.smartQuotes = state.style.smartQuotes;
    options.autoPair = state.style.autoPair;
    // The interface language is read only when the quotes follow it.
    options.englishQuotes =
        state.style.spellLanguage == u"auto"
            ? SmartTyping::englishQuotes(state.style.spellLanguage, InterfaceLanguage::uiLanguage())
            : SmartTyping::englishQuotes(state.style.spellLanguage, QString());
    options.composite = state.parent && state.parent->composite;

    // The rules read the paragraphs of the change and a unit on either side: those are read
    // alone, so that a keystroke does not build the whole text.
    const QTextDocument* document = textView->document();
    const int size = textView->textSize();
    // A range outside the text cannot be matched to paragraphs; the rules then get the whole text
    // and an offset of 0.
    const bool inText = range.location >= 0 && range.length >= 0 && range.end() <= size;
    // For "abc\ndef\nghi" and a change at 5, the paragraph starts at 4, so from is 3 and to is 8.
    // The rules see "\ndef\n" with the change at 5 - 3 = 2.
    const int from = inText ? std::max(0, document->findBlock(range.location).position() - 1) : 0;
    const QTextBlock last = document->findBlock(range.end());
    // The length of a block includes its separator, which is the unit after it. The last block's
    // separator is not part of the text, hence the minimum.
    const int to = inText ? std::min(size, last.position() + last.length()) : size;
    SmartTyping::Decision decision =
        SmartTyping::decide(inText ? textView->textRange(from, to - from) : textView->text(),
                            {range.location - from, range.length}, replacement, source, options);
    // The decision counts in the extract, so its selection is moved back to document positions
    // before any branch uses it.
    decision.select.location += from;
    if (decision.startCompletion) {
        // After this keystroke's bracket is in.
        QTimer::singleShot(0, textView, [target = QPointer<VelloraTextView>(textView)] {
            if (target)
                target->complete();
        });
    }
    switch (decision.kind) {
    case SmartTyping::Decision::Kind::allow:
        return true;
    case SmartTyping::Decision::Kind::refuse:
        QApplication::beep();
        return false;
    case SmartTyping::Decision::Kind::replace: {
        // Typed rather than replaced: it joins the typing around it in one undo step.
        QTextCursor cursor(textView->document());
        cursor.setPosition(range.location);
        cursor.setPosition(range.end(), QTextCursor::KeepAnchor);
        cursor.insertText(decision.text);
        select(textView, decision.select);
        return false;
    }
    // The text stays as it is and the keystroke only moves the caret.
    case SmartTyping::Decision::Kind::moveCaret:
        select(textView, decision.select);
        return false;
    }
    return true;
}

// True means that the key was used up here; false leaves it its ordinary meaning in the view.
bool EditorCoordinator::doCommand(VelloraTextView::Command command)
{
    VelloraTextView* textView = view();
    if (!textView || textView->isReadOnly())
        return false;
    const TextRange whole = selectionOf(textView);
    const auto [text, offset] = linesAround(textView, whole);
    // The commands see only the extract, so the selection is counted from its start; the edit's
    // positions get the offset back below.
    const TextRange selection{whole.location - offset, whole.length};
    std::optional<TypingCommands::Edit> edit;
    switch (command) {
    case VelloraTextView::Command::newline:
        // The table is asked first. In the middle of a row both functions give none, as the caret
        // is not at the end of its line, and Return stays an ordinary line break.
        edit = TypingCommands::newTableRow(text, selection);
        if (!edit)
            edit = TypingCommands::continueBlock(text, selection);
        break;
    case VelloraTextView::Command::tab:
        edit = TypingCommands::moveInTable(text, selection, 1);
        break;
    case VelloraTextView::Command::backtab:
        edit = TypingCommands::moveInTable(text, selection, -1);
        break;
    }
    if (!edit)
        return false;
    const TextRange range{edit->range.location + offset, edit->range.length};
    const TextRange selected{edit->select.location + offset, edit->select.length};
    if (edit->typed) {
        // insertTyped() tells whether the text went in. If it did not, the caret stays where it
        // is, since the planned position counts on the new text.
        if (textView->insertTyped(range, edit->text))
            select(textView, selected);
    } else if (QStringView(text).mid(edit->range.location, edit->range.length) == edit->text) {
        // A table that is formatted already: only the caret moves, and undo has nothing to undo.
        select(textView, selected);
    } else {
        // Leaving a list or rebuilding a table is a replacement, so undo takes it back in one
        // step, apart from the typing before it.
        replace(range, edit->text, selected);
    }
    return true;
}
