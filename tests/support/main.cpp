#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "editor/SpellChecker.h"
#include "export/TextToolkitEnvironment.h"
#include "extras/ExtrasEntries.h"
#include "platform/Settings.h"
#include "webengine/WebEngineViews.h"

// Every test process gets its own home, XDG folders and settings file inside a temporary
// folder on disk (not tmpfs: user attributes must work), so tests never touch the user's
// data and can run in parallel.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/vellora-test-XXXXXX"));
    if (!home.isValid())
        return 2;
    const QByteArray root = home.path().toUtf8();
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("XDG_RUNTIME_DIR", root + "/runtime");
    for (const char* folder : {"config", "data", "cache", "runtime", "Documents"})
        QDir().mkpath(home.filePath(QString::fromLatin1(folder)));
    qputenv("XDG_DOCUMENTS_DIR", root + "/Documents");
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");

    // The preview's web engine: its sandbox cannot run as root (as in containers). The program
    // loads the engine's views and the extras from its modules; the tests carry them.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    WebPreview::useFactory(&WebEngineViews::make);
    Extras::useLookup(&ExtrasEntries::find);
    QApplication::setApplicationName(QStringLiteral("Vellora"));
    QApplication::setOrganizationName(QStringLiteral("Vellora"));
    Settings::useFile(home.filePath(QStringLiteral("settings.ini")));
    TextToolkitEnvironment::install(SpellChecker::shared().acceptance());

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
