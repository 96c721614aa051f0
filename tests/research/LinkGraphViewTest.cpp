/*
 * Uses the link map's view the way a person would, with clicks, keys and the mouse, and checks the
 * texts it shows and the state of the model behind it. Sheets are added before the view is made,
 * and the view starts computing by itself, so each test that builds one calls settle after
 * building it and after each change that recomputes the graph. The last test goes through the main
 * window's menu command instead and only checks which window is asked for.
 */
#include "shell/ShellFixture.h"

#include "app/widgets/MainWindow.h"
#include "app/widgets/VelloraCommands.h"
#include "library/LibrarySheet.h"
#include "research/LinkGraphModel.h"
#include "research/widgets/LinkGraphCanvas.h"
#include "research/widgets/LinkGraphView.h"
#include "shell/widgets/EmptyStateView.h"
#include "shell/widgets/TextPrompt.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QThreadPool>

namespace {

class LinkGraphViewTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        Settings::instance().setValue(QStringLiteral("tourShown"), true);
        // The switches live in shared settings, so both are cleared here for the view to start
        // from its defaults.
        Settings::instance().remove(QStringLiteral("graphEntities"));
        Settings::instance().remove(QStringLiteral("graphOrphans"));
    }
    void TearDown() override
    {
        // Lets running layouts end before the fixture goes away. The orphans switch is cleared
        // because a test clicks its box.
        QThreadPool::globalInstance()->waitForDone();
        Settings::instance().remove(QStringLiteral("graphOrphans"));
        ShellFixture::TearDown();
    }

    LibrarySheet* sheet(const QString& relPath, const QString& text)
    {
        LibrarySheet* made = addSheet(relPath);
        made->setContent(text);
        return made;
    }

    // qWaitFor handles events while it waits, which the layout's result needs in order to arrive.
    // It gives up after ten seconds.
    static void settle(LinkGraphView& view)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !view.model().computing(); }, 10000));
    }
};

TEST_F(LinkGraphViewTest, AnEmptyLibraryShowsTheEmptyState)
{
    sheet("Kniha/a.md", "# A\n");
    LinkGraphView view(state->library(), *state);
    view.resize(900, 680);
    view.show();
    settle(view);
    EXPECT_TRUE(view.emptyState()->isVisible());
    EXPECT_EQ(view.emptyState()->titleLabel()->text(), QStringLiteral("Zatím žádné vazby"));
    // The library does hold one sheet, but without links it is not a node while orphans are off,
    // so the count is zero.
    EXPECT_EQ(view.countsLabel()->text(), QStringLiteral("0 listů · 0 vazeb"));
    EXPECT_FALSE(view.progress()->isVisible());

    // Orphans on: the sheet appears.
    view.orphansBox()->click();
    settle(view);
    EXPECT_EQ(view.countsLabel()->text(), QStringLiteral("1 list · 0 vazeb"));
    EXPECT_FALSE(view.emptyState()->isVisible());
}

TEST_F(LinkGraphViewTest, TheScopePickerListsGroupsAndRebuilds)
{
    library().setGroupPaths(
        {QStringLiteral("Kniha"), QStringLiteral("Kniha/Část 1"), QStringLiteral("Knihovna")});
    sheet("Kniha/a.md", "# A\n[[B]]\n");
    sheet("Kniha/b.md", "# B\n");
    sheet("Knihovna/c.md", "# C\n[[A]]\n");
    LinkGraphView view(state->library(), *state);
    settle(view);
    // The nouns follow Czech number forms: 1 list, 2 to 4 listy, 0 or 5 and more listů, and
    // likewise vazba, vazby, vazeb.
    EXPECT_EQ(view.countsLabel()->text(), QStringLiteral("3 listy · 2 vazby"));
    QComboBox* picker = view.scopePicker();
    EXPECT_EQ(picker->itemText(0), QStringLiteral("Celá knihovna"));
    EXPECT_EQ(picker->itemText(3), QStringLiteral("Kniha › Část 1"));
    picker->setCurrentIndex(2);
    // QComboBox sends activated only for a choice made by the user, not for setCurrentIndex, so
    // the test sends it itself.
    emit picker->activated(2);
    settle(view);
    EXPECT_EQ(view.model().scope(), QStringLiteral("Kniha"));
    // C is outside the group, so it goes together with its link to A, leaving two sheets and one
    // link.
    EXPECT_EQ(view.countsLabel()->text(), QStringLiteral("2 listy · 1 vazba"));
}

TEST_F(LinkGraphViewTest, KeysZoomAndAClickOpensTheSheet)
{
    LibrarySheet* a = sheet("Kniha/a.md", "# A\n[[B]]\n");
    sheet("Kniha/b.md", "# B\n");
    LinkGraphView view(state->library(), *state);
    view.resize(900, 680);
    view.show();
    view.activateWindow();
    // Keyboard shortcuts are matched against the active window, so the key presses below have to
    // wait for activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    settle(view);
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(&view, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(view.model().zoom(), 4);
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(&view, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(view.model().zoom(), 0.25);

    LinkGraphCanvas* canvas = view.canvas();
    // The graph has two nodes in an order that is not fixed, so the index of A is found through
    // its sheet.
    const int index = view.model().graph().nodes[0].sheet == a ? 0 : 1;
    // Taken after zooming, since the position on screen depends on the current zoom and the canvas
    // size.
    const QPoint centre = view.model().screenPosition(index, canvas->size()).toPoint();
    QTest::mouseMove(canvas, centre);
    EXPECT_EQ(view.model().hover(), index);
    // A press and a release a few points apart is a click.
    QTest::mousePress(canvas, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, centre + QPoint(3, 2));
    EXPECT_EQ(state->selectedSheetID(), a->id());
}

TEST_F(LinkGraphViewTest, TheViewMenuOpensTheMap)
{
    MainWindow window(*state, appServices);
    QString opened;
    QObject::connect(state.get(), &AppState::windowRequested,
                     [&](const QString& identifier, const QString&) { opened = identifier; });
    // Triggering the action opens nothing by itself here: the request arrives as a signal of the
    // application state, and the test records the identifier it carries.
    QAction* action = window.commands()->action(CommandTable::Command::linkGraph);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->text(), QStringLiteral("Mapa odkazů"));
    action->trigger();
    EXPECT_EQ(opened, QStringLiteral("graph"));
}

} // namespace
