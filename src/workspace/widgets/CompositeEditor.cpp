/*
 * Shows a group's sheets as one editable text: a session joins and splits the texts while this
 * widget hosts the editor, the summary and the notice. The editor works on the session's scratch
 * sheet, and each edit calls the session's distribute(). The session's signals come back to update
 * the separator titles, the summary and the switch between editor and empty view. The button and
 * Escape both leave by clearing the compose group in AppState; the widget does not close itself. A
 * newly selected sheet becomes a jump within the scratch text.
 */
#include "workspace/widgets/CompositeEditor.h"

#include "editor/EditorBus.h"
#include "editor/widgets/MarkdownEditor.h"
#include "editor/widgets/VelloraTextView.h"
#include "library/LibrarySheet.h"
#include "platform/widgets/SymbolIcon.h"
#include "shell/AppState.h"
#include "shell/CommandTable.h"
#include "shell/widgets/EmptyStateView.h"
#include "workspace/CompositeSession.h"
#include "workspace/widgets/StyledEditor.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The session is made first because the editor is built on its scratch sheet. The connections come
// before the closing rebuild(), so signals emitted during that first build already reach this
// widget.
CompositeEditor::CompositeEditor(AppState& state, const QString& group, QWidget* parent)
    : QWidget(parent), m_state(state), m_session(new CompositeSession(state.library(), group, this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("compositeBar"));
    bar->setStyleSheet(QStringLiteral("#compositeBar { background: palette(window); border-bottom: 1px solid "
                                      "palette(mid); }"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(14, 7, 14, 7);
    row->setSpacing(8);
    auto* symbol = new QLabel(bar);
    const QIcon icon = SymbolIcon::icon(QStringLiteral("doc.plaintext"), QStringLiteral("text-x-generic"));
    symbol->setPixmap(icon.pixmap(16, 16));
    row->addWidget(symbol);
    auto* title = new QLabel(tr("Souvislé čtení"), bar);
    QFont semibold = title->font();
    semibold.setWeight(QFont::DemiBold);
    title->setFont(semibold);
    row->addWidget(title);
    m_summary = new QLabel(bar);
    m_summary->setForegroundRole(QPalette::PlaceholderText);
    row->addWidget(m_summary);
    row->addStretch();
    m_done = new QPushButton(tr("Hotovo"), bar);
    m_done->setToolTip(tr("Zpět na jednotlivé listy") +
                       CommandTable::shortcutSuffix(CommandTable::Command::compose));
    connect(m_done, &QPushButton::clicked, this, [this] { m_state.setComposeGroup(std::nullopt); });
    row->addWidget(m_done);
    column->addWidget(bar);

    m_notice = new QLabel(this);
    m_notice->setWordWrap(true);
    m_notice->setContentsMargins(14, 4, 14, 4);
    m_notice->setStyleSheet(QStringLiteral("color: #ff9500;"));
    m_notice->hide();
    column->addWidget(m_notice);

    StyledEditor::Options options;
    options.isPrimary = true;
    options.composite = true;
    options.focusMode = state.focusMode();
    options.typewriter = state.typewriter();
    // The QPointer matters at teardown: Qt destroys children in the order they were added, so the
    // session goes before the editor, and a late edit report then finds null instead of a
    // destroyed session.
    options.onEdit = [session = QPointer<CompositeSession>(m_session)](LibrarySheet*) {
        if (session)
            session->distribute();
    };
    m_editor = new StyledEditor(state.library(), state, state, state, m_session->scratch(), options, this);
    // Key events go to the text view while it has the focus, so Escape has to be caught there,
    // before the view handles it.
    if (MarkdownEditor* editor = m_editor->editor())
        editor->textView()->installEventFilter(this);
    column->addWidget(m_editor, 1);
    m_empty = new EmptyStateView(QStringLiteral("doc.plaintext"), tr("Skupina je prázdná"),
                                 tr("Souvislé čtení spojí všechny listy skupiny v jejich pořadí."));
    column->addWidget(m_empty, 1);

    connect(m_session, &CompositeSession::rebuilt, this, &CompositeEditor::rebuilt);
    connect(m_session, &CompositeSession::dividerTitlesChanged, this,
            [this] { m_editor->setDividerTitles(m_session->dividerTitles()); });
    connect(m_session, &CompositeSession::summaryChanged, this,
            [this] { m_summary->setText(m_session->summary()); });
    connect(&state, &AppState::selectedSheetIDChanged, this, &CompositeEditor::jump);
    connect(&state, &AppState::focusModeChanged, this,
            [this] { m_editor->setFocusMode(m_state.focusMode()); });
    connect(&state, &AppState::typewriterChanged, this,
            [this] { m_editor->setTypewriter(m_state.typewriter()); });
    // Entering builds the text; it does not jump.
    m_session->rebuild();
}

CompositeEditor::~CompositeEditor() = default;

bool CompositeEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Escape is "Hotovo". The window's own Escape (leaving focus mode) is bound for the whole
    // window, so the text view claims the key itself, except in focus mode, which Escape
    // leaves first.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The wiki-link completion, while shown, takes Escape first.
        const auto* view = qobject_cast<const VelloraTextView*>(watched);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && !m_state.focusMode() &&
            !(view && view->completionShown())) {
            // Accepting ShortcutOverride makes Qt deliver the key as an ordinary KeyPress instead
            // of firing the window's shortcut. That KeyPress passes through here again, and only
            // then is the group cleared.
            event->accept();
            if (event->type() == QEvent::KeyPress)
                m_state.setComposeGroup(std::nullopt);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString CompositeEditor::group() const
{
    return m_session->group();
}

// isVisibleTo() asks whether the editor would show if this widget did, so the answer does not
// depend on the window being open. emptyState() works the same way.
StyledEditor* CompositeEditor::editor() const
{
    return m_editor->isVisibleTo(this) ? m_editor : nullptr;
}

EmptyStateView* CompositeEditor::emptyState() const
{
    return m_empty->isVisibleTo(this) ? m_empty : nullptr;
}

// The editor and the empty view get opposite visibility, so one of them fills the column. Hiding
// the label for an empty notice keeps a blank strip from staying under the bar.
void CompositeEditor::rebuilt()
{
    const bool empty = m_session->parts().isEmpty();
    m_editor->setVisible(!empty);
    m_empty->setVisible(empty);
    m_summary->setText(m_session->summary());
    const QString notice = m_session->leftOutNotice();
    m_notice->setText(notice);
    m_notice->setVisible(!notice.isEmpty());
}

void CompositeEditor::jump()
{
    // A selection outside the joined text gives no offset and moves nothing. The jump carries the
    // scratch sheet's id, because that is the sheet open in this editor, not the selected one.
    if (const std::optional<qsizetype> offset = m_session->offsetOf(m_state.selectedSheetID()))
        EditorBus::postJump(int(*offset), std::nullopt, m_session->scratch()->id());
}
