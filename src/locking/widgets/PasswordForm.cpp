#include "locking/widgets/PasswordForm.h"

#include "locking/widgets/LockDialogParts.h"

#include <QFormLayout>
#include <QLineEdit>

PasswordForm::PasswordForm(QWidget* parent) : QWidget(parent), m_layout(new QFormLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(LockDialogParts::spacing);
    // As tall as its rows, like the fields themselves: spare room goes to the dialog's text.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

PasswordForm::~PasswordForm()
{
    // The dialog that listens is already half gone.
    blockSignals(true);
    for (QLineEdit* field : std::as_const(m_passwords))
        LockDialogParts::wipe(field);
}

QLineEdit* PasswordForm::addPassword(const QString& label)
{
    auto* field = new QLineEdit(this);
    field->setEchoMode(QLineEdit::Password);
    // No input method may keep or suggest what is typed here.
    field->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    field->setContextMenuPolicy(Qt::NoContextMenu);
    if (label.isEmpty())
        m_layout->addRow(field);
    else
        m_layout->addRow(label, field);
    m_passwords.append(field);
    connect(field, &QLineEdit::textChanged, this, &PasswordForm::passwordEdited);
    return field;
}

QLineEdit* PasswordForm::addText(const QString& label)
{
    auto* field = new QLineEdit(this);
    m_layout->addRow(label, field);
    return field;
}

void PasswordForm::addUnderFields(QWidget* widget)
{
    m_layout->addRow(QString(), widget);
}

void PasswordForm::setPasswordsEnabled(bool enabled)
{
    for (QLineEdit* field : std::as_const(m_passwords))
        field->setEnabled(enabled);
}
