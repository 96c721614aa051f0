#include "app/widgets/VelloraApp.h"
#include "app/widgets/MainWindow.h"
#include "app/widgets/SettingsWindow.h"
#include "editor/widgets/ThemeEditorView.h"
#include "platform/Settings.h"
#include "platform/SystemFolders.h"
#include "shell/AppState.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(VelloraAppTest, FirstWindowStartsTheDefaultLibrary)
{
    Settings::instance().setValue(QStringLiteral("tourShown"), true);
    VelloraApp app;
    // Making the application value leaves the library alone; the main window starts it.
    EXPECT_FALSE(AppState::hasShared());

    auto* window = qobject_cast<MainWindow*>(app.windows().open(QStringLiteral("main")));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(AppState::hasShared());
    EXPECT_EQ(app.windows().open(QStringLiteral("main")), window);
    const QString root = QDir(SystemFolders::documents()).filePath(QStringLiteral("Vellora"));
    EXPECT_EQ(AppState::shared().library().root(), root);
    EXPECT_TRUE(QDir(root).exists(QStringLiteral("Doručené")));
    EXPECT_TRUE(QDir(root).exists(QStringLiteral(".vellora")));

    QWidget* story = app.windows().open(QStringLiteral("story"), QStringLiteral("x:nothing"));
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->windowTitle(), QStringLiteral("Asistent pro knihu"));
    EXPECT_TRUE(story->findChildren<QWidget*>().isEmpty());

    // The theme editor opens through the state, as the menu asks for it.
    AppState::shared().openWindow(QStringLiteral("themes"));
    QWidget* themes = app.windows().window(QStringLiteral("themes"));
    ASSERT_NE(themes, nullptr);
    EXPECT_TRUE(qobject_cast<ThemeEditorView*>(themes) || themes->findChild<ThemeEditorView*>());
    AppState::shared().openWindow(QStringLiteral("settings"));
    EXPECT_NE(qobject_cast<SettingsWindow*>(app.windows().window(QStringLiteral("settings"))), nullptr);
    Settings::instance().remove(QStringLiteral("tourShown"));
}

} // namespace
