#include "assistant/widgets/RequestField.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

RequestField::RequestField(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QPlainTextEdit::textChanged, this, &RequestField::fitHeight);
    fitHeight();
}

int RequestField::shownLines() const
{
    if (document()->isEmpty() && !placeholderText().isEmpty()) {
        // The hint is drawn wrapped to the field's width: an empty field shows all of its lines.
        const int width = std::max(1, viewport()->width() - int(2 * document()->documentMargin()));
        const QRect hint = fontMetrics().boundingRect(QRect(0, 0, width, QWIDGETSIZE_MAX), Qt::TextWordWrap,
                                                      placeholderText());
        const int spacing = std::max(1, fontMetrics().lineSpacing());
        return std::clamp((hint.height() + spacing - 1) / spacing, 1, mostLines);
    }
    int lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines += block.layout() && block.layout()->lineCount() > 0 ? block.layout()->lineCount() : 1;
    return std::clamp(lines, 1, mostLines);
}

void RequestField::fitHeight()
{
    const int lines = shownLines();
    const QMargins frame = contentsMargins();
    const int height = lines * fontMetrics().lineSpacing() + int(2 * document()->documentMargin()) +
                       frame.top() + frame.bottom();
    setFixedHeight(height);
    setVerticalScrollBarPolicy(lines < mostLines ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void RequestField::keyPressEvent(QKeyEvent* event)
{
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isReturn && !(event->modifiers() & Qt::ShiftModifier)) {
        emit returnPressed();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void RequestField::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    // A new width wraps the text into more or fewer lines.
    fitHeight();
}
