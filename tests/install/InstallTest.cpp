/*
 * Runs the real install step and then examines the resulting tree from outside, without starting
 * the program. runProcess carries out the install as well as both validators, while readText loads
 * the installed text files for checks on their contents. The install must succeed before anything
 * else is examined, because the later paths all lie below its temporary folder. The tree
 * disappears with the QTemporaryDir at the end of the test.
 */
#include "platform/SingleInstance.h"
#include "support/KeyValue.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Installs this build tree into a temporary DESTDIR the way a package does (prefix /usr) and
// checks what a desktop needs of it. One test, so that parallel test processes never run
// two installs of the same build tree at once.
namespace {

// The desktop entry, the metainfo, the bus service and the icons are all filed under this one id.
// A change to it has to reach each of them.
const QString appId = QStringLiteral(VELLORA_APP_ID);

struct ProcessResult {
    // Stays at -1 when the program did not start, ran out of time or crashed, so a check for 0
    // fails in all of these cases.
    int exitCode = -1;
    QString output;
};

ProcessResult runProcess(const QString& program, const QStringList& arguments,
                         const QString& destDir = QString())
{
    QProcess process;
    // Errors and ordinary output arrive in one text, so the failure messages and the search for
    // warnings below miss neither.
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!destDir.isEmpty()) {
        // An environment set on a QProcess replaces the inherited one, so DESTDIR is added to a
        // copy of the system's. With DESTDIR alone the program would lose PATH and the rest.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DESTDIR"), destDir);
        process.setProcessEnvironment(environment);
    }
    process.start(program, arguments);
    ProcessResult result;
    // This is also false when the program could not be started; errorString() tells that apart
    // from the two minutes running out.
    if (!process.waitForFinished(120000)) {
        result.output = program + QStringLiteral(": ") + process.errorString();
        return result;
    }
    // The exit code means something only after a normal exit, so a crash is reported as -1.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

// A file that cannot be read gives an empty text, and the checks on its contents then fail by
// themselves.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(InstallTest, InstallPutsEveryDesktopFileInPlaceUnderOneIdAndTheValidatorsAcceptThem)
{
    ASSERT_EQ(appId, SingleInstance::serviceName) << "the desktop id and the bus name must be one";

    QTemporaryDir destDir;
    ASSERT_TRUE(destDir.isValid());
    // DESTDIR is put in front of the prefix when files are copied, so they land in the temporary
    // folder's usr while the installed program's own prefix remains /usr.
    const ProcessResult install = runProcess(QStringLiteral(VELLORA_CMAKE_COMMAND),
                                             {QStringLiteral("--install"), QStringLiteral(VELLORA_BUILD_DIR),
                                              QStringLiteral("--prefix"), QStringLiteral("/usr")},
                                             destDir.path());
    ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();

    const QString usr = destDir.path() + QStringLiteral("/usr");
    const QString share = usr + QStringLiteral("/share");
    const QString desktopFile = share + QStringLiteral("/applications/") + appId + QStringLiteral(".desktop");
    const QString metainfoFile =
        share + QStringLiteral("/metainfo/") + appId + QStringLiteral(".metainfo.xml");
    const QString serviceFile =
        share + QStringLiteral("/dbus-1/services/") + appId + QStringLiteral(".service");
    const QString icons = share + QStringLiteral("/icons/hicolor/");

    // The paths are collected first and tested in one loop further down, so one run names every
    // missing file. The programs are tested apart from these because they must be executable too.
    QStringList expected = {desktopFile,
                            metainfoFile,
                            serviceFile,
                            icons + QStringLiteral("scalable/apps/") + appId + QStringLiteral(".svg"),
                            share + QStringLiteral("/doc/vellora/copyright"),
                            share + QStringLiteral("/doc/vellora/changelog.gz"),
                            share + QStringLiteral("/man/man1/vellora.1.gz")};
    for (const QString& program : QStringLiteral(VELLORA_INSTALLED_PROGRAMS).split(u',')) {
        SCOPED_TRACE(program.toStdString());
        const QFileInfo binary(usr + QStringLiteral("/bin/") + program);
        EXPECT_TRUE(binary.isFile() && binary.isExecutable());
    }
    // The program's modules, where the installed program looks for them.
    for (const char* module : {"vellora-webengine.so", "vellora-extras.so"})
        expected << QDir::cleanPath(usr + QStringLiteral("/bin/" VELLORA_MODULE_DIR_FROM_BIN "/") +
                                    QLatin1String(module));
    const int sizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
    for (int size : sizes) {
        const QString png = icons + QStringLiteral("%1x%1/apps/").arg(size) + appId + QStringLiteral(".png");
        expected << png;
        SCOPED_TRACE(png.toStdString());
        // An image that cannot be loaded has the size 0 × 0, so this catches a missing or broken
        // icon as well as one of the wrong size.
        EXPECT_EQ(QImage(png).size(), QSize(size, size));
    }
    for (const QString& path : expected)
        EXPECT_TRUE(QFileInfo(path).isFile()) << "missing: " << path.toStdString();

    const QString desktop = readText(desktopFile);
    // The icon is given by name, not by path, and so must equal the file name under which the
    // icons were installed above.
    EXPECT_EQ(keyValue(desktop, QStringLiteral("Icon")), appId);
    EXPECT_EQ(keyValue(desktop, QStringLiteral("Exec")), QStringLiteral("vellora"));
    // The desktop offers a new sheet from the launcher, as the quick capture makes one.
    EXPECT_EQ(keyValue(desktop, QStringLiteral("Actions")), QStringLiteral("new-sheet;"));
    // keyValue is not told which group to search, and Exec occurs in more than one. The action's
    // group and its command are therefore looked for as whole lines of text.
    EXPECT_TRUE(desktop.contains(QStringLiteral("[Desktop Action new-sheet]\n")));
    EXPECT_TRUE(desktop.contains(QStringLiteral("\nExec=vellora capture\n")));
    const QString service = readText(serviceFile);
    // The service file has to announce the very name the program takes on the bus, or a start
    // through the bus would wait for a name that never appears.
    EXPECT_EQ(keyValue(service, QStringLiteral("Name")), SingleInstance::serviceName);
    // The bus starts the program by its absolute path under the install prefix, not DESTDIR.
    EXPECT_EQ(keyValue(service, QStringLiteral("Exec")), QStringLiteral("/usr/bin/vellora"));
    const QString metainfo = readText(metainfoFile);
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<id>") + appId + QStringLiteral("</id>")));
    // This ties the metainfo to the desktop file by its full file name, suffix included.
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<launchable type=\"desktop-id\">") + appId +
                                  QStringLiteral(".desktop</launchable>")));
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<screenshot type=\"default\">")));

    // With --no-net the validator does not try to reach the links in the metainfo, so the result
    // does not depend on a connection.
    for (const auto& [tool, arguments] :
         {std::pair{QStringLiteral("desktop-file-validate"), QStringList{desktopFile}},
          std::pair{QStringLiteral("appstreamcli"),
                    QStringList{QStringLiteral("validate"), QStringLiteral("--no-net"),
                                QStringLiteral("--explain"), metainfoFile}}}) {
        SCOPED_TRACE(tool.toStdString());
        const QString path = QStandardPaths::findExecutable(tool);
        // A missing validator fails the test instead of skipping it, so an unchecked install
        // cannot pass unnoticed.
        ASSERT_FALSE(path.isEmpty()) << tool.toStdString() << " is missing: run scripts/install-deps";
        const ProcessResult check = runProcess(path, arguments);
        EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
        // desktop-file-validate exits 0 on warnings; they count as failures here.
        EXPECT_FALSE(check.output.contains(QStringLiteral("warning:"))) << check.output.toStdString();
    }
}
