/*
 * Stacks the message, an optional explanation, the field and the buttons in one column, all owned
 * by the dialog. The buttons only accept or reject: the text is neither checked nor stored here,
 * so the caller works with it through the accessors.
 */
#include "shell/widgets/TextPrompt.h"

#include "shell/widgets/DialogTitle.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TextPrompt::TextPrompt(const QString& title, const QString& message, const QString& explanation,
                       QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    // The message and explanation may quote a name.
    auto* heading = new QLabel(message, this);
    // Left to detect the format itself, QLabel would render a name containing tags as rich text.
    heading->setTextFormat(Qt::PlainText);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setWordWrap(true);
    layout->addWidget(heading);
    // Without an explanation no label is made, and `explanationLabel()` stays null.
    if (!explanation.isEmpty()) {
        m_explanation = new QLabel(explanation, this);
        m_explanation->setTextFormat(Qt::PlainText);
        m_explanation->setWordWrap(true);
        layout->addWidget(m_explanation);
    }
    m_field = new QLineEdit(this);
    layout->addWidget(m_field);
    auto* buttons = new QDialogButtonBox(this);
    m_save = buttons->addButton(tr("Uložit"), QDialogButtonBox::AcceptRole);
    m_save->setDefault(true);
    buttons->addButton(tr("Zrušit"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_field->setFocus();
    DialogTitle::fit(this);
}
