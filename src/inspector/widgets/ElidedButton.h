#pragma once

#include <QPushButton>

// A flat row button whose text ends in "…" when the column is narrower than the text, and
// shows in full as its tooltip then. Its text() stays whole.
class ElidedButton : public QPushButton {
    Q_OBJECT
public:
    ElidedButton(const QString& text, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QString shownText() const;
};
