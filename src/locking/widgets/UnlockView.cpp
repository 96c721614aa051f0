/*
 * Builds the password dialog and carries an attempt from the field to the library's lock. submit()
 * copies the password and the lock records and hands them to runThenDeliver(), which brings back a
 * key or nothing. That result either closes the dialog and starts the waiting action, or shows the
 * error and asks again. m_working spans the time in between, and refresh(), submit() and reject()
 * all check it.
 */
#include "locking/widgets/UnlockView.h"

#include "library/LibraryLock.h"
#include "library/LibraryStore.h"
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

UnlockView::UnlockView(LibraryStore& library, LockActions& lock, QWidget* parent)
    : QDialog(parent), m_library(library), m_lock(lock)
{
    setWindowTitle(tr("Odemknout zamčené listy"));
    setFixedWidth(380);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(LockDialogParts::spacing);
    layout->addWidget(heading(QStringLiteral("changes-allow"), tr("Odemknout zamčené listy"), this));
    m_form = new PasswordForm(this);
    m_password = m_form->addPassword();
    m_password->setPlaceholderText(tr("Heslo zamčených listů"));
    m_password->setAccessibleName(tr("Heslo zamčených listů"));
    layout->addWidget(m_form);
    m_wrong = caption(tr("Nesprávné heslo."), this, QStringLiteral("red"));
    m_wrong->hide();
    layout->addWidget(m_wrong);
    // Either widget may be missing, so each is added only when present. submit() tests m_remember
    // again before reading its tick.
    QLabel* unavailable = nullptr;
    m_remember = LockDialogParts::rememberToggle(tr("Příště odemykat pomocí "), this, &unavailable);
    if (m_remember)
        layout->addWidget(m_remember);
    if (unavailable)
        layout->addWidget(unavailable);
    // With no lock record, no hint or an empty one, m_hint and m_hintButton stay null.
    const std::optional<LockInfo> record = library.meta().lock;
    if (record && record->hint && !record->hint->isEmpty()) {
        m_hint = caption(tr("Nápověda: %1").arg(*record->hint), this, {}, true);
        m_hint->hide();
        m_hintButton = new QPushButton(tr("Zobrazit nápovědu"), this);
        m_hintButton->setFlat(true);
        m_hintButton->setCursor(Qt::PointingHandCursor);
        layout->addWidget(m_hint);
        layout->addWidget(m_hintButton, 0, Qt::AlignLeft);
        connect(m_hintButton, &QPushButton::clicked, this, [this] {
            m_hintButton->hide();
            m_hint->show();
            adjustSize();
        });
    }
    m_busy = busyBar(this);
    layout->addWidget(m_busy);
    m_cancel = new QPushButton(tr("Zrušit"), this);
    m_unlock = new QPushButton(tr("Odemknout"), this);
    addButtonRow(this, m_cancel, m_unlock);

    connect(m_cancel, &QPushButton::clicked, this, &UnlockView::reject);
    connect(m_unlock, &QPushButton::clicked, this, &UnlockView::submit);
    // Return arrives here even while the button is disabled, which is why submit() repeats the
    // conditions of refresh().
    connect(m_password, &QLineEdit::returnPressed, this, &UnlockView::submit);
    connect(m_form, &PasswordForm::passwordEdited, this, &UnlockView::refresh);
    refresh();
}

void UnlockView::refresh()
{
    m_unlock->setEnabled(!m_working && !m_password->text().isEmpty());
}

void UnlockView::submit()
{
    if (m_working || m_password->text().isEmpty())
        return;
    // Set before refresh(), which reads it to disable the button.
    m_working = true;
    m_form->setPasswordsEnabled(false);
    m_busy->show();
    refresh();
    // The search gets its own copies, so it touches neither the field nor the store.
    const QString password = m_password->text();
    const QList<LockInfo> records = m_library.libraryLock().records();
    runThenDeliver<std::optional<LockKey>>(
        this, [password, records] { return LibraryLock::findKey(password, records); },
        [this](const std::optional<LockKey>& key) {
            m_working = false;
            m_busy->hide();
            // Must come before setFocus() below, as a disabled field cannot take the focus.
            m_form->setPasswordsEnabled(true);
            const bool remember = m_remember && m_remember->isChecked();
            // Finding a key is not enough: unlock() must accept it too, and either failure ends in
            // the same message.
            if (key && m_library.libraryLock().unlock(*key, remember)) {
                // The actions live as long as the store they act on.
                const QPointer<LibraryStore> alive = &m_library;
                // Held in a local, so nothing after accept() reads a member of a dialog that the
                // closing may have ended.
                LockActions* lock = &m_lock;
                accept();
                if (alive)
                    lock->runPendingLockAction();
                return;
            }
            m_wrong->show();
            adjustSize();
            wipe(m_password);
            m_password->setFocus();
            refresh();
        });
}

void UnlockView::reject()
{
    // Escape and the window's close button come through here as well, so the dialog stays open
    // until the result is delivered.
    if (m_working)
        return;
    m_lock.pendingLockAction = nullptr;
    QDialog::reject();
}
