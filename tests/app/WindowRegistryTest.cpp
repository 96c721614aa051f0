/*
 * Opens windows through a registry that maps a declared id, and for some ids a value too, to one
 * living window, and checks that asking again returns the same pointer instead of a new window.
 * Declaration comes first, since an id never declared opens nothing. The remaining tests cover the
 * placeholder view: which of its optional parts create a button or a message, and how a long
 * message wraps.
 */
#include "app/widgets/WindowRegistry.h"
#include "shell/widgets/EmptyStateView.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(WindowRegistryTest, SingleWindowsAndGroupsKeyedByValue)
{
    WindowRegistry windows;
    int made = 0;
    // The flag after the size tells whether windows are kept per value. It is false here, so the
    // value given to open() does not lead to a second graph.
    windows.declare(QStringLiteral("graph"), {QStringLiteral("Mapa odkazů"), QSize(900, 680), false,
                                              [&made](const QString&) -> QWidget* {
                                                  ++made;
                                                  return new QLabel;
                                              }});
    // This id has no maker function, yet open() still has to return a window for each value.
    windows.declare(QStringLiteral("sheet"), {QStringLiteral("List"), QSize(760, 820), true, {}});

    QWidget* graph = windows.open(QStringLiteral("graph"), QStringLiteral("ignored"));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->windowTitle(), QStringLiteral("Mapa odkazů"));
    EXPECT_EQ(graph->size(), QSize(900, 680));
    EXPECT_TRUE(graph->isVisible());
    // Closing must not destroy the window: the next open() returns the same pointer and the
    // maker's count stays at 1.
    graph->close();
    EXPECT_EQ(windows.open(QStringLiteral("graph")), graph);
    EXPECT_EQ(made, 1);

    QWidget* a = windows.open(QStringLiteral("sheet"), QStringLiteral("a.md"));
    QWidget* b = windows.open(QStringLiteral("sheet"), QStringLiteral("b.md"));
    EXPECT_NE(a, b);
    EXPECT_EQ(windows.open(QStringLiteral("sheet"), QStringLiteral("a.md")), a);
    EXPECT_EQ(windows.window(QStringLiteral("sheet"), QStringLiteral("b.md")), b);

    EXPECT_EQ(windows.open(QStringLiteral("unknown")), nullptr);
}

// A second start opens the main window again: a minimized one comes back, maximized if it was.
TEST(WindowRegistryTest, OpeningAMinimizedWindowAgainBringsItBack)
{
    WindowRegistry windows;
    windows.declare(QStringLiteral("main"), {QStringLiteral("Vellora"), QSize(800, 600), false,
                                             [](const QString&) -> QWidget* { return new QLabel; }});
    QWidget* main = windows.open(QStringLiteral("main"));
    ASSERT_NE(main, nullptr);
    for (const Qt::WindowStates before :
         {Qt::WindowStates(Qt::WindowNoState), Qt::WindowStates(Qt::WindowMaximized)}) {
        main->setWindowState(before);
        // Minimizing adds a flag and keeps the maximized one, so bringing the window back must
        // clear the minimized flag alone. Showing it as a normal window would fail the second
        // round.
        main->showMinimized();
        ASSERT_TRUE(main->isMinimized());
        EXPECT_EQ(windows.open(QStringLiteral("main")), main);
        EXPECT_FALSE(main->isMinimized());
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(main->isMaximized(), before == Qt::WindowMaximized);
    }
    // The window is deleted while the registry is still in scope, so the registry is destroyed
    // after its window.
    delete main;
}

TEST(EmptyStateViewTest, ButtonOnlyWithTitleAndAction)
{
    int runs = 0;
    EmptyStateView both(QStringLiteral("folder"), QStringLiteral("Prázdno"), QStringLiteral("Nic tu není."),
                        QStringLiteral("Nový list"), [&runs] { ++runs; });
    ASSERT_NE(both.actionButton(), nullptr);
    both.actionButton()->click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(both.messageLabel()->text(), QStringLiteral("Nic tu není."));

    // A label without an action gives no button, and neither does an action without a label, as
    // the next view shows.
    EmptyStateView titleOnly(QStringLiteral("folder"), QStringLiteral("Prázdno"), std::nullopt,
                             QStringLiteral("Nový list"));
    EXPECT_EQ(titleOnly.actionButton(), nullptr);
    EXPECT_EQ(titleOnly.messageLabel(), nullptr);
    EmptyStateView actionOnly(QStringLiteral("folder"), QStringLiteral("Prázdno"), std::nullopt, std::nullopt,
                              [] {});
    EXPECT_EQ(actionOnly.actionButton(), nullptr);
}

TEST(EmptyStateViewTest, LongMessageWrapsInsideTheColumn)
{
    // 80 words of six characters make 480, far too long for one line of the column.
    EmptyStateView view(QStringLiteral("folder"), QStringLiteral("Prázdno"),
                        QString(QStringLiteral("slovo ")).repeated(80));
    // The view is much wider than 232 pixels, so the limit on the message must come from the
    // view's own layout. It is shown before measuring so that the layout has run.
    view.resize(800, 600);
    view.show();
    EXPECT_TRUE(view.messageLabel()->wordWrap());
    EXPECT_LE(view.messageLabel()->width(), 232);
    // A label lower than its height for this width would cut off the last lines.
    EXPECT_GE(view.messageLabel()->height(),
              view.messageLabel()->heightForWidth(view.messageLabel()->width()));
}

} // namespace
