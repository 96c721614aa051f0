/*
 * Builds the hot key's check box with a note under it and keeps both matched to the key's state.
 * refresh does all the matching, once at construction and again after each stateChanged.
 */
#include "system/widgets/GlobalHotKeySettings.h"

#include "shell/widgets/SettingsControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

GlobalHotKeySettings::GlobalHotKeySettings(GlobalHotKey* hotKey, QWidget* parent)
    : QWidget(parent), m_hotKey(hotKey)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toggle = SettingsControls::checkBox(
        GlobalHotKey::settingKey, tr("Globální zkratka Ctrl+Alt+Super+N (funguje v každé aplikaci)"), this);
    m_status = SettingsControls::note(QString(), this);
    layout->addWidget(m_toggle);
    layout->addWidget(m_status);
    // Without a hot key there is no sender to connect, and the refresh below settles the display
    // for good.
    if (m_hotKey)
        connect(m_hotKey, &GlobalHotKey::stateChanged, this, &GlobalHotKeySettings::refresh);
    refresh();
}

QString GlobalHotKeySettings::takenText()
{
    return tr("Zkratku Ctrl+Alt+Super+N už používá jiná aplikace, proto ji Vellora nemůže zachytit.");
}

QString GlobalHotKeySettings::unavailableText()
{
    return tr("Globální zkratka tu není k dispozici: Vellora ji umí zachytit jen v sezení X11, ne ve "
              "Waylandu.");
}

void GlobalHotKeySettings::refresh()
{
    using State = GlobalShortcut::State;
    // m_hotKey is a weak pointer, so a hot key destroyed in the meantime also reads as
    // unavailable.
    const State state = m_hotKey ? m_hotKey->state() : State::unavailable;
    // When the key is taken the switch stays, with the note below it; only an unavailable key
    // hides it.
    m_toggle->setVisible(state != State::unavailable);
    const QString text = state == State::taken         ? takenText()
                         : state == State::unavailable ? unavailableText()
                                                       : QString();
    m_status->setText(text);
    m_status->setVisible(!text.isEmpty());
}
