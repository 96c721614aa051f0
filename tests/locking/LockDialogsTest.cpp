/*
 * Checks the rules for a typed password pair and the dialogs built on them, from setting a lock up
 * to unlocking, changing the password and locking at once. The rules are plain functions tested
 * without a window; the dialogs run against a started library and are driven through their own
 * fields and buttons. Key derivation happens on the global thread pool and its answer arrives
 * through the event loop, so a test must serve both after a click before it looks at the result.
 * An action that waits for the lock sits in the shared state, where a dialog runs it or drops it.
 */
#include "library/LibraryLock.h"
#include "lock/LockDialogRules.h"
#include "locking/widgets/ChangeLockPasswordView.h"
#include "locking/widgets/LockSettingsSection.h"
#include "locking/widgets/LockSetupView.h"
#include "locking/widgets/UnlockView.h"
#include "platform/KeychainFixture.h"
#include "shell/ShellFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>

namespace {

const QString password = QStringLiteral("heslo123");

// Waits for the key derivation a dialog started and for its answer on the main thread.
template <typename Dialog> void waitForWork(Dialog& dialog)
{
    // At most 200 waits of 50 ms each keep a stuck dialog from hanging the run; the expectations
    // after the call fail instead. The pool and the event loop both need a turn, because a
    // finished derivation clears isWorking() only once its answer is processed here.
    for (int i = 0; i < 200 && dialog.isWorking(); ++i) {
        QThreadPool::globalInstance()->waitForDone(50);
        QCoreApplication::processEvents();
    }
}

} // namespace

TEST(LockDialogRules, SetupMessagesAndValidity)
{
    using M = LockDialogRules::SetupMessage;
    // "čaj" with the háček as a combining mark, and the composed form of the same word.
    const QString decomposed = QStringLiteral("c\u030Caje");
    // The decomposed word has five UTF-16 units (c, the combining mark, a, j, e) and this one
    // four, yet both must count as four characters and match each other.
    const QString composed = QStringLiteral("\u010Daje");
    // Message and validity are separate columns because empty fields are invalid without any
    // message. A differing repeat outranks a short password: "abc" alone is too short, but "abc"
    // against "abd" is reported as a mismatch.
    const struct {
        const char* name;
        QString password;
        QString confirm;
        M message;
        bool valid;
    } cases[] = {
        {"short, no repeat", QStringLiteral("abc"), QString(), M::tooShort, false},
        {"short, other repeat", QStringLiteral("abc"), QStringLiteral("abd"), M::mismatch, false},
        {"four, same", QStringLiteral("abcd"), QStringLiteral("abcd"), M::none, true},
        {"combining accent counts once", decomposed, decomposed, M::none, true},
        {"decomposed against composed", decomposed, composed, M::none, true},
        {"nothing typed", QString(), QString(), M::none, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(LockDialogRules::setupMessage(row.password, row.confirm), row.message);
        EXPECT_EQ(LockDialogRules::setupValid(row.password, row.confirm), row.valid);
    }
    EXPECT_EQ(LockDialogRules::length(decomposed), 4);
    // The old password only has to be present: one letter is enough, while an empty field blocks
    // the change even when the new pair is valid.
    EXPECT_FALSE(
        LockDialogRules::changeValid(QStringLiteral("old"), QStringLiteral("abcd"), QStringLiteral("abce")));
    EXPECT_FALSE(LockDialogRules::changeValid(QString(), QStringLiteral("abcd"), QStringLiteral("abcd")));
    EXPECT_TRUE(
        LockDialogRules::changeValid(QStringLiteral("x"), QStringLiteral("abcd"), QStringLiteral("abcd")));
}

class LockDialogsTest : public ShellFixture {
protected:
    // Starts the library once the shell is ready and sets no password, so a test that needs a lock
    // calls setupLock itself.
    void SetUp() override
    {
        ShellFixture::SetUp();
        library().start();
    }
    LibraryLock& lock() const { return library().libraryLock(); }
    MemoryKeychain keychain;
};

TEST_F(LockDialogsTest, SetUpShowsOneMessageAndEnablesOnlyAValidPassword)
{
    LockSetupView view(state->library(), *state);
    view.passwordField()->setText(QStringLiteral("abc"));
    EXPECT_EQ(view.messageLabel()->text(), QStringLiteral("Heslo musí mít aspoň 4 znaky."));
    EXPECT_FALSE(view.setButton()->isEnabled());
    view.confirmField()->setText(QStringLiteral("abd"));
    EXPECT_EQ(view.messageLabel()->text(), QStringLiteral("Hesla se neshodují."));
    // After this line the fields differ for a moment ("abdd" against "abd"), so the message and
    // button are checked only once the repeat has followed.
    view.passwordField()->setText(QStringLiteral("abdd"));
    view.confirmField()->setText(QStringLiteral("abdd"));
    EXPECT_TRUE(view.messageLabel()->text().isEmpty());
    EXPECT_TRUE(view.setButton()->isEnabled());
}

TEST_F(LockDialogsTest, SetUpRunsThePendingActionAndCancelDropsIt)
{
    bool ran = false;
    {
        LockSetupView view(state->library(), *state);
        state->pendingLockAction = [&] { ran = true; };
        view.cancelButton()->click();
        EXPECT_FALSE(state->pendingLockAction);
    }
    LockSetupView view(state->library(), *state);
    state->pendingLockAction = [&] { ran = true; };
    view.show();
    view.passwordField()->setText(password);
    view.confirmField()->setText(password);
    view.setButton()->click();
    // Waits for the dialog to close, since closing is its sign of success, and gives up after 200
    // rounds so that a failure shows in the expectations below.
    for (int i = 0; i < 200 && view.isVisible(); ++i) {
        QThreadPool::globalInstance()->waitForDone(50);
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(view.isVisible());
    EXPECT_TRUE(ran);
    EXPECT_TRUE(lock().hasLock());
}

TEST_F(LockDialogsTest, SetUpAfterAnotherDeviceSetAPasswordShowsAnErrorAndRunsNothing)
{
    LockSetupView view(state->library(), *state);
    view.show();
    bool ran = false;
    state->pendingLockAction = [&] { ran = true; };
    view.passwordField()->setText(password);
    view.confirmField()->setText(password);
    // The lock appears after the dialog was opened and filled in, so the click has to find out
    // about it by itself; the dialog's state at opening no longer holds.
    ASSERT_TRUE(lock().setupLock(QStringLiteral("jiné heslo"), {}, false));
    view.setButton()->click();
    // A child widget counts as visible only while its window is shown, so this wait depends on the
    // show() call above.
    for (int i = 0; i < 200 && !view.messageLabel()->isVisible(); ++i) {
        QThreadPool::globalInstance()->waitForDone(50);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(view.isVisible());
    EXPECT_FALSE(ran);
    EXPECT_FALSE(state->pendingLockAction);
    EXPECT_TRUE(view.messageLabel()->text().contains(QStringLiteral("jiné zařízení")));
}

TEST_F(LockDialogsTest, AWrongPasswordEmptiesTheFieldAndTheRightOneUnlocks)
{
    // The spaces around the hint are deliberate: the label further down must show it trimmed.
    ASSERT_TRUE(lock().setupLock(password, QStringLiteral(" kočka "), false));
    lock().lockAll();
    bool ran = false;
    state->pendingLockAction = [&] { ran = true; };
    UnlockView view(state->library(), *state);
    view.show();
    EXPECT_FALSE(view.unlockButton()->isEnabled());
    QTest::keyClick(view.passwordField(), Qt::Key_Return);
    EXPECT_FALSE(view.isWorking()) << "Return in an empty field does nothing";

    view.passwordField()->setText(QStringLiteral("špatně"));
    view.unlockButton()->click();
    waitForWork(view);
    EXPECT_TRUE(view.isVisible());
    EXPECT_FALSE(view.wrongLabel()->isHidden());
    // The pending action has to outlive this failed attempt, because the same one is expected to
    // run after the right password.
    EXPECT_TRUE(view.passwordField()->text().isEmpty());

    ASSERT_NE(view.hintButton(), nullptr);
    view.hintButton()->click();
    EXPECT_EQ(view.hintLabel()->text(), QStringLiteral("Nápověda: kočka"));

    view.passwordField()->setText(password);
    QTest::keyClick(view.passwordField(), Qt::Key_Return);
    waitForWork(view);
    EXPECT_FALSE(view.isVisible());
    EXPECT_TRUE(ran);
    EXPECT_TRUE(library().isUnlocked());
}

TEST_F(LockDialogsTest, NoHintMeansNoHintButton)
{
    ASSERT_TRUE(lock().setupLock(password, QString(), false));
    UnlockView view(state->library(), *state);
    // The button is not created at all without a hint, so callers must test the pointer before
    // using it.
    EXPECT_EQ(view.hintButton(), nullptr);
}

TEST_F(LockDialogsTest, TheChangeDialogStartsWithTheHintAndKeepsFieldsOnAWrongPassword)
{
    ASSERT_TRUE(lock().setupLock(password, QStringLiteral("kočka"), false));
    ChangeLockPasswordView view(state->library());
    view.show();
    EXPECT_EQ(view.hintField()->text(), QStringLiteral("kočka"));
    view.oldField()->setText(QStringLiteral("špatně"));
    view.newField()->setText(QStringLiteral("nové heslo"));
    // One letter differs from the new password, which must keep the button disabled until the next
    // line corrects it.
    view.confirmField()->setText(QStringLiteral("nové hesla"));
    EXPECT_FALSE(view.changeButton()->isEnabled());
    view.confirmField()->setText(QStringLiteral("nové heslo"));
    view.changeButton()->click();
    waitForWork(view);
    EXPECT_TRUE(view.isVisible());
    EXPECT_FALSE(view.wrongLabel()->isHidden());
    // Unlike the unlock dialog, this one keeps what was typed, so the user can correct the old
    // password without entering the new one twice again.
    EXPECT_EQ(view.oldField()->text(), QStringLiteral("špatně"));
}

TEST_F(LockDialogsTest, TheSettingsSectionFollowsTheLock)
{
    // Czech needs three forms of the noun, so the counts 1, 3 and 5 each stand for one of them.
    EXPECT_EQ(LockSettingsSection::stateText(true, 1), QStringLiteral("Odemčené · 1 list"));
    EXPECT_EQ(LockSettingsSection::stateText(false, 5), QStringLiteral("Zamčené · 5 listů"));
    EXPECT_EQ(LockSettingsSection::stateText(true, 3), QStringLiteral("Odemčené · 3 listy"));

    // The section is built before a lock exists and is never rebuilt, so each later expectation
    // also proves that it follows the library's changes by itself.
    LockSettingsSection section(state->library());
    EXPECT_FALSE(section.showsLock());
    ASSERT_TRUE(lock().setupLock(password, QString(), false));
    EXPECT_TRUE(section.showsLock());
    EXPECT_TRUE(section.lockNowButton()->isEnabled());
    section.lockNowButton()->click();
    EXPECT_FALSE(library().isUnlocked());
    EXPECT_FALSE(section.lockNowButton()->isEnabled());
    // Changing the password stays possible while locked, but locking again has nothing to do and
    // is disabled.
    EXPECT_TRUE(section.changeButton()->isEnabled());
    EXPECT_TRUE(section.stateLabel()->text().startsWith(QStringLiteral("Zamčené")));
}
