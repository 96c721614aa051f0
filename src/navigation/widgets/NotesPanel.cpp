/*
 * Shows what belongs to one sheet beside its text: the comments found in it, the notes and the
 * attached files. A CommentRow never edits the sheet itself; it posts jumps and replacements with
 * the sheet's id to EditorBus, and the panel rebuilds its rows once contentChanged has been quiet
 * for a moment. Typed notes reach the LibraryStore after a delay or through flush(), which the
 * destructor calls. Attachments are added and removed through the library, and its
 * versionsRevisionChanged signal refills the list.
 */
#include "navigation/widgets/NotesPanel.h"

#include "editor/EditorBus.h"
#include "library/LibraryStore.h"
#include "navigation/FileManager.h"
#include "navigation/widgets/BoardCard.h"
#include "platform/widgets/SymbolIcon.h"
#include "shell/widgets/CapitalHeading.h"

#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The comment text is rescanned after a pause in typing, not on every keystroke.
constexpr int commentsDelayMs = 250;
// The marker that closes a comment; replyComment() must keep it out of a reply's own text.
const QString commentEnd = QStringLiteral("<<}");

QLabel* sectionHeader(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    font.setWeight(QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    label->setFont(font);
    CapitalHeading::keepAccents(label);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QPushButton* linkButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    QFont font = button->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    button->setFont(font);
    // A push button draws its text in the ButtonText role, so the link colour is copied into that
    // role.
    QPalette linked = button->palette();
    linked.setColor(QPalette::ButtonText, linked.color(QPalette::Link));
    button->setPalette(linked);
    return button;
}

// Gives an empty string for a range that no longer fits the text, such as 10 to 25 in a text of 20
// characters. Ranges are kept while the text changes, so callers may well pass an outdated one.
QString rawText(const QString& content, TextRange range)
{
    if (range.location < 0 || range.end() > content.size())
        return {};
    return content.mid(range.location, range.length);
}

} // namespace

// ----- one comment

CommentRow::CommentRow(const TextTools::Comment& comment, LibrarySheet* sheet, bool isReply, QWidget* parent)
    : QWidget(parent), m_comment(comment), m_sheet(sheet), m_isReply(isReply)
{
    // The comment's exact source is kept as its identity: currentRange() compares it with the text
    // to find the comment after edits.
    m_raw = sheet ? rawText(sheet->content(), comment.range) : QString();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(isReply ? 16 : 0, 0, 0, 0);
    layout->setSpacing(4);

    m_button = new QPushButton(this);
    m_button->setFlat(true);
    m_button->setCursor(Qt::PointingHandCursor);
    auto* label = new QHBoxLayout(m_button);
    label->setContentsMargins(2, 2, 2, 2);
    label->setSpacing(6);
    auto* icon = new QLabel(m_button);
    icon->setPixmap(
        SymbolIcon::icon(isReply ? QStringLiteral("arrowshape.turn.up.left") : QStringLiteral("text.bubble"))
            .pixmap(14, 14));
    icon->setAlignment(Qt::AlignTop);
    label->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    const TextTools::Comment::Parts parts = TextTools::Comment::split(comment.text);
    m_author = sectionHeader(parts.author.value_or(QString()), m_button);
    // sectionHeader() spaces its letters for headings; an author's name takes the same font
    // without the spacing.
    m_author->setFont([&] {
        QFont font = m_author->font();
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
        return font;
    }());
    m_author->setVisible(parts.author.has_value());
    texts->addWidget(m_author);
    m_bodyText = parts.body.trimmed().isEmpty() ? tr("(prázdný komentář)") : parts.body;
    m_body = new QLabel(m_bodyText, m_button);
    m_body->setWordWrap(true);
    // Plain text keeps Qt from reading markup in a comment as rich text.
    m_body->setTextFormat(Qt::PlainText);
    texts->addWidget(m_body);
    label->addLayout(texts, 1);
    // A starting height of two lines; fitBody() replaces it once the width is known.
    m_button->setMinimumHeight(m_body->fontMetrics().lineSpacing() * 2);
    connect(m_button, &QPushButton::clicked, this, &CommentRow::jump);
    layout->addWidget(m_button);

    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(22, 0, 0, 0);
    actions->setSpacing(10);
    m_replyToggle = linkButton(tr("Odpovědět"), this);
    // isVisibleTo() tells whether the reply row itself is switched on, even while the panel around
    // it is hidden; isVisible() would then be false.
    connect(m_replyToggle, &QPushButton::clicked, this,
            [this] { setReplying(!m_replyRow->isVisibleTo(this)); });
    actions->addWidget(m_replyToggle);
    m_resolve = linkButton(tr("Vyřešit"), this);
    m_resolve->setToolTip(tr("Odstraní komentář z textu"));
    connect(m_resolve, &QPushButton::clicked, this, &CommentRow::resolve);
    actions->addWidget(m_resolve);
    actions->addStretch(1);
    layout->addLayout(actions);

    m_replyRow = new QWidget(this);
    auto* replyLayout = new QHBoxLayout(m_replyRow);
    replyLayout->setContentsMargins(22, 0, 0, 0);
    m_reply = new QLineEdit(m_replyRow);
    m_reply->setPlaceholderText(tr("Odpověď"));
    replyLayout->addWidget(m_reply, 1);
    m_send = new QPushButton(tr("Poslat"), m_replyRow);
    // An empty field sends no textChanged at the start, so the button has to begin disabled.
    m_send->setEnabled(false);
    replyLayout->addWidget(m_send);
    connect(m_reply, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_send->setEnabled(!TextTools::trimmedSpaces(text).isEmpty()); });
    // Enter reaches send() even while the button is disabled, which is why send() checks for an
    // empty reply again.
    connect(m_reply, &QLineEdit::returnPressed, this, &CommentRow::send);
    connect(m_send, &QPushButton::clicked, this, &CommentRow::send);
    m_replyRow->setVisible(false);
    layout->addWidget(m_replyRow);
}

void CommentRow::setReplying(bool on)
{
    m_replyRow->setVisible(on);
    if (on)
        m_reply->setFocus();
}

// Where the comment is now, or nothing when the sheet is missing or the comment's source is no
// longer in the text. Everything that acts on the text asks here first, because the range stored
// at construction may be outdated.
std::optional<TextRange> CommentRow::currentRange() const
{
    if (!m_sheet || m_raw.isEmpty())
        return std::nullopt;
    const QString content = m_sheet->content();
    // The usual case: the source still stands at its old place, and no scan is needed.
    if (rawText(content, m_comment.range) == m_raw)
        return m_comment.range;
    // The text changed since the row was built: find the same comment again.
    std::optional<TextRange> nearest;
    for (const TextTools::Comment& other : TextTools::comments(content)) {
        if (rawText(content, other.range) != m_raw)
            continue;
        // The same comment may occur more than once, so the occurrence nearest to the old place
        // wins. With an old start of 40 and matches at 12 and 52, the distances are 28 and 12, and
        // 52 is taken. On a tie the earlier match stays.
        if (!nearest || std::abs(other.range.location - m_comment.range.location) <
                            std::abs(nearest->location - m_comment.range.location))
            nearest = other.range;
    }
    return nearest;
}

// Builds the source of a reply: "ok" signed "AB" becomes "{>>AB: ok<<}", and without a signature
// "{>>ok<<}".
QString CommentRow::replyComment(const QString& reply, const std::optional<QString>& signature)
{
    QString body = reply;
    // An end marker typed in the reply would close the comment early, so "a<<}b" is stored as "a<<
    // }b".
    while (body.contains(commentEnd))
        body.replace(commentEnd, QStringLiteral("<< }"));
    // A reply ending in "<" would close the comment together with the end marker.
    if (body.endsWith(QLatin1String("<<")) || body.endsWith(QLatin1Char('<')))
        body.append(QLatin1Char(' '));
    const QString prefix = signature ? *signature + QStringLiteral(": ") : QString();
    return QStringLiteral("{>>") + prefix + body + commentEnd;
}

// The cut of the lines depends on the width, so it is made again at each new size.
void CommentRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitBody();
}

// Cuts from the full m_bodyText, not from the text shown, so a wider row gets its lines back.
// Before the first layout the label may have no width, and the full text stays.
void CommentRow::fitBody()
{
    // Cut like a board card's text: whole lines, the last one ending in an ellipsis.
    const QString shown =
        m_body->width() > 0 ? BoardCard::clampedLines(m_bodyText, m_body->font(), m_body->width(), bodyLines)
                                  .join(QLatin1Char('\n'))
                            : m_bodyText;
    // Both this text and the minimum height below are set only when they differ, since each change
    // asks for a new layout, which may resize the row and lead back here.
    if (m_body->text() != shown)
        m_body->setText(shown);
    // The button lays its texts out itself and would not grow with them.
    if (QLayout* inside = m_button->layout(); inside && m_button->width() > 0) {
        const int needed = inside->totalHeightForWidth(m_button->width());
        if (needed > 0 && m_button->minimumHeight() != needed)
            m_button->setMinimumHeight(needed);
    }
}

// Does nothing when the comment is no longer in the text.
void CommentRow::jump()
{
    const std::optional<TextRange> range = currentRange();
    if (!range || !m_sheet)
        return;
    EditorBus::postJump(range->location, range->length, m_sheet->id());
}

void CommentRow::send()
{
    const QString reply = TextTools::trimmedSpaces(m_reply->text());
    if (reply.isEmpty())
        return;
    const std::optional<TextRange> range = currentRange();
    if (range && m_sheet) {
        // A range of length 0 at the comment's end inserts without replacing. A comment at 10 with
        // length 12 gets its reply at 22, and this direct contact is what refreshComments()
        // recognises as a reply.
        EditorBus::postReplaceRange(replyComment(reply, TextTools::commentSignature()),
                                    TextRange{range->end(), 0}, m_sheet->id());
    }
    m_reply->clear();
    setReplying(false);
}

void CommentRow::resolve()
{
    std::optional<TextRange> range = currentRange();
    if (!range || !m_sheet)
        return;
    const QString content = m_sheet->content();
    // Takes the space before the comment along, so that no double space remains. In "word {>>x<<}
    // next" the range at 5 with length 7 becomes 4 with length 8, leaving "word next". A comment
    // at the very start has no character before it to look at.
    if (range->location > 0 && content.at(range->location - 1) == QLatin1Char(' ')) {
        range->location -= 1;
        range->length += 1;
    }
    EditorBus::postReplaceRange(QString(), *range, m_sheet->id());
}

// ----- the panel

NotesPanel::NotesPanel(LibraryStore& library, LibrarySheet* sheet, QWidget* parent)
    : QWidget(parent), m_library(library), m_sheet(sheet)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(10);

    // Header, rows, hint and divider share one parent, so the whole section disappears when the
    // text has no comments.
    m_commentsSection = new QWidget(this);
    auto* comments = new QVBoxLayout(m_commentsSection);
    comments->setContentsMargins(0, 0, 0, 0);
    comments->setSpacing(10);
    m_commentsHeader = sectionHeader(QString(), m_commentsSection);
    comments->addWidget(m_commentsHeader);
    m_commentRows = new QVBoxLayout;
    m_commentRows->setSpacing(6);
    comments->addLayout(m_commentRows);
    // The shortcut is written out here and not looked up, so a change of the command's key has to
    // be repeated here.
    auto* hint = new QLabel(
        tr("Komentáře {>> … <<} se neexportují ani nepočítají do slov. Nový vložíte přes %1, do Wordu pro "
           "redakci jdou jako komentáře Wordu.")
            .arg(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M).toString(QKeySequence::NativeText)),
        m_commentsSection);
    hint->setWordWrap(true);
    hint->setForegroundRole(QPalette::PlaceholderText);
    QFont caption = hint->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    hint->setFont(caption);
    comments->addWidget(hint);
    auto* divider = new QFrame(m_commentsSection);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    comments->addWidget(divider);
    layout->addWidget(m_commentsSection);

    layout->addWidget(sectionHeader(tr("POZNÁMKY"), this));
    m_notes = new QPlainTextEdit(this);
    m_notes->setPlaceholderText(tr("Rešerše, nápady, poznámky k listu… (nejsou součástí textu ani exportu)"));
    m_notes->setMinimumHeight(160);
    QFont notesFont = m_notes->font();
    notesFont.setPointSize(13);
    m_notes->setFont(notesFont);
    layout->addWidget(m_notes, 1);

    auto* attachmentsHeader = new QHBoxLayout;
    attachmentsHeader->addWidget(sectionHeader(tr("PŘÍLOHY"), this));
    attachmentsHeader->addStretch(1);
    m_add = new QToolButton(this);
    m_add->setAutoRaise(true);
    m_add->setIcon(SymbolIcon::icon(QStringLiteral("plus"), QStringLiteral("list-add")));
    m_add->setToolTip(tr("Přidat soubor"));
    connect(m_add, &QToolButton::clicked, this, [this] {
        // A set chooseFiles replaces the file dialog. A cancelled dialog gives an empty list, and
        // nothing is added.
        const QStringList paths =
            chooseFiles ? chooseFiles(this) : QFileDialog::getOpenFileNames(this, tr("Přidat"));
        addFiles(paths);
    });
    attachmentsHeader->addWidget(m_add);
    layout->addLayout(attachmentsHeader);

    m_box = new QWidget(this);
    m_box->setAcceptDrops(true);
    // The box is a plain QWidget; its drops and its border are handled in eventFilter().
    m_box->installEventFilter(this);
    auto* box = new QVBoxLayout(m_box);
    box->setContentsMargins(8, 8, 8, 8);
    box->setSpacing(4);
    m_emptyHint = new QLabel(tr("Přetáhněte sem soubory (obrázky, PDF, dokumenty…)."), m_box);
    m_emptyHint->setAlignment(Qt::AlignCenter);
    m_emptyHint->setWordWrap(true);
    m_emptyHint->setMinimumHeight(50);
    m_emptyHint->setForegroundRole(QPalette::PlaceholderText);
    box->addWidget(m_emptyHint);
    m_attachments = new QListWidget(m_box);
    m_attachments->setFrameShape(QFrame::NoFrame);
    m_attachments->setIconSize(QSize(20, 20));
    m_attachments->setTextElideMode(Qt::ElideMiddle);
    m_attachments->setContextMenuPolicy(Qt::CustomContextMenu);
    m_attachments->setToolTip(tr("Dvojklikem otevřete"));
    // The list and its viewport refuse drops so that a drag over them goes on to the box, whose
    // filter handles it.
    m_attachments->setAcceptDrops(false);
    m_attachments->viewport()->setAcceptDrops(false);
    connect(m_attachments, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { openAttachment(item->data(Qt::UserRole).toString()); });
    connect(m_attachments, &QWidget::customContextMenuRequested, this, &NotesPanel::attachmentMenu);
    box->addWidget(m_attachments);
    layout->addWidget(m_box);
    layout->addStretch(0);

    // Starting a running single-shot timer begins its interval anew, so the notes are written
    // after a pause in typing.
    m_saveTimer = new QTimer(this);
    m_saveTimer->setSingleShot(true);
    m_saveTimer->setInterval(saveDelayMs);
    connect(m_saveTimer, &QTimer::timeout, this, [this] {
        if (m_sheet)
            m_library.writeNotes(m_sheet, m_notes->toPlainText());
    });
    m_commentsTimer = new QTimer(this);
    m_commentsTimer->setSingleShot(true);
    m_commentsTimer->setInterval(commentsDelayMs);
    connect(m_commentsTimer, &QTimer::timeout, this, &NotesPanel::refreshComments);

    if (m_sheet) {
        // Loaded before listening, so loading never schedules a save.
        m_notes->setPlainText(m_library.readNotes(m_sheet));
        // QTimer::start has several overloads; qOverload<>() picks the one without arguments,
        // which uses the interval set above.
        connect(m_sheet, &LibrarySheet::contentChanged, m_commentsTimer, qOverload<>(&QTimer::start));
        connect(m_sheet, &LibrarySheet::trashedChanged, this, &NotesPanel::refreshTrashed);
    }
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
        // Remembers that the user has typed, so flush() can tell an edited field from one that was
        // only loaded.
        m_saveScheduled = true;
        m_saveTimer->start();
    });
    connect(&library, &LibraryStore::versionsRevisionChanged, this, &NotesPanel::refreshAttachments);
    refreshComments();
    refreshAttachments();
    refreshTrashed();
}

// The child widgets still exist in this body, so the notes can be read one last time. The library
// is held by reference and must outlive the panel.
NotesPanel::~NotesPanel()
{
    flush();
}

// Writes the notes at once instead of waiting for the timer, which is stopped so that it does not
// write them again. If nothing was typed, nothing is written.
void NotesPanel::flush()
{
    if (!m_saveScheduled)
        return;
    m_saveTimer->stop();
    if (m_sheet)
        m_library.writeNotes(m_sheet, m_notes->toPlainText());
}

// The rows are direct children of the section, since a nested layout is not a widget's parent.
// They come in the order of their creation, which is that of the comments.
QList<CommentRow*> NotesPanel::commentRows() const
{
    return m_commentsSection->findChildren<CommentRow*>(Qt::FindDirectChildrenOnly);
}

void NotesPanel::refreshComments()
{
    for (CommentRow* row : commentRows()) {
        // A row leaves the section at once, so commentRows() no longer finds it, while its
        // deletion waits for the event loop.
        row->hide();
        row->setParent(nullptr);
        row->deleteLater();
    }
    const QList<TextTools::Comment> comments =
        m_sheet ? TextTools::comments(m_sheet->content()) : QList<TextTools::Comment>();
    m_commentsSection->setVisible(!comments.isEmpty());
    m_commentsHeader->setText(tr("KOMENTÁŘE V TEXTU (%1)").arg(comments.size()));
    for (qsizetype i = 0; i < comments.size(); ++i) {
        // A comment that begins exactly where the one before it ends is a reply and is indented.
        // After a comment from 10 to 22, one at 22 is a reply and one at 23 stands alone.
        const bool isReply = i > 0 && comments.at(i - 1).range.end() == comments.at(i).range.location;
        m_commentRows->addWidget(new CommentRow(comments.at(i), m_sheet, isReply, m_commentsSection));
    }
}

void NotesPanel::refreshAttachments()
{
    m_attachments->clear();
    const QStringList paths = m_sheet ? m_library.attachments(m_sheet) : QStringList();
    QFileIconProvider icons;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        auto* item = new QListWidgetItem(icons.icon(info), info.fileName(), m_attachments);
        // The item shows only the file name; the full path kept here is what opening, revealing
        // and removing work with.
        item->setData(Qt::UserRole, path);
        item->setToolTip(tr("Dvojklikem otevřete"));
    }
    m_emptyHint->setVisible(paths.isEmpty());
    m_attachments->setVisible(!paths.isEmpty());
    // The list grows with its files instead of scrolling: three of them give 3 * 26 + 4 = 82
    // pixels.
    m_attachments->setFixedHeight(paths.isEmpty() ? 0 : int(paths.size()) * 26 + 4);
    // The border is dashed only while the list is empty, so the box must be repainted.
    m_box->update();
}

void NotesPanel::refreshTrashed()
{
    const bool trashed = m_sheet && m_sheet->trashed();
    m_notes->setEnabled(!trashed);
    m_add->setEnabled(!trashed);
}

// Does not look at the trash itself: refreshTrashed() disables the add button and dropUrls()
// refuses beforehand.
void NotesPanel::addFiles(const QStringList& paths)
{
    if (!m_sheet)
        return;
    for (const QString& path : paths)
        m_library.addAttachment(m_sheet, path);
}

// The result tells whether the panel takes drops at all, not whether a file was added; addresses
// that are not local files are skipped.
bool NotesPanel::dropUrls(const QList<QUrl>& urls)
{
    if (!m_sheet || m_sheet->trashed())
        return false;
    QStringList paths;
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    addFiles(paths);
    return true;
}

void NotesPanel::openAttachment(const QString& path)
{
    // A set openFile replaces the desktop's own opening of the file.
    if (openFile)
        openFile(path);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void NotesPanel::attachmentMenu(const QPoint& point)
{
    QListWidgetItem* item = m_attachments->itemAt(point);
    if (!item)
        return;
    // The actions capture the path and not the item, because refreshAttachments() may delete the
    // item while the menu is open.
    const QString path = item->data(Qt::UserRole).toString();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("Otevřít"), this, [this, path] { openAttachment(path); });
    menu->addAction(tr("Zobrazit ve správci souborů"), this, [this, path] {
        const auto reveal = revealFile ? revealFile : FileManager::reveal;
        reveal(path, FileManager::reportTo(m_library));
    });
    menu->addSeparator();
    menu->addAction(tr("Odstranit"), this, [this, path] {
        if (m_sheet)
            m_library.removeAttachment(m_sheet, path);
    });
    // popup() returns at once, so the menu lives on the heap and deletes itself when closed. The
    // point is in the viewport's coordinates, as itemAt() expects.
    menu->popup(m_attachments->viewport()->mapToGlobal(point));
}

// Serves the box only. Drag events are consumed with true; painting returns false so that the box
// still handles its own paint event.
bool NotesPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_box)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        // Qt delivers a drop only after an accepted drag, so a trashed sheet or a drag without
        // URLs is turned away here.
        if (drag->mimeData()->hasUrls() && m_sheet && !m_sheet->trashed()) {
            drag->acceptProposedAction();
            m_dropTargeted = true;
            m_box->update();
        }
        return true;
    }
    case QEvent::DragLeave:
        m_dropTargeted = false;
        m_box->update();
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // A drop is not followed by a DragLeave, so the highlight has to be cleared here as well.
        m_dropTargeted = false;
        m_box->update();
        if (dropUrls(drop->mimeData()->urls()))
            drop->acceptProposedAction();
        return true;
    }
    case QEvent::Paint: {
        QPainter painter(m_box);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor color =
            m_dropTargeted ? palette().color(QPalette::Highlight) : palette().color(QPalette::WindowText);
        if (!m_dropTargeted)
            color.setAlphaF(0.3);
        QPen pen(color, m_dropTargeted ? 2 : 1);
        // Dash lengths count in pen widths: 4 and 3 give 8 and 6 pixels with the 2 pixel pen of a
        // drag.
        if (m_attachments->count() == 0)
            pen.setDashPattern({4, 3});
        painter.setPen(pen);
        // Half the pen's width keeps the whole stroke inside the box: 1 pixel for the highlighted
        // border, 0.5 for the normal one.
        const qreal inset = pen.widthF() / 2;
        painter.drawRoundedRect(QRectF(m_box->rect()).adjusted(inset, inset, -inset, -inset), 8, 8);
        return false;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}
