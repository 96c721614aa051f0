#include "app/widgets/AppServices.h"
#include "app/widgets/UnsavedTextGuard.h"
#include "app/widgets/VelloraApp.h"
#include "editor/SpellChecker.h"
#include "export/TextToolkitEnvironment.h"
#include "library/LibraryStore.h"
#include "platform/InterfaceLanguage.h"
#include "platform/KeychainEnvironment.h"
#include "platform/LocalizedOrder.h"
#include "platform/Settings.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"
#include "shell/AppState.h"
#include "shell/InterfaceTranslations.h"
#include "style/StyleEditorCheck.h"
#include "system/BackupManager.h"
#include "system/CommandLine.h"
#include "system/DesktopNotification.h"
#include "system/GlobalHotKey.h"
#include "system/IntentService.h"
#include "system/SearchActivation.h"
#include "system/SearchProviderService.h"
#include "system/SpotlightIndexer.h"
#include "system/UpdateChecker.h"
#include "system/widgets/QuickCapturePanel.h"
#include "system/widgets/TrayIcon.h"
#include "system/widgets/UpdateAlerts.h"

#include <QApplication>
#include <QClipboard>
#include <QTextStream>
#include <QThreadPool>

namespace {

void name(QCoreApplication& app)
{
    QCoreApplication::setApplicationName(QStringLiteral("Vellora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Vellora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELLORA_VERSION));
    // The book exports tell the book's language by the spell check's dictionaries.
    TextToolkitEnvironment::install(SpellChecker::shared().acceptance());
    const QString language = InterfaceLanguage::uiLanguage();
    InterfaceTranslations::install(app, language);
    // Numbers and plural forms stay in the language of the loaded texts until the next start.
    InterfaceLanguage::settle(language);
    // Names sort as the interface speaks, not as the locale the program was started in.
    LocalizedOrder::useLanguage(language);
}

// new-sheet and append write into the library and end; they need no display, and neither do
// the help, the version and a refused command line.
int runCommand(int argc, char* argv[], const QStringList& arguments)
{
    QCoreApplication app(argc, argv);
    name(app);
    // Read again now that the interface's texts are loaded: a refusal speaks its language.
    const CommandLine::Request request = CommandLine::parse(arguments);
    using Kind = CommandLine::Request::Kind;
    if (request.kind == Kind::help || request.kind == Kind::version) {
        QTextStream(stdout) << (request.kind == Kind::help ? CommandLine::usage() : CommandLine::version())
                            << Qt::endl;
        return 0;
    }
    if (request.kind == Kind::invalid) {
        QTextStream(stderr) << request.error << "\n\n" << CommandLine::usage() << Qt::endl;
        return 2;
    }
    const CommandLine::Outcome outcome = CommandLine::run(request);
    QTextStream(outcome.status == 0 ? stdout : stderr) << outcome.message << Qt::endl;
    // The statistics the library's opening started use the program's statics, which go once
    // main returns.
    QThreadPool::globalInstance()->waitForDone();
    return outcome.status;
}

} // namespace

int main(int argc, char* argv[])
{
    // Secrets given through the environment must not reach the programs Vellora starts.
    KeychainEnvironment::capture();
    // Started by the session bus for the desktop's search; it serves the index and nothing else.
    if (argc > 1 && qstrcmp(argv[1], "search-provider") == 0)
        return SearchProviderService::run(argc, argv);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine::Request request = CommandLine::parse(arguments);
    using Kind = CommandLine::Request::Kind;
    if (request.kind != Kind::none && request.kind != Kind::capture)
        return runCommand(argc, argv, arguments);

    // The web engine, loaded with the first web view, draws through a context shared with the
    // application's, which must be asked for before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(SingleInstance::serviceName);
    name(app);
    StyleEditorCheck::install();

    // The selection entry: what is selected in another program goes to quick capture.
    QString captured;
    if (request.kind == Kind::capture) {
        captured =
            request.selection ? QGuiApplication::clipboard()->text(QClipboard::Selection) : request.text;
        if (request.selection && captured.trimmed().isEmpty()) {
            DesktopNotification::show(CommandLine::nothingToSend());
            QTextStream(stderr) << CommandLine::nothingToSend() << Qt::endl;
            return 1;
        }
        if (CommandLine::sendCapture(captured))
            return 0;
    }

    // Registered before the name is claimed: a search result that starts Vellora sends its call
    // as soon as the name is ours. The loop runs only once `vellora` below exists.
    VelloraApp* running = nullptr;
    SearchActivation searchResults([&running](const QString& relPath) {
        if (!running)
            return false;
        LibraryStore& library = running->state().library();
        library.waitUntilOpened(); // the sheet may not be listed yet
        LibrarySheet* sheet = SearchActivation::sheetAt(library, relPath);
        if (!sheet)
            return false;
        running->windows().open(QStringLiteral("main"));
        running->state().open(sheet);
        return true;
    });
    searchResults.registerOn(QDBusConnection::sessionBus());

    // A second launch brings the running Vellora to the front and leaves.
    SingleInstance instance;
    if (!instance.claim())
        return 0;

    // Ending the session or `kill` quits normally, so pending edits are saved first.
    TerminationSignals termination;
    // The program's services, handed to whatever uses them; they outlive the application value
    // and its library.
    AppServices services;
    VelloraApp vellora(services);
    running = &vellora;
    QObject::connect(&instance, &SingleInstance::activated, &vellora,
                     [&vellora] { vellora.windows().open(QStringLiteral("main")); });
    const auto showQuickCapture = [&services, &vellora](const QString& text) {
        services.quickCapture(vellora.state().library()).show(text);
    };
    IntentService intents(
        [&vellora]() -> LibraryStore& {
            // Another program's request may name any sheet: the whole library is listed first.
            LibraryStore& library = vellora.state().library();
            library.waitUntilOpened();
            return library;
        },
        showQuickCapture);
    intents.registerOn(QDBusConnection::sessionBus());
    // Made now: however the program ends, text it could not save is kept outside the library.
    UnsavedTextGuard& unsavedTexts = services.unsavedTextGuard(vellora.state().library());
    TrayIcon tray(vellora.state().library(), vellora.state(),
                  [&vellora] { vellora.windows().open(QStringLiteral("main")); },
                  [&showQuickCapture] { showQuickCapture(QString()); },
                  [&unsavedTexts] { unsavedTexts.requestQuit(nullptr); });
    // While the tray icon is there, closing the last window leaves Vellora running: quick
    // capture, the global key and the icon's menu (which can quit) keep working without a window.
    const auto keepRunningWithTray = [&tray] { QGuiApplication::setQuitOnLastWindowClosed(!tray.isShown()); };
    keepRunningWithTray();
    QObject::connect(&Settings::instance(), &Settings::changed, &tray, keepRunningWithTray);
    GlobalHotKey hotKey(std::make_unique<GlobalShortcut>(),
                        [&showQuickCapture] { showQuickCapture(QString()); });
    if (request.kind == Kind::capture)
        showQuickCapture(captured);
    else
        vellora.windows().open(QStringLiteral("main"));
    // A backup when the last one is 20 hours old, now and at every hourly check.
    BackupManager& backups = services.backups();
    backups.setLibrary(&vellora.state().library());
    backups.runIfNeeded();
    backups.start();
    UpdateAlerts::install(services.updates());
    services.updates().start();
    const int result = app.exec();
    // Work still running on other threads uses the program's statics, which go once main
    // returns: the search index stops, and the rest (statistics, a library still being read)
    // is waited for.
    services.searchIndex().stopWriting();
    QThreadPool::globalInstance()->waitForDone();
    return result;
}
