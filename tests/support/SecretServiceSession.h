#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <optional>

// The real secret store: a GNOME Keyring of its own on a session bus of its own, started by
// dbus-run-session around a second run of this test program that runs one disabled test.
// The child must be a fresh process: libsecret binds to the session bus on first use.

// Set in the child's environment; the disabled tests run only where it is set.
inline const char* const childMarker = "VELLORA_SECRET_SERVICE_CHILD";

// Runs `test` of this program in a session bus of its own, with a GNOME Keyring unlocked in
// it when `withKeyring`; returns its output, or nothing when the tools are not installed.
inline std::optional<QString> runInSession(const char* test, bool withKeyring)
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

inline bool passed(const std::optional<QString>& output, const char* test)
{
    return output->contains(QStringLiteral("[       OK ] %1").arg(QLatin1String(test))) &&
           output->endsWith(QStringLiteral("exit code 0"));
}
