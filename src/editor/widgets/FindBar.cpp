/*
 * Runs find and replace over one text view from a bar with two fields and a row of buttons. A
 * search reads the view's whole text, keeps the matches and hands them to the view; stepping,
 * replacing and the count all work from that list. Edits to the text make the list stale until a
 * short timer searches again, so stepping and replacing first force a pending search. The origin
 * remembers where a search started, and a flag marks the bar's own changes to the view so that
 * they do not start the timer. Opening starts watching the document and closing ends it.
 */
#include "editor/widgets/FindBar.h"

#include "editor/TextFind.h"
#include "editor/widgets/VelloraTextView.h"
#include "platform/widgets/SymbolIcon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// After the text changed while the bar is open, the matches are found again once typing pauses.
constexpr int staleSearchDelayMs = 150;
constexpr int fieldMinimumWidth = 50;

// Return is the main key and Enter the one on the keypad; Qt reports them as different keys.
bool isReturn(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

std::optional<FindBar::Step> FindBar::stepFor(const QKeyEvent* event)
{
    // The whole combination is compared, so an extra modifier means no match: Ctrl+Shift+F is not
    // a step, while Ctrl+Shift+G is the previous one. The keypad flag is dropped first because it
    // says only where the key sits.
    const QKeyCombination pressed(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key()));
    if (pressed == QKeyCombination(Qt::ControlModifier, Qt::Key_F))
        return Step::open;
    if (pressed == QKeyCombination(Qt::Key_F3) || pressed == QKeyCombination(Qt::ControlModifier, Qt::Key_G))
        return Step::next;
    if (pressed == QKeyCombination(Qt::ShiftModifier, Qt::Key_F3) ||
        pressed == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_G))
        return Step::previous;
    return std::nullopt;
}

FindBar::FindBar(VelloraTextView* view, QWidget* parent) : QWidget(parent), m_view(view)
{
    setObjectName(QStringLiteral("findBar"));
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(8, 6, 8, 6);
    rows->setSpacing(6);

    auto* findRow = new QHBoxLayout;
    findRow->setSpacing(4);
    m_find = new QLineEdit(this);
    m_find->setPlaceholderText(tr("Najít v listu"));
    m_find->setAccessibleName(tr("Najít v listu"));
    m_find->setClearButtonEnabled(true);
    // Narrow enough for the secondary pane at its narrowest, with every button whole.
    m_find->setMinimumWidth(fieldMinimumWidth);
    findRow->addWidget(m_find, 1);
    m_count = new QLabel(this);
    m_count->setForegroundRole(QPalette::PlaceholderText);
    m_count->setTextFormat(Qt::PlainText);
    findRow->addWidget(m_count);
    auto addButton = [&](const QString& toolTip) {
        auto* button = new QToolButton(this);
        button->setAutoRaise(true);
        button->setToolTip(toolTip);
        button->setAccessibleName(toolTip);
        // A click on a tool button leaves the keyboard focus in the field, so typing can go on;
        // the button is reached by Tab.
        button->setFocusPolicy(Qt::TabFocus);
        findRow->addWidget(button);
        return button;
    };
    m_previous = addButton(tr("Předchozí shoda (Shift+Enter)"));
    m_next = addButton(tr("Další shoda (Enter)"));
    m_case = addButton(tr("Rozlišovat velká a malá písmena"));
    m_case->setText(QStringLiteral("Aa"));
    m_case->setCheckable(true);
    m_close = addButton(tr("Zavřít hledání (Esc)"));
    rows->addLayout(findRow);

    // The replacement controls share one widget so that they can be hidden together when the view
    // is read-only.
    m_replaceRow = new QWidget(this);
    auto* replaceRow = new QHBoxLayout(m_replaceRow);
    replaceRow->setContentsMargins(0, 0, 0, 0);
    replaceRow->setSpacing(4);
    m_replace = new QLineEdit(m_replaceRow);
    m_replace->setPlaceholderText(tr("Nahradit za"));
    m_replace->setAccessibleName(tr("Nahradit za"));
    m_replace->setMinimumWidth(fieldMinimumWidth);
    replaceRow->addWidget(m_replace, 1);
    m_replaceOne = new QPushButton(tr("Nahradit"), m_replaceRow);
    m_replaceAll = new QPushButton(tr("Nahradit vše"), m_replaceRow);
    for (QPushButton* button : {m_replaceOne, m_replaceAll}) {
        // In a dialog, an auto-default button could take the Return pressed in a field.
        button->setAutoDefault(false);
        replaceRow->addWidget(button);
    }
    rows->addWidget(m_replaceRow);
    // Tab goes from the find text to the replacement, then through the buttons: the order in
    // which a replacement is written, not the order the widgets were made in.
    const QList<QWidget*> tabOrder = {m_find,     m_replace, m_replaceOne, m_replaceAll,
                                      m_previous, m_next,    m_case,       m_close};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    drawIcons();

    m_staleTimer = new QTimer(this);
    m_staleTimer->setSingleShot(true);
    m_staleTimer->setInterval(staleSearchDelayMs);
    // The delayed search leaves the selection alone, since the author may be typing in the text at
    // that moment.
    connect(m_staleTimer, &QTimer::timeout, this, [this] { search(false); });

    // This signal comes only from the user's edits, so the text that open puts into the field does
    // not start a search that moves the selection.
    connect(m_find, &QLineEdit::textEdited, this, [this] { search(true); });
    // The clear button empties the field without an edit of its own.
    connect(m_find, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            search(true);
    });
    connect(m_case, &QToolButton::toggled, this, [this] { search(true); });
    connect(m_next, &QToolButton::clicked, this, &FindBar::findNext);
    connect(m_previous, &QToolButton::clicked, this, &FindBar::findPrevious);
    connect(m_close, &QToolButton::clicked, this, &FindBar::close);
    connect(m_replaceOne, &QPushButton::clicked, this, &FindBar::replace);
    connect(m_replaceAll, &QPushButton::clicked, this, &FindBar::replaceAll);
    // Escape closes the bar from every one of its controls, not only from the fields.
    for (QWidget* control : tabOrder)
        control->installEventFilter(this);
    hide();
}

void FindBar::drawIcons()
{
    // The colour becomes part of the drawn icons, so they must be drawn again whenever the palette
    // changes.
    const QColor color = palette().color(QPalette::WindowText);
    // The program's drawings, in the bar's text colour: they follow a dark theme and need no icon theme.
    m_previous->setIcon(SymbolIcon::drawn(QStringLiteral("chevron.up"), color));
    m_next->setIcon(SymbolIcon::drawn(QStringLiteral("chevron.down"), color));
    m_close->setIcon(SymbolIcon::drawn(QStringLiteral("xmark"), color));
}

void FindBar::paintEvent(QPaintEvent*)
{
    // Drawn from the palette, which a dark theme of the editor replaces.
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.fillRect(QRect(0, height() - 1, width(), 1), palette().color(QPalette::Mid));
}

void FindBar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        drawIcons();
}

Qt::CaseSensitivity FindBar::sensitivity() const
{
    return m_case->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

void FindBar::open()
{
    if (!m_view)
        return;
    const QTextCursor cursor = m_view->textCursor();
    // Qt gives paragraph breaks in a selection as U+2029 and not as newlines, hence the separators
    // tested below.
    const QString selected = cursor.selectedText();
    // A selection within one paragraph becomes the find text; a longer one would find only itself.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator) &&
        !selected.contains(QChar::LineSeparator))
        m_find->setText(selected);
    // Typing in the find field looks for the first match from this position.
    m_origin = cursor.selectionStart();
    showReplaceRow();
    // The bar can be opened again while it is open, for instance to take over a new selection; the
    // check keeps the document from being connected twice.
    if (!m_open) {
        m_open = true;
        m_textWatch =
            connect(m_view->document(), &QTextDocument::contentsChanged, this, &FindBar::textChanged);
    }
    show();
    m_find->setFocus(Qt::ShortcutFocusReason);
    m_find->selectAll();
    // The selection stays as it is; if it is one of the matches, the count shows its number at
    // once.
    search(false);
}

void FindBar::close()
{
    if (!m_open)
        return;
    m_open = false;
    disconnect(m_textWatch);
    // A search still waiting would otherwise run after closing and give the matches back to the
    // view.
    m_staleTimer->stop();
    m_matches.clear();
    m_current = -1;
    hide();
    if (m_view) {
        m_view->setFindMatches({});
        m_view->setFocus(Qt::OtherFocusReason);
        m_view->ensureCursorVisible();
    }
}

void FindBar::showReplaceRow()
{
    m_replaceRow->setVisible(m_view && !m_view->isReadOnly());
}

void FindBar::textChanged()
{
    // The bar's own edits search again at once; the author's typing waits for a pause.
    if (!m_selecting)
        m_staleTimer->start();
}

void FindBar::searchIfStale()
{
    // A running timer is the mark that the text has changed since the last search. Positions in
    // the old list may no longer fit the text, so the search is done now instead of later.
    if (m_staleTimer->isActive()) {
        m_staleTimer->stop();
        search(false);
    }
}

// Finds the matches again and updates the view and the count. With selectFirst the selection moves
// to the first match from the origin; without it the selection stays. The origin itself is not
// changed, so lengthening the find text from "a" to "ab" looks again from the same place and not
// from the match found for "a".
void FindBar::search(bool selectFirst)
{
    // The message about replaced matches lasts only until the next search.
    m_replaced.reset();
    if (!m_view)
        return;
    m_matches = TextFind::matches(m_view->text(), m_find->text(), sensitivity());
    m_view->setFindMatches(m_matches);
    const QTextCursor cursor = m_view->textCursor();
    const TextRange selection{cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
    m_current = TextFind::indexOf(m_matches, selection);
    if (selectFirst) {
        const int index = TextFind::firstFrom(m_matches, m_origin);
        if (index >= 0) {
            select(index);
        } else if (cursor.hasSelection()) {
            // Nothing matches: the caret goes back to where the search began.
            QTextCursor caret(m_view->document());
            // The text may have become shorter since the origin was taken: an origin of 500 in a
            // text of 320 characters gives 320.
            caret.setPosition(std::min(m_origin, m_view->textSize()));
            m_selecting = true;
            m_view->setTextCursor(caret);
            m_selecting = false;
        }
    }
    showCount();
}

void FindBar::select(int index)
{
    // Callers pass lookup results straight in; a negative index, meaning no match, changes
    // nothing.
    if (!m_view || index < 0 || index >= m_matches.size())
        return;
    m_current = index;
    const TextRange match = m_matches.at(index);
    QTextCursor cursor(m_view->document());
    cursor.setPosition(match.location);
    // The anchor is at the start and the caret at the end: a match at 10 with length 3 leaves the
    // caret at 13.
    cursor.setPosition(match.end(), QTextCursor::KeepAnchor);
    m_selecting = true;
    m_view->setTextCursor(cursor);
    m_view->ensureCursorVisible();
    m_selecting = false;
    showCount();
}

void FindBar::showCount()
{
    m_count->setText(countText());
    const bool any = !m_matches.isEmpty();
    m_previous->setEnabled(any);
    m_next->setEnabled(any);
    const bool editable = m_view && !m_view->isReadOnly();
    m_replaceOne->setEnabled(any && editable);
    m_replaceAll->setEnabled(any && editable);
}

// The order of the cases matters: a finished replacement comes before everything else, and an
// empty field shows nothing instead of reporting that no match was found. Indexes count from zero,
// so index 2 of 7 matches reads "3 z 7"; with no current match only the total is shown.
QString FindBar::countText() const
{
    if (m_replaced)
        return tr("Nahrazeno: %1").arg(*m_replaced);
    if (m_find->text().isEmpty())
        return QString();
    if (m_matches.isEmpty())
        return tr("Nenalezeno");
    if (m_current >= 0)
        return tr("%1 z %2").arg(m_current + 1).arg(m_matches.size());
    return tr("Shod: %1").arg(m_matches.size());
}

void FindBar::findNext()
{
    step(true);
}

void FindBar::findPrevious()
{
    step(false);
}

void FindBar::step(bool forward)
{
    // With the bar closed or nothing to find, a step opens the bar so that the text can be
    // entered.
    if (!m_open || m_find->text().isEmpty()) {
        open();
        return;
    }
    searchIfStale();
    const QTextCursor cursor = m_view->textCursor();
    // The step starts from the view's selection and not from the last match shown, so it respects
    // a caret the author has moved.
    const TextRange selection{cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
    const int index =
        forward ? TextFind::next(m_matches, selection) : TextFind::previous(m_matches, selection);
    select(index);
    // Later edits of the find text search from the match reached here, not from where the bar was
    // opened.
    if (index >= 0)
        m_origin = m_matches.at(index).location;
}

// Replaces the selected match and selects the following one. When the selection is not a match, or
// the view refuses the change, it only steps forward, so the first press may select a match and
// the second replace it.
void FindBar::replace()
{
    if (!m_view || m_view->isReadOnly())
        return;
    searchIfStale();
    const QTextCursor cursor = m_view->textCursor();
    const TextRange selection{cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
    // Only a match the bar selected is replaced; otherwise the step goes to the next one first.
    if (TextFind::indexOf(m_matches, selection) >= 0) {
        m_selecting = true;
        const bool replaced = m_view->insertTyped(selection, m_replace->text(), SmartTyping::Source::pasting);
        m_selecting = false;
        if (replaced) {
            // The edit moves everything behind it: putting 5 characters in place of 3 shifts a
            // match at 20 to 22, so the old list cannot be used for the next step.
            search(false);
            const QTextCursor after = m_view->textCursor();
            select(TextFind::next(m_matches, {after.position(), 0}));
            return;
        }
    }
    findNext();
}

int FindBar::replaceAll()
{
    if (!m_view || m_view->isReadOnly())
        return 0;
    // The view gets positions from the list, so they must belong to the current text.
    searchIfStale();
    m_selecting = true;
    const int replaced = m_view->replaceAll(m_matches, m_replace->text());
    m_selecting = false;
    search(false);
    // Set after the search, which clears it; the count is then shown again to display the number.
    m_replaced = replaced;
    showCount();
    return replaced;
}

bool FindBar::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the keypad carries the keypad flag; left in, it would fail the comparisons with no
    // modifier or Shift alone.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool escape = key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier;
    // On a button, Return and the step keys are the button's own.
    if (!escape && watched != m_find && watched != m_replace)
        return QWidget::eventFilter(watched, event);
    const bool stepKey = isReturn(key) && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier);
    if (type == QEvent::ShortcutOverride) {
        // The bar's own keys, before any shortcut of the window.
        if (escape || stepKey)
            event->accept();
        return false;
    }
    if (escape) {
        close();
        return true;
    }
    if (stepKey) {
        // Plain Return replaces only from the replacement field; in the find field it goes to the
        // next match. Shift+Return goes back from both.
        if (watched == m_replace && modifiers == Qt::NoModifier)
            replace();
        else if (modifiers == Qt::ShiftModifier)
            findPrevious();
        else
            findNext();
        return true;
    }
    if (const std::optional<Step> step = stepFor(key)) {
        if (*step == Step::open)
            open();
        else if (*step == Step::next)
            findNext();
        else
            findPrevious();
        return true;
    }
    // Other keys go on to the field, which is how ordinary typing reaches it.
    return false;
}
