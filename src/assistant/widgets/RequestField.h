#pragma once

#include <QPlainTextEdit>

// The assistant's field for a request of one's own: as high as its hint when empty, growing
// with its text to four lines, then scrolling. Return sends the request; Shift+Return starts a new
// line.
class RequestField : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int mostLines = 4;

    explicit RequestField(QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }
    // The lines the field shows now, 1 to 4: of its text, or of its hint while it is empty.
    int shownLines() const;
    void setPlaceholderText(const QString& text)
    {
        QPlainTextEdit::setPlaceholderText(text);
        fitHeight();
    }

signals:
    void returnPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();
};
