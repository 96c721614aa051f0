/*
 * Draws the sidebar's rows in one of two ways, chosen by the model's section role. A section gets
 * its small title, or nothing if the view has set a widget on it; other rows get the style's panel
 * and over it the icon, count, title, drop outline and focus ring. The count is placed before the
 * title, because its width decides where the title is elided. Each way out of paint() restores the
 * painter it saved.
 */
#include "navigation/widgets/SidebarDelegate.h"

#include "navigation/SidebarModel.h"
#include "navigation/widgets/GroupIconImage.h"
#include "navigation/widgets/KeyboardFocusRing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>

QColor SidebarDelegate::iconColor(const QModelIndex& index, bool selected, const QPalette& palette)
{
    // A group without a tint falls through to the colours of the other rows, so unselected it
    // takes the highlight colour.
    if (index.data(SidebarModel::GroupRowRole).toBool()) {
        if (selected)
            return Qt::white;
        const QVariant tint = index.data(SidebarModel::TintRole);
        if (tint.isValid())
            return tint.value<QColor>();
    }
    // On the selection's own colour an accent-coloured symbol would vanish.
    if (selected)
        return palette.color(QPalette::HighlightedText);
    return palette.color(QPalette::Highlight);
}

void SidebarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QPalette& palette = opt.palette;
    painter->save();
    if (index.data(SidebarModel::SectionRole).toBool()) {
        // A section with a widget of its own (the smart groups' "+") draws itself.
        if (const auto* view = qobject_cast<const QAbstractItemView*>(opt.widget);
            view && view->indexWidget(index)) {
            painter->restore();
            return;
        }
        QFont font = opt.font;
        font.setPointSizeF(font.pointSizeF() * 0.85);
        font.setBold(true);
        painter->setFont(font);
        painter->setPen(palette.color(QPalette::PlaceholderText));
        painter->drawText(opt.rect.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignBottom, opt.text);
        painter->restore();
        return;
    }
    const bool selected = opt.state & QStyle::State_Selected;
    // Title and icon are drawn by hand below, so the title is read from the index again there.
    opt.text.clear();
    opt.icon = QIcon();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

    const QRect area = opt.rect.adjusted(4, 1, -6, -1);
    const int iconSide = 16;
    const QRect iconRect(area.left(), area.center().y() - iconSide / 2, iconSide, iconSide);
    GroupIconImage::paint(*painter, iconRect, index.data(SidebarModel::SymbolRole).toString(),
                          iconColor(index, selected, palette));

    const QColor textColor = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    QRect textRect = area.adjusted(iconSide + 6, 0, 0, 0);
    const int count = index.data(SidebarModel::CountRole).toInt();
    // A row without a count reads as 0 and gets no badge, leaving the title the full width. A
    // badge 14 px wide takes 20 px from the title, 6 of them as a gap.
    if (count > 0) {
        const QString badge = QString::number(count);
        const int width = opt.fontMetrics.horizontalAdvance(badge);
        painter->setPen(selected ? textColor : palette.color(QPalette::PlaceholderText));
        painter->drawText(QRect(area.right() - width, area.top(), width, area.height()), Qt::AlignVCenter,
                          badge);
        textRect.setRight(area.right() - width - 6);
    }
    painter->setPen(textColor);
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                      opt.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, textRect.width()));

    // A persistent index, so the outline stays with its row while the model changes around it.
    if (m_dropTarget.isValid() && m_dropTarget == index) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(palette.color(QPalette::Highlight), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(opt.rect).adjusted(1, 1, -1, -1), 5, 5);
    }
    KeyboardFocusRing::paint(*painter, opt);
    painter->restore();
}

QSize SidebarDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // With a font 16 px high a section is 28 px tall and any other row 24; only the width is left
    // to the base class.
    const int height =
        option.fontMetrics.height() + (index.data(SidebarModel::SectionRole).toBool() ? 12 : 8);
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height);
}
