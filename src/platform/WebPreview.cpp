#include "platform/WebPreview.h"

#include "platform/WebEngineSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

WebPreview::Factory factory = nullptr;
// Loading is tried once: a missing module stays missing for the rest of the run.
bool moduleTried = false;
QString moduleError;

// Beside the program in a build tree; where the package installs it otherwise.
QStringList modulePaths()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    return {programDir.filePath(QStringLiteral(VELLORA_WEBENGINE_MODULE)),
            QDir::cleanPath(programDir.filePath(
                QStringLiteral(VELLORA_WEBENGINE_MODULE_FROM_BIN "/" VELLORA_WEBENGINE_MODULE)))};
}

} // namespace

void WebPreview::useFactory(Factory made)
{
    factory = made;
    moduleTried = true;
    moduleError.clear();
}

QString WebPreview::useModule(const QString& path)
{
    QLibrary module(path);
    // Views made by it may live until the program ends.
    module.setLoadHints(QLibrary::PreventUnloadHint);
    const auto made = reinterpret_cast<Factory>(module.resolve("velloraMakeWebPreview"));
    if (!made)
        return module.errorString();
    useFactory(made);
    return QString();
}

std::unique_ptr<WebPreview> WebPreview::create(Opener openExternally, QWidget* parent, QString* reason)
{
    // Starting the engine where it cannot run would end the program.
    if (const QString unavailable = WebEngineSupport::unavailableReason(); !unavailable.isEmpty()) {
        if (reason)
            *reason = unavailable;
        return nullptr;
    }
    if (!moduleTried) {
        moduleTried = true;
        moduleError =
            QCoreApplication::translate("WebPreview", "Náhled nelze zobrazit: chybí modul webového jádra.");
        for (const QString& path : modulePaths()) {
            if (!QFileInfo::exists(path))
                continue;
            if (const QString error = useModule(path); !error.isEmpty()) {
                moduleError =
                    QCoreApplication::translate("WebPreview", "Náhled nelze zobrazit: modul webového "
                                                              "jádra nelze načíst (%1).")
                        .arg(error);
                continue;
            }
            break;
        }
    }
    if (!factory) {
        if (reason)
            *reason = moduleError;
        return nullptr;
    }
    return std::unique_ptr<WebPreview>(factory(openExternally, parent));
}
