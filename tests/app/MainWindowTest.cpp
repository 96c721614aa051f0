/*
 * Drives a real main window over the fixture's state, library and settings and checks what passes
 * between them: column layout, focus mode, library errors shown as an alert, saving and rescanning
 * on activation, and the first-run tour. State is often prepared before the window is built,
 * because what the window finds at its construction is part of the check. Activation changes are
 * simulated by emitting the application's signal directly, and the results are read straight after
 * it, without running the event loop.
 */
#include "shell/ShellFixture.h"

#include "app/widgets/MainWindow.h"
#include "library/SaveCycle.h"

#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTest>

namespace {

class MainWindowTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // With the flag stored, showing a window opens no tour. The tour test removes the key
        // again.
        Settings::instance().setValue(QStringLiteral("tourShown"), true);
    }
};

TEST_F(MainWindowTest, ColumnsInOrderWithTheirWidths)
{
    MainWindow window(*state, appServices);
    window.show();
    QSplitter* splitter = window.splitter();
    ASSERT_EQ(splitter->count(), 4);
    EXPECT_EQ(splitter->widget(0), window.sidebarColumn());
    EXPECT_EQ(splitter->widget(2), window.detailColumn());
    EXPECT_EQ(window.sidebarColumn()->minimumWidth(), 180);
    EXPECT_EQ(window.sidebarColumn()->maximumWidth(), 320);
    EXPECT_EQ(window.listColumn()->minimumWidth(), 240);
    EXPECT_EQ(window.detailColumn()->minimumWidth(), 380);
    EXPECT_EQ(window.inspectorColumn()->maximumWidth(), 360);
    // isVisibleTo tells whether the column would be visible if the window were, so the answer does
    // not hang on the window having reached the screen. The state's dashboard flag is what shows
    // and hides the inspector.
    EXPECT_FALSE(window.inspectorColumn()->isVisibleTo(&window));
    state->setShowDashboard(true);
    EXPECT_TRUE(window.inspectorColumn()->isVisibleTo(&window));
}

TEST_F(MainWindowTest, FocusModeRestoresEveryCombination)
{
    for (bool sidebar : {true, false}) {
        for (bool inspector : {true, false}) {
            MainWindow window(*state, appServices);
            // Columns does not include the inspector, whose visibility lives in the state. Focus
            // mode therefore has to remember and restore values from two places.
            window.setColumns({sidebar, true});
            state->setShowDashboard(inspector);

            state->setFocusMode(true);
            EXPECT_EQ(window.columns(), (MainWindow::Columns{false, false}));
            EXPECT_FALSE(state->showDashboard());

            state->setFocusMode(false);
            EXPECT_EQ(window.columns(), (MainWindow::Columns{sidebar, true})) << sidebar << inspector;
            EXPECT_EQ(state->showDashboard(), inspector) << sidebar << inspector;
            // The column values are read before events run, the real widget only after them.
            QCoreApplication::processEvents();
            EXPECT_EQ(window.sidebarColumn()->isVisibleTo(&window), sidebar);
            // The state outlives the window of this round, so each round has to end with focus
            // mode off.
            state->setFocusMode(false);
        }
    }
}

TEST_F(MainWindowTest, InspectorShownDuringFocusModeStaysAfterwards)
{
    MainWindow window(*state, appServices);
    state->setFocusMode(true);
    // The inspector is hidden when the mode begins. Restoring the remembered value blindly would
    // hide it again, but a choice made during the mode wins.
    state->setShowDashboard(true);
    state->setFocusMode(false);
    EXPECT_TRUE(state->showDashboard());
}

TEST_F(MainWindowTest, EscapeEndsFocusModeOnly)
{
    MainWindow window(*state, appServices);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The first Escape comes with focus mode off: it must neither switch the mode on nor hide a
    // column.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(state->focusMode());
    EXPECT_EQ(window.columns(), (MainWindow::Columns{true, true}));
    state->setFocusMode(true);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(state->focusMode());
}

TEST_F(MainWindowTest, ErrorAlertShowsAndClears)
{
    // An error from before the window existed is shown once the window is on screen: mapped
    // before its parent, a window manager may place the alert beneath the window.
    library().setErrorMessage(QStringLiteral("Složku nelze vytvořit."));
    MainWindow window(*state, appServices);
    EXPECT_EQ(window.errorAlert(), nullptr);
    window.show();
    // show() alone is not enough: the alert waits until the window is exposed.
    EXPECT_EQ(window.errorAlert(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QMessageBox* alert = window.errorAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isModal());
    EXPECT_EQ(alert->windowTitle(), QStringLiteral("Chyba knihovny"));
    EXPECT_EQ(alert->text(), QStringLiteral("Složku nelze vytvořit."));

    library().setErrorMessage(QStringLiteral("Druhá chyba."));
    // A second error reuses the open alert and replaces its text, so alerts do not pile up.
    EXPECT_EQ(window.errorAlert(), alert);
    EXPECT_EQ(alert->text(), QStringLiteral("Druhá chyba."));

    // Closing the alert also clears the error in the library. Otherwise the message would stay set
    // after the user has seen it.
    alert->button(QMessageBox::Ok)->click();
    EXPECT_FALSE(library().errorMessage().has_value());
    EXPECT_EQ(window.errorAlert(), nullptr);

    library().setErrorMessage(QStringLiteral("Třetí chyba."));
    ASSERT_NE(window.errorAlert(), nullptr);
    // reject() is the way a dialog closes on Escape, and it has to clear the error just as the OK
    // button does.
    window.errorAlert()->reject();
    EXPECT_FALSE(library().errorMessage().has_value());

    library().setErrorMessage(QStringLiteral("Čtvrtá chyba."));
    // It works in the other direction too: an error cleared in the library takes its alert away.
    library().setErrorMessage(std::nullopt);
    EXPECT_EQ(window.errorAlert(), nullptr);
}

TEST_F(MainWindowTest, ResigningActiveSavesEveryPendingEdit)
{
    QDir(dir.path()).mkpath(QStringLiteral(".vellora"));
    LibrarySheet* sheet = library().newSheet(QStringLiteral("Doručené"), QStringLiteral("# A\n"));
    ASSERT_NE(sheet, nullptr);
    MainWindow window(*state, appServices);
    sheet->setContent(QStringLiteral("# A\n\nDalší věta.\n"));
    library().contentChanged(sheet);

    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    // The file is read with no event loop run after the signal, so the save must be complete by
    // the time the signal returns.
    QFile file(library().url(sheet->relPath()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), sheet->content());
    // No save may stay queued, as the edit is already on disk.
    EXPECT_FALSE(library().saveCycle().saveWork(sheet)->isPending());
}

TEST_F(MainWindowTest, BecomingActiveRescansTheFolder)
{
    // The library starts before the file exists, so only a later scan can find it.
    library().start();
    MainWindow window(*state, appServices);
    QFile file(dir.filePath(QStringLiteral("Doručené/Zvenku.md")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# Zvenku\n");
    file.close();

    // This window is never shown, and its first activation rescans. In the next test the window is
    // shown, and the first activation is skipped.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    ASSERT_EQ(library().sheets().size(), 1);
    EXPECT_EQ(library().sheets().first()->relPath(), QStringLiteral("Doručené/Zvenku.md"));
}

// The activation at start follows the scan of the opening library; only a return rescans.
TEST_F(MainWindowTest, TheActivationAtStartDoesNotRescanAgain)
{
    library().start();
    MainWindow window(*state, appServices);
    window.show();
    QFile file(dir.filePath(QStringLiteral("Doručené/Zvenku.md")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# Zvenku\n");
    file.close();

    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(library().sheets().isEmpty());
    // Going inactive first is what turns the next activation into a return.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(library().sheets().size(), 1);
}

TEST_F(MainWindowTest, TourOpensOnTheFirstAppearanceOnly)
{
    Settings::instance().remove(QStringLiteral("tourShown"));
    {
        // The first window is destroyed before the second is built, so only the stored flag and
        // the state carry over.
        MainWindow window(*state, appServices);
        window.show();
        EXPECT_TRUE(state->showTour());
        EXPECT_TRUE(Settings::instance().boolValue(QStringLiteral("tourShown")));
    }
    // The state still says that the tour is showing. Without this reset the last check would see
    // the first window's value.
    state->setShowTour(false);
    MainWindow again(*state, appServices);
    again.show();
    EXPECT_FALSE(state->showTour());
}

} // namespace

namespace {

TEST_F(MainWindowTest, UnusableLibraryFolderReachesTheAlert)
{
    // A folder that cannot be created even by root: its parent is a file.
    const QString blocker = dir.filePath(QStringLiteral("soubor"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    std::unique_ptr<AppState> started = AppState::create(blocker + QStringLiteral("/Vellora"));
    ASSERT_TRUE(started->library().errorMessage().has_value());
    MainWindow window(*started, appServices);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_NE(window.errorAlert(), nullptr);
    EXPECT_EQ(window.errorAlert()->windowTitle(), QStringLiteral("Chyba knihovny"));
    // Compared with the library's own message, so the test does not fix its wording.
    EXPECT_EQ(window.errorAlert()->text(), *started->library().errorMessage());
}

} // namespace
