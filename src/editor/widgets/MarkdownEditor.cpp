#include "editor/widgets/MarkdownEditor.h"

#include "editor/EditorGeometry.h"
#include "editor/widgets/InvisiblesLayoutManager.h"
#include "editor/widgets/VelloraTextView.h"
#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Texts shorter than this open with the caret at their end, longer ones at their start.
constexpr int shortTextLimit = 400;

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

// The body font of a style: the editor works in logical pixels, the design's points.
QFont bodyFont(const MarkdownEditor::Style& style)
{
    QFont font;
    if (style.font == u"mono") {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    } else if (style.font == u"sans") {
        font = QFont(QStringLiteral("sans-serif"));
        font.setStyleHint(QFont::SansSerif);
    } else if (style.font == u"serif") {
        font = QFont(QStringLiteral("serif"));
        font.setStyleHint(QFont::Serif);
    } else {
        font = QFont(style.font);
    }
    font.setPixelSize(std::max(1, qRound(style.fontSize)));
    return font;
}

// The body paragraph: line height multiple, spacing after, book-layout indent, justification.
EditorGeometry::ParagraphMetrics bodyParagraph(const MarkdownEditor::Style& style)
{
    const double s = style.fontSize;
    EditorGeometry::ParagraphMetrics paragraph;
    paragraph.lineHeightMultiple = style.lineSpacing;
    paragraph.spacingAfter = style.bookLayout ? 0.1 * s : 0.45 * s;
    paragraph.firstLineIndent = style.bookLayout ? EditorGeometry::roundPoint(1.6 * s) : 0;
    paragraph.justify = style.justify;
    return paragraph;
}

} // namespace

void MarkdownEditor::Coordinator::setText(const QString& text, bool resetSelection)
{
    if (!textView)
        return;
    isSettingText = true;
    const int oldStart = textView->textCursor().selectionStart();
    textView->setText(text);
    textView->document()->clearUndoRedoStacks();
    QTextCursor caret(textView->document());
    const int length = int(text.size());
    if (resetSelection)
        caret.setPosition(length < shortTextLimit ? length : 0);
    else
        caret.setPosition(std::min(oldStart, length));
    textView->setTextCursor(caret);
    isSettingText = false;
    textView->suggestionRanges.clear();
    textView->applyBackgroundMarks();
}

void MarkdownEditor::Coordinator::textDidChange()
{
    if (isSettingText || !textView || !parent || !parent->sheet)
        return;
    LibrarySheet* sheet = parent->sheet;
    sheet->setContent(textView->text());
    if (parent->onEdit)
        parent->onEdit(sheet);
}

MarkdownEditor::MarkdownEditor(const Style& style, QWidget* parent)
    : QWidget(parent), m_coordinator(std::make_unique<Coordinator>(style))
{
    m_textView = new VelloraTextView(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_textView);
    m_coordinator->textView = m_textView;
    m_textView->setUndoRedoEnabled(true);
    connect(m_textView, &QTextEdit::textChanged, this, [this] {
        // The sheet's content change that follows is this editor's own: nothing to carry back.
        const bool wasApplying = std::exchange(m_applying, true);
        m_coordinator->textDidChange();
        m_applying = wasApplying;
    });
    applyStyle(style);
    // The text arrives with the first inputs.
}

MarkdownEditor::~MarkdownEditor() = default;

void MarkdownEditor::applyStyle(const Style& style)
{
    // Until themes and their palettes reach the editor, the view's own colours stand in for
    // the palette: the accent stays the view's, the tint follows its text colour.
    const QColor text = m_textView->palette().color(QPalette::Text);
    m_textView->setLineHighlight(style.highlightLine ? std::optional<QColor>(withAlpha(text, 0.05))
                                                     : std::nullopt);
    m_textView->setAccentColor(m_textView->accentColor());
    m_textView->setShowInvisibles(style.showInvisibles);
    m_textView->setSpellLanguage(style.spellLanguage);
    m_textView->setFont(bodyFont(style));
    m_textView->layoutManager()->setDefaultParagraph(bodyParagraph(style));
    m_textView->viewport()->update();
}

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

void MarkdownEditor::reapply()
{
    if (m_coordinator->parent && !m_applying)
        apply(*m_coordinator->parent);
}

void MarkdownEditor::apply(const Inputs& inputs)
{
    Coordinator& c = *m_coordinator;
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
        emit restyled();
    }

    view->setTypingSounds(inputs.style.typingSounds);
    view->setLineWidthPoints(inputs.style.fontSize * inputs.style.lineWidth);
    view->updateInsets();
    view->setDividerTitles(inputs.dividerTitles);

    if (sheet) {
        if (c.sheetID != sheet->id()) {
            c.sheetID = sheet->id();
            c.setText(sheet->content(), true);
            emit textLoaded();
            // After the hosting screen has laid the editor out: focus, top of the text.
            QPointer<VelloraTextView> target(view);
            QTimer::singleShot(0, this, [target] {
                if (!target)
                    return;
                target->setFocus(Qt::OtherFocusReason);
                target->horizontalScrollBar()->setValue(0);
                target->verticalScrollBar()->setValue(0);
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
        if (key != c.revisionKey) {
            c.revisionKey = key;
            emit revisionMarksRequested(50);
        }
    }

    if (inputs.typewriter != c.typewriter) {
        c.typewriter = inputs.typewriter;
        view->setTypewriter(inputs.typewriter);
        view->updateInsets();
    }
    if (inputs.focusMode != c.focusMode)
        c.focusMode = inputs.focusMode;
    m_applying = false;
}
