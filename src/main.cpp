#include "export/TextToolkitEnvironment.h"
#include "platform/InterfaceLanguage.h"
#include "platform/KeychainEnvironment.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"
#include "shell/AppState.h"
#include "shell/InterfaceTranslations.h"
#include "shell/widgets/VelloraApp.h"
#include "style/StyleEditorCheck.h"
#include "system/BackupManager.h"
#include "workspace/widgets/PreviewPage.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Secrets given through the environment must not reach the programs Vellora starts.
    KeychainEnvironment::capture();
    // Web engine schemes are fixed once the application object exists.
    PreviewPage::registerScheme();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellora"));
    QApplication::setOrganizationName(QStringLiteral("Vellora"));
    QApplication::setApplicationVersion(QStringLiteral(VELLORA_VERSION));
    QGuiApplication::setDesktopFileName(SingleInstance::serviceName);
    TextToolkitEnvironment::install();
    InterfaceTranslations::install(app, InterfaceLanguage::uiLanguage());
    StyleEditorCheck::install();

    // A second launch brings the running Vellora to the front and leaves.
    SingleInstance instance;
    if (!instance.claim())
        return 0;

    // Ending the session or `kill` quits normally, so pending edits are saved first.
    TerminationSignals termination;
    VelloraApp vellora;
    QObject::connect(&instance, &SingleInstance::activated, &vellora,
                     [&vellora] { vellora.windows().open(QStringLiteral("main")); });
    vellora.windows().open(QStringLiteral("main"));
    // A backup when the last one is 20 hours old, now and at every hourly check.
    BackupManager::shared().setLibrary(&vellora.state().library());
    BackupManager::shared().runIfNeeded();
    BackupManager::shared().start();
    return app.exec();
}
