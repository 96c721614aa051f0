/*
 * Wraps child items into rows at their hinted sizes. Measuring and placing walk the same list with
 * the same wrap test, so the height reported for a width matches the rows later laid out at it. A
 * change to the row rule must go into both walks.
 */
#include "navigation/widgets/FlowLayout.h"

#include <QWidget>

FlowLayout::FlowLayout(int spacing, QWidget* parent) : QLayout(parent), m_spacing(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // The loop ends because taking from an empty list yields null.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

QSize FlowLayout::minimumSize() const
{
    // Rows wrap to any width; the height follows through heightForWidth.
    return QSize(0, 0);
}

QSize FlowLayout::measure(int wrapWidth) const
{
    const int width = wrapWidth > 0 ? wrapWidth : openWidth;
    int x = 0;
    int rowHeight = 0;
    int total = 0;
    for (const QLayoutItem* item : m_items) {
        const QSize size = item->sizeHint();
        // With spacing 8 and width 100, two children of 46 share a row: the second starts at 54
        // and ends at exactly 100.
        if (x > 0 && x + size.width() > width) {
            total += rowHeight + m_spacing;
            x = 0;
            rowHeight = 0;
        }
        x += size.width() + m_spacing;
        rowHeight = std::max(rowHeight, size.height());
    }
    // The last row adds its height without spacing after it; an empty layout measures 0 high.
    return QSize(width, total + rowHeight);
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    int x = rect.left();
    int y = rect.top();
    int rowHeight = 0;
    // The right edge as a position past the last pixel, so a child ending there still fits.
    const int right = rect.left() + rect.width();
    for (QLayoutItem* item : m_items) {
        const QSize size = item->sizeHint();
        if (x > rect.left() && x + size.width() > right) {
            x = rect.left();
            y += rowHeight + m_spacing;
            rowHeight = 0;
        }
        item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + m_spacing;
        rowHeight = std::max(rowHeight, size.height());
    }
}
