/*
 * Checks the icon colour of sidebar rows: the group's tint or the palette's highlight normally,
 * and a contrasting colour when selected, since a highlight-coloured icon would vanish on the
 * highlighted row.
 */
#include <QApplication>
#include <QStandardItemModel>
#include <gtest/gtest.h>

#include "navigation/SidebarModel.h"
#include "navigation/widgets/SidebarDelegate.h"

namespace {

TEST(SidebarDelegateTest, SelectedRowsKeepTheirSymbolVisible)
{
    QStandardItemModel model;
    // This row has no roles set, so its colour comes from the palette alone.
    auto* library = new QStandardItem(QStringLiteral("Všechny listy"));
    auto* group = new QStandardItem(QStringLiteral("Román"));
    group->setData(true, SidebarModel::GroupRowRole);
    group->setData(QColor(Qt::red), SidebarModel::TintRole);
    model.appendRow({library});
    model.appendRow({group});
    const QPalette palette = QApplication::palette();

    EXPECT_EQ(SidebarDelegate::iconColor(model.index(0, 0), false, palette),
              palette.color(QPalette::Highlight));
    EXPECT_EQ(SidebarDelegate::iconColor(model.index(0, 0), true, palette),
              palette.color(QPalette::HighlightedText));
    EXPECT_EQ(SidebarDelegate::iconColor(model.index(1, 0), false, palette), QColor(Qt::red));
    // Selection overrides the tint.
    EXPECT_EQ(SidebarDelegate::iconColor(model.index(1, 0), true, palette), QColor(Qt::white));
}

} // namespace
