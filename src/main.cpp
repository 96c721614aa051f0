#include "export/TextToolkitEnvironment.h"
#include "platform/InterfaceLanguage.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"
#include "shell/InterfaceTranslations.h"
#include "shell/widgets/VelloraApp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellora"));
    QApplication::setOrganizationName(QStringLiteral("Vellora"));
    QApplication::setApplicationVersion(QStringLiteral(VELLORA_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("vellora"));
    TextToolkitEnvironment::install();
    InterfaceTranslations::install(app, InterfaceLanguage::uiLanguage());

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
