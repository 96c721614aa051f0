/*
 * Keeps the publish dialog in step with the `showPublish` flag of the application state: `refresh`
 * opens or closes it when the flag changes, and a dialog that finishes by itself clears the flag.
 */
#include "publishing/widgets/PublishPresenter.h"

#include "publishing/widgets/PublishView.h"
#include "shell/AppState.h"

PublishPresenter::PublishPresenter(AppState& state, QWidget* window)
    : QObject(window), m_state(state), m_window(window)
{
    connect(&state, &AppState::showPublishChanged, this, &PublishPresenter::refresh);
    // Handles a flag that was already set before the connection was made.
    refresh();
}

PublishView* PublishPresenter::dialog() const
{
    return m_dialog;
}

void PublishPresenter::refresh()
{
    if (!m_state.showPublish()) {
        if (m_dialog) {
            // Going away on request: its closing must not clear a new request.
            PublishView* old = m_dialog;
            m_dialog = nullptr;
            old->disconnect(this);
            old->reject();
        }
        return;
    }
    if (m_dialog)
        return;
    LibrarySheet* sheet = m_state.currentSheet();
    if (!sheet) {
        m_state.setShowPublish(false);
        return;
    }
    auto* dialog = new PublishView(m_state.library(), m_state, sheet, m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [this, dialog] {
        if (m_dialog != dialog)
            return;
        // Cleared before the flag, so that a refresh caused by the change finds no dialog left to
        // reject.
        m_dialog = nullptr;
        m_state.setShowPublish(false);
    });
    m_dialog = dialog;
    dialog->open();
}
