/*
 * Joins a text view and a find bar into an editor for one sheet at a time, and keeps the sheet's
 * content, the shown text and its highlighting in step. Everything from outside enters through
 * apply, which compares the new inputs with those last applied and acts on the differences;
 * signals of the observed sheet and store run it again with the stored inputs. A keystroke travels
 * the other way: contentsChange notes the edit, then textChanged restyles it and gives the sheet a
 * source to read its text from. The m_applying flag keeps the two directions from setting each
 * other off. Before another sheet takes over or the editor goes, the sheet must settle its content
 * while the view still holds it.
 */
#include "editor/widgets/MarkdownEditor.h"

#include "editor/EditorGeometry.h"
#include "editor/MarkdownHighlighter.h"
#include "editor/Theme.h"
#include "editor/widgets/EditorCoordinator.h"
#include "editor/widgets/FindBar.h"
#include "editor/widgets/HighlightApplier.h"
#include "editor/widgets/InvisiblesLayoutManager.h"
#include "editor/widgets/VelloraTextView.h"
#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Texts shorter than this open with the caret at their end, longer ones at their start.
constexpr int shortTextLimit = 400;

} // namespace

// The text view is assigned later by the editor's constructor; until then the methods that need it
// return without doing anything.
MarkdownEditor::Coordinator::Coordinator(const Style& style)
    : style(style), highlighter(std::make_unique<MarkdownHighlighter>(style))
{
}

MarkdownEditor::Coordinator::~Coordinator() = default;

// Replaces the whole text without reporting an edit: isSettingText makes textDidChange stop after
// restyling, so the sheet gets no new content source and onEdit is not called.
void MarkdownEditor::Coordinator::setText(const QString& text, bool resetSelection)
{
    if (!textView)
        return;
    isSettingText = true;
    const int oldStart = textView->textCursor().selectionStart();
    textView->setText(text);
    // Without this, undo could step back across the load into the text shown before it.
    textView->document()->clearUndoRedoStacks();
    // Does nothing if textChanged has already restyled the new text, since that cleared the notes.
    restyleNotedChanges();
    QTextCursor caret(textView->document());
    const int length = int(text.size());
    // With a reset, 399 characters put the caret at 399 and 400 put it at 0. Otherwise the old
    // selection start is kept, cut to the new length: 120 becomes 80 in a text of 80. A selection
    // is not restored, only its start.
    if (resetSelection)
        caret.setPosition(length < shortTextLimit ? length : 0);
    else
        caret.setPosition(std::min(oldStart, length));
    textView->setTextCursor(caret);
    isSettingText = false;
    textView->setSuggestionRanges({});
}

// Only records the change, because the layout's block styles must not be set while contentsChange
// is being reported; textDidChange restyles afterwards.
void MarkdownEditor::Coordinator::noteChange(int from, int removed, int added)
{
    Q_UNUSED(removed)
    if (!textView)
        return;
    const int length = textView->textSize();
    // The start is clamped first, as the limit for the added count depends on it: in a text of 10
    // characters, a change at 0 said to add 11 counts as 10.
    from = std::clamp(from, 0, length);
    // Qt counts the document's closing paragraph mark in some changes; the text has none.
    added = std::clamp(added, 0, length - from);
    // The view tells what the change removed, as long as it kept track of its text.
    const std::optional<QString>& gone = textView->removedText();
    if (pendingEdit || wholeTextPending || !gone) {
        wholeTextPending = true; // several changes before one restyle: restyle everything
        pendingEdit.reset();
    } else {
        pendingEdit = TextEdit{from, added, *gone};
    }
}

// Both notes are copied and cleared before the restyle, so a change noted while it runs is kept
// for the next one instead of being wiped.
void MarkdownEditor::Coordinator::restyleNotedChanges()
{
    if (!pendingEdit && !wholeTextPending)
        return;
    const std::optional<TextEdit> edit = pendingEdit;
    const bool whole = wholeTextPending;
    pendingEdit.reset();
    wholeTextPending = false;
    restyle(whole ? std::nullopt : edit);
}

// Without an edit the whole text is restyled. With one, the edit goes to both the highlighter and
// the applier, so that they can limit their work to what it touched.
void MarkdownEditor::Coordinator::restyle(const std::optional<TextEdit>& edited)
{
    if (!textView)
        return;
    QList<MarkdownHighlighter::AuthorRun> authors;
    for (const auto& run : textView->authorRuns().ranges())
        authors.append({run.start, run.length, run.value});
    highlighter->setSystemAppearance(Theme::systemAppearance());
    // A restyle of everything reads the whole text, which the view then keeps; an edit in a
    // long text reads only the paragraphs it restyles.
    MarkdownHighlighter::Result result;
    // A text up to the limit is passed as a whole even for a single edit; the markers are only
    // recomputed here after a full restyle of a text beyond it.
    if (!edited || textView->textSize() <= HighlightRange::wholeTextLimit) {
        const QString text = textView->text();
        result = highlighter->highlight(text, edited, authors, &markers);
        // Found now, while the whole text is at hand, rather than by the next keystroke.
        if (!edited && text.size() > HighlightRange::wholeTextLimit)
            markers = HighlightRange::Markers::of(text);
    } else {
        result = highlighter->highlight(textView->textSource(), edited, authors, &markers);
    }
    HighlightApplier::apply(textView->document(), textView->layoutManager(), result, edited);
}

// Must run while the view still shows this sheet's text and parent still names the sheet, since
// the sheet may yet have to read its content from the view.
void MarkdownEditor::Coordinator::handOver()
{
    if (parent && parent->sheet)
        parent->sheet->settleContent();
}

void MarkdownEditor::Coordinator::textDidChange()
{
    // Comes before the early return so that text being loaded is styled too, and before onEdit, so
    // whoever it calls finds the text already restyled.
    restyleNotedChanges();
    if (isSettingText || !textView || !parent || !parent->sheet)
        return;
    LibrarySheet* sheet = parent->sheet;
    // The sheet builds the text from the view when it is first read; the editor settles it
    // before the view shows another text or goes.
    sheet->setContentSource(
        [view = textView]() -> QString {
            Q_ASSERT(view);
            return view ? view->text() : QString();
        },
        [view = textView](int units) { return view ? view->textRange(0, units) : QString(); });
    if (parent->onEdit)
        parent->onEdit(sheet);
}

MarkdownEditor::MarkdownEditor(const Style& style, QWidget* parent)
    : QWidget(parent), m_coordinator(std::make_unique<Coordinator>(style))
{
    m_textView = new VelloraTextView(this);
    m_findBar = new FindBar(m_textView, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_findBar);
    layout->addWidget(m_textView);
    m_coordinator->textView = m_textView;
    m_textView->setUndoRedoEnabled(true);
    connect(m_textView->document(), &QTextDocument::contentsChange, this,
            [this](int from, int removed, int added) { m_coordinator->noteChange(from, removed, added); });
    connect(m_textView, &QTextEdit::textChanged, this, [this] {
        // The sheet's content change that follows is this editor's own: nothing to carry back.
        const bool wasApplying = std::exchange(m_applying, true);
        m_coordinator->textDidChange();
        // Puts back the earlier value rather than false: the text may have changed from within
        // apply, which still needs the flag set.
        m_applying = wasApplying;
    });
    // The inputs are looked up at each call, so an image goes to the sheet shown at that moment,
    // not the one shown when the store was set.
    m_textView->setImageStore([this](const LibraryImageSource& source) -> std::optional<QString> {
        const std::optional<Inputs>& parent = m_coordinator->parent;
        if (!parent || !parent->onImage)
            return std::nullopt;
        return parent->onImage(parent->sheet, source);
    });
    applyStyle(style);
    m_editorCoordinator = std::make_unique<EditorCoordinator>(this);
    // The text arrives with the first inputs.
}

// The text view is a child widget, deleted only later by QWidget's destructor, so the sheet can
// still read the text here.
MarkdownEditor::~MarkdownEditor()
{
    m_coordinator->handOver();
    emit destroying();
}

// Tests the widget itself first, then its parents up to and including its window; null when none
// of them is an editor.
MarkdownEditor* MarkdownEditor::around(QWidget* widget)
{
    for (QWidget* at = widget; at; at = at->parentWidget()) {
        if (auto* editor = qobject_cast<MarkdownEditor*>(at))
            return editor;
        if (at->isWindow())
            break;
    }
    return nullptr;
}

void MarkdownEditor::keyPressEvent(QKeyEvent* event)
{
    const std::optional<FindBar::Step> step = FindBar::stepFor(event);
    if (!step) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (*step) {
    case FindBar::Step::open:
        m_findBar->open();
        break;
    case FindBar::Step::next:
        m_findBar->findNext();
        break;
    case FindBar::Step::previous:
        m_findBar->findPrevious();
        break;
    }
    event->accept();
}

// Sets the colours, font and layout defaults but does not highlight again; text already shown
// needs a restyle afterwards, which apply does.
void MarkdownEditor::applyStyle(const Style& style)
{
    Coordinator& c = *m_coordinator;
    const Theme::Palette palette = Theme::palette(style.theme);
    const Appearance appearance = palette.effectiveAppearance(Theme::systemAppearance());
    QPalette colours = m_textView->palette();
    colours.setColor(QPalette::Base, palette.background.resolved(appearance));
    colours.setColor(QPalette::Text, palette.text.resolved(appearance));
    m_textView->setPalette(colours);
    m_textView->setAccentColor(palette.accent.resolved(appearance));
    m_textView->setLineHighlight(
        style.highlightLine ? std::optional<QColor>(palette.text.withAlpha(0.05).resolved(appearance))
                            : std::nullopt);
    // Must precede the font and paragraph format asked of the highlighter below, which would
    // otherwise follow the previous style.
    c.highlighter->setStyle(style);
    m_textView->setShowInvisibles(style.showInvisibles);
    m_textView->layoutManager()->setHideMarkup(style.hideMarkup);
    m_textView->setSpellLanguage(style.spellLanguage);
    // New text starts with the plain look; the paragraphs take the body paragraph.
    m_textView->setFont(c.highlighter->font(style.fontSize, false, false));
    m_textView->layoutManager()->setDefaultParagraph(
        EditorGeometry::paragraphMetrics(c.highlighter->paragraphFormat()));
    m_textView->viewport()->update();
}

// An unchanged pair returns early, so repeated calls never connect the same signal twice. Either
// pointer may be null, which leaves that side unobserved.
void MarkdownEditor::observe(LibrarySheet* sheet, LibraryStore* store)
{
    if (sheet == m_observedSheet && store == m_observedStore)
        return;
    for (const auto& connection : std::as_const(m_observations))
        disconnect(connection);
    m_observations.clear();
    m_observedSheet = sheet;
    m_observedStore = store;
    if (sheet) {
        m_observations << connect(sheet, &LibrarySheet::contentChanged, this, &MarkdownEditor::reapply)
                       << connect(sheet, &LibrarySheet::trashedChanged, this, &MarkdownEditor::reapply)
                       << connect(sheet, &LibrarySheet::inRevisionChanged, this, &MarkdownEditor::reapply);
    }
    if (store)
        m_observations << connect(store, &LibraryStore::revisionRevisionChanged, this,
                                  &MarkdownEditor::reapply);
}

// Passes the stored inputs back to apply, which then sees the same sheet and so hands nothing
// over. Signals raised while apply or an edit is running are ignored.
void MarkdownEditor::reapply()
{
    if (m_coordinator->parent && !m_applying)
        apply(*m_coordinator->parent);
}

void MarkdownEditor::apply(const Inputs& inputs)
{
    Coordinator& c = *m_coordinator;
    // Compared before the stored inputs are overwritten, because handOver settles the sheet they
    // name.
    if (c.parent && c.parent->sheet != inputs.sheet)
        c.handOver();
    c.parent = inputs;
    if (!c.textView)
        return;
    m_applying = true;
    VelloraTextView* view = c.textView;
    LibrarySheet* sheet = inputs.sheet;
    observe(sheet, inputs.store);

    if (!(c.style == inputs.style)) {
        c.style = inputs.style;
        applyStyle(inputs.style);
        c.restyle();
        emit restyled();
    }

    view->setImageBase(inputs.imageBase);
    view->setTypingSounds(inputs.style.typingSounds);
    // The width grows with the font: size 16 and a line width of 40 give 640. The insets are
    // updated after it so that they follow the new width.
    view->setLineWidthPoints(inputs.style.fontSize * inputs.style.lineWidth);
    view->updateInsets();
    view->setDividerTitles(inputs.dividerTitles);

    if (sheet) {
        // Another sheet loads with a fresh caret; the same sheet reloads only when its content
        // differs from the view. After typing, the content comes from the view itself, so the two
        // match and the caret stays put.
        if (c.sheetID != sheet->id()) {
            c.sheetID = sheet->id();
            c.setText(sheet->content(), true);
            emit textLoaded();
            // After the hosting screen has laid the editor out: focus, top of the text.
            QPointer<VelloraTextView> target(view);
            // The timer is dropped if the editor is destroyed first, and the guarded pointer
            // covers the view going on its own.
            QTimer::singleShot(0, this, [this, target] {
                if (!target)
                    return;
                target->setFocus(Qt::OtherFocusReason);
                target->horizontalScrollBar()->setValue(0);
                target->verticalScrollBar()->setValue(0);
                emit sheetShown();
            });
        } else if (view->text() != sheet->content()) {
            // Changed elsewhere: reloaded from disk, restored from a version.
            c.setText(sheet->content(), false);
            emit textLoaded();
        }
        view->setReadOnly(sheet->trashed());

        QString key;
        if (sheet->inRevision()) {
            const qint64 counter = inputs.store ? inputs.store->revisionRevision() : 0;
            key = sheet->id().toString(QUuid::WithoutBraces) + u'-' + QString::number(counter);
        }
        // The key is empty outside a revision, so entering one, leaving it, changing sheets within
        // one and a counter going from 3 to 4 each request the marks again, while other calls of
        // apply do not.
        if (key != c.revisionKey) {
            c.revisionKey = key;
            emit revisionMarksRequested(50);
        }
    }

    if (inputs.typewriter != c.typewriter) {
        c.typewriter = inputs.typewriter;
        view->setTypewriter(inputs.typewriter);
        // The insets were last updated under the previous typewriter setting, so they are worked
        // out once more.
        view->updateInsets();
    }
    if (inputs.focusMode != c.focusMode)
        c.focusMode = inputs.focusMode;
    m_applying = false;
}
