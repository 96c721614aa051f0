#pragma once

#include "app/widgets/ScreenFit.h"
#include "app/widgets/WindowRegistry.h"
#include "shell/WindowAppearance.h"
#include "shell/widgets/DigitRowShortcuts.h"
#include "shell/widgets/ScrolledControlWheel.h"

#include <QObject>
#include <memory>

class AppServices;
class AppState;

// The application value: made once at start-up, it registers the settings defaults of the
// interface language, follows the appearance setting, keeps every window on its screen and
// declares every window the application can open. It owns the application's `AppState`, and
// with it the library, which the first window that needs it creates, not before; the
// services it hands to the windows are the program's (`AppServices`).
class VelloraApp : public QObject {
    Q_OBJECT
public:
    explicit VelloraApp(AppServices& services, QObject* parent = nullptr);
    ~VelloraApp() override;

    // The state, created on the first call with the library in the saved folder.
    AppState& state();
    bool hasState() const { return m_state != nullptr; }
    WindowRegistry& windows() { return m_windows; }
    AppServices& services() { return m_services; }

private:
    void declareScenes();
    void openRequested(const QString& identifier, const QString& value);

    AppServices& m_services;
    // Before the windows, which use it: they go first.
    std::unique_ptr<AppState> m_state;
    WindowAppearance m_appearance;
    ScreenFit m_screenFit;
    ScrolledControlWheel m_scrolledControlWheel;
    DigitRowShortcuts m_digitRowShortcuts;
    WindowRegistry m_windows;
};
