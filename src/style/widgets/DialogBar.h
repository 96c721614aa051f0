#pragma once

#include <QWidget>

// A share drawn as a short bar with its percentage beside it, as the group analysis shows the
// dialogue of each chapter. A share above 1 fills the bar and still prints its true value.
class DialogBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int barWidth = 36;
    static constexpr int barHeight = 5;

    explicit DialogBar(double share, QWidget* parent = nullptr);

    double share() const { return m_share; }
    // The filled part of the bar, in pixels.
    double filledWidth() const;
    QString text() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_share;
};
