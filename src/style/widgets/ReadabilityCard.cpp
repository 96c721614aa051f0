/*
 * Draws the readability figures of a text as a small card with a tinted, rounded background. The
 * constructor builds two alternatives, the block of figures and a short message, and
 * setReadability() switches between them. What the labels say, and which of the optional parts
 * appear, is settled by StylePanelText::card(); the widget only copies that answer into its
 * labels, so each call replaces what was shown before.
 */
#include "style/widgets/ReadabilityCard.h"

#include "shell/widgets/CapitalHeading.h"
#include "style/StylePanelText.h"
#include "style/widgets/StyleLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int padding = 10;
constexpr int cornerRadius = 8;
constexpr int topWordLines = 4;

} // namespace

ReadabilityCard::ReadabilityCard(QWidget* parent) : QFrame(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(6);

    QLabel* heading = StyleLook::secondaryLabel(tr("ČITELNOST"), this);
    heading->setFont(StyleLook::scaled(font(), 0.85, QFont::DemiBold));
    CapitalHeading::keepAccents(heading);
    column->addWidget(heading);

    // The figures share one container, so a single setVisible() swaps them all for the short
    // message.
    m_figures = new QWidget(this);
    auto* figures = new QVBoxLayout(m_figures);
    figures->setContentsMargins(0, 0, 0, 0);
    figures->setSpacing(4);

    auto* indexRow = new QWidget(m_figures);
    indexRow->setToolTip(tr("Index LIX = průměrná délka věty + procento slov delších než 6 písmen. Beletrie "
                            "bývá 35–45, odborný text nad 55."));
    auto* index = new QHBoxLayout(indexRow);
    index->setContentsMargins(0, 0, 0, 0);
    m_lix = new QLabel(indexRow);
    m_lix->setFont(StyleLook::scaled(font(), 2.0, QFont::DemiBold));
    m_level = StyleLook::secondaryLabel(QString(), indexRow);
    index->addWidget(m_lix, 0, Qt::AlignBaseline);
    index->addWidget(m_level, 0, Qt::AlignBaseline);
    index->addStretch();
    figures->addWidget(indexRow);

    m_average = addStatRow(tr("Průměrná věta"), m_figures);
    m_dialogs = addStatRow(tr("Dialogy"), m_figures);
    // The Czech verbs counted in a Czech text: other languages name them as what they are.
    m_weakVerbs = addStatRow(tr("dělat / mít / dát"), m_figures);
    // Kept because the row as a whole has to be hidden: hiding the value alone would leave its
    // caption standing.
    m_weakVerbsRow = m_weakVerbs->parentWidget();

    m_topWords = StyleLook::secondaryLabel(QString(), m_figures);
    m_topWords->setWordWrap(true);
    m_topWords->setFont(StyleLook::scaled(font(), 0.85, QFont::Normal));
    // Caps the wrapped words at four lines. The metrics are read after setFont(), since the
    // smaller type has a smaller line spacing.
    m_topWords->setMaximumHeight(m_topWords->fontMetrics().lineSpacing() * topWordLines);
    figures->addWidget(m_topWords);
    column->addWidget(m_figures);

    m_shortMessage = StyleLook::secondaryLabel(QString(), this);
    m_shortMessage->setWordWrap(true);
    column->addWidget(m_shortMessage);

    // Runs an empty reading through the usual path, so visibility and texts agree before the first
    // real one arrives.
    setReadability(Readability());
}

// The parent must already have its layout, as the row is added through parent->layout(). The
// value's parent is the row itself, which the constructor relies on to reach the weak verbs' row.
QLabel* ReadabilityCard::addStatRow(const QString& label, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(StyleLook::secondaryLabel(label, row), 0, Qt::AlignBaseline);
    layout->addStretch();
    auto* value = new QLabel(row);
    layout->addWidget(value, 0, Qt::AlignBaseline);
    parent->layout()->addWidget(row);
    return value;
}

void ReadabilityCard::setReadability(const Readability& r)
{
    const StylePanelText::Card card = StylePanelText::card(r);
    m_figures->setVisible(card.figures);
    m_shortMessage->setVisible(!card.figures);
    m_shortMessage->setText(card.shortMessage);
    m_lix->setText(card.lix);
    m_level->setText(card.level);
    m_average->setText(card.averageSentence);
    m_dialogs->setText(card.dialogs);
    // An absent optional hides its part and also clears the text, so nothing from an earlier
    // reading lingers in the hidden label.
    m_weakVerbsRow->setVisible(card.weakVerbs.has_value());
    m_weakVerbs->setText(card.weakVerbs.value_or(QString()));
    m_topWords->setVisible(card.topWords.has_value());
    m_topWords->setText(card.topWords.value_or(QString()));
}

bool ReadabilityCard::showsFigures() const
{
    // Asks for the card's own choice: isVisible() would also be false while the card or its window
    // is not on screen.
    return !m_figures->isHidden();
}

void ReadabilityCard::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A faint veil of the text colour, so the card stands out on light and dark palettes alike.
    QColor fill = palette().color(QPalette::Text);
    fill.setAlphaF(0.05f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    QFrame::paintEvent(event);
}
