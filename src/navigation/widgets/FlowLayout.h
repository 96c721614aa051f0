#pragma once

#include <QLayout>
#include <QList>

// Fills rows from left to right and starts a new row when the next child would not fit. The
// same spacing lies between neighbours and between rows; children keep their ideal sizes,
// and the first child of a row always stays on it, however wide.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(int spacing, QWidget* parent = nullptr);
    ~FlowLayout() override;

    // The wrap width when nothing proposes one.
    static constexpr int openWidth = 260;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return measure(width).height(); }
    QSize sizeHint() const override { return measure(openWidth); }
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

    // Width `wrapWidth` (or `openWidth` when none) by the height the rows need.
    QSize measure(int wrapWidth) const;

private:
    int m_spacing;
    QList<QLayoutItem*> m_items;
};
