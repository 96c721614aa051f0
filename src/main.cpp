#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"
#include "shell/InterfaceTranslations.h"
#include "shell/widgets/VelloraApp.h"
#include "text/TextTools.h"
#include "workspace/widgets/PreviewPage.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Web engine schemes are fixed once the application object exists.
    PreviewPage::registerScheme();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellora"));
    QApplication::setOrganizationName(QStringLiteral("Vellora"));
    QApplication::setApplicationVersion(QStringLiteral(VELLORA_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("vellora"));
    InterfaceTranslations::install(app, TextTools::uiLanguage());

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
    return app.exec();
}
