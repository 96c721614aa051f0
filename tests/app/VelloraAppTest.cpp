#include "app/widgets/VelloraApp.h"
#include "app/widgets/AppServices.h"
#include "app/widgets/MainWindow.h"
#include "app/widgets/ScreenFit.h"
#include "app/widgets/SettingsWindow.h"
#include "assistant/ClaudeClient.h"
#include "assistant/StoryTask.h"
#include "assistant/widgets/StoryAssistantWindow.h"
#include "editor/ReadAloudControl.h"
#include "editor/widgets/MarkdownEditor.h"
#include "editor/widgets/ThemeEditorView.h"
#include "editor/widgets/VelloraTextView.h"
#include "library/LibrarySheet.h"
#include "platform/Settings.h"
#include "platform/SystemFolders.h"
#include "shell/AppState.h"
#include "system/SpotlightIndexer.h"
#include "system/widgets/ReadAloudSpeaker.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

namespace {

TEST(VelloraAppTest, FirstWindowStartsTheDefaultLibrary)
{
    Settings::instance().setValue(QStringLiteral("tourShown"), true);
    AppServices services;
    VelloraApp app(services);
    // Making the application value leaves the library alone; the main window starts it.
    EXPECT_FALSE(app.hasState());

    auto* window = qobject_cast<MainWindow*>(app.windows().open(QStringLiteral("main")));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(app.hasState());
    EXPECT_EQ(app.windows().open(QStringLiteral("main")), window);
    const QString root = QDir(SystemFolders::documents()).filePath(QStringLiteral("Vellora"));
    EXPECT_EQ(app.state().library().root(), root);
    EXPECT_TRUE(QDir(root).exists(QStringLiteral("Doručené")));
    EXPECT_TRUE(QDir(root).exists(QStringLiteral(".vellora")));
    // The desktop's search index of the services follows the library the window started.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return services.searchIndex().isPending() || services.searchIndex().reindexCount() > 0; },
        10000));

    QWidget* story = app.windows().open(QStringLiteral("story"), QStringLiteral("x:nothing"));
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->windowTitle(), QStringLiteral("Asistent pro knihu"));
    EXPECT_TRUE(story->findChildren<QWidget*>().isEmpty());

    // The theme editor opens through the state, as the menu asks for it.
    app.state().openWindow(QStringLiteral("themes"));
    QWidget* themes = app.windows().window(QStringLiteral("themes"));
    ASSERT_NE(themes, nullptr);
    EXPECT_TRUE(qobject_cast<ThemeEditorView*>(themes) || themes->findChild<ThemeEditorView*>());
    // A story job without a key offers the settings, where the key goes.
    ClaudeClient::rememberKey(std::nullopt);
    auto* check = qobject_cast<StoryAssistantWindow*>(
        app.windows().open(QStringLiteral("story"), StoryTask::continuity(QStringLiteral("Doručené")).id()));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->page(), StoryAssistantWindow::Page::noKey);
    QPushButton* openSettings = nullptr;
    for (QPushButton* button : check->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Otevřít Nastavení") && button->isVisibleTo(check))
            openSettings = button;
    }
    ASSERT_NE(openSettings, nullptr);
    openSettings->click();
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
    AppServices services;
    VelloraApp app(services);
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

namespace {

// The settings window is made afresh at each opening; closed by its title bar's button it
// must open again on the next request, as it does after Escape.
TEST(VelloraAppTest, SettingsWindowOpensAgainAfterItsCloseButton)
{
    Settings::instance().setValue(QStringLiteral("tourShown"), true);
    AppServices services;
    VelloraApp app(services);
    app.windows().open(QStringLiteral("main"));
    for (int round = 0; round < 3; ++round) {
        app.state().openWindow(QStringLiteral("settings"));
        QPointer<QWidget> settings = app.windows().window(QStringLiteral("settings"));
        ASSERT_NE(settings, nullptr) << "round " << round;
        EXPECT_TRUE(settings->isVisible()) << "round " << round;
        // What the title bar's close button asks of the window.
        ASSERT_NE(settings->windowHandle(), nullptr);
        settings->windowHandle()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!settings || !settings->isVisible());
    }
    Settings::instance().remove(QStringLiteral("tourShown"));
}

} // namespace

namespace {

TEST(ScreenFitTest, FrameFitsTheFreeAreaDownToItsMinimum)
{
    const QRect screen(0, 0, 1024, 700);
    const struct {
        QRect frame;
        QSize minimum;
        QRect expected;
    } cases[] = {
        {{0, 0, 800, 600}, {}, {0, 0, 800, 600}},            // fits: left alone
        {{0, 0, 1320, 870}, {860, 570}, {0, 0, 1024, 700}},  // the main window's default size
        {{300, 200, 900, 680}, {}, {124, 20, 900, 680}},     // moved back onto the screen
        {{0, 0, 1320, 870}, {1100, 750}, {0, 0, 1100, 750}}, // never below the minimum
        {{-50, -20, 400, 300}, {}, {0, 0, 400, 300}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScreenFit::fitted(c.frame, c.minimum, screen), c.expected) << c.frame.width();
    // A panel at the top of the screen takes its height from the free area.
    EXPECT_EQ(ScreenFit::fitted({0, 0, 1320, 870}, {}, {0, 32, 1024, 668}), QRect(0, 32, 1024, 668));
}

// The program's windows open inside the screen even where their default size is larger
// (the offscreen screen of the tests is 800 × 600).
TEST(VelloraAppTest, WindowsOpenInsideTheScreen)
{
    Settings::instance().setValue(QStringLiteral("tourShown"), true);
    AppServices services;
    VelloraApp app(services);
    QWidget* main = app.windows().open(QStringLiteral("main"));
    ASSERT_NE(main, nullptr);
    const QRect available = main->screen()->availableGeometry();
    ASSERT_LT(available.height(), 840);
    EXPECT_LE(main->frameGeometry().height(), available.height());
    EXPECT_LE(main->width(), std::max(available.width(), main->minimumWidth()));
    for (const QString& id : {QStringLiteral("graph"), QStringLiteral("sheet")}) {
        QWidget* window = app.windows().open(id, QStringLiteral("Doručené/x.md"));
        ASSERT_NE(window, nullptr) << id.toStdString();
        EXPECT_LE(window->frameGeometry().height(), available.height()) << id.toStdString();
        EXPECT_LE(window->width(), std::max(available.width(), window->minimumSizeHint().width()))
            << id.toStdString();
    }
    Settings::instance().remove(QStringLiteral("tourShown"));
}

} // namespace

// The reader the root makes is the one the editors tell of their edits, for as long as it lives.
TEST(VelloraAppTest, TheRootsSpeakerIsTheOneTheEditorsReach)
{
    const ReadAloudControl* made = nullptr;
    {
        AppServices services;
        made = &services.speaker();
        EXPECT_EQ(&ReadAloudControl::installed(), made);
    }
    EXPECT_NE(&ReadAloudControl::installed(), made);
}

// The Czech and Slovak layouts give letters and signs on the unshifted number row: a press of
// its keys with Ctrl or Alt comes as the layout's symbol with the key's scan code, as the X and
// Wayland platforms deliver it. Each shortcut the menus show runs, and nothing is typed; Alt
// with a letter (Alt+Ú, beside a mnemonic) types nothing either.
TEST(VelloraAppTest, TheNumberRowShortcutsWorkOnTheCzechAndSlovakLayouts)
{
    Settings::instance().setValue(QStringLiteral("tourShown"), true);
    AppServices services;
    VelloraApp app(services);
    QWidget* window = app.windows().open(QStringLiteral("main"));
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    AppState& state = app.state();
    const QString line = QStringLiteral("Večer se vrátil.");
    LibrarySheet* sheet = state.library().newSheet(QStringLiteral("Doručené"), line + u'\n');
    ASSERT_NE(sheet, nullptr);
    state.open(sheet);
    MarkdownEditor* editor = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (MarkdownEditor* shown : window->findChildren<MarkdownEditor*>())
                if (shown->isVisible() && shown->textView()->hasFocus() &&
                    shown->textView()->text() == line + u'\n')
                    editor = shown;
            return editor != nullptr;
        },
        10000));
    VelloraTextView* view = editor->textView();
    struct Press {
        const char* name;
        Qt::Key key;
        QString text;
        quint32 scanCode;
        Qt::KeyboardModifiers modifiers;
        QString expected;
    };
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    const QList<Press> presses = {
        {"cz Ctrl+Alt+1 (+)", Qt::Key_Plus, QStringLiteral("+"), 10, ctrlAlt, QStringLiteral("# ") + line},
        {"cz Ctrl+Alt+0 (é)", Qt::Key_Eacute, QStringLiteral("é"), 19, ctrlAlt, line},
        {"sk Ctrl+Alt+2 (ľ)", Qt::Key(0x13d), QStringLiteral("ľ"), 11, ctrlAlt, QStringLiteral("## ") + line},
        {"cz Ctrl+Alt+3 (š)", Qt::Key(0x160), QStringLiteral("š"), 12, ctrlAlt,
         QStringLiteral("### ") + line},
        {"sk Ctrl+Alt+0 (é)", Qt::Key_Eacute, QStringLiteral("é"), 19, ctrlAlt, line},
        {"cz Alt+Ú", Qt::Key_Uacute, QStringLiteral("ú"), 34, Qt::AltModifier, line},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.name);
        QTextCursor caret(view->document());
        caret.setPosition(3);
        view->setTextCursor(caret);
        QKeyEvent down(QEvent::KeyPress, press.key, press.modifiers, press.scanCode, 0, 0, press.text);
        QKeyEvent up(QEvent::KeyRelease, press.key, press.modifiers, press.scanCode, 0, 0, press.text);
        QApplication::sendEvent(QApplication::focusWidget(), &down);
        QApplication::sendEvent(QApplication::focusWidget(), &up);
        EXPECT_EQ(view->text(), press.expected + u'\n');
    }
    // Ctrl+3 on the Czech row ("š") opens the overview, as on a US keyboard.
    ASSERT_FALSE(state.showDashboard());
    QKeyEvent overview(QEvent::KeyPress, Qt::Key(0x160), Qt::ControlModifier, 12, 0, 0, QStringLiteral("š"));
    QApplication::sendEvent(QApplication::focusWidget(), &overview);
    EXPECT_TRUE(state.showDashboard());
    state.library().flushAll();
    QFile file(state.library().url(sheet->relPath()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), line + u'\n')
        << "no letter of the number row reached the file";
}
