#include "shell/DocumentActionsFixture.h"

#include "app/widgets/MainWindow.h"
#include "workspace/widgets/EditorScreen.h"
#include "workspace/widgets/WordCountPill.h"

#include <QTest>

namespace {

class BoardWordCountTest : public DocumentActionsFixture {
protected:
    void SetUp() override
    {
        DocumentActionsFixture::SetUp();
        Settings::instance().setValue(QStringLiteral("tourShown"), true);
    }

    // The tool bar lays its items out when it next gets to it.
    static bool shown(const QWidget* pill, const QWidget& window)
    {
        QCoreApplication::processEvents();
        return pill->isVisibleTo(&window);
    }

    // The store counts a text a moment after it changes, however long a busy machine takes.
    static void waitForCounts(LibrarySheet* sheet)
    {
        QTest::qWaitFor([sheet] { return sheet->textStats().words != 0; }, 60000);
    }
};

} // namespace

TEST_F(BoardWordCountTest, ThePillCountsTheSelectedCardAndNoSheetOfAnotherGroup)
{
    LibrarySheet* first = sheetIn(QStringLiteral("Kniha"), QStringLiteral("# Jedna\n\nraz dva tři\n"));
    LibrarySheet* second =
        sheetIn(QStringLiteral("Kniha"), QStringLiteral("# Dvě\n\njedna dva tři čtyři pět šest sedm osm\n"));
    sheetIn(QStringLiteral("Poznámky"), QStringLiteral("# Jiná\n\nslovo\n"));
    for (LibrarySheet* sheet : {first, second})
        waitForCounts(sheet);
    state->setSidebar(SidebarItem::group(QStringLiteral("Kniha")));
    state->setSelectedSheetID(second->id());
    MainWindow window(*state, appServices);
    window.resize(1360, 850);
    window.show();
    auto* screen = window.findChild<EditorScreen*>();
    ASSERT_TRUE(screen);
    WordCountPill* pill = screen->wordCountPill();

    state->setShowBoard(true);
    EXPECT_TRUE(shown(pill, window));
    EXPECT_EQ(pill->wordsText(), QStringLiteral("9 slov"));
    // A card chosen on the board.
    state->setSelectedSheetID(first->id());
    EXPECT_EQ(pill->wordsText(), QStringLiteral("4 slova"));

    // The board of another group: the chapter chosen before is none of its cards.
    state->setSidebar(SidebarItem::group(QStringLiteral("Poznámky")));
    EXPECT_EQ(state->selectedSheetID(), first->id());
    EXPECT_FALSE(shown(pill, window));
    state->setSidebar(SidebarItem::group(QStringLiteral("Kniha")));
    EXPECT_TRUE(shown(pill, window));
    EXPECT_EQ(pill->wordsText(), QStringLiteral("4 slova"));

    // Back in the editor, the pill counts the sheet shown, wherever the sidebar is.
    state->setSidebar(SidebarItem::group(QStringLiteral("Poznámky")));
    state->setShowBoard(false);
    EXPECT_TRUE(shown(pill, window));
    EXPECT_EQ(pill->wordsText(), QStringLiteral("4 slova"));
}
