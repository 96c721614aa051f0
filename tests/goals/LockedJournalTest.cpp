/*
 * Runs the whole main window over a locked journal and checks that asking for an entry leads
 * through the unlock dialog. The shortcut or the click leaves a pending action in the state and
 * creates nothing; the dialog checks the password on a worker thread, and success then runs the
 * action, which writes and selects an encrypted entry. Cancelling drops the action. Events have to
 * be processed between these steps, or the dialog and its results would not have arrived when the
 * tests look for them.
 */
#include "shell/DocumentActionsFixture.h"

#include "app/widgets/MainWindow.h"
#include "goals/Journal.h"
#include "goals/widgets/JournalHeader.h"
#include "library/LibraryLock.h"
#include "locking/widgets/LockPresenter.h"
#include "locking/widgets/UnlockView.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>

namespace {

// A journal group locked in a library whose lock is closed at start: today's entry does not
// exist yet and would have to be written encrypted.
class LockedJournalTest : public DocumentActionsFixture {
protected:
    void SetUp() override
    {
        DocumentActionsFixture::SetUp();
        Settings::instance().setValue(QStringLiteral("tourShown"), true);
        // The order matters: set up the password, mark the group, then close the lock. The window
        // is built last, so it meets a library that is already locked.
        ASSERT_TRUE(library().libraryLock().setupLock(password, QString(), false));
        library().changeMeta(
            [](LibraryStore::Meta& meta) { meta.lockedGroups = QStringList{QStringLiteral("Deník")}; });
        library().libraryLock().lockAll();
        ASSERT_FALSE(library().isUnlocked());
        window = std::make_unique<MainWindow>(*state, appServices);
        window->show();
        window->activateWindow();
        // Keyboard shortcuts reach only an active window. A failed assertion here also keeps the
        // test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override
    {
        // The window refers to the state and the services, so it has to go before the fixture
        // takes them down.
        window.reset();
        DocumentActionsFixture::TearDown();
    }

    UnlockView* unlockDialog() const
    {
        // Gives a dialog that is opened through the event queue the chance to appear.
        QCoreApplication::processEvents();
        UnlockView* dialog = window->findChild<LockPresenter*>()->unlockDialog();
        // A dialog that exists but is hidden counts as none, so callers can test for null alone.
        return dialog && dialog->isVisible() ? dialog : nullptr;
    }

    void unlockIn(UnlockView* dialog) const
    {
        dialog->passwordField()->setText(password);
        QTest::keyClick(dialog->passwordField(), Qt::Key_Return);
        // Waits for the password check in at most 200 rounds of up to 50 ms, about 10 seconds.
        // Both calls are needed: the first waits for the worker thread, the second delivers its
        // result to the dialog. Running out of rounds is not reported here, so callers check the
        // outcome themselves.
        for (int i = 0; i < 200 && dialog->isWorking(); ++i) {
            QThreadPool::globalInstance()->waitForDone(50);
            QCoreApplication::processEvents();
        }
        // The work may end just as the loop does, so what it queued, such as the pending action,
        // runs here.
        QCoreApplication::processEvents();
    }

    const QString password = QStringLiteral("heslo123");
    std::unique_ptr<MainWindow> window;
};

TEST_F(LockedJournalTest, TodaysEntryAsksToUnlockAndThenOpensEncrypted)
{
    QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(errorText(), QString()) << "no refusal before the unlock dialog";
    // Nothing may be written before the unlock, not even an empty sheet.
    EXPECT_EQ(Journal::entry(library(), Clock::now().toLocalTime().date()), nullptr);
    UnlockView* dialog = unlockDialog();
    ASSERT_NE(dialog, nullptr);

    unlockIn(dialog);
    ASSERT_TRUE(library().isUnlocked());
    LibrarySheet* entry = Journal::entry(library(), Clock::now().toLocalTime().date());
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->encrypted());
    EXPECT_EQ(state->selectedSheetID(), entry->id());
    EXPECT_EQ(state->sidebar(), SidebarItem::group(QStringLiteral("Deník")));
    EXPECT_EQ(errorText(), QString());
    // Written encrypted: the title is not in the file.
    EXPECT_FALSE(
        fileText(entry).contains(Journal::title(Clock::now().toLocalTime().date(), QStringLiteral("cs"))));
}

TEST_F(LockedJournalTest, AClickOnAnEmptyPastDayAsksToUnlockAndThenWritesThatDay)
{
    // The calendar is visible only while the journal group is selected.
    state->setSidebar(SidebarItem::group(QStringLiteral("Deník")));
    QCoreApplication::processEvents();
    auto* header = window->findChild<JournalHeader*>();
    ASSERT_NE(header, nullptr);
    const QDate day = Clock::now().toLocalTime().date().addDays(-1);
    // On the first of a month yesterday lies in the previous one: on 1 April the wanted day is 31
    // March, and April's grid has no button for it.
    if (day.month() != header->month().month())
        header->shift(-1);
    ASSERT_NE(header->dayButton(day), nullptr);
    QTest::mouseClick(header->dayButton(day), Qt::LeftButton);
    EXPECT_EQ(errorText(), QString());
    UnlockView* dialog = unlockDialog();
    ASSERT_NE(dialog, nullptr);

    unlockIn(dialog);
    // The clicked day has to survive the wait for the password; falling back to today would leave
    // this day empty.
    LibrarySheet* entry = Journal::entry(library(), day);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->encrypted());
    EXPECT_EQ(state->selectedSheetID(), entry->id());
}

TEST_F(LockedJournalTest, CancellingTheUnlockCreatesNothing)
{
    QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    UnlockView* dialog = unlockDialog();
    ASSERT_NE(dialog, nullptr);
    // Rejecting the dialog stands for the user's cancel. The waiting action has to go with it, or
    // unlocking later for another reason would create the entry.
    dialog->reject();
    QCoreApplication::processEvents();
    EXPECT_FALSE(state->pendingLockAction) << "a later unlock opens nothing";
    EXPECT_FALSE(library().isUnlocked());
    EXPECT_EQ(Journal::entry(library(), Clock::now().toLocalTime().date()), nullptr);
    EXPECT_EQ(errorText(), QString());
}

} // namespace
