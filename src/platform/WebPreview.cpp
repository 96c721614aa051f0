/*
 * Makes web views through one factory pointer kept for the whole run, set by the caller or found
 * in a module on demand. create() asks first whether the engine can run, then looks for the module
 * unless that is already settled, and last calls the factory or hands back the remembered error.
 */
#include "platform/WebPreview.h"

#include "platform/ProgramModule.h"
#include "platform/WebEngineSupport.h"

#include <QCoreApplication>

namespace {

WebPreview::Factory factory = nullptr;
// Loading is tried once: a missing module stays missing for the rest of the run.
bool moduleTried = false;
// Kept from the one failed search, so later create() calls can give the same reason without trying
// again.
QString moduleError;

} // namespace

// Also marks the module as tried, so create() goes straight to this factory and does no search of
// its own.
void WebPreview::useFactory(Factory made)
{
    factory = made;
    moduleTried = true;
    moduleError.clear();
}

QString WebPreview::useModule(const QString& path)
{
    QString error;
    const auto made =
        reinterpret_cast<Factory>(ProgramModule::resolve(path, "velloraMakeWebPreview", &error));
    // A failed load returns before useFactory(), so a factory set earlier stays in use and
    // create() may still search for the module.
    if (!made)
        return error;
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
        // Set before the attempt, so that a failure counts as the one try too.
        moduleTried = true;
        QString error;
        // An empty error after a failed find is reported as a missing module; a filled one means
        // the loading failed, and its text goes into the message.
        if (const auto made = reinterpret_cast<Factory>(ProgramModule::find(
                QStringLiteral(VELLORA_WEBENGINE_MODULE), "velloraMakeWebPreview", &error)))
            useFactory(made);
        else if (error.isEmpty())
            moduleError =
                QCoreApplication::translate("WebPreview", "Náhled nelze zobrazit: chybí modul webového jádra.");
        else
            moduleError = QCoreApplication::translate("WebPreview", "Náhled nelze zobrazit: modul webového "
                                                                    "jádra nelze načíst (%1).")
                              .arg(error);
    }
    if (!factory) {
        if (reason)
            *reason = moduleError;
        return nullptr;
    }
    return std::unique_ptr<WebPreview>(factory(openExternally, parent));
}
