#include "app/widgets/VelloraApp.h"
#include "app/widgets/MainWindow.h"
#include "app/widgets/SettingsWindow.h"
#include "editor/widgets/ThemeEditorView.h"
#include "platform/Settings.h"
#include "platform/SystemFolders.h"
#include "shell/AppState.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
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

// Turns the wheel over the middle of `widget` as the window system delivers it: to the window,
// which hands it to the widget under the pointer and, while nobody takes it, to its parents.
void turnWheel(QWidget* widget, int notches)
{
    QWidget* window = widget->window();
    const QPoint middle = widget->rect().center();
    QWheelEvent wheel(widget->mapTo(window, middle), widget->mapToGlobal(middle), QPoint(),
                      QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Sent, the event would lose the mark that it comes from the window system.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QCoreApplication::instance()->notify(window->windowHandle(), &wheel);
}

TEST(VelloraAppTest, TheWheelScrollsTheSettingsPageAndTurnsOnlyAControlWithTheFocus)
{
    Settings& settings = Settings::instance();
    for (const char* key : {"lineSpacing", "appearance", "settingsTab"})
        settings.remove(QString::fromLatin1(key));
    settings.setValue(QStringLiteral("tourShown"), true);
    VelloraApp app;
    auto* window = qobject_cast<SettingsWindow*>(app.windows().open(QStringLiteral("settings")));
    ASSERT_NE(window, nullptr);
    window->tabs()->setCurrentIndex(SettingsWindow::tabTags().indexOf(QStringLiteral("editor")));
    window->resize(window->width(), 420);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* page = qobject_cast<QScrollArea*>(window->tabs()->currentWidget());
    ASSERT_NE(page, nullptr);
    QScrollBar* scroll = page->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0) << "the page is taller than the window";

    QSlider* spacing = nullptr;
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (label->text() == QLatin1String("1,32"))
            spacing = label->parentWidget()->findChild<QSlider*>();
    }
    QComboBox* appearance = page->findChild<QComboBox*>();
    ASSERT_NE(spacing, nullptr);
    ASSERT_NE(appearance, nullptr);
    struct Case {
        const char* name;
        QWidget* control;
        std::function<int()> value;
    };
    for (const Case& c : {Case{"slider", spacing, [&] { return spacing->value(); }},
                          Case{"drop-down", appearance, [&] { return appearance->currentIndex(); }}}) {
        SCOPED_TRACE(c.name);
        page->ensureWidgetVisible(c.control);
        const int before = c.value();
        const int scrolled = scroll->value();
        const QString stored = settings.stringValue(QStringLiteral("lineSpacing")) + "|" +
                               settings.stringValue(QStringLiteral("appearance"));
        // Passing over the control, the wheel scrolls the page and leaves the setting alone.
        turnWheel(c.control, scrolled > 0 ? 2 : -2);
        EXPECT_EQ(c.value(), before);
        EXPECT_NE(scroll->value(), scrolled);
        EXPECT_FALSE(c.control->hasFocus());
        EXPECT_EQ(settings.stringValue(QStringLiteral("lineSpacing")) + "|" +
                      settings.stringValue(QStringLiteral("appearance")),
                  stored);
        // Once the control has the focus, the wheel is its own.
        page->ensureWidgetVisible(c.control);
        c.control->setFocus(Qt::TabFocusReason);
        const int here = scroll->value();
        turnWheel(c.control, c.value() > 0 ? 1 : -1);
        EXPECT_NE(c.value(), before);
        EXPECT_EQ(scroll->value(), here);
        window->setFocus();
    }
    for (const char* key : {"lineSpacing", "appearance", "settingsTab", "tourShown"})
        settings.remove(QString::fromLatin1(key));
}

} // namespace
