/*
 * Wires the application together: language defaults, the editor's link opener, the appearance and
 * the table of windows. Each window is declared under an identifier, with a function that builds
 * its content where it has one. The main window, the link graph and the link opener all work on
 * the one shared `AppState`.
 */
#include "shell/widgets/VelloraApp.h"

#include "editor/widgets/EditCycleBinding.h"
#include "research/widgets/LinkGraphView.h"
#include "shell/AppDefaults.h"
#include "shell/AppState.h"
#include "shell/widgets/EmptyStateView.h"
#include "shell/widgets/MainWindow.h"

VelloraApp::VelloraApp(QObject* parent) : QObject(parent)
{
    AppDefaults::registerLanguageDefaults();
    EditCycleBinding::installLinkOpener(
        [](const QString& title, LibrarySheet* source) { AppState::shared().openLink(title, source); });
    m_appearance.follow();
    declareScenes();
}

VelloraApp::~VelloraApp() = default;

AppState& VelloraApp::state()
{
    return AppState::shared();
}

void VelloraApp::declareScenes()
{
    // Windows whose views are not part of the application yet show an empty placeholder.
    const auto placeholder = [](const QString& symbol, const QString& title) {
        // Captured by value, since the returned function outlives this call and its arguments.
        return [symbol, title](const QString&) -> QWidget* { return new EmptyStateView(symbol, title); };
    };
    m_windows.declare(QStringLiteral("main"),
                      {tr("Vellora"), QSize(1320, 840), false, [this](const QString&) -> QWidget* {
                           // Set before `MainWindow` is built, so the hook is already there for
                           // its constructor. It holds `this` and must not be called after this
                           // object is gone.
                           state().openWindow = [this](const QString& identifier) {
                               m_windows.open(identifier);
                           };
                           return new MainWindow(state());
                       }});
    // The empty last entry means that no function to build the content is declared here.
    m_windows.declare(QStringLiteral("story"), {tr("Asistent pro knihu"), QSize(680, 560), true, {}});
    m_windows.declare(QStringLiteral("graph"),
                      {tr("Mapa odkazů"), QSize(900, 680), false,
                       [this](const QString&) -> QWidget* { return new LinkGraphView(state()); }});
    // A default `QSize` is invalid, so no size is asked for.
    m_windows.declare(QStringLiteral("themes"),
                      {tr("Motivy editoru"), QSize(), false,
                       placeholder(QStringLiteral("preferences-desktop-theme"), tr("Motivy editoru"))});
    m_windows.declare(QStringLiteral("exportStyles"),
                      {tr("Styly exportu"), QSize(), false,
                       placeholder(QStringLiteral("document-export"), tr("Styly exportu"))});
    m_windows.declare(QStringLiteral("sheet"), {tr("List"), QSize(760, 820), true, {}});
}
