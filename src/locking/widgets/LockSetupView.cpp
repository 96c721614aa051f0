/*
 * Sets the first lock password and then runs the action that was waiting for it. Edits pass
 * through refresh, which picks the message and enables the button; submit derives the key off the
 * main thread and hands it to LibraryLock on the main thread. Success closes the dialog before the
 * pending action runs, while cancelling or failure drops that action. m_working blocks closing and
 * a second submit, and m_failed keeps the failure message in place.
 */
#include "locking/widgets/LockSetupView.h"

#include "library/LibraryLock.h"
#include "library/LibraryStore.h"
#include "lock/LockDialogRules.h"
#include "locking/widgets/LockDialogParts.h"
#include "locking/widgets/PasswordForm.h"
#include "shell/LockActions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace LockDialogParts;

LockSetupView::LockSetupView(LibraryStore& library, LockActions& lock, QWidget* parent)
    : QDialog(parent), m_library(library), m_lock(lock)
{
    setWindowTitle(tr("Heslo zamčených listů"));
    setFixedWidth(420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(LockDialogParts::spacing);
    layout->addWidget(heading(QStringLiteral("changes-prevent"), tr("Heslo zamčených listů"), this));
    layout->addWidget(
        caption(tr("Zamčené listy se ukládají zašifrované (AES‑256). Jedno heslo platí pro všechny "
                   "zamčené listy v knihovně – i na dalších počítačích."),
                this, {}, true));
    m_form = new PasswordForm(this);
    m_password = m_form->addPassword(tr("Heslo"));
    m_confirm = m_form->addPassword(tr("Heslo znovu"));
    m_hint = m_form->addText(tr("Nápověda (nepovinné)"));
    QLabel* unavailable = nullptr;
    m_remember = LockDialogParts::rememberToggle(tr("Odemykat pomocí "), this, &unavailable);
    // m_remember stays null where remembering is not offered, so later uses check it; the
    // explanation then appears below the form instead.
    if (m_remember)
        m_form->addUnderFields(m_remember);
    layout->addWidget(m_form);
    if (unavailable)
        layout->addWidget(unavailable);
    // Starts empty; refresh hides it until there is something to say.
    m_message = caption(QString(), this);
    layout->addWidget(m_message);
    layout->addWidget(
        caption(tr("Heslo si dobře zapamatujte. Vellora ho nikam neukládá a bez něj zamčené listy "
                   "otevřít nejde."),
                this, QStringLiteral("#c76b00")));
    m_busy = busyBar(this);
    layout->addWidget(m_busy);
    m_cancel = new QPushButton(tr("Zrušit"), this);
    m_set = new QPushButton(tr("Nastavit heslo"), this);
    addButtonRow(this, m_cancel, m_set);

    connect(m_cancel, &QPushButton::clicked, this, &LockSetupView::reject);
    connect(m_set, &QPushButton::clicked, this, &LockSetupView::submit);
    connect(m_form, &PasswordForm::passwordEdited, this, &LockSetupView::refresh);
    refresh();
}

void LockSetupView::refresh()
{
    const QString password = m_password->text();
    const QString confirm = m_confirm->text();
    // After a failed setup the message belongs to that failure, so edits must not replace it.
    if (!m_failed) {
        QPalette palette = m_message->palette();
        switch (LockDialogRules::setupMessage(password, confirm)) {
        case LockDialogRules::SetupMessage::mismatch:
            m_message->setText(tr("Hesla se neshodují."));
            palette.setColor(QPalette::WindowText, Qt::red);
            break;
        case LockDialogRules::SetupMessage::tooShort:
            m_message->setText(tr("Heslo musí mít aspoň 4 znaky."));
            // PlaceholderText gives the hint a secondary colour, and it also replaces the red that
            // an earlier mismatch may have left.
            palette.setColor(QPalette::WindowText, palette.color(QPalette::PlaceholderText));
            break;
        case LockDialogRules::SetupMessage::none:
            m_message->clear();
            break;
        }
        m_message->setPalette(palette);
        m_message->setVisible(!m_message->text().isEmpty());
        // Showing or hiding the message changes the height needed, so the dialog is fitted again.
        adjustSize();
    }
    // m_failed is not reset in this dialog, so a further attempt takes a new one.
    m_set->setEnabled(!m_working && !m_failed && LockDialogRules::setupValid(password, confirm));
}

void LockSetupView::submit()
{
    // Repeats the button's conditions on the fields themselves, except for m_failed, which here
    // only shows in the disabled button.
    if (m_working || !LockDialogRules::setupValid(m_password->text(), m_confirm->text()))
        return;
    m_working = true;
    m_busy->show();
    // Freezes the password fields while the key is derived from their text.
    m_form->setPasswordsEnabled(false);
    refresh();
    const QString password = m_password->text();
    runThenDeliver<std::optional<LibraryLock::NewKey>>(
        this, [password] { return LibraryLock::newKey(password); },
        [this](const std::optional<LibraryLock::NewKey>& created) {
            m_working = false;
            m_busy->hide();
            // Read on delivery, like the hint below, so changes made to either during the
            // derivation still count.
            const bool remember = m_remember && m_remember->isChecked();
            if (created && m_library.libraryLock().setupLock(*created, m_hint->text(), remember)) {
                // The actions live as long as the store they act on.
                const QPointer<LibraryStore> alive = &m_library;
                // Closing may lead to this dialog's deletion, so what is needed after accept is
                // kept in locals and no member is read from then on.
                LockActions* lock = &m_lock;
                // Closes first, so the pending action does not run beneath this dialog. If the
                // store goes away meanwhile, the check below skips the action.
                accept();
                if (alive)
                    lock->runPendingLockAction();
                return;
            }
            // Another device set a password meanwhile, or the record could not be stored: the
            // action that asked for the key must not run under a key nobody chose.
            m_lock.pendingLockAction = nullptr;
            m_failed = true;
            QPalette palette = m_message->palette();
            palette.setColor(QPalette::WindowText, Qt::red);
            m_message->setPalette(palette);
            // An existing lock at this point tells the two failures apart: a password was set
            // elsewhere, or there is still none.
            m_message->setText(m_library.libraryLock().hasLock()
                                   ? tr("Heslo zamčených listů už mezitím nastavilo jiné zařízení. Zamkněte "
                                        "list znovu a zadejte to heslo.")
                                   : tr("Heslo se nepodařilo nastavit."));
            m_message->show();
            adjustSize();
            // Leaves the message alone because m_failed is set, and updates the button, which
            // stays disabled.
            refresh();
        });
}

void LockSetupView::reject()
{
    if (m_working)
        return;
    // Cancelling also gives up the waiting action, so a later setup does not run it by surprise.
    m_lock.pendingLockAction = nullptr;
    QDialog::reject();
}
