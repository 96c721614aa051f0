#include "editor/widgets/VelloraTextView.h"

#include "editor/EditorColors.h"
#include "editor/EditorGeometry.h"
#include "editor/ImageThumbnails.h"
#include "editor/Theme.h"
#include "editor/widgets/InvisiblesLayoutManager.h"
#include "platform/Settings.h"
#include "platform/SoundEffect.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStringListModel>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <limits>

QPointer<VelloraTextView> VelloraTextView::s_lastActive;

// The application's resources sit in a static library, where nothing else would pull them in.
static void loadSoundResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace {

constexpr QChar separatorChar = SmartTyping::separatorChar;

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

// Qt separates paragraphs with U+2029 inside a document; the file has "\n".
QString fromDocumentText(QString text)
{
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

QString withLineFeeds(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// The text a key types, as Qt's own text input accepts it: Ctrl (Command) shortcuts type
// nothing, AltGr combinations do.
QString typedText(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return QStringLiteral("\n");
    const QString text = event->text();
    if (text.isEmpty())
        return {};
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format)
        return text;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return {};
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse || c == u'\t' ||
        (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate()))
        return text;
    return {};
}

// A file manager puts the paths of copied files on the clipboard as text too; that text is
// no string the author copied.
bool holdsPlainString(const QMimeData* source)
{
    if (!source->hasFormat(QStringLiteral("text/plain")))
        return false;
    if (!source->hasUrls())
        return true;
    QStringList names;
    for (const QUrl& url : source->urls())
        names << url.toString() << url.toLocalFile();
    const QStringList lines = source->text().split(u'\n', Qt::SkipEmptyParts);
    return std::any_of(lines.cbegin(), lines.cend(),
                       [&](const QString& line) { return !names.contains(line.trimmed()); });
}

// The sounds live as long as the application: four copies of the key sound so that fast
// typing does not cut one tick off with the next, and one Return sound. Each is made when first
// played; none where the module that plays sounds cannot be loaded, and typing stays silent.
struct TypingSounds {
    std::optional<QList<SoundEffect*>> keys;
    std::optional<SoundEffect*> enter;
};

TypingSounds& typingSounds()
{
    static TypingSounds sounds;
    return sounds;
}

// Deleted while the application still runs its event machinery, which the audio output needs
// to shut down; none is made again after that.
void deleteSounds()
{
    TypingSounds& sounds = typingSounds();
    qDeleteAll(sounds.keys.value_or(QList<SoundEffect*>()));
    delete sounds.enter.value_or(nullptr);
    sounds.keys = QList<SoundEffect*>();
    sounds.enter = nullptr;
}

SoundEffect* makeSound(const QString& resource, qreal volume)
{
    static const bool prepared = [] {
        loadSoundResources();
        qAddPostRoutine(deleteSounds);
        return true;
    }();
    Q_UNUSED(prepared);
    return SoundEffect::make(QUrl(resource), float(volume)).release();
}

const QList<SoundEffect*>& keySounds()
{
    std::optional<QList<SoundEffect*>>& keys = typingSounds().keys;
    if (!keys) {
        keys.emplace();
        for (int i = 0; i < 4; ++i) {
            if (SoundEffect* sound = makeSound(QStringLiteral("qrc:/sounds/key.wav"), 0.06))
                keys->append(sound);
        }
    }
    return *keys;
}

SoundEffect* returnSound()
{
    std::optional<SoundEffect*>& enter = typingSounds().enter;
    if (!enter)
        enter = makeSound(QStringLiteral("qrc:/sounds/return.wav"), 0.12);
    return *enter;
}

} // namespace

VelloraTextView::VelloraTextView(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setUndoRedoEnabled(true);
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setTabChangesFocus(false);
    document()->setDocumentMargin(0);

    m_layout = new InvisiblesLayoutManager(document());
    m_layout->setPaintDevice(viewport());
    document()->setDocumentLayout(m_layout);

    connect(document(), &QTextDocument::contentsChange, this, &VelloraTextView::followChange);
    // The document tells of a new undo step before the change that makes it: the marks as
    // they stood before that change belong to the step before it.
    connect(document(), &QTextDocument::undoCommandAdded, this, [this] {
        m_authorsAtStep.insert(m_undoSteps, m_authors);
        m_stepAdded = true;
    });
    connect(document(), &QTextDocument::undoAvailable, this, &VelloraTextView::forgetUndoneAuthors);
    connect(document(), &QTextDocument::redoAvailable, this, &VelloraTextView::forgetUndoneAuthors);
    connect(document(), &QTextDocument::contentsChange, this, &VelloraTextView::followThumbnails);
    connect(&ImageThumbnails::instance(), &ImageThumbnails::ready, this,
            &VelloraTextView::updateThumbnailMargin);
    // The tint follows the caret, and goes while text is selected.
    connect(this, &QTextEdit::cursorPositionChanged, this, &VelloraTextView::moveLineTint);
    connect(this, &QTextEdit::selectionChanged, this, &VelloraTextView::moveLineTint);
    connect(this, &QTextEdit::cursorPositionChanged, this, &VelloraTextView::followCompletion);
    setAccentColor(Theme::accent().resolved(Theme::systemAppearance()));
    updateInsets();

    // The spelling language is one setting for the whole application.
    setSpellLanguage(Settings::instance().stringValue(QStringLiteral("spellLanguage")));
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (key == u"spellLanguage")
            setSpellLanguage(Settings::instance().stringValue(key));
    });
}

VelloraTextView::~VelloraTextView() = default;

VelloraTextView* VelloraTextView::lastActive()
{
    return s_lastActive.data();
}

// The editor's text as a source read a stretch at a time.
class VelloraTextView::Source final : public TextSource {
public:
    explicit Source(const VelloraTextView& view) : m_view(view) {}
    int size() const override { return m_view.textLength(); }
    QString mid(int from, int length) const override { return m_view.textRange(from, length); }
    QString all() const override { return m_view.text(); }
    const QString* whole() const override
    {
        return m_view.m_textKnown && m_view.m_pending.isEmpty() ? &m_view.m_text : nullptr;
    }
    // The document's paragraph is the text's line: their breaks are the same units.
    std::optional<TextRange> lineAt(int position) const override
    {
        const int size = m_view.textLength();
        const QTextBlock block = m_view.document()->findBlock(std::clamp(position, 0, size));
        if (!block.isValid())
            return std::nullopt;
        const int start = std::min(block.position(), size);
        return TextRange{start, std::min(block.position() + block.length(), size) - start};
    }

private:
    const VelloraTextView& m_view;
};

QString VelloraTextView::text() const
{
    if (!m_textKnown) {
        m_text = fromDocumentText(document()->toRawText());
        m_pending.clear();
        m_pendingUnits = 0;
        m_textKnown = true;
        m_length = int(m_text.size());
        ++m_wholeTextBuilds;
    } else if (!m_pending.isEmpty()) {
        applyPending();
    }
    return m_text;
}

const TextSource& VelloraTextView::textSource() const
{
    if (!m_source)
        m_source = std::make_unique<Source>(*this);
    return *m_source;
}

QString VelloraTextView::textRange(int from, int length) const
{
    const int size = textLength();
    from = std::clamp(from, 0, size);
    length = std::clamp(length, 0, size - from);
    if (!m_textKnown) {
        QTextCursor span(document());
        span.setPosition(from);
        span.setPosition(from + length, QTextCursor::KeepAnchor);
        return fromDocumentText(span.selectedText());
    }
    QString out;
    out.reserve(length);
    readPending(m_pending.size(), from, length, out);
    return out;
}

void VelloraTextView::readPending(qsizetype count, int from, int length, QString& out) const
{
    if (length <= 0)
        return;
    if (count == 0) {
        out += QStringView(m_text).mid(from, length);
        return;
    }
    // The text after `count` changes: before the last of them as it was, then what it
    // wrote, then the text behind it, moved.
    const PendingChange& change = m_pending[count - 1];
    const int end = from + length;
    const int written = int(change.inserted.size());
    const int writtenEnd = change.from + written;
    if (from < change.from)
        readPending(count - 1, from, std::min(end, change.from) - from, out);
    const int inFrom = std::max(from, change.from);
    const int inTo = std::min(end, writtenEnd);
    if (inFrom < inTo)
        out += QStringView(change.inserted).mid(inFrom - change.from, inTo - inFrom);
    const int behind = std::max(from, writtenEnd);
    if (behind < end)
        readPending(count - 1, behind - written + change.removed, end - behind, out);
}

void VelloraTextView::applyPending() const
{
    QString next;
    next.reserve(m_length);
    readPending(m_pending.size(), 0, m_length, next);
    m_text = std::move(next);
    m_pending.clear();
    m_pendingUnits = 0;
    ++m_wholeTextBuilds;
}

void VelloraTextView::followAuthors(int from, int removed, int added)
{
    const int steps = document()->availableUndoSteps();
    const bool undoOrRedo = steps != m_undoSteps && !m_stepAdded;
    m_stepAdded = false;
    if (undoOrRedo) {
        m_authorsAtStep.insert(m_undoSteps, m_authors);
        m_undoSteps = steps;
        if (const auto kept = m_authorsAtStep.constFind(steps); kept != m_authorsAtStep.cend()) {
            m_authors = *kept;
            emit authorshipChanged();
            return;
        }
    } else {
        // An edit of its own changes this step's marks and ends the steps that could be redone.
        m_undoSteps = steps;
        for (auto kept = m_authorsAtStep.begin(); kept != m_authorsAtStep.end();)
            kept = kept.key() >= steps ? m_authorsAtStep.erase(kept) : std::next(kept);
    }
    m_authors.adjust(from, removed, added);
}

void VelloraTextView::forgetUndoneAuthors()
{
    // A history cleared (a new text loaded) leaves no step to come back to. The document's
    // count of redo steps stays 0 whatever can be redone: after the undo of the only step it
    // would read as a cleared history.
    if (document()->availableUndoSteps() == 0 && !document()->isRedoAvailable()) {
        m_authorsAtStep.clear();
        m_undoSteps = 0;
    }
}

void VelloraTextView::followChange(int from, int removed, int added)
{
    followAuthors(from, removed, added);
    m_removed.reset();
    if (!m_textKnown || m_replacingText)
        return;
    // The changes are kept in a short list and applied when the whole text is next asked
    // for; a longer list is applied at once, so that reading through it stays cheap.
    constexpr qsizetype pendingLimit = 64;
    constexpr int pendingUnitLimit = 1 << 16;
    const int length = textLength();
    const int oldLength = m_length;
    // Qt counts the document's closing paragraph mark in some changes; the text has none.
    removed = std::clamp(removed, 0, std::max(0, oldLength - from));
    added = std::clamp(added, 0, std::max(0, length - from));
    if (from < 0 || from > oldLength || oldLength - removed + added != length) {
        forgetText();
        return;
    }
    QString inserted;
    if (added > 0) {
        QTextCursor span(document());
        span.setPosition(from);
        span.setPosition(from + added, QTextCursor::KeepAnchor);
        inserted = fromDocumentText(span.selectedText());
        if (inserted.size() != added) {
            forgetText();
            return;
        }
    }
    QString gone;
    gone.reserve(removed);
    readPending(m_pending.size(), from, removed, gone);
    m_removed = gone;
    if (gone == inserted)
        return; // formats alone changed
    m_pendingUnits += added;
    m_length = length;
    // Typing goes on where the last change ended, and a deletion takes back what it wrote:
    // one change either way, so that a run of typing keeps the list short.
    PendingChange* last = m_pending.isEmpty() ? nullptr : &m_pending.last();
    const int lastEnd = last ? last->from + int(last->inserted.size()) : -1;
    if (last && removed == 0 && from == lastEnd)
        last->inserted += inserted;
    else if (last && added == 0 && from >= last->from && from + removed == lastEnd)
        last->inserted.chop(removed);
    else
        m_pending.append({from, removed, std::move(inserted)});
    if (m_pending.size() > pendingLimit || m_pendingUnits > pendingUnitLimit)
        applyPending();
}

void VelloraTextView::forgetText()
{
    m_textKnown = false;
    m_text.clear();
    m_pending.clear();
    m_pendingUnits = 0;
    m_length = textLength();
}

void VelloraTextView::setText(const QString& text)
{
    // The document reads back as the text given unless Qt makes paragraph marks of other
    // characters than line feeds: the view then keeps the caller's text, shared and not
    // copied, instead of reading a copy of the document's when the whole text is asked for.
    // It knows the text before the document reports the change, so that those who follow
    // the change (the restyle) read it and no copy of it; the change itself is not followed,
    // which would copy the text three times over.
    const bool readsBackAsGiven = std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xfdd0) || c == QChar(0xfdd1);
    });
    forgetText();
    if (readsBackAsGiven) {
        m_text = text;
        m_textKnown = true;
        m_length = int(text.size());
    }
    {
        const QScopedValueRollback<bool> replacing(m_replacingText, true);
        const bool held = m_layout->holdLayouts(true);
        setPlainText(text);
        m_layout->holdLayouts(held);
    }
    if (m_textKnown && textLength() != text.size())
        forgetText();
}

int VelloraTextView::textLength() const
{
    return document()->characterCount() - 1;
}

void VelloraTextView::updateInsets()
{
    // A view that has never been given a size has no visible height yet.
    const bool sized = isVisible() || testAttribute(Qt::WA_Resized);
    const qreal width = viewport()->width();
    const qreal height = sized ? viewport()->height() : 0;
    m_layout->setInsets(EditorGeometry::insets(width, height, m_lineWidthPoints, m_typewriter));
}

void VelloraTextView::setLineHighlight(const std::optional<QColor>& color)
{
    m_lineHighlight = color;
    viewport()->update();
}

void VelloraTextView::setDividerTitles(const QStringList& titles)
{
    if (titles == m_dividerTitles)
        return;
    m_dividerTitles = titles;
    viewport()->update();
}

void VelloraTextView::setAccentColor(const QColor& accent)
{
    m_accent = accent;
    m_layout->setCursorColor(accent);
    QTextCharFormat selection;
    selection.setBackground(withAlpha(accent, 0.28));
    selection.setForeground(QBrush(Qt::NoBrush));
    m_layout->setSelectionFormat(selection);
    viewport()->update();
}

void VelloraTextView::setSpellLanguage(const QString& language)
{
    m_layout->setSpellLanguage(language);
}

QString VelloraTextView::spellLanguage() const
{
    return m_layout->spellLanguage();
}

void VelloraTextView::setShowInvisibles(bool show)
{
    m_layout->setShowNBSP(show);
}

void VelloraTextView::setImageBase(const QString& folder)
{
    if (folder == m_imageBase)
        return;
    m_imageBase = folder;
    viewport()->update();
}

void VelloraTextView::setSuggestionRanges(const QList<Range>& ranges)
{
    m_suggestionRanges = ranges;
    applyBackgroundMarks();
}

void VelloraTextView::setRevisionInserts(const QList<Range>& ranges)
{
    m_revisionInserts = ranges;
    applyBackgroundMarks();
}

void VelloraTextView::setSpeechRange(const std::optional<Range>& range)
{
    m_speechRange = range;
    applyBackgroundMarks();
}

void VelloraTextView::applyBackgroundMarks()
{
    const int length = textLength();
    const QColor green = EditorColors::green().resolved(Theme::systemAppearance());
    MarkedRanges<QTextCharFormat> marks;
    auto add = [&](const Range& range, const QColor& color) {
        if (range.end() > length)
            return;
        QTextCharFormat format;
        format.setBackground(color);
        marks.add(range.location, range.length, format);
    };
    for (const Range& r : m_revisionInserts)
        add(r, withAlpha(green, 0.16));
    for (const Range& r : m_suggestionRanges)
        add(r, withAlpha(green, 0.25));
    if (m_speechRange)
        add(*m_speechRange, withAlpha(m_accent, 0.32));
    if (!m_findMatches.isEmpty()) {
        const bool dark = palette().color(QPalette::Base).lightness() < 128;
        const QColor yellow = EditorColors::yellow().resolved(dark ? Appearance::Dark : Appearance::Light);
        for (const Range& r : m_findMatches)
            add(r, withAlpha(yellow, dark ? 0.38 : 0.45));
    }
    m_layout->setMarks(InvisiblesLayoutManager::MarkLayer::Background, marks);
}

void VelloraTextView::setFindMatches(const QList<Range>& ranges)
{
    if (ranges == m_findMatches)
        return;
    m_findMatches = ranges;
    applyBackgroundMarks();
}

void VelloraTextView::markAuthorship(const std::optional<QString>& kind, Range range)
{
    if (range.length <= 0 || range.location < 0 || range.end() > textLength())
        return;
    m_authors.remove(range.location, range.length);
    if (kind)
        m_authors.add(range.location, range.length, *kind);
    emit authorshipChanged();
}

void VelloraTextView::loadAuthorship(const QList<std::pair<QString, Range>>& marks)
{
    const int length = textLength();
    m_authors.remove(0, length);
    for (const auto& [kind, range] : marks) {
        if (range.length <= 0 || range.location < 0 || range.end() > length)
            continue;
        m_authors.remove(range.location, range.length);
        m_authors.add(range.location, range.length, kind);
    }
}

std::optional<VelloraTextView::Range> VelloraTextView::wikiLinkPartialRange() const
{
    const QTextCursor cursor = textCursor();
    const QTextBlock block = cursor.block();
    const auto partial = WikiLinkCompletion::partialRange(
        block.text(), 0, cursor.position() - block.position(), !cursor.hasSelection());
    if (!partial)
        return std::nullopt;
    return Range{block.position() + partial->location, partial->length};
}

VelloraTextView::Range VelloraTextView::rangeForUserCompletion() const
{
    if (const auto partial = wikiLinkPartialRange())
        return *partial;
    QTextCursor word = textCursor();
    const int caret = word.position();
    word.movePosition(QTextCursor::StartOfWord);
    return Range{word.position(), caret - word.position()};
}

void VelloraTextView::complete()
{
    // Asked for a moment after "[[" was typed, the caret may have left the link already.
    const std::optional<Range> partialRange = wikiLinkPartialRange();
    if (!partialRange) {
        hideCompletion();
        return;
    }
    const Range range = *partialRange;
    const QTextBlock block = document()->findBlock(range.location);
    const QString partial = block.text().mid(range.location - block.position(), range.length);
    const QStringList words = m_completionSource ? m_completionSource(partial, range) : QStringList();
    // A list left standing over titles that no longer match would hand the next Return or
    // Tab a title the author never chose.
    if (words.isEmpty()) {
        hideCompletion();
        return;
    }
    if (!m_completer) {
        m_completionModel = new QStringListModel(this);
        m_completer = new QCompleter(m_completionModel, this);
        m_completer->setWidget(this);
        m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        m_completer->setMaxVisibleItems(10);
        connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this,
                [this](const QString& word) { acceptCompletion(word, CompletionMovement::Return); });
    }
    m_completionRange = range;
    m_completionModel->setStringList(words);
    QAbstractItemView* popup = m_completer->popup();
    // As wide as the longest title, within the editor.
    const int frame = 2 * popup->frameWidth();
    const int wanted = popup->sizeHintForColumn(0) + popup->verticalScrollBar()->sizeHint().width() + frame;
    const int width = std::min(wanted, std::max(0, this->width() - 2 * frame));
    QRect rect = cursorRect().translated(viewport()->pos());
    rect.setWidth(width);
    if (rect.left() + width > this->width())
        rect.moveLeft(std::max(0, this->width() - width));
    m_completer->complete(rect);
    popup->setCurrentIndex(m_completionModel->index(0));
}

bool VelloraTextView::completionShown() const
{
    return m_completer && m_completer->popup()->isVisible();
}

void VelloraTextView::hideCompletion()
{
    if (completionShown())
        m_completer->popup()->hide();
}

void VelloraTextView::followCompletion()
{
    if (!completionShown() || m_insertingCompletion)
        return;
    // The list belongs to the link it was opened in: it goes when the caret leaves that
    // link, and follows every change of the title typed in it.
    const std::optional<Range> partial = wikiLinkPartialRange();
    if (!partial || partial->location != m_completionRange.location) {
        hideCompletion();
        return;
    }
    if (*partial != m_completionRange)
        complete();
}

void VelloraTextView::acceptCompletion(const QString& word, CompletionMovement movement)
{
    hideCompletion();
    // Only while the caret still stands in the link the list was made for.
    const std::optional<Range> partial = wikiLinkPartialRange();
    if (!partial || *partial != m_completionRange || word.isEmpty())
        return;
    insertCompletion(word, *partial, movement, true);
}

void VelloraTextView::insertCompletion(const QString& word, Range partialRange, CompletionMovement movement,
                                       bool isFinal)
{
    const QString before = text();
    const bool followsOpener = WikiLinkCompletion::followsOpener(before, partialRange.location);
    QTextCursor cursor(document());
    cursor.setPosition(std::min(partialRange.location, textLength()));
    cursor.setPosition(std::min(partialRange.end(), textLength()), QTextCursor::KeepAnchor);
    m_insertingCompletion = true;
    cursor.insertText(word);
    setTextCursor(cursor);
    m_insertingCompletion = false;
    if (!isFinal || !followsOpener || movement == CompletionMovement::Cancel || word.isEmpty())
        return;
    // The closing brackets follow in the next turn of the event loop, after the completion
    // machinery is done with the text; by then the text may have changed again.
    const int position = partialRange.location + int(word.size());
    QPointer<VelloraTextView> self(this);
    QTimer::singleShot(0, this, [self, position] {
        if (!self)
            return;
        const QString now = self->text();
        QTextCursor at(self->document());
        switch (WikiLinkCompletion::closingAfter(now, position)) {
        case WikiLinkCompletion::Closing::None:
            return;
        case WikiLinkCompletion::Closing::StepOver:
            at.setPosition(position + 2);
            break;
        case WikiLinkCompletion::Closing::Insert:
            at.setPosition(position);
            at.insertText(QStringLiteral("]]"));
            break;
        }
        self->setTextCursor(at);
    });
}

bool VelloraTextView::ownsShortcut(const QKeyEvent* event) const
{
    // A key that types a character without Ctrl, Alt or Meta is text, never a command: the
    // common keystroke skips the search through every action of the window.
    constexpr Qt::KeyboardModifiers commandModifiers =
        Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (!(event->modifiers() & commandModifiers) && !event->text().isEmpty() && event->text().at(0).isPrint())
        return false;
    const QKeySequence pressed(event->keyCombination());
    auto matches = [&](const QAction* action) {
        if (!action->isEnabled())
            return false;
        for (const QKeySequence& shortcut : action->shortcuts()) {
            if (shortcut == pressed)
                return true;
        }
        return false;
    };
    for (const QAction* action : actions()) {
        if (matches(action))
            return true;
    }
    if (const QWidget* top = window(); top && top != this) {
        for (const QAction* action : top->findChildren<QAction*>()) {
            if (matches(action))
                return true;
        }
        for (const QAction* action : top->actions()) {
            if (matches(action))
                return true;
        }
    }
    return false;
}

bool VelloraTextView::event(QEvent* event)
{
    // Qt's own editing keys (Ctrl+K deletes to the end of the line) would otherwise swallow
    // the key before the editor's commands see it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Escape closes the completion list before any window shortcut sees it.
        if (key->key() == Qt::Key_Escape && completionShown()) {
            event->accept();
            return true;
        }
        if (ownsShortcut(key)) {
            event->ignore();
            return true;
        }
    }
    return QTextEdit::event(event);
}

void VelloraTextView::playTypingSound(const QKeyEvent* event)
{
    // Ctrl stands for the Command key: shortcuts make no sound.
    if (!m_typingSounds || isReadOnly() || (event->modifiers() & Qt::ControlModifier) ||
        event->text().isEmpty())
        return;
    if (event->text() == u"\r") {
        if (SoundEffect* sound = returnSound()) {
            sound->stop();
            sound->play();
            emit typingSoundPlayed(-1);
        }
        return;
    }
    const auto& sounds = keySounds();
    if (!sounds.isEmpty()) {
        const int copy = m_soundIndex % int(sounds.size());
        if (SoundEffect* sound = sounds.at(copy)) {
            sound->stop();
            sound->play();
            emit typingSoundPlayed(copy);
        }
    }
    ++m_soundIndex;
}

void VelloraTextView::keyPressEvent(QKeyEvent* event)
{
    // Alt with a key is a menu's mnemonic or a shortcut, never text (Linux's AltGr, which types
    // a key's third level, is no Alt). Qt's text controls would type it, since Ctrl+Alt stands
    // for AltGr on Windows: Alt+Ú would put "ú" into the sheet.
    if ((event->modifiers() & Qt::AltModifier) && !event->text().isEmpty() &&
        event->text().front().isPrint()) {
        event->ignore();
        return;
    }
    // The sound starts before the text changes.
    playTypingSound(event);
    // The list takes Return, Tab and Escape only while it stands for the link at the caret.
    followCompletion();
    if (completionShown()) {
        const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
        const int key = event->key();
        if (key == Qt::Key_Escape) {
            hideCompletion();
            event->accept();
            return;
        }
        if (modifiers == Qt::NoModifier &&
            (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab)) {
            const QModelIndex current = m_completer->popup()->currentIndex();
            if (current.isValid()) {
                acceptCompletion(current.data().toString(),
                                 key == Qt::Key_Tab ? CompletionMovement::Tab : CompletionMovement::Return);
                event->accept();
                return;
            }
            hideCompletion();
        }
    }
    if (isReadOnly()) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    // The explicit completion command: the titles for the link being typed, even right after
    // "[[", where typing alone offers none.
    if (event->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Space)) {
        if (wikiLinkPartialRange())
            complete();
        event->accept();
        return;
    }
    if (offerCommand(event)) {
        event->accept();
        ensureCursorVisible();
        return;
    }
    const QTextCursor cursor = textCursor();
    const Range selection{cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isReturn && (event->modifiers() & Qt::ShiftModifier)) {
        // Qt inserts a line separator (U+2028) for Shift+Return; the file knows only "\n".
        if (mayChange(selection, QStringLiteral("\n"), SmartTyping::Source::typing))
            textCursor().insertText(QStringLiteral("\n"));
        ensureCursorVisible();
        return;
    }
    if (const std::optional<Range> removed = deletionRange(event)) {
        if (!mayChange(*removed, QString(), SmartTyping::Source::typing)) {
            event->accept();
            return;
        }
    } else if (const QString typed = typedText(event); !typed.isEmpty()) {
        if (!mayChange(selection, typed, SmartTyping::Source::typing)) {
            event->accept();
            ensureCursorVisible();
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

bool VelloraTextView::offerCommand(const QKeyEvent* event)
{
    if (!m_commandHandler)
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier)
        return m_commandHandler(Command::newline);
    if (key == Qt::Key_Tab && modifiers == Qt::NoModifier)
        return m_commandHandler(Command::tab);
    if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && modifiers == Qt::ShiftModifier))
        return m_commandHandler(Command::backtab);
    return false;
}

std::optional<VelloraTextView::Range> VelloraTextView::deletionRange(const QKeyEvent* event) const
{
    QTextCursor cursor = textCursor();
    auto rangeOf = [](const QTextCursor& c) {
        return Range{c.selectionStart(), c.selectionEnd() - c.selectionStart()};
    };
    const bool backspace = event->key() == Qt::Key_Backspace &&
                           !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    const bool deletes =
        backspace || event->matches(QKeySequence::Delete) ||
        event->matches(QKeySequence::DeleteStartOfWord) || event->matches(QKeySequence::DeleteEndOfWord) ||
        event->matches(QKeySequence::DeleteEndOfLine) || event->matches(QKeySequence::DeleteCompleteLine);
    if (event->matches(QKeySequence::Cut) || (deletes && cursor.hasSelection()))
        return cursor.hasSelection() ? std::optional<Range>(rangeOf(cursor)) : std::nullopt;
    if (!deletes)
        return std::nullopt;
    if (backspace)
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    else if (event->matches(QKeySequence::Delete))
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    else if (event->matches(QKeySequence::DeleteStartOfWord))
        cursor.movePosition(QTextCursor::PreviousWord, QTextCursor::KeepAnchor);
    else if (event->matches(QKeySequence::DeleteEndOfWord))
        cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
    else if (event->matches(QKeySequence::DeleteEndOfLine)) {
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        if (!cursor.hasSelection())
            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    } else {
        cursor.movePosition(QTextCursor::StartOfBlock);
        cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    }
    return rangeOf(cursor);
}

bool VelloraTextView::mayChange(Range range, const QString& replacement, SmartTyping::Source source)
{
    return !m_changeFilter || m_changeFilter(range, replacement, source);
}

int VelloraTextView::replaceAll(const QList<Range>& ranges, const QString& text)
{
    if (isReadOnly() || ranges.isEmpty())
        return 0;
    int replaced = 0;
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    // From the last to the first, so that each range still stands where it was found.
    for (auto range = ranges.crbegin(); range != ranges.crend(); ++range) {
        if (range->location < 0 || range->end() > textLength() ||
            !mayChange(*range, text, SmartTyping::Source::pasting))
            continue;
        cursor.setPosition(range->location);
        cursor.setPosition(range->end(), QTextCursor::KeepAnchor);
        cursor.insertText(text);
        ++replaced;
    }
    cursor.endEditBlock();
    if (replaced > 0) {
        setTextCursor(cursor);
        ensureCursorVisible();
    }
    return replaced;
}

bool VelloraTextView::insertTyped(Range range, const QString& text, SmartTyping::Source source)
{
    const int length = textLength();
    if (isReadOnly() || range.location < 0 || range.length < 0 || range.end() > length ||
        !mayChange(range, text, source))
        return false;
    QTextCursor cursor(document());
    cursor.setPosition(range.location);
    cursor.setPosition(range.end(), QTextCursor::KeepAnchor);
    // Its own undo step, never merged with the typing before it.
    cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

void VelloraTextView::inputMethodEvent(QInputMethodEvent* event)
{
    // An input method commits what it composed as one string; the typing rules act on it as
    // on a typed key.
    if (!isReadOnly() && !event->commitString().isEmpty() && m_changeFilter) {
        const QTextCursor cursor = textCursor();
        Range range{cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
        if (!cursor.hasSelection() && (event->replacementStart() != 0 || event->replacementLength() != 0)) {
            const int start = std::clamp(cursor.position() + event->replacementStart(), 0, textLength());
            range = {start, std::clamp(event->replacementLength(), 0, textLength() - start)};
        }
        if (!mayChange(range, withLineFeeds(event->commitString()), SmartTyping::Source::typing)) {
            // The composition ends all the same.
            QInputMethodEvent rest(event->preeditString(), event->attributes());
            QTextEdit::inputMethodEvent(&rest);
            event->accept();
            ensureCursorVisible();
            return;
        }
    }
    QTextEdit::inputMethodEvent(event);
}

void VelloraTextView::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    s_lastActive = this;
}

// Also called when a scroll bar that comes or goes narrows the viewport.
void VelloraTextView::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    updateInsets();
}

QPointF VelloraTextView::contentOffset() const
{
    return QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void VelloraTextView::paintEvent(QPaintEvent* event)
{
    const QRectF dirty = QRectF(event->rect()).translated(contentOffset());
    {
        QPainter painter(viewport());
        painter.translate(-contentOffset());
        drawLineHighlight(painter, dirty);
    }
    QTextEdit::paintEvent(event);
    {
        QPainter painter(viewport());
        painter.translate(-contentOffset());
        drawDividers(painter, dirty);
        drawThumbnails(painter, dirty);
    }
}

void VelloraTextView::drawLineHighlight(QPainter& painter, const QRectF& dirty)
{
    if (!m_lineHighlight || textCursor().hasSelection()) {
        m_tintedLine = QRectF();
        return;
    }
    const InvisiblesLayoutManager::LineBox box = m_layout->lineBox(textCursor().position());
    const QRectF tint(0, box.fragment.top(), viewport()->width(), box.fragment.height());
    if (tint.intersects(dirty)) {
        painter.fillRect(tint, *m_lineHighlight);
        m_tintedLine = tint;
    }
}

void VelloraTextView::moveLineTint()
{
    if (!m_lineHighlight)
        return;
    // Only the line the tint leaves and the one it enters are repainted, not the whole view.
    const QPointF offset = contentOffset();
    const auto repaint = [&](const QRectF& line) {
        if (!line.isEmpty())
            viewport()->update(line.translated(-offset).toAlignedRect().adjusted(0, -1, 0, 1));
    };
    repaint(m_tintedLine);
    if (textCursor().hasSelection())
        return;
    // Asked while an edit is under way, the caret's paragraph may still wait for its layout;
    // laying it out here would be undone by the restyle that follows.
    const int position = textCursor().position();
    if (const std::optional<InvisiblesLayoutManager::LineBox> box = m_layout->laidOutLineBox(position))
        repaint(QRectF(0, box->fragment.top(), viewport()->width(), box->fragment.height()));
    else if (!m_layout->repaintsOnLayout(position))
        viewport()->update();
}

void VelloraTextView::drawDividers(QPainter& painter, const QRectF& dirty)
{
    if (m_dividerTitles.isEmpty())
        return;
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    titleFont.setPixelSize(10);
    titleFont.setWeight(QFont::DemiBold);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    const QFontMetricsF metrics(titleFont);
    const QColor textColor = palette().color(QPalette::Text);
    const QColor separator = withAlpha(textColor, 0.12);
    const QColor secondary = withAlpha(textColor, 0.5);

    const QString all = text();
    qsizetype at = all.indexOf(separatorChar);
    for (int i = 0; at >= 0 && i < m_dividerTitles.size(); ++i, at = all.indexOf(separatorChar, at + 1)) {
        const InvisiblesLayoutManager::LineBox box = m_layout->lineBox(int(at));
        if (!box.used.adjusted(-1e6, 0, 1e6, 0).intersects(dirty))
            continue;
        const QString title = m_dividerTitles.at(i).toUpper();
        const QSizeF size(metrics.horizontalAdvance(title), metrics.height());
        const EditorGeometry::Divider divider =
            EditorGeometry::divider(box.used, m_layout->insets().horizontal, viewport()->width(), size);
        painter.setPen(QPen(separator, 1));
        painter.drawLine(divider.left);
        painter.drawLine(divider.right);
        painter.setFont(titleFont);
        painter.setPen(secondary);
        painter.drawText(QRectF(divider.titleOrigin, size), Qt::AlignLeft | Qt::AlignTop, title);
    }
}

QMenu* VelloraTextView::buildContextMenu(const QPoint& viewportPos)
{
    const QPoint contentPos = viewportPos + contentOffset().toPoint();
    QMenu* standard = createStandardContextMenu(contentPos);
    auto* menu = new QMenu(this);
    const int position = cursorForPosition(viewportPos).position();

    if (const auto miss = m_layout->misspellingAt(position); miss && !isReadOnly()) {
        const QString word = text().mid(miss->start, miss->length);
        const QStringList suggestions =
            SpellChecker::shared().suggestions(word, m_layout->spellLanguageAt(miss->start));
        for (const QString& suggestion : suggestions) {
            QAction* action = menu->addAction(suggestion);
            const int start = miss->start;
            const int length = miss->length;
            connect(action, &QAction::triggered, this, [this, start, length, suggestion] {
                QTextCursor cursor(document());
                cursor.setPosition(start);
                cursor.setPosition(start + length, QTextCursor::KeepAnchor);
                cursor.insertText(suggestion);
            });
        }
        if (suggestions.isEmpty())
            menu->addAction(tr("Žádné návrhy"))->setEnabled(false);
        menu->addSeparator();
    }
    if (m_menuHook)
        m_menuHook(menu, position);
    for (QAction* action : standard->actions()) {
        action->setParent(menu);
        menu->addAction(action);
    }
    delete standard;
    return menu;
}

void VelloraTextView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = buildContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

QMimeData* VelloraTextView::createMimeDataFromSelection() const
{
    // The selection's raw text: Qt's own copy turns no-break spaces into spaces, which would
    // lose the Czech typography.
    auto* data = new QMimeData;
    data->setText(fromDocumentText(textCursor().selectedText()));
    return data;
}

bool VelloraTextView::canInsertFromMimeData(const QMimeData* source) const
{
    if (source->hasText())
        return true;
    return m_imageStore && (source->hasImage() || source->hasFormat(QStringLiteral("image/png")) ||
                            !imageFiles(source).isEmpty());
}

QStringList VelloraTextView::imageFiles(const QMimeData* source) const
{
    static const QMimeDatabase types;
    QStringList files;
    for (const QUrl& url : source->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (types.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().startsWith(u"image/"))
            files << path;
    }
    return files;
}

bool VelloraTextView::pasteImage(const QMimeData* source)
{
    if (!m_imageStore || isReadOnly() || holdsPlainString(source))
        return false;
    const QTextCursor cursor = textCursor();
    const Range selection{cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
    auto inserted = [&](const std::optional<QString>& link) {
        if (!link || !insertTyped(selection, *link))
            return false;
        updateThumbnailMargin();
        return true;
    };
    // Only the first image file is offered; when it cannot be kept, the image data is next.
    if (const QStringList files = imageFiles(source); !files.isEmpty()) {
        if (inserted(m_imageStore(LibraryImageSource::file(files.first()))))
            return true;
    }
    QByteArray png = source->data(QStringLiteral("image/png"));
    if (png.isEmpty() && source->hasImage()) {
        const QImage image = qvariant_cast<QImage>(source->imageData());
        QBuffer buffer(&png);
        if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
            png.clear();
    }
    return !png.isEmpty() && inserted(m_imageStore(LibraryImageSource::bytes(png, QStringLiteral("png"))));
}

void VelloraTextView::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly())
        return;
    if (!m_dropping && pasteImage(source))
        return;
    if (!source->hasText())
        return;
    const QString pasted = withLineFeeds(source->text());
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const Range selection{start, cursor.selectionEnd() - start};
    // A drop was asked about before the dragged text left its place.
    if (!m_dropping && !mayChange(selection, pasted, SmartTyping::Source::pasting))
        return;
    const int outside = textLength() - selection.length;
    // Its own undo step, never merged with the typing before it.
    cursor.beginEditBlock();
    cursor.insertText(pasted);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
    const int inserted = textLength() - outside;
    // Dropped or dragged text is moved, not pasted: only a paste marks its origin.
    if (inserted > 0 && !m_dropping)
        markAuthorship(QStringLiteral("paste"), Range{start, inserted});
}

void VelloraTextView::endDrag()
{
    // Clears the drop caret the drag left behind.
    QDragLeaveEvent leave;
    QTextEdit::dragLeaveEvent(&leave);
}

void VelloraTextView::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    const QStringList images = imageFiles(data);
    const int at = cursorForPosition(event->position().toPoint()).position();
    if (images.isEmpty() || isReadOnly() || !m_imageStore) {
        if (!isReadOnly() && data->hasText()) {
            const QTextCursor cursor = textCursor();
            const bool moving = event->source() == this && event->dropAction() == Qt::MoveAction;
            const Range dragged{cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
            if ((moving && !mayChange(dragged, QString(), SmartTyping::Source::pasting)) ||
                !mayChange({at, 0}, withLineFeeds(data->text()), SmartTyping::Source::pasting)) {
                endDrag();
                event->ignore();
                return;
            }
        }
        m_dropping = true;
        QTextEdit::dropEvent(event);
        m_dropping = false;
        return;
    }
    endDrag();
    QStringList links;
    for (const QString& image : images) {
        if (const std::optional<QString> link = m_imageStore(LibraryImageSource::file(image)))
            links << *link;
    }
    if (links.isEmpty() || !insertTyped({at, 0}, u'\n' + links.join(QStringLiteral("\n\n")) + u'\n',
                                        SmartTyping::Source::pasting)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    updateThumbnailMargin();
}

QList<VelloraTextView::Thumbnail> VelloraTextView::thumbnails(const QRectF& area)
{
    if (m_imageBase.isEmpty() || textLength() == 0)
        return {};
    const qreal columnLeft = m_layout->insets().horizontal;
    const qreal marginLeft = columnLeft + m_layout->columnWidth() + ImageThumbnails::columnGap;
    const std::optional<qreal> widest = ImageThumbnails::maxWidth(viewport()->width(), marginLeft);
    if (!widest)
        return {};
    // A thumbnail is at most 220 points tall, so one whose line starts above the area can
    // still reach into it.
    constexpr qreal reach = 320;
    const int first = m_layout->hitTest(QPointF(columnLeft, area.top() - reach), Qt::FuzzyHit);
    const int last = m_layout->hitTest(QPointF(columnLeft, area.bottom()), Qt::FuzzyHit);
    const QTextBlock firstBlock = document()->findBlock(std::max(first, 0));
    const QTextBlock lastBlock = document()->findBlock(std::max(last, 0));
    const int from = firstBlock.position();
    const int to = std::min(lastBlock.position() + lastBlock.length(), textLength());

    QList<Thumbnail> found;
    // Links never cross a line, so the paragraphs of the area hold all of them.
    const QString scanned = textRange(from, to - from);
    ImageThumbnails& pictures = ImageThumbnails::instance();
    for (auto it = ImageThumbnails::imageLink().globalMatch(scanned); it.hasNext();) {
        const QRegularExpressionMatch link = it.next();
        const std::optional<QString> path = ImageThumbnails::targetPath(link.captured(1), m_imageBase);
        if (!path)
            continue;
        const std::optional<ImageThumbnails::Picture> picture = pictures.picture(*path);
        if (!picture)
            continue;
        const std::optional<QSizeF> size = ImageThumbnails::displaySize(picture->size, *widest);
        if (!size)
            continue;
        const qreal top =
            m_layout->lineBox(from + int(link.capturedStart())).fragment.top() + ImageThumbnails::lineOffset;
        const QRectF rect(QPointF(marginLeft, top), *size);
        if (rect.intersects(area))
            found.append({*path, rect});
    }
    return found;
}

void VelloraTextView::drawThumbnails(QPainter& painter, const QRectF& dirty)
{
    const QList<Thumbnail> shown = thumbnails(dirty);
    if (shown.isEmpty())
        return;
    const QColor separator = withAlpha(palette().color(QPalette::Text), 0.12);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Thumbnail& thumbnail : shown) {
        const std::optional<ImageThumbnails::Picture> picture =
            ImageThumbnails::instance().picture(thumbnail.path);
        if (!picture)
            continue;
        QPainterPath rounded;
        rounded.addRoundedRect(thumbnail.rect, 6, 6);
        painter.save();
        painter.setClipPath(rounded);
        painter.setOpacity(0.95);
        painter.drawImage(thumbnail.rect, picture->image);
        painter.restore();
        painter.setPen(QPen(separator, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(rounded);
    }
    painter.restore();
}

void VelloraTextView::followThumbnails(int from, int removed, int added)
{
    Q_UNUSED(removed);
    if (m_imageBase.isEmpty())
        return;
    // Thumbnails sit level with their links. When an edit makes its paragraph taller or
    // shorter, the layout repaints everything below it, thumbnails and all. What it does not
    // repaint is a picture of the edited paragraph's own links reaching below the paragraph,
    // which a link moved to another line takes along: the margin is repainted when the
    // paragraph holds a link, or held one before the edit. A keystroke in a paragraph without
    // links repaints its own lines only.
    const QTextBlock block = document()->findBlock(from);
    const bool holdsLink = block.text().contains(QStringLiteral("]("));
    const bool sameParagraph = block == document()->findBlock(from + added) &&
                               block.blockNumber() == m_linkCheck.block &&
                               document()->blockCount() == m_linkCheck.blocks;
    if (!sameParagraph || holdsLink || m_linkCheck.heldLink)
        updateThumbnailMargin();
    m_linkCheck = {block.blockNumber(), document()->blockCount(), holdsLink};
}

void VelloraTextView::updateThumbnailMargin()
{
    if (m_imageBase.isEmpty())
        return;
    const qreal marginLeft =
        m_layout->insets().horizontal + m_layout->columnWidth() + ImageThumbnails::columnGap;
    const int left = int(marginLeft - contentOffset().x());
    viewport()->update(QRect(left, 0, std::max(0, viewport()->width() - left), viewport()->height()));
}
