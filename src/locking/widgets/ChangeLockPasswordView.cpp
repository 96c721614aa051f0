/*
 * Checks the current password and derives a key for the new one off the main thread, then lets
 * LibraryLock make the change back on the main thread. Edits go through refresh, which decides
 * whether the button works; submit sets m_working, starts the job and takes its result. While
 * m_working is set, a second submit and closing are both refused, so the delivery still finds the
 * dialog open.
 */
#include "locking/widgets/ChangeLockPasswordView.h"

#include "library/LibraryLock.h"
#include "library/LibraryStore.h"
#include "lock/LockDialogRules.h"
#include "locking/widgets/LockDialogParts.h"
#include "locking/widgets/PasswordForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace LockDialogParts;

namespace {

// What the worker hands back. An empty old means that no key was found for the current password;
// old without created means that deriving the new key failed.
struct Keys {
    std::optional<LockKey> old;
    std::optional<LibraryLock::NewKey> created;
};

} // namespace

ChangeLockPasswordView::ChangeLockPasswordView(LibraryStore& library, QWidget* parent)
    : QDialog(parent), m_library(library)
{
    setWindowTitle(tr("Změnit heslo zamčených listů"));
    setFixedWidth(400);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(LockDialogParts::spacing);
    layout->addWidget(heading(QStringLiteral("key"), tr("Změnit heslo zamčených listů"), this));
    m_form = new PasswordForm(this);
    m_old = m_form->addPassword(tr("Současné heslo"));
    m_new = m_form->addPassword(tr("Nové heslo"));
    m_confirm = m_form->addPassword(tr("Nové heslo znovu"));
    m_hint = m_form->addText(tr("Nápověda (nepovinné)"));
    layout->addWidget(m_form);
    // The current hint stands ready for editing.
    const std::optional<LockInfo> record = library.meta().lock;
    if (record && record->hint && !record->hint->isEmpty())
        m_hint->setText(*record->hint);
    m_wrong = caption(tr("Současné heslo není správné."), this, QStringLiteral("red"));
    m_wrong->hide();
    layout->addWidget(m_wrong);
    m_busy = busyBar(this);
    layout->addWidget(m_busy);
    auto* cancel = new QPushButton(tr("Zrušit"), this);
    m_change = new QPushButton(tr("Změnit heslo"), this);
    addButtonRow(this, cancel, m_change);

    connect(cancel, &QPushButton::clicked, this, &ChangeLockPasswordView::reject);
    connect(m_change, &QPushButton::clicked, this, &ChangeLockPasswordView::submit);
    connect(m_form, &PasswordForm::passwordEdited, this, &ChangeLockPasswordView::refresh);
    refresh();
}

void ChangeLockPasswordView::refresh()
{
    // Runs after password edits and after m_working changes, because the button depends on both.
    m_change->setEnabled(!m_working &&
                         LockDialogRules::changeValid(m_old->text(), m_new->text(), m_confirm->text()));
}

void ChangeLockPasswordView::submit()
{
    // The same rule as for the button, checked again so that submit does not rely on the button's
    // state.
    if (m_working || !LockDialogRules::changeValid(m_old->text(), m_new->text(), m_confirm->text()))
        return;
    m_working = true;
    m_form->setPasswordsEnabled(false);
    m_hint->setEnabled(false);
    m_busy->show();
    refresh();
    const QString oldPassword = m_old->text();
    const QString newPassword = m_new->text();
    // Passwords and records are copied here, on the main thread, so the worker touches neither the
    // widgets nor the library.
    const QList<LockInfo> records = m_library.libraryLock().records();
    runThenDeliver<Keys>(
        this,
        [oldPassword, newPassword, records] {
            Keys keys;
            keys.old = LibraryLock::findKey(oldPassword, records);
            if (keys.old)
                keys.created = LibraryLock::newKey(newPassword);
            return keys;
        },
        [this](const Keys& keys) {
            m_working = false;
            m_busy->hide();
            m_form->setPasswordsEnabled(true);
            m_hint->setEnabled(true);
            // Stands for the case where no old key was found, since neither branch below then
            // assigns a result.
            LibraryLock::Change result = LibraryLock::Change::wrongPassword;
            if (keys.old && keys.created)
                result = m_library.libraryLock().changeLockPassword(*keys.old, *keys.created, m_hint->text());
            else if (keys.old)
                m_library.setErrorMessage(tr("Heslo zamčených listů se nepodařilo změnit."));
            // A failed derivation also leaves the result at wrongPassword, although the old
            // password matched. The second condition lets that case through to accept, so the
            // error set above is left to the store instead of showing the wrong-password caption.
            if (result == LibraryLock::Change::wrongPassword && !(keys.old && !keys.created)) {
                m_wrong->show();
                adjustSize();
                refresh();
                return;
            }
            accept();
        });
}

void ChangeLockPasswordView::reject()
{
    // Escape and the window's close button also arrive here, so neither can close the dialog
    // during the work.
    if (!m_working)
        QDialog::reject();
}
