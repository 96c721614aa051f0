/*
 * Turns flags of AppState into dialogs over one window. A changed flag reaches a refresh method
 * through the event loop, and presentWhile then opens or rejects the dialog to match; a dialog
 * that finishes clears its flag in turn. The settings dialog has no flag and is opened directly.
 * QPointers track the dialogs, which delete themselves on closing.
 */
#include "locking/widgets/LockPresenter.h"

#include "locking/widgets/LockSettingsDialog.h"
#include "locking/widgets/LockSetupView.h"
#include "locking/widgets/UnlockView.h"
#include "shell/AppState.h"

#include <QMessageBox>
#include <QPushButton>

LockPresenter::LockPresenter(AppState& state, QWidget* window)
    : QObject(window), m_state(state), m_window(window)
{
    // Queued, so the slot runs after the code that changed the flag has returned, and it reads the
    // flag's value at that later moment.
    connect(&state, &AppState::showLockSetupChanged, this, &LockPresenter::refreshSetup,
            Qt::QueuedConnection);
    connect(&state, &AppState::showUnlockChanged, this, &LockPresenter::refreshUnlock, Qt::QueuedConnection);
    // The callback stays in the state and may be called after the window is gone; the guarded
    // pointer then makes the answer false.
    state.confirmRemoveLock = [window = QPointer<QWidget>(window)](LibrarySheet* sheet) {
        return window && confirmRemoveLock(window, sheet);
    };
}

LockSetupView* LockPresenter::setupDialog() const
{
    return m_setup;
}

UnlockView* LockPresenter::unlockDialog() const
{
    return m_unlock;
}

LockSettingsDialog* LockPresenter::settingsDialog() const
{
    return m_settings;
}

bool LockPresenter::confirmRemoveLock(QWidget* window, LibrarySheet* sheet)
{
    QMessageBox alert(QMessageBox::Warning, tr("Zrušit zámek"),
                      tr("Zrušit zámek listu „%1“?").arg(sheet->title()), QMessageBox::NoButton, window);
    alert.setTextFormat(Qt::PlainText); // the title as typed
    alert.setInformativeText(
        tr("List se uloží jako obyčejný text, který si přečte kdokoli s přístupem ke složce knihovny."));
    QPushButton* remove = alert.addButton(tr("Zrušit zámek"), QMessageBox::AcceptRole);
    QPushButton* keep = alert.addButton(tr("Ponechat zamčený"), QMessageBox::RejectRole);
    // Enter confirms the removal, while Escape or closing the box counts as keeping the lock.
    alert.setDefaultButton(remove);
    alert.setEscapeButton(keep);
    alert.exec();
    return alert.clickedButton() == remove;
}

namespace {

// A new dialog each time the state asks for one; closing it, however, tells the state.
template <typename Dialog>
void presentWhile(bool wanted, QPointer<Dialog>& shown, AppState& state, QWidget* window, QObject* context,
                  void (AppState::*setShown)(bool))
{
    // Visibility is tested as well as the pointer, since a closed dialog may await its deletion
    // for a while and still be non-null.
    if (!wanted) {
        if (shown && shown->isVisible())
            shown->reject();
        return;
    }
    if (shown && shown->isVisible())
        return;
    auto* dialog = new Dialog(state.library(), state, window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Clearing the flag may bring another refresh, which ends above because the dialog is no
    // longer visible.
    QObject::connect(dialog, &QDialog::finished, context, [&state, setShown] { (state.*setShown)(false); });
    shown = dialog;
    dialog->open();
}

} // namespace

void LockPresenter::refreshSetup()
{
    presentWhile(m_state.showLockSetup(), m_setup, m_state, m_window, this, &AppState::setShowLockSetup);
}

void LockPresenter::refreshUnlock()
{
    presentWhile(m_state.showUnlock(), m_unlock, m_state, m_window, this, &AppState::setShowUnlock);
}

void LockPresenter::showSettings()
{
    // An open settings dialog is reused and brought to the front; after closing and deletion the
    // pointer is null and a new one is made.
    if (!m_settings) {
        auto* dialog = new LockSettingsDialog(m_state.library(), m_window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        m_settings = dialog;
    }
    m_settings->show();
    m_settings->raise();
    m_settings->activateWindow();
}
