#pragma once

#include <QList>
#include <QWidget>

class QFormLayout;
class QLineEdit;

// The fields of a lock dialog, a labelled row each: the passwords, the hint and whatever else
// the dialog puts under them. A password field keeps nothing of what was typed: no input
// method may remember or suggest it, and the form overwrites it when it goes. The rows stand
// as far apart as the dialog's parts.
class PasswordForm : public QWidget {
    Q_OBJECT
public:
    explicit PasswordForm(QWidget* parent);
    ~PasswordForm() override;

    // Without a label the field takes the whole row.
    QLineEdit* addPassword(const QString& label = {});
    QLineEdit* addText(const QString& label);
    // In the fields' column, with no label of its own.
    void addUnderFields(QWidget* widget);
    // Off while a key is derived from what was typed.
    void setPasswordsEnabled(bool enabled);

signals:
    // Any password field's text changed.
    void passwordEdited();

private:
    QFormLayout* m_layout = nullptr;
    QList<QLineEdit*> m_passwords;
};
