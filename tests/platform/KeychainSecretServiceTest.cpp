#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/Keychain.h"

// The real secret store: a GNOME Keyring of its own on a session bus of its own, started by
// dbus-run-session around a second run of this program that does the round trip. The child
// must run in a fresh process: libsecret binds to the session bus on first use.

namespace {

const char* const childMarker = "VELLORA_SECRET_SERVICE_CHILD";
const char* const childTest = "KeychainSecretService.DISABLED_RoundTripInAFreshKeyring";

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
    const QString runSession = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (runSession.isEmpty() || daemon.isEmpty())
        GTEST_SKIP() << "dbus-run-session or gnome-keyring-daemon is not installed (scripts/install-deps "
                        "installs them)";

    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/vellora-keyring-XXXXXX"));
    ASSERT_TRUE(home.isValid());
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                             "KDE_FULL_SESSION", "KDE_SESSION_VERSION", "GNOME_KEYRING_CONTROL"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("QTKEYCHAIN_BACKEND"), QStringLiteral("libsecret"));
    environment.insert(QString::fromLatin1(childMarker), QStringLiteral("1"));

    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(runSession, {"--", "sh", "-c",
                             "printf vellora | gnome-keyring-daemon --unlock --components=secrets >/dev/null "
                             "|| exit 3; exec \"$0\" --gtest_also_run_disabled_tests --gtest_filter=\"$1\"",
                             QCoreApplication::applicationFilePath(), QString::fromLatin1(childTest)});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[       OK ] %1").arg(QLatin1String(childTest))))
        << output.toStdString();
}

TEST(KeychainSecretService, DISABLED_RoundTripInAFreshKeyring)
{
    if (!qEnvironmentVariableIsSet(childMarker))
        GTEST_SKIP() << "runs only inside the session that StoresReplacesAndDeletesInGnomeKeyring starts";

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
