/*
 * Drags a row out of the sheet list in a real main window and drops it on a card of the board,
 * then checks the book's order and the file. The drag is played in two halves: a press and a move
 * on the list produce a QDrag, whose text is read before the drag is cancelled, and that text then
 * goes to the board in drag events made by hand. A second test makes sure a plain click still
 * selects the row.
 */
#include "shell/DocumentActionsFixture.h"

#include "app/widgets/MainWindow.h"
#include "navigation/SheetDrag.h"
#include "navigation/SheetListModel.h"
#include "navigation/widgets/BoardView.h"
#include "navigation/widgets/SheetListView.h"

#include <QDrag>
#include <QDropEvent>
#include <QFile>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

namespace {

// The sidebar on all sheets, the board beside the list on the selected sheet's group "Kniha",
// and a note of another group in the same list.
class ListToBoardDragTest : public DocumentActionsFixture {
protected:
    void SetUp() override
    {
        DocumentActionsFixture::SetUp();
        Settings::instance().setValue(QStringLiteral("tourShown"), true);
        // The order of creation matters: the drag test expects the board to show first before
        // second.
        first = sheetIn(QStringLiteral("Kniha"), QStringLiteral("# Kapitola 1\n"));
        second = sheetIn(QStringLiteral("Kniha"), QStringLiteral("# Kapitola 2\n"));
        note = sheetIn(QStringLiteral("Poznámky"), QStringLiteral("# Nápad na scénu\n"));
        state->setSidebar(SidebarItem::all());
        state->setSelectedSheetID(first->id());
        state->setShowBoard(true);
        window = std::make_unique<MainWindow>(*state, appServices);
        window->resize(1024, 700);
        window->show();
        window->activateWindow();
        // The keyboard test needs an active window. If this fails, the test body doesn't run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        board = window->findChild<BoardGrid*>();
        ASSERT_NE(board, nullptr);
        list = window->findChild<SheetListView*>()->list();
        ASSERT_NE(list, nullptr);
    }

    void TearDown() override
    {
        // The window was built on the state and services of the base fixture, so it has to go
        // before they are torn down.
        window.reset();
        DocumentActionsFixture::TearDown();
    }

    QPoint rowOf(const LibrarySheet* sheet) const
    {
        // The cast holds only while the list shows the SheetListModel directly, without a proxy
        // model in between.
        const auto* model = static_cast<const SheetListModel*>(list->model());
        // The point is in the viewport's coordinates, so mouse events have to go to the viewport
        // and not to the list.
        return list->visualRect(model->indexOf(sheet->id())).center();
    }

    LibrarySheet* first = nullptr;
    LibrarySheet* second = nullptr;
    LibrarySheet* note = nullptr;
    std::unique_ptr<MainWindow> window;
    // Both widgets belong to the window; the pointers are dead once it is reset.
    BoardGrid* board = nullptr;
    QListView* list = nullptr;
};

TEST_F(ListToBoardDragTest, ARowDraggedFromTheListLandsOnACardOfTheShownGroup)
{
    ASSERT_EQ(board->sheets(), (QList<LibrarySheet*>{first, second}));
    const QPoint from = rowOf(note);
    // No release follows. Selecting the note here would switch the board to its group, and the
    // card to drop on would be gone.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
    EXPECT_EQ(state->selectedSheetID(), first->id()) << "a press only points at the row";

    // Moving with the button down starts the drag; it carries the pressed row's sheet.
    QStringList carried;
    // Queued before the move is sent, because a drag may run its own event loop inside sendEvent()
    // and return only when it ends. The timer fires in that loop, reads the data and cancels the
    // drag; without it the test could hang there.
    QTimer::singleShot(0, list, [&] {
        if (QDrag* drag = list->findChild<QDrag*>())
            carried = SheetDrag::strings(drag->mimeData());
        QDrag::cancel();
    });
    // Well past the distance at which a press becomes a drag: with Qt's usual 10 pixels, this is
    // 30.
    const QPoint to = from + QPoint(0, 3 * QApplication::startDragDistance());
    // A move names no button as its cause, but lists the left one as held down, and that makes it
    // a drag.
    QMouseEvent move(QEvent::MouseMove, to, list->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &move);
    // Where the platform runs no drag loop, the drag has ended at once and is still there.
    if (QDrag* drag = list->findChild<QDrag*>(); drag && carried.isEmpty())
        carried = SheetDrag::strings(drag->mimeData());
    EXPECT_EQ(carried, QStringList{SheetDrag::payload(note->id())});
    EXPECT_EQ(state->selectedSheetID(), first->id());
    EXPECT_EQ(state->bookGroup(), QStringLiteral("Kniha"));
    // The cancelled drag must leave the board as it was, or the card index below would point
    // elsewhere.
    ASSERT_EQ(board->sheets(), (QList<LibrarySheet*>{first, second}));

    // Dropped on the second card, the note joins the book before it, on disk too.
    QMimeData data;
    data.setText(carried.join(QLatin1Char('\n')));
    // Cards count from 0, so this is the card of second, in the board's own coordinates.
    const QPoint at = board->cardRect(1).center();
    // Enter, move and drop come in the order in which Qt delivers them during a real drag.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(board, &enter);
    QDragMoveEvent hover(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(board, &hover);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(board, &drop);
    EXPECT_EQ(orderOf(QStringLiteral("Kniha")),
              (QStringList{fileName(first), fileName(note), fileName(second)}));
    // The path is asked from the note after the drop, so this looks for the file in its new place.
    EXPECT_TRUE(QFile::exists(library().url(note->relPath())));
    EXPECT_TRUE(note->relPath().startsWith(QStringLiteral("Kniha/")));
}

TEST_F(ListToBoardDragTest, AClickOnARowStillSelectsItsSheet)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowOf(note));
    EXPECT_EQ(state->selectedSheetID(), note->id());
    EXPECT_EQ(state->bookGroup(), QStringLiteral("Poznámky"));
    const int row = static_cast<const SheetListModel*>(list->model())->indexOf(note->id()).row();
    // The note's row depends on the sort order. In the top row Up would lead nowhere, so Down is
    // used there.
    QTest::keyClick(list, row > 0 ? Qt::Key_Up : Qt::Key_Down);
    EXPECT_NE(state->selectedSheetID(), note->id()) << "the keys move the selection";
}

} // namespace
