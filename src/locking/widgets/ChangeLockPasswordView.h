#pragma once

#include <QDialog>

class LibraryStore;
class PasswordForm;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// Replaces the lock password, opened from the lock settings. A wrong current password keeps
// everything typed and says so; a change that could not reach every file closes the dialog
// and leaves the store's message, which tells that both passwords still work.
class ChangeLockPasswordView : public QDialog {
    Q_OBJECT
public:
    explicit ChangeLockPasswordView(LibraryStore& library, QWidget* parent = nullptr);

    QLineEdit* oldField() const { return m_old; }
    QLineEdit* newField() const { return m_new; }
    QLineEdit* confirmField() const { return m_confirm; }
    QLineEdit* hintField() const { return m_hint; }
    QLabel* wrongLabel() const { return m_wrong; }
    QPushButton* changeButton() const { return m_change; }
    bool isWorking() const { return m_working; }

    void reject() override;

private:
    void refresh();
    void submit();

    LibraryStore& m_library;
    PasswordForm* m_form = nullptr;
    QLineEdit* m_old = nullptr;
    QLineEdit* m_new = nullptr;
    QLineEdit* m_confirm = nullptr;
    QLineEdit* m_hint = nullptr;
    QLabel* m_wrong = nullptr;
    QProgressBar* m_busy = nullptr;
    QPushButton* m_change = nullptr;
    bool m_working = false;
};
