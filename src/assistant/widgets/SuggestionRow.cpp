/*
 * Builds the whole row in the constructor from its own copy of the suggestion, so a changed
 * suggestion needs a new row. The two buttons and the mouse handler only emit signals: nothing
 * here applies the replacement or removes the row, which is left to whoever connects to them.
 * Helpers in the unnamed namespace make the labels and the icon buttons.
 */
#include "assistant/widgets/SuggestionRow.h"

#include "assistant/widgets/AssistantLabels.h"
#include "platform/widgets/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    return AssistantLabels::plain(text, parent);
}

QToolButton* iconButton(const QString& icon, const QString& fallback, const QString& help, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(SymbolIcon::icon(icon));
    // The symbol may have no image, and an auto-raised button without one would look empty, so a
    // character stands in for it.
    if (button->icon().isNull())
        button->setText(fallback);
    button->setToolTip(help);
    button->setAccessibleName(help);
    return button;
}

} // namespace

SuggestionRow::SuggestionRow(const Suggestion& suggestion, QWidget* parent)
    : QFrame(parent), m_suggestion(suggestion)
{
    setObjectName(QStringLiteral("suggestionRow"));
    // The object name in the selector keeps the background and rounded corners on the row itself,
    // not on the labels and buttons inside it.
    setStyleSheet(
        QStringLiteral("#suggestionRow { background: rgba(128, 128, 128, 0.12); border-radius: 7px; }"));
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(4);
    auto* line = new QHBoxLayout();
    line->setSpacing(6);
    auto* original = plainLabel(suggestion.original, this);
    QFont struck = original->font();
    struck.setStrikeOut(true);
    original->setFont(struck);
    original->setForegroundRole(QPalette::PlaceholderText);
    line->addWidget(original);
    line->addWidget(plainLabel(QStringLiteral("→"), this));
    auto* replacement =
        plainLabel(suggestion.replacement.isEmpty() ? tr("(smazat)") : suggestion.replacement, this);
    QFont medium = replacement->font();
    medium.setWeight(QFont::Medium);
    replacement->setFont(medium);
    line->addWidget(replacement);
    line->addStretch(1);
    m_accept = iconButton(QStringLiteral("dialog-ok-apply"), QStringLiteral("✓"), tr("Přijmout"), this);
    m_reject = iconButton(QStringLiteral("dialog-cancel"), QStringLiteral("✕"), tr("Odmítnout"), this);
    line->addWidget(m_accept);
    line->addWidget(m_reject);
    column->addLayout(line);
    if (!suggestion.reason.isEmpty()) {
        auto* reason = plainLabel(suggestion.reason, this);
        reason->setForegroundRole(QPalette::PlaceholderText);
        QFont small = reason->font();
        // Scales whatever size the label already has: 10 points become 9.
        small.setPointSizeF(small.pointSizeF() * 0.9);
        reason->setFont(small);
        column->addWidget(reason);
    }
    connect(m_accept, &QToolButton::clicked, this, &SuggestionRow::accepted);
    connect(m_reject, &QToolButton::clicked, this, &SuggestionRow::rejected);
}

void SuggestionRow::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must still be inside the row, so pressing and then dragging off it cancels the
    // click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QFrame::mouseReleaseEvent(event);
}
