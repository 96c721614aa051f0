/*
 * Builds the main window over two sheets and checks that its inspector column appears once the
 * dashboard is on, and that opening another sheet gives the existing style panel that sheet
 * instead of creating a new panel.
 */
#include "shell/ShellFixture.h"

#include "app/widgets/MainWindow.h"
#include "style/widgets/StylePanel.h"

#include <gtest/gtest.h>

namespace {

class StyleHostingTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        Settings::instance().setValue(QStringLiteral("tourShown"), true);
    }
};

TEST_F(StyleHostingTest, TheInspectorColumnHoldsTheStylePanelOfTheCurrentSheet)
{
    LibrarySheet* first = addSheet(QStringLiteral("Kniha/a.md"));
    LibrarySheet* second = addSheet(QStringLiteral("Kniha/b.md"));
    MainWindow window(*state, appServices);
    // The window is never shown, so isVisible() would stay false; isVisibleTo() tells whether the
    // column would appear along with the window.
    EXPECT_FALSE(window.inspectorColumn()->isVisibleTo(&window));
    state->setShowDashboard(true);
    EXPECT_TRUE(window.inspectorColumn()->isVisibleTo(&window));

    // The panel exists while its tab is shown and follows the sheet as the same panel.
    state->setInspectorTab(QStringLiteral("styl"));
    state->open(first);
    auto* panel = window.inspectorColumn()->findChild<StylePanel*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->sheet(), first);
    state->open(second);
    EXPECT_EQ(window.inspectorColumn()->findChild<StylePanel*>(), panel);
    EXPECT_EQ(panel->sheet(), second);
}

} // namespace
