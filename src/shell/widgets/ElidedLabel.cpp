/*
 * Draws the label's text cut to the present width. Painting and the tooltip both go through
 * shownText(), so the tooltip appears exactly when the drawn text differs from the whole.
 */
#include "shell/widgets/ElidedLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

ElidedLabel::ElidedLabel(QWidget* parent) : ElidedLabel(QString(), parent) {}

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    // Eliding cuts plain characters; in rich text it would cut through tags.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Room for a few letters and the ellipsis; the rest is elided.
    QSize size = QLabel::minimumSizeHint();
    const QMargins margins = contentsMargins();
    // The smaller of the two widths: a short text such as "Ab" keeps its own minimum and is not
    // padded to the width of "Mmm…".
    size.setWidth(std::min(size.width(), fontMetrics().horizontalAdvance(QStringLiteral("Mmm…")) +
                                             margins.left() + margins.right()));
    return size;
}

QString ElidedLabel::shownText() const
{
    // Margins wider than the label would give a negative width.
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, contentsRect().width()));
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                          shownText(), foregroundRole());
}

bool ElidedLabel::event(QEvent* event)
{
    // A tooltip set by the owner wins over the whole text.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && shownText() != text()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}
