#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/Keychain.h"
#include "support/SecretServiceSession.h"

// The real secret store: a GNOME Keyring of its own on a session bus of its own, started by
// dbus-run-session around a second run of this program that does the round trip. The child
// must run in a fresh process: libsecret binds to the session bus on first use.

namespace {

const char* const roundTripTest = "KeychainSecretService.DISABLED_RoundTripInAFreshKeyring";
const char* const noStoreTest = "KeychainSecretService.DISABLED_NoStoreInTheSession";

// How many items of the account another Secret Service client sees; -1 without secret-tool.
int itemsOf(const QString& account)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("secret-tool"));
    if (tool.isEmpty())
        return -1;
    QProcess search;
    search.setProcessChannelMode(QProcess::MergedChannels);
    search.start(tool, {"search", "--all", "server", Keychain::service(), "user", account});
    search.waitForFinished(10000);
    const QList<QByteArray> lines = search.readAll().split('\n');
    return int(std::count_if(lines.begin(), lines.end(),
                             [](const QByteArray& line) { return line.startsWith("secret = "); }));
}

} // namespace

TEST(KeychainSecretService, StoresReplacesAndDeletesInGnomeKeyring)
{
    const std::optional<QString> output = runInSession(roundTripTest, true);
    if (!output)
        GTEST_SKIP() << "dbus-run-session or gnome-keyring-daemon is not installed (scripts/install-deps "
                        "installs them)";
    EXPECT_TRUE(passed(output, roundTripTest)) << output->toStdString();
}

TEST(KeychainSecretService, WithoutASecretStoreSavingFailsAndNothingIsWrittenElsewhere)
{
    const std::optional<QString> output = runInSession(noStoreTest, false);
    if (!output)
        GTEST_SKIP() << "dbus-run-session or gnome-keyring-daemon is not installed (scripts/install-deps "
                        "installs them)";
    EXPECT_TRUE(passed(output, noStoreTest)) << output->toStdString();
}

TEST(KeychainSecretService, DISABLED_RoundTripInAFreshKeyring)
{
    if (!qEnvironmentVariableIsSet(childMarker))
        GTEST_SKIP() << "runs only inside the session that another test of this suite starts";

    const QString account = QStringLiteral("anthropic-api-key");
    EXPECT_EQ(Keychain::lookup(account).status, KeychainStatus::notFound);

    ASSERT_EQ(Keychain::save(QStringLiteral("sk-ant-první"), account), KeychainStatus::ok);
    EXPECT_EQ(Keychain::read(account), QStringLiteral("sk-ant-první"));
    ASSERT_EQ(Keychain::save(QStringLiteral("sk-ant-druhý ✓ 🌍"), account), KeychainStatus::ok);
    EXPECT_EQ(Keychain::read(account), QStringLiteral("sk-ant-druhý ✓ 🌍"));
    const int items = itemsOf(account);
    if (items >= 0) {
        EXPECT_EQ(items, 1);
    }

    ASSERT_EQ(Keychain::save(QString(), QStringLiteral("publish-1")), KeychainStatus::ok);
    EXPECT_EQ(Keychain::read(QStringLiteral("publish-1")), QString());

    Keychain::remove(account);
    EXPECT_EQ(Keychain::read(account), std::nullopt);
    EXPECT_EQ(Keychain::lookup(account).status, KeychainStatus::notFound);
    Keychain::remove(account);
    EXPECT_EQ(Keychain::read(QStringLiteral("publish-1")), QString());
}

TEST(KeychainSecretService, DISABLED_NoStoreInTheSession)
{
    if (!qEnvironmentVariableIsSet(childMarker))
        GTEST_SKIP() << "runs only inside the session that another test of this suite starts";

    const QString account = QStringLiteral("anthropic-api-key");
    const KeychainStatus saved = Keychain::save(QStringLiteral("sk-ant-nikam"), account);
    EXPECT_EQ(saved, KeychainStatus::unavailable);
    EXPECT_FALSE(Keychain::describe(saved).isEmpty());
    EXPECT_EQ(Keychain::read(account), std::nullopt);
    EXPECT_NE(Keychain::lookup(account).status, KeychainStatus::notFound)
        << "no store is not the same as no key";
    // Nothing lands in the clear anywhere in the home folder (QtKeychain's insecure fallback
    // would write a settings file).
    QDirIterator files(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly)) {
            EXPECT_FALSE(file.readAll().contains("sk-ant-nikam")) << file.fileName().toStdString();
        }
    }
}
