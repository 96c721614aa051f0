/*
 * Holds the files that tell the desktop about the search providers against the constants the
 * provider code uses, so a name changed on one side alone fails here. The key checks come first
 * and need nothing but the files; a validator then looks at two desktop entries where it is
 * installed.
 */
#include "support/KeyValue.h"
#include "system/SearchProviderService.h"
#include "system/SearchProviders.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// A file that cannot be read gives an empty string, which then fails the comparisons below.
QString packaging(const QString& name)
{
    QFile file(QStringLiteral(VELLORA_TEST_DATA "/../../packaging/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The desktop finds the providers only through these files: their names must be the ones the
// provider process registers.
TEST(SearchPackaging, DesktopFilesNameTheProvidersBusAndPaths)
{
    const QString gnome = packaging(QStringLiteral("org.vellora.Vellora.search-provider.ini"));
    EXPECT_EQ(keyValue(gnome, QStringLiteral("BusName")), SearchProviderService::serviceName);
    EXPECT_EQ(keyValue(gnome, QStringLiteral("ObjectPath")), GnomeSearchProvider::objectPath);
    EXPECT_EQ(keyValue(gnome, QStringLiteral("DesktopId")), QStringLiteral("org.vellora.Vellora.desktop"));
    EXPECT_EQ(keyValue(gnome, QStringLiteral("Version")), QStringLiteral("2"));

    const QString runner = packaging(QStringLiteral("org.vellora.Vellora.krunner.desktop"));
    EXPECT_EQ(keyValue(runner, QStringLiteral("X-Plasma-DBusRunner-Service")),
              SearchProviderService::serviceName);
    EXPECT_EQ(keyValue(runner, QStringLiteral("X-Plasma-DBusRunner-Path")), KRunnerProvider::objectPath);

    const QString service = packaging(QStringLiteral("org.vellora.Vellora.SearchProvider.service.in"));
    EXPECT_EQ(keyValue(service, QStringLiteral("Name")), SearchProviderService::serviceName);
    // The file is a template, so the path of the program is still a placeholder here.
    EXPECT_EQ(keyValue(service, QStringLiteral("Exec")),
              QStringLiteral("@VELLORA_INSTALLED_BINARY@ search-provider"));

    const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // The skip stands after the key checks, so they run on machines without the validator too.
    if (validate.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed";
    for (const char* name : {"org.vellora.Vellora.krunner.desktop", "org.vellora.Vellora.Widget.desktop"}) {
        SCOPED_TRACE(name);
        QProcess check;
        // Joins error output to standard output, so the one readAll() below sees warnings from
        // either.
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start(validate, {QStringLiteral(VELLORA_TEST_DATA "/../../packaging/") + QLatin1String(name)});
        ASSERT_TRUE(check.waitForFinished(30000));
        EXPECT_EQ(check.exitCode(), 0);
        EXPECT_TRUE(check.readAll().isEmpty()) << "warnings count as failures";
    }
}

} // namespace
