#pragma once

#include <QGroupBox>
#include <QPointer>

class LibraryStore;
class ChangeLockPasswordView;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;

// The section "Zamčené listy" of the settings: whether the lock is open and how many sheets
// are encrypted, the auto-lock time, the remembered key, the password change and "lock now".
// Without a password it only says how to lock a sheet. Follows the lock by observation; the
// remembered key is looked up whenever the section is shown.
class LockSettingsSection : public QGroupBox {
    Q_OBJECT
public:
    explicit LockSettingsSection(LibraryStore& library, QWidget* parent = nullptr);

    QLabel* stateLabel() const { return m_state; }
    QComboBox* autoLockChoice() const { return m_autoLock; }
    QCheckBox* rememberToggle() const { return m_remember; }
    QPushButton* changeButton() const { return m_change; }
    QPushButton* lockNowButton() const { return m_lockNow; }
    // The caption shown without a password.
    QLabel* noLockLabel() const { return m_noLock; }
    bool showsLock() const;
    ChangeLockPasswordView* changeDialog() const;

    // The "Stav" value: "Odemčené · 3 listy".
    static QString stateText(bool unlocked, qint64 encryptedSheets);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void rememberToggled(bool on);

    LibraryStore& m_library;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_noLock = nullptr;
    QLabel* m_state = nullptr;
    QComboBox* m_autoLock = nullptr;
    QCheckBox* m_remember = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_lockNow = nullptr;
    bool m_storedKey = false;
    QPointer<ChangeLockPasswordView> m_changeDialog;
};
