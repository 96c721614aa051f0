#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "platform/GlobalShortcut.h"

// The one global hot key of the process, Ctrl+Alt+Super+N: it opens quick capture from any
// program, as `vellora capture` does. It follows the setting `globalHotKey` live: on grabs the
// key, off releases it, and every change drops the previous grab first, so at most one exists.
// Made once in main; the settings window asks `current()` what came of the grab.
class GlobalHotKey : public QObject {
    Q_OBJECT
public:
    static inline const QString settingKey = QStringLiteral("globalHotKey");

    GlobalHotKey(std::unique_ptr<GlobalShortcut> shortcut, std::function<void()> open,
                 QObject* parent = nullptr);
    ~GlobalHotKey() override;

    // The process's hot key; null before main made it (and in tests that make none).
    static GlobalHotKey* current();

    static bool enabled();
    GlobalShortcut::State state() const { return m_shortcut->state(); }

signals:
    void stateChanged(GlobalShortcut::State state);

private:
    std::unique_ptr<GlobalShortcut> m_shortcut;
    std::function<void()> m_open;
};
