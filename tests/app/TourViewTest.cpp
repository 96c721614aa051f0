/*
 * Drives the tour as a dialog of its own and inside the main window, checks the texts of its
 * pages, and tests the view shown for an empty state. Pages count from zero, and a click or key
 * changes the page number at once, while the slide between pages goes on in the event loop; only
 * the test of quick clicks waits for it. In the main window, the stored "tourShown" setting and
 * the state's showTour decide whether a tour opens, so that test clears the setting first.
 */
#include "shell/ShellFixture.h"

#include "app/TourPages.h"
#include "app/widgets/MainWindow.h"
#include "app/widgets/TourView.h"
#include "shell/widgets/EmptyStateView.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

TEST(TourViewTest, BarOfTheFirstAndTheLastPage)
{
    TourView tour;
    // isVisible() is true only for widgets in a shown window, so the checks of the bar's buttons
    // need this first.
    tour.show();
    ASSERT_EQ(tour.pageCount(), 5);
    EXPECT_EQ(tour.dots().size(), 5);
    EXPECT_TRUE(tour.skipShown());
    EXPECT_FALSE(tour.backButton()->isVisible());
    EXPECT_TRUE(tour.nextButton()->isVisible());
    EXPECT_FALSE(tour.startButton()->isVisible());
    EXPECT_TRUE(tour.dots().first()->isChecked());

    tour.showPage(4);
    // "Přeskočit" keeps its place on the last page, only undrawn.
    EXPECT_FALSE(tour.skipShown());
    // A button that is laid out but undrawn still counts as visible, so skipShown() is what tells
    // the two states apart.
    EXPECT_TRUE(tour.skipButton()->isVisible());
    EXPECT_TRUE(tour.skipButton()->isEnabled());
    EXPECT_TRUE(tour.backButton()->isVisible());
    EXPECT_FALSE(tour.nextButton()->isVisible());
    EXPECT_TRUE(tour.startButton()->isVisible());
    EXPECT_TRUE(tour.dots().last()->isChecked());
    tour.backButton()->click();
    EXPECT_EQ(tour.page(), 3);
}

TEST(TourViewTest, DotsJumpReturnGoesOnAndEndsOnTheLastPage)
{
    TourView tour;
    tour.show();
    tour.dots().at(3)->click();
    EXPECT_EQ(tour.page(), 3);
    tour.dots().at(0)->click();
    EXPECT_EQ(tour.page(), 0);
    // From page 0, four presses of Return reach page 4 with the tour still open; the fifth, after
    // the loop, closes it as accepted.
    for (int page = 1; page < tour.pageCount(); ++page) {
        QTest::keyClick(&tour, Qt::Key_Return);
        EXPECT_EQ(tour.page(), page);
        EXPECT_TRUE(tour.isVisible());
    }
    QTest::keyClick(&tour, Qt::Key_Return);
    EXPECT_FALSE(tour.isVisible());
    EXPECT_EQ(tour.result(), QDialog::Accepted);
}

// Clicking on before a page has slid in finishes that slide at once: no earlier page stays
// half drawn behind the new one.
TEST(TourViewTest, QuickClicksLeaveOnlyTheLastPageShown)
{
    TourView tour;
    tour.show();
    for (int i = 0; i < 3; ++i) {
        tour.nextButton()->click();
        QTest::qWait(20);
    }
    // The number is already 3 although slides may still be running, so no click was swallowed by
    // one.
    ASSERT_EQ(tour.page(), 3);
    QWidget* stage = tour.pageWidget()->parentWidget();
    const auto shownPages = [stage] {
        QList<QWidget*> shown;
        // Direct children only: these are the pages, while a deeper search would also count the
        // widgets inside them.
        for (QWidget* page : stage->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (page->isVisible())
                shown << page;
        }
        return shown;
    };
    // The slides end however late a busy machine runs them; the limit is for a test that fails.
    QTest::qWaitFor([&] { return shownPages().size() == 1; }, 60000);
    // One page may be alone a moment before its position and effect are settled. The list is then
    // taken afresh, so a page that came back would be seen.
    QTest::qWait(100);
    const QList<QWidget*> shown = shownPages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first(), tour.pageWidget());
    EXPECT_EQ(tour.pageWidget()->pos(), QPoint(0, 0));
    // An effect left behind would keep the page drawn through it after the slide had ended.
    EXPECT_EQ(tour.pageWidget()->graphicsEffect(), nullptr);
}

TEST(TourViewTest, EscapeOrSkipDismissesOnAnyPage)
{
    // Escape ends the dialog, so each page needs a new tour; the trace names the page in a
    // failure.
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(page);
        TourView tour;
        tour.show();
        tour.showPage(page);
        QTest::keyClick(&tour, Qt::Key_Escape);
        EXPECT_FALSE(tour.isVisible());
    }
    TourView skipped;
    skipped.show();
    skipped.skipButton()->click();
    EXPECT_FALSE(skipped.isVisible());
}

TEST(TourViewTest, PagesKeepTheirTextsAndShowEmphasisWithoutAsterisks)
{
    const QList<TourPages::Page> pages = TourPages::pages();
    ASSERT_EQ(pages.size(), 5);
    EXPECT_EQ(pages.first().title, QStringLiteral("Vítejte v Vellorau"));
    for (const TourPages::Page& page : pages) {
        EXPECT_EQ(page.points.size(), 3) << page.title.toStdString();
        for (const TourPages::Point& point : page.points) {
            // Shortcuts in the texts must not use the key symbols of macOS.
            for (const QChar symbol : {u'⌘', u'⌥', u'⌃', u'⇧'})
                EXPECT_FALSE(point.line.contains(symbol)) << point.line.toStdString();
        }
    }
    // Only the asterisks become tags. The heading sign stays as it is, and characters with a
    // meaning in HTML are escaped, so a "<b>" written in a text is shown and not obeyed.
    EXPECT_EQ(TourPages::richText(QStringLiteral("# Nadpis, **tučně**, *kurzíva*, > citace")),
              QStringLiteral("# Nadpis, <b>tučně</b>, <i>kurzíva</i>, &gt; citace"));
    EXPECT_EQ(TourPages::richText(QStringLiteral("[[Odkazy]] a <b>")),
              QStringLiteral("[[Odkazy]] a &lt;b&gt;"));
    // The expected ending is built from the platform's own spelling of the shortcut, so the check
    // does not depend on one system's names for the keys.
    EXPECT_TRUE(pages.at(3).points.first().line.endsWith(
        QStringLiteral(" (") + QKeySequence::fromString("Ctrl+Shift+F").toString(QKeySequence::NativeText) +
        QStringLiteral(")")));
}

class TourInWindowTest : public ShellFixture {};

TEST_F(TourInWindowTest, ShownOnTheFirstStartOnlyAndAlwaysFromThePageOne)
{
    // Makes this count as a first start, whatever earlier tests stored.
    Settings::instance().remove(QStringLiteral("tourShown"));
    {
        MainWindow first(*state, appServices);
        first.show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(first.tour());
        // Leaving on page 2 gives the later check for page 0 its meaning: a tour that was merely
        // shown again would still be on page 2.
        first.tour()->showPage(2);
        first.tour()->reject();
        EXPECT_FALSE(state->showTour());
        EXPECT_EQ(first.tour(), nullptr);

        // From the Help menu again: a new tour on the first page.
        state->setShowTour(true);
        QCoreApplication::processEvents();
        ASSERT_TRUE(first.tour());
        EXPECT_EQ(first.tour()->page(), 0);
        first.tour()->reject();
    }
    // The first window is gone by now and the setting has not been cleared again, so this stands
    // for a second start.
    MainWindow second(*state, appServices);
    second.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(second.tour(), nullptr);
    EXPECT_FALSE(state->showTour());
}

TEST(EmptyStateViewTest, AButtonOnlyWithBothItsTitleAndItsAction)
{
    struct Case {
        const char* name;
        std::optional<QString> title;
        bool action;
        bool button;
    };
    const QList<Case> cases = {
        {"both", QStringLiteral("Nový list"), true, true},
        {"title only", QStringLiteral("Nový list"), false, false},
        {"action only", std::nullopt, true, false},
        {"neither", std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the view, whose action refers to it, so it outlives the view. An empty
        // function stands for having no action.
        int runs = 0;
        EmptyStateView view(QStringLiteral("tray"), QStringLiteral("Nic tu není"), std::nullopt, c.title,
                            c.action ? std::function<void()>([&runs] { ++runs; }) : std::function<void()>());
        EXPECT_EQ(view.actionButton() != nullptr, c.button);
        EXPECT_EQ(view.messageLabel(), nullptr);
        if (view.actionButton()) {
            view.actionButton()->click();
            EXPECT_EQ(runs, 1);
        }
    }
}

TEST(EmptyStateViewTest, LongMessageWrapsInsideTheNarrowColumnAndShowsInFull)
{
    const QString message =
        QString(QStringLiteral("Dlouhé vysvětlení, které se nevejde na řádek. ")).repeated(6);
    EmptyStateView view(QStringLiteral("tray"), QStringLiteral("Nadpis"), message);
    view.resize(600, 500);
    view.show();
    ASSERT_TRUE(view.messageLabel());
    EXPECT_EQ(view.messageLabel()->text(), message);
    // 280 - 2 * 24 is 232 pixels, well under the view's 600, so the label cannot simply have taken
    // the view's width.
    EXPECT_LE(view.messageLabel()->width(), 280 - 2 * 24);
    // heightForWidth() is the height the wrapped text needs at this width; a lower label would cut
    // off its last lines.
    EXPECT_GE(view.messageLabel()->height(),
              view.messageLabel()->heightForWidth(view.messageLabel()->width()));
}

} // namespace
