#pragma once

#include <QDialog>

class LibraryStore;
class LockActions;
class PasswordForm;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// Asks for the lock password when an action needs the key. A wrong password empties the field
// and says so; the right one closes the dialog and runs the waiting action. Cancelling drops
// that action.
class UnlockView : public QDialog {
    Q_OBJECT
public:
    explicit UnlockView(LibraryStore& library, LockActions& lock, QWidget* parent = nullptr);

    QLineEdit* passwordField() const { return m_password; }
    QCheckBox* rememberToggle() const { return m_remember; }
    // Shown after a refused attempt.
    QLabel* wrongLabel() const { return m_wrong; }
    // Nothing without a hint.
    QPushButton* hintButton() const { return m_hintButton; }
    QLabel* hintLabel() const { return m_hint; }
    QPushButton* unlockButton() const { return m_unlock; }
    QPushButton* cancelButton() const { return m_cancel; }
    // True while the key is being derived.
    bool isWorking() const { return m_working; }

    void reject() override;

private:
    void refresh();
    void submit();

    LibraryStore& m_library;
    LockActions& m_lock;
    PasswordForm* m_form = nullptr;
    QLineEdit* m_password = nullptr;
    QCheckBox* m_remember = nullptr;
    QLabel* m_wrong = nullptr;
    QPushButton* m_hintButton = nullptr;
    QLabel* m_hint = nullptr;
    QProgressBar* m_busy = nullptr;
    QPushButton* m_unlock = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_working = false;
};
