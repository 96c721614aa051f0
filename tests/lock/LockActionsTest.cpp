/*
 * Drives the shell's lock requests and checks what each one leaves behind: the dialog flags, the
 * pending action and whether a sheet ends up encrypted. A request made without a key at hand parks
 * itself in state->pendingLockAction and opens the set-up or unlock dialog, and
 * runPendingLockAction finishes it later. The tests play the dialogs' part themselves, so they
 * first supply the key and only then run the pending action. The last test reaches the library
 * over D-Bus instead.
 */
#include "library/LibraryLock.h"
#include "lock/PrivateBus.h"
#include "platform/KeychainFixture.h"
#include "shell/ShellFixture.h"

#include <QDBusMessage>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString password = QStringLiteral("heslo123");

} // namespace

class LockActionsTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        for (const char* name : {"Doručené/a.md", "Doručené/b.md"}) {
            QDir().mkpath(dir.filePath(QStringLiteral("Doručené")));
            QFile file(dir.filePath(QString::fromUtf8(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("# List\n");
        }
        // Starts only after both files are written, so that the lookups below find their sheets.
        library().start();
        a = sheet(QStringLiteral("Doručené/a.md"));
        b = sheet(QStringLiteral("Doručené/b.md"));
        // The device-owner check answers as the test says.
        state->askDeviceOwner = [this](QObject*, const std::function<void(bool)>& done) {
            ++ownerAsked;
            // Answers before returning, so the outcome is already in place when the call that
            // asked comes back.
            done(ownerGrants);
        };
    }

    LibrarySheet* sheet(const QString& relPath) const
    {
        for (LibrarySheet* found : library().sheets()) {
            if (found->relPath() == relPath)
                return found;
        }
        return nullptr;
    }

    LibraryLock& lock() const { return library().libraryLock(); }

    // What the set-up dialog does after a valid password.
    void setUpInDialog(bool remember)
    {
        ASSERT_TRUE(lock().setupLock(password, {}, remember));
        state->setShowLockSetup(false);
        state->runPendingLockAction();
    }

    // No test reads it by name; as a member it exists before SetUp starts the library and outlives
    // TearDown.
    MemoryKeychain keychain;
    LibrarySheet* a = nullptr;
    LibrarySheet* b = nullptr;
    bool ownerGrants = false;
    int ownerAsked = 0;
};

TEST_F(LockActionsTest, LockingWithoutAPasswordSetsUpFirstAndThenLocks)
{
    state->lockSheet(a);
    EXPECT_TRUE(state->showLockSetup());
    EXPECT_FALSE(a->encrypted());
    setUpInDialog(false);
    EXPECT_TRUE(a->encrypted());
    EXPECT_FALSE(state->pendingLockAction);
}

TEST_F(LockActionsTest, ARefusedOwnerCheckFallsBackToThePasswordAndCancelDropsTheRequest)
{
    setUpInDialog(true);
    lock().lockAll();
    state->lockSheet(a);
    EXPECT_EQ(ownerAsked, 1);
    EXPECT_TRUE(state->showUnlock());
    // "Zrušit" in the unlock dialog.
    state->pendingLockAction = nullptr;
    state->setShowUnlock(false);
    EXPECT_FALSE(a->encrypted());
    EXPECT_FALSE(library().isUnlocked());
}

TEST_F(LockActionsTest, AGrantedOwnerCheckUnlocksAndRunsOnlyTheNewestRequest)
{
    // No password is given after lockAll, so the later unlock has to come from the key remembered
    // here.
    setUpInDialog(true);
    lock().lockAll();
    ownerGrants = false;
    // The refusal leaves the request for a pending; the granted one for b then takes its place, so
    // a stays plain.
    state->lockSheet(a);
    ownerGrants = true;
    state->lockSheet(b);
    EXPECT_TRUE(library().isUnlocked());
    EXPECT_FALSE(a->encrypted()) << "replaced by the newer request";
    EXPECT_TRUE(b->encrypted());
}

TEST_F(LockActionsTest, RemovingALockAsksForTheKeyFirstAndConfirmsAfterwards)
{
    setUpInDialog(false);
    lock().lock(a);
    lock().lockAll();
    int asked = 0;
    bool answer = false;
    state->confirmRemoveLock = [&](LibrarySheet*) {
        ++asked;
        return answer;
    };
    // With the key dropped the request has to wait: the unlock dialog opens, and the confirmation
    // is not asked until the key is back.
    state->removeLock(a);
    EXPECT_TRUE(state->showUnlock());
    EXPECT_EQ(asked, 0);
    ASSERT_TRUE(lock().unlock(password, false));
    state->runPendingLockAction();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(a->encrypted()) << "\"Ponechat zamčený\"";
    // The library is still unlocked, so this second removal asks straight away and the yes takes
    // effect.
    answer = true;
    state->removeLock(a);
    EXPECT_FALSE(a->encrypted());
}

TEST_F(LockActionsTest, RequestUnlockWhileUnlockedRunsThePendingActionAtOnce)
{
    setUpInDialog(false);
    bool ran = false;
    state->pendingLockAction = [&] { ran = true; };
    state->requestUnlock();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(state->showUnlock());
}

TEST_F(LockActionsTest, AScreenLockSignalOnTheSessionBusLocksTheLibrary)
{
    PrivateBus bus;
    if (bus.address.isEmpty())
        GTEST_SKIP() << "no dbus-daemon";
    state->observeScreenLock(bus.connect(QStringLiteral("app")), QDBusConnection(QString()));
    setUpInDialog(false);
    lock().lock(a);
    ASSERT_TRUE(library().isUnlocked());

    QDBusConnection sender = bus.connect(QStringLiteral("screensaver"));
    // Created before anything is sent, so that the change cannot slip past the spy.
    QSignalSpy unlocked(&library(), &LibraryStore::isUnlockedChanged);
    QDBusMessage inactive = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/ScreenSaver"),
                                                       QStringLiteral("org.freedesktop.ScreenSaver"),
                                                       QStringLiteral("ActiveChanged"));
    // The signal carries one boolean. False goes out first and true second on the same connection,
    // which keeps their order.
    inactive << false;
    ASSERT_TRUE(sender.send(inactive));
    QDBusMessage active =
        QDBusMessage::createSignal(inactive.path(), inactive.interface(), inactive.member());
    active << true;
    ASSERT_TRUE(sender.send(active));
    // The signal is delivered through the event loop, which this wait runs for up to five seconds.
    EXPECT_TRUE(unlocked.wait(5000));
    EXPECT_FALSE(library().isUnlocked());
    EXPECT_TRUE(a->sealed());
}
