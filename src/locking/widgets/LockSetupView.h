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

// Sets the library's one lock password, the first time a sheet or a group is locked. The key
// is derived off the main thread; a set-up that succeeds closes the dialog and then runs the
// action that asked for the key. Cancelling drops that action.
class LockSetupView : public QDialog {
    Q_OBJECT
public:
    explicit LockSetupView(LibraryStore& library, LockActions& lock, QWidget* parent = nullptr);

    QLineEdit* passwordField() const { return m_password; }
    QLineEdit* confirmField() const { return m_confirm; }
    QLineEdit* hintField() const { return m_hint; }
    // Nothing where remembering the key is not offered.
    QCheckBox* rememberToggle() const { return m_remember; }
    QLabel* messageLabel() const { return m_message; }
    QPushButton* setButton() const { return m_set; }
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
    QLineEdit* m_confirm = nullptr;
    QLineEdit* m_hint = nullptr;
    QCheckBox* m_remember = nullptr;
    QLabel* m_message = nullptr;
    QProgressBar* m_busy = nullptr;
    QPushButton* m_set = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_working = false;
    bool m_failed = false;
};
