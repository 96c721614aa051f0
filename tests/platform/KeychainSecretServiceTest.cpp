#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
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

// Runs `test` of this program in a session bus of its own, with a GNOME Keyring unlocked in
// it when `withKeyring`; returns its output, or nothing when the tools are not installed.
std::optional<QString> runInSession(const char* test, bool withKeyring)
{
    const QString runSession = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (runSession.isEmpty() || daemon.isEmpty())
        return std::nullopt;

    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/vellora-keyring-XXXXXX"));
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

    QStringList arguments;
    QString keyring;
    if (withKeyring) {
        keyring =
            QStringLiteral("printf vellora | gnome-keyring-daemon --unlock --components=secrets >/dev/null "
                           "|| exit 3; ");
    } else {
        // A bus that can start no service: gnome-keyring, once installed, would otherwise be
        // started on demand.
        QFile config(home.filePath(QStringLiteral("bus.conf")));
        config.open(QIODevice::WriteOnly);
        config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                     "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                     "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen><auth>EXTERNAL</auth>"
                     "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                     "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
        config.close();
        arguments << QStringLiteral("--config-file=") + config.fileName();
    }
    arguments << QStringLiteral("--") << QStringLiteral("sh") << QStringLiteral("-c")
              << keyring + "exec \"$0\" --gtest_also_run_disabled_tests --gtest_filter=\"$1\""
              << QCoreApplication::applicationFilePath() << QString::fromLatin1(test);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(runSession, arguments);
    if (!child.waitForFinished(120000))
        return QStringLiteral("(did not end)");
    return QString::fromUtf8(child.readAll()) + QStringLiteral("\nexit code %1").arg(child.exitCode());
}

bool passed(const std::optional<QString>& output, const char* test)
{
    return output->contains(QStringLiteral("[       OK ] %1").arg(QLatin1String(test))) &&
           output->endsWith(QStringLiteral("exit code 0"));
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
