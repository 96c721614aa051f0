#pragma once

#include "app/widgets/ScreenFit.h"
#include "app/widgets/WindowRegistry.h"
#include "shell/WindowAppearance.h"
#include "shell/widgets/ScrolledControlWheel.h"

#include <QObject>

class AppState;

// The application value: made once at start-up, it registers the settings defaults of the
// interface language, follows the appearance setting, tells the exporter where each sheet's
// pictures are, keeps every window on its screen and declares every window the application can
// open. The shared `AppState`, and with it the library, is created by the first window that
// needs it, not before.
class VelloraApp : public QObject {
    Q_OBJECT
public:
    explicit VelloraApp(QObject* parent = nullptr);
    ~VelloraApp() override;

    // The shared state, created on the first call.
    AppState& state();
    WindowRegistry& windows() { return m_windows; }

private:
    void declareScenes();
    void openRequested(const QString& identifier, const QString& value);

    WindowAppearance m_appearance;
    ScreenFit m_screenFit;
    ScrolledControlWheel m_scrolledControlWheel;
    WindowRegistry m_windows;
};
