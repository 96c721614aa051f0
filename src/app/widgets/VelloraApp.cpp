/*
 * Sets up the application's shared behaviour and describes its windows. Each window is declared
 * under an identifier with a title, a size and a factory, and requests by identifier are passed on
 * to `m_windows`. The factories draw on `state()`, which creates the application state and its
 * library at first use and returns the same one afterwards.
 */
#include "app/widgets/VelloraApp.h"

#include "app/AppDefaults.h"
#include "app/widgets/AppServices.h"
#include "app/widgets/MainWindow.h"
#include "app/widgets/SettingsWindow.h"
#include "assistant/widgets/StoryAssistantWindow.h"
#include "editor/widgets/ThemeEditorView.h"
#include "export/widgets/ExportStylesWindow.h"
#include "research/widgets/LinkGraphView.h"
#include "shell/AppState.h"
#include "workspace/widgets/SheetWindowView.h"

#include <QCoreApplication>

// `state()` is called only inside the factories and their callbacks, not directly here, so the
// constructor itself does not create the library.
VelloraApp::VelloraApp(AppServices& services, QObject* parent) : QObject(parent), m_services(services)
{
    AppDefaults::registerLanguageDefaults();
    m_appearance.follow();
    // Filters on the application object see events before their receivers do. Qt asks the one
    // installed last first, so `m_digitRowShortcuts` comes before `m_scrolledControlWheel`.
    QCoreApplication::instance()->installEventFilter(&m_scrolledControlWheel);
    QCoreApplication::instance()->installEventFilter(&m_digitRowShortcuts);
    declareScenes();
}

VelloraApp::~VelloraApp() = default;

AppState& VelloraApp::state()
{
    // `m_state` stays empty until `create` returns. Nothing that runs within `create` may call
    // `state()`, which would start a second one.
    if (!m_state) {
        // The library knows nothing of the system layer: the desktop's search index follows
        // it, and its writing log feeds the widget.
        m_state = AppState::create(LibraryStore::savedRoot(),
                                   [this](LibraryStore& library) { m_services.attach(library); });
    }
    return *m_state;
}

// The factories capture `this` and so must not run after this object is gone. Only "story" and
// "sheet" read the value passed to them; the others ignore it.
void VelloraApp::declareScenes()
{
    m_windows.declare(QStringLiteral("main"),
                      {tr("Vellora"), QSize(1320, 840), false, [this](const QString&) -> QWidget* {
                           // Window requests are connected when the main window is built, ahead of
                           // its constructor. The unique connection keeps a rebuilt main window
                           // from making each request arrive twice.
                           connect(&state(), &AppState::windowRequested, this, &VelloraApp::openRequested,
                                   Qt::UniqueConnection);
                           return new MainWindow(state(), m_services);
                       }});
    m_windows.declare(QStringLiteral("settings"),
                      {tr("Nastavení"), QSize(), false,
                       [this](const QString&) -> QWidget* { return new SettingsWindow(state(), m_services); }});
    m_windows.declare(
        QStringLiteral("story"),
        {tr("Asistent pro knihu"), QSize(680, 560), true, [this](const QString& value) -> QWidget* {
             // The value names the task; one that `fromId` does not know gives a blank widget.
             const std::optional<StoryTask> task = StoryTask::fromId(value);
             if (!task)
                 return new QWidget();
             // Starts from the default services and replaces just these two callbacks, which lead
             // back to the application's state.
             StoryRun::Services services = StoryRun::defaultServices();
             services.openSheet = [this](LibrarySheet* sheet) { state().open(sheet); };
             services.openSettings = [this] { state().openWindow(QStringLiteral("settings")); };
             auto* window = new StoryAssistantWindow(*task, state().library(), services);
             // Closing ends the job: a running request is dropped with it.
             window->setAttribute(Qt::WA_DeleteOnClose);
             return window;
         }});
    m_windows.declare(QStringLiteral("graph"),
                      {tr("Mapa odkazů"), QSize(900, 680), false, [this](const QString&) -> QWidget* {
                           return new LinkGraphView(state().library(), state());
                       }});
    // This factory and the next need neither state nor services, hence the empty captures.
    m_windows.declare(QStringLiteral("themes"),
                      {tr("Motivy editoru"), QSize(), false,
                       [](const QString&) -> QWidget* { return new ThemeEditorView; }});
    m_windows.declare(QStringLiteral("exportStyles"),
                      {tr("Styly exportu"), QSize(), false,
                       [](const QString&) -> QWidget* { return new ExportStylesWindow; }});
    // The value is the sheet's path; without one there is no sheet to show and the factory returns
    // null.
    m_windows.declare(QStringLiteral("sheet"),
                      {tr("List"), QSize(760, 820), true, [this](const QString& relPath) -> QWidget* {
                           return relPath.isEmpty()
                                      ? nullptr
                                      : new SheetWindowView(state().library(), state(), state(), state(), relPath);
                       }});
}

// `identifier` is expected to be one of the names declared above; `value` is what that window's
// factory receives.
void VelloraApp::openRequested(const QString& identifier, const QString& value)
{
    m_windows.open(identifier, value);
}
