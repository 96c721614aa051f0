#pragma once

#include <QLabel>

// A one-line label that ends its text in "…" when it is given less room than the text needs
// (a long group name in a narrow column), and shows the whole text as its tooltip then. It may
// shrink to a few letters, so a long text never widens the column it stands in. Its text()
// stays whole.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    // The text as it is drawn now.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};
