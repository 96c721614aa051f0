#pragma once

#include <QPointer>
#include <QWidget>

#include "system/GlobalHotKey.h"

class QCheckBox;
class QLabel;

// The on/off switch of the global hot key, with what came of the grab said plainly below it:
// the key taken by another program, or no global key at all (Wayland). Where the key cannot
// exist the switch is not offered. Sits in the quick-capture section of the settings window.
class GlobalHotKeySettings : public QWidget {
    Q_OBJECT
public:
    // `hotKey` null: no global key in this process.
    explicit GlobalHotKeySettings(GlobalHotKey* hotKey, QWidget* parent = nullptr);

    QCheckBox* toggle() const { return m_toggle; }
    // Empty and hidden while the key works or is off.
    QLabel* status() const { return m_status; }

    static QString takenText();
    static QString unavailableText();

private:
    void refresh();

    QPointer<GlobalHotKey> m_hotKey;
    QCheckBox* m_toggle = nullptr;
    QLabel* m_status = nullptr;
};
