/*
 * Keeps the language choice in two settings, the language list and a flag telling that `choose`
 * wrote it, and restarts the program through a shell. `current` reads both, so a list without the
 * flag counts as the system's choice. `relaunch` starts the waiting shell before it asks for the
 * quit, and makes both calls through function objects that `setRelaunchHooks` can replace.
 */
#include "app/LanguageChoice.h"

#include "platform/InterfaceLanguage.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QProcess>

namespace LanguageChoice {

namespace {

const QString setByUs = QStringLiteral("velloraLanguageSet");

Launcher& launcher()
{
    static Launcher current = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    return current;
}

std::function<void()>& quitter()
{
    static std::function<void()> current = [] {
        // Queued, so the quit runs from the event loop after `relaunch` has returned.
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
    };
    return current;
}

} // namespace

QList<Option> options()
{
    return {{QStringLiteral("system"), QCoreApplication::translate("LanguageChoice", "Podle systému")},
            {QStringLiteral("cs"), QStringLiteral("Čeština")},
            {QStringLiteral("sk"), QStringLiteral("Slovenčina")},
            {QStringLiteral("en"), QStringLiteral("English")}};
}

QString current()
{
    Settings& settings = Settings::instance();
    // Reading the language first moves a list kept under an earlier key to the current one.
    InterfaceLanguage::uiLanguage();
    const QStringList languages = settings.stringListValue(InterfaceLanguage::settingsKey());
    // Only the first two letters count, to match the tags in `options`: a stored "cs-CZ" gives
    // "cs".
    if (settings.boolValue(setByUs) && !languages.isEmpty())
        return languages.first().left(2);
    return QStringLiteral("system");
}

void choose(const QString& tag)
{
    Settings& settings = Settings::instance();
    const bool system = tag == QLatin1String("system");
    if (system)
        settings.remove(InterfaceLanguage::settingsKey());
    else
        settings.setValue(InterfaceLanguage::settingsKey(), QStringList{tag});
    // Cleared for "system", so that a list something else writes later is not taken for a choice
    // made here.
    settings.setValue(setByUs, !system);
}

void relaunch()
{
    // The program and its arguments reach the shell as positional parameters, never as
    // script text.
    const QString script =
        QStringLiteral("while kill -0 \"$0\" 2>/dev/null; do sleep 0.1; done; exec \"$@\"");
    // After the script the shell takes the next argument as $0, here the process id that `kill -0`
    // polls without sending a signal, and the rest as "$@", the command that `exec` runs.
    QStringList arguments = {QStringLiteral("-c"), script,
                             QString::number(QCoreApplication::applicationPid()),
                             QCoreApplication::applicationFilePath()};
    // The first argument is the program's own name, already given by the file path above.
    arguments += QCoreApplication::arguments().mid(1);
    // Whether the new process started or not, this one ends as asked.
    launcher()(QStringLiteral("/bin/sh"), arguments);
    quitter()();
}

void setRelaunchHooks(Launcher launcher, std::function<void()> quit)
{
    // Qualified because the parameter of the same name hides the function.
    LanguageChoice::launcher() = std::move(launcher);
    quitter() = std::move(quit);
}

} // namespace LanguageChoice
