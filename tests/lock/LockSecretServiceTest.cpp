/*
 * Checks that a remembered key survives in a real Secret Service keyring and is gone once
 * forgotten. The first test starts the second inside a session of its own and reads the verdict
 * from its output; the second skips itself anywhere else.
 */
#include "library/LibraryLock.h"
#include "library/LibraryStore.h"
#include "platform/Keychain.h"
#include "support/SecretServiceSession.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Must match the suite and test name declared below, DISABLED_ included, since the child run is
// picked by it.
const char* const rememberTest = "LockSecretService.DISABLED_RememberedKeyRoundTrip";

} // namespace

TEST(LockSecretService, TheRememberedKeyRoundTripsThroughGnomeKeyring)
{
    const std::optional<QString> output = runInSession(rememberTest, true);
    if (!output)
        GTEST_SKIP() << "dbus-run-session or gnome-keyring-daemon is not installed (scripts/install-deps "
                        "installs them)";
    EXPECT_TRUE(passed(output, rememberTest)) << output->toStdString();
}

TEST(LockSecretService, DISABLED_RememberedKeyRoundTrip)
{
    if (!qEnvironmentVariableIsSet(childMarker))
        GTEST_SKIP() << "runs only inside the session that another test of this suite starts";
    QTemporaryDir library(QDir::tempPath() + QStringLiteral("/vellora-lock-XXXXXX"));
    LibraryStore store(library.path());
    store.start();
    LibraryLock& lock = store.libraryLock();
    ASSERT_TRUE(lock.setupLock(QStringLiteral("heslo123"), {}, true));
    const QString account = *lock.account();
    const std::optional<QString> stored = Keychain::read(account);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 44);

    // Drops the key held in memory, so the unlock that follows has to fetch it from the keyring.
    lock.lockAll();
    EXPECT_TRUE(lock.unlockWithRememberedKey());
    EXPECT_TRUE(store.isUnlocked());

    lock.forgetRememberedKey();
    EXPECT_EQ(Keychain::read(account), std::nullopt);
    // Forgetting left the library unlocked; it must be locked again before the failed unlock
    // proves anything.
    lock.lockAll();
    EXPECT_FALSE(lock.unlockWithRememberedKey());
}
