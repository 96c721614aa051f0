#include "style/widgets/StyleFindingRow.h"

#include "editor/EditorColors.h"
#include "shell/widgets/ElidedLabel.h"
#include "style/StylePanelText.h"
#include "style/widgets/StyleLook.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int dotSize = 7;
constexpr int dotColumn = 16;
constexpr int margin = 4;
// Room kept free under the fix button, so that no text runs beneath it.
constexpr int fixRoom = 58;

QLabel* passiveLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

StyleFindingRow::StyleFindingRow(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // As tall as the message's lines at the width the row is given (its layout's height for
    // width): a fixed height would be the height at the hint's width, and a message that wraps to
    // more lines once the list's scroll bar takes its room would be cut at top and bottom.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(dotColumn, margin, margin, margin);
    layout->setSpacing(1);

    m_message = passiveLabel(this);
    // The whole message, in as many lines as it takes.
    m_message->setWordWrap(true);
    layout->addWidget(m_message);

    m_context = new ElidedLabel(this);
    m_context->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.85);
    m_context->setFont(small);
    m_context->setForegroundRole(QPalette::PlaceholderText);
    // One line: what does not fit ends in "…" at the panel's edge.
    m_context->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(m_context);

    m_fix = new QToolButton(this);
    m_fix->setText(tr("Opravit"));
    m_fix->setAutoRaise(false);
    m_fix->hide();
    connect(m_fix, &QToolButton::clicked, this, &StyleFindingRow::fixClicked);
}

void StyleFindingRow::setFinding(const StyleIssue& issue, const QString& context)
{
    m_issue = issue;
    m_message->setText(issue.message);
    m_context->setText(context);
    const bool fixable = issue.fix && issue.fixRange;
    m_fix->setVisible(fixable);
    m_fix->setToolTip(fixable ? StylePanelText::fixToolTip(*issue.fix) : QString());
    // Room for the button as wide as its text is in the interface language.
    const int fixWidth = std::max(fixRoom, m_fix->sizeHint().width() + 2 * margin);
    layout()->setContentsMargins(dotColumn, margin, fixable ? fixWidth : margin, margin);
    placeFixButton();
    update();
}

void StyleFindingRow::placeFixButton()
{
    const QSize size = m_fix->sizeHint();
    m_fix->setGeometry(width() - size.width() - margin, margin, size.width(), size.height());
}

void StyleFindingRow::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    placeFixButton();
}

void StyleFindingRow::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        update();
}

void StyleFindingRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isDown()) {
        QColor hover = palette().color(QPalette::Text);
        hover.setAlphaF(isDown() ? 0.10f : 0.05f);
        painter.fillRect(rect(), hover);
    }
    const Appearance appearance = StyleLook::appearanceOf(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(EditorColors::styleRuleColor(rawValue(m_issue.rule)).resolved(appearance));
    // Level with the middle of the message's first line.
    const int centerY = margin + m_message->fontMetrics().lineSpacing() / 2;
    painter.drawEllipse(QRectF((dotColumn - dotSize) / 2.0, centerY - dotSize / 2.0, dotSize, dotSize));
}
