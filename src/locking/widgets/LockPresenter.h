#pragma once

#include <QObject>
#include <QPointer>

class AppState;
class LibrarySheet;
class LockSettingsDialog;
class LockSetupView;
class QWidget;
class UnlockView;

// Shows the lock's dialogs over a window while the state asks for them (`showLockSetup`,
// `showUnlock`), each time a new dialog, and answers the state's question before a sheet is
// stored as plain text again. The main window makes one at start.
class LockPresenter : public QObject {
    Q_OBJECT
public:
    LockPresenter(AppState& state, QWidget* window);

    // The question of `AppState::removeLock`; true for "Zrušit zámek".
    static bool confirmRemoveLock(QWidget* window, LibrarySheet* sheet);

    LockSetupView* setupDialog() const;
    UnlockView* unlockDialog() const;
    // The settings window's section, in its own dialog for now.
    void showSettings();
    LockSettingsDialog* settingsDialog() const;

private:
    void refreshSetup();
    void refreshUnlock();

    AppState& m_state;
    QWidget* m_window;
    QPointer<LockSetupView> m_setup;
    QPointer<UnlockView> m_unlock;
    QPointer<LockSettingsDialog> m_settings;
};
