/*
 * Decides whether the web preview can start: one step gathers the effective user, two environment
 * variables and the helper's path, and a separate check judges those inputs alone, returning an
 * empty string when nothing stands in the way.
 */
#include "platform/WebEngineSupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <unistd.h>

namespace WebEngineSupport {

Inputs current()
{
    Inputs inputs;
    inputs.root = ::geteuid() == 0;
    inputs.disableSandbox = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    inputs.chromiumFlags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // Where Qt WebEngine itself looks for its helper.
    QString process = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (process.isEmpty())
        process =
            QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/QtWebEngineProcess");
    const QFileInfo helper(process);
    // A path that is no executable file leaves processPath empty, which the check below reports as
    // a missing engine.
    if (helper.isFile() && helper.isExecutable())
        inputs.processPath = helper.absoluteFilePath();
    return inputs;
}

QString unavailableReason(const Inputs& inputs)
{
    if (inputs.processPath.isEmpty())
        return QCoreApplication::translate("WebEngineSupport",
                                           "Náhled nelze zobrazit: chybí webové jádro (QtWebEngineProcess).");
    // A non-empty value other than "0" turns the sandbox off, so "1" does. The flags are split at
    // spaces, so only the whole word --no-sandbox counts.
    const bool sandboxOff = (!inputs.disableSandbox.isEmpty() && inputs.disableSandbox != "0") ||
                            inputs.chromiumFlags.split(' ').contains("--no-sandbox");
    if (inputs.root && !sandboxOff)
        return QCoreApplication::translate(
            "WebEngineSupport", "Náhled nelze zobrazit: webové jádro se pod účtem root bez izolace nespustí. "
                                "Spusťte Velloru pod běžným uživatelem.");
    return QString();
}

QString unavailableReason()
{
    return unavailableReason(current());
}

} // namespace WebEngineSupport
