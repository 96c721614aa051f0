#include "editor/widgets/VelloraTextView.h"

#include "editor/EditorColors.h"
#include "editor/EditorGeometry.h"
#include "editor/Theme.h"
#include "editor/widgets/InvisiblesLayoutManager.h"
#include "platform/Settings.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QSoundEffect>
#include <QStringListModel>
#include <QTextBlock>
#include <QTimer>

QPointer<VelloraTextView> VelloraTextView::s_lastActive;

// The application's resources sit in a static library, where nothing else would pull them in.
static void loadSoundResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace {

constexpr QChar separatorChar(0xE000);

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

// The sounds live as long as the application: four copies of the key sound so that fast
// typing does not cut one tick off with the next, and one Return sound.
QList<QSoundEffect*>& allSounds()
{
    static QList<QSoundEffect*> sounds;
    return sounds;
}

// Deleted while the application still runs its event machinery, which the audio output needs
// to shut down.
void deleteSounds()
{
    qDeleteAll(allSounds());
    allSounds().clear();
}

QSoundEffect* makeSound(const QString& resource, qreal volume)
{
    if (allSounds().isEmpty()) {
        loadSoundResources();
        qAddPostRoutine(deleteSounds);
    }
    auto* sound = new QSoundEffect;
    sound->setSource(QUrl(resource));
    sound->setVolume(float(volume));
    allSounds().append(sound);
    return sound;
}

const QList<QPointer<QSoundEffect>>& keySounds()
{
    static const QList<QPointer<QSoundEffect>> sounds = [] {
        QList<QPointer<QSoundEffect>> list;
        for (int i = 0; i < 4; ++i)
            list.append(makeSound(QStringLiteral("qrc:/sounds/key.wav"), 0.06));
        return list;
    }();
    return sounds;
}

QSoundEffect* returnSound()
{
    static const QPointer<QSoundEffect> sound = makeSound(QStringLiteral("qrc:/sounds/return.wav"), 0.12);
    return sound.data();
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
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] {
        // The tint follows the caret; the whole view is repainted because the old line must go.
        if (m_lineHighlight)
            viewport()->update();
    });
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

QString VelloraTextView::text() const
{
    if (m_textStale) {
        m_text = fromDocumentText(document()->toRawText());
        m_textStale = false;
    }
    return m_text;
}

void VelloraTextView::followChange(int from, int removed, int added)
{
    m_authors.adjust(from, removed, added);
    if (m_textStale)
        return;
    // Larger changes (a new text, a big paste) are read whole when next asked for.
    constexpr int patchLimit = 4096;
    const int length = textLength();
    const int oldLength = int(m_text.size());
    // Qt counts the document's closing paragraph mark in some changes; the text has none.
    removed = std::clamp(removed, 0, std::max(0, oldLength - from));
    added = std::clamp(added, 0, std::max(0, length - from));
    if (from < 0 || from > oldLength || added > patchLimit || oldLength - removed + added != length) {
        m_textStale = true;
        return;
    }
    QString inserted;
    if (added > 0) {
        QTextCursor span(document());
        span.setPosition(from);
        span.setPosition(from + added, QTextCursor::KeepAnchor);
        inserted = fromDocumentText(span.selectedText());
        if (inserted.size() != added) {
            m_textStale = true;
            return;
        }
    }
    m_text.replace(from, removed, inserted);
}

void VelloraTextView::setText(const QString& text)
{
    setPlainText(text);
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
    m_layout->setMarks(InvisiblesLayoutManager::MarkLayer::Background, marks);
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
    const Range range = rangeForUserCompletion();
    const QString partial = text().mid(range.location, range.length);
    const QStringList words = m_completionSource ? m_completionSource(partial, range) : QStringList();
    if (words.isEmpty())
        return;
    if (!m_completer) {
        m_completionModel = new QStringListModel(this);
        m_completer = new QCompleter(m_completionModel, this);
        m_completer->setWidget(this);
        m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this,
                [this](const QString& word) {
                    insertCompletion(word, m_completionRange, CompletionMovement::Return, true);
                });
    }
    m_completionRange = range;
    m_completionModel->setStringList(words);
    QRect rect = cursorRect();
    rect.setWidth(m_completer->popup()->sizeHintForColumn(0) +
                  m_completer->popup()->verticalScrollBar()->sizeHint().width());
    m_completer->complete(rect);
    m_completer->popup()->setCurrentIndex(m_completionModel->index(0));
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
    if (event->type() == QEvent::ShortcutOverride && ownsShortcut(static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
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
        if (QSoundEffect* sound = returnSound()) {
            sound->stop();
            sound->play();
            emit typingSoundPlayed(-1);
        }
        return;
    }
    const auto& sounds = keySounds();
    if (!sounds.isEmpty()) {
        const int copy = m_soundIndex % int(sounds.size());
        if (QSoundEffect* sound = sounds.at(copy)) {
            sound->stop();
            sound->play();
            emit typingSoundPlayed(copy);
        }
    }
    ++m_soundIndex;
}

void VelloraTextView::keyPressEvent(QKeyEvent* event)
{
    // The sound starts before the text changes.
    playTypingSound(event);
    if (m_completer && m_completer->popup()->isVisible()) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            event->ignore();
            return;
        case Qt::Key_Escape:
            m_completer->popup()->hide();
            return;
        default:
            break;
        }
    }
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isReturn && (event->modifiers() & Qt::ShiftModifier) && !isReadOnly()) {
        // Qt inserts a line separator (U+2028) for Shift+Return; the file knows only "\n".
        textCursor().insertText(QStringLiteral("\n"));
        ensureCursorVisible();
        return;
    }
    QTextEdit::keyPressEvent(event);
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
    }
}

void VelloraTextView::drawLineHighlight(QPainter& painter, const QRectF& dirty)
{
    if (!m_lineHighlight || textCursor().hasSelection())
        return;
    const InvisiblesLayoutManager::LineBox box = m_layout->lineBox(textCursor().position());
    const QRectF tint(0, box.fragment.top(), viewport()->width(), box.fragment.height());
    if (tint.intersects(dirty))
        painter.fillRect(tint, *m_lineHighlight);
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
        const QStringList suggestions = SpellChecker::shared().suggestions(word, spellLanguage());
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
    return source->hasText();
}

void VelloraTextView::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText() || isReadOnly())
        return;
    QString pasted = source->text();
    pasted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    pasted.replace(u'\r', u'\n');
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int outside = textLength() - (cursor.selectionEnd() - cursor.selectionStart());
    cursor.insertText(pasted);
    setTextCursor(cursor);
    ensureCursorVisible();
    const int inserted = textLength() - outside;
    // Dropped or dragged text is moved, not pasted: only a paste marks its origin.
    if (inserted > 0 && !m_dropping)
        markAuthorship(QStringLiteral("paste"), Range{start, inserted});
}

void VelloraTextView::dropEvent(QDropEvent* event)
{
    m_dropping = true;
    QTextEdit::dropEvent(event);
    m_dropping = false;
}
