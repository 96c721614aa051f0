#include "shell/DocumentActionsFixture.h"

#include "app/widgets/MainWindow.h"
#include "editor/widgets/VelloraTextView.h"
#include "navigation/ListHeaderText.h"
#include "navigation/SheetListModel.h"
#include "navigation/SidebarModel.h"
#include "navigation/widgets/ListHeaderView.h"
#include "navigation/widgets/SheetListView.h"
#include "text/TextTools.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

// Keys typed into the editor of the main window: the list and the sidebar beside it follow
// the edited sheet without being worked out anew on every key, and show its new word count
// and date once the store's statistics arrive.
class TypingBesideListTest : public DocumentActionsFixture {
protected:
    void SetUp() override
    {
        DocumentActionsFixture::SetUp();
        Settings::instance().setValue(QStringLiteral("tourShown"), true);
        edited = sheetIn(QStringLiteral("Doručené"), QStringLiteral("# Scéna u řeky\n"));
        sheetIn(QStringLiteral("Doručené"), QStringLiteral("# Les\n\nV lese.\n"));
        sheetIn(QStringLiteral("Doručené"), QStringLiteral("# Cesta\n\nDlouhá cesta domů.\n"));
        // Last written in ten days ago: the bottom of the list, not among "Posledních 7 dní".
        edited->setUpdatedAt(Clock::now().addDays(-10));
        state->setSelectedSheetID(edited->id());
        window = std::make_unique<MainWindow>(*state, appServices);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        view = window->findChild<VelloraTextView*>();
        listView = window->findChild<SheetListView*>();
        sidebar = window->findChild<SidebarModel*>();
        ASSERT_TRUE(view && listView && sidebar);
        view->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        window.reset();
        DocumentActionsFixture::TearDown();
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(view, key, modifiers);
        QCoreApplication::processEvents();
    }

    int recentCount() const
    {
        return sidebar->indexOf(SidebarItem::recent()).data(SidebarModel::CountRole).toInt();
    }

    LibrarySheet* edited = nullptr;
    std::unique_ptr<MainWindow> window;
    VelloraTextView* view = nullptr;
    SheetListView* listView = nullptr;
    SidebarModel* sidebar = nullptr;
};

TEST_F(TypingBesideListTest, KeysUpdateTheEditedRowAloneAndCountsOnceStatisticsArrive)
{
    SheetListModel* list = listView->model();
    ASSERT_EQ(list->items().size(), 3);
    EXPECT_EQ(list->items().last(), edited);
    EXPECT_EQ(recentCount(), 2);

    // The first key makes it the newest sheet: it moves to the top and joins the last 7 days.
    key(Qt::Key_End, Qt::ControlModifier);
    key(Qt::Key_Space);
    EXPECT_EQ(list->items().first(), edited);
    EXPECT_EQ(recentCount(), 3);

    QSignalSpy listReset(list, &QAbstractItemModel::modelReset);
    QSignalSpy listLayout(list, &QAbstractItemModel::layoutChanged);
    QSignalSpy listRows(list, &QAbstractItemModel::dataChanged);
    QSignalSpy header(list, &SheetListModel::refreshed);
    QSignalSpy sidebarReset(sidebar, &QAbstractItemModel::modelReset);
    QSignalSpy sidebarData(sidebar, &QAbstractItemModel::dataChanged);
    for (Qt::Key letter : {Qt::Key_D, Qt::Key_A, Qt::Key_L, Qt::Key_E, Qt::Key_K, Qt::Key_O})
        key(letter);
    EXPECT_TRUE(edited->content().contains(QStringLiteral("dalek"), Qt::CaseInsensitive));
    EXPECT_EQ(listReset.count(), 0);
    EXPECT_EQ(listLayout.count(), 0);
    EXPECT_EQ(sidebarReset.count(), 0);
    EXPECT_EQ(sidebarData.count(), 0);
    ASSERT_GE(listRows.count(), 1);
    for (const QList<QVariant>& change : std::as_const(listRows)) {
        EXPECT_EQ(change.at(0).value<QModelIndex>().row(), 0);
        EXPECT_EQ(change.at(1).value<QModelIndex>().row(), 0);
    }
    // The header's counts wait for the statistics, which come when typing pauses.
    EXPECT_EQ(header.count(), 0);

    const qint64 words = TextTools::stats(edited->content()).words;
    ASSERT_NE(edited->textStats().words, words);
    Clock::advance(500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return edited->textStats().words == words; }, 60000));
    QCoreApplication::processEvents();
    EXPECT_GE(header.count(), 1);
    qint64 total = 0;
    for (const LibrarySheet* sheet : list->items())
        total += sheet->textStats().words;
    EXPECT_EQ(listView->header()->countsLabel()->text(), ListHeaderText::counts(3, total));
    EXPECT_EQ(listRows.last().at(0).value<QModelIndex>().row(), 0);
    EXPECT_EQ(recentCount(), 3);
    EXPECT_EQ(sidebarReset.count(), 0);
}

} // namespace
