/*
 * Hosts one LockSettingsSection in a dialog and passes the library on to it. The Close button has
 * the reject role, so it ends the dialog through the rejected signal.
 */
#include "locking/widgets/LockSettingsDialog.h"

#include "locking/widgets/LockSettingsSection.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

LockSettingsDialog::LockSettingsDialog(LibraryStore& library, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Zámek"));
    setMinimumWidth(460);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    m_section = new LockSettingsSection(library, this);
    layout->addWidget(m_section);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
