/*
 * Ties a global shortcut to the setting that switches it and to the function it runs. The
 * constructor connects both, then applies the current setting; later changes arrive through the
 * settings' signal.
 */
#include "system/GlobalHotKey.h"

#include "platform/Settings.h"

namespace {

GlobalHotKey* instance = nullptr;

} // namespace

GlobalHotKey::GlobalHotKey(std::unique_ptr<GlobalShortcut> shortcut, std::function<void()> open,
                           QObject* parent)
    : QObject(parent), m_shortcut(std::move(shortcut)), m_open(std::move(open))
{
    // The first object made becomes the current one; the destructor clears the pointer only if it
    // is still its own.
    if (!instance)
        instance = this;
    connect(m_shortcut.get(), &GlobalShortcut::stateChanged, this, &GlobalHotKey::stateChanged);
    connect(m_shortcut.get(), &GlobalShortcut::activated, this, [this] {
        if (m_open)
            m_open();
    });
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (key == settingKey)
            m_shortcut->setEnabled(enabled());
    });
    m_shortcut->setEnabled(enabled());
}

GlobalHotKey::~GlobalHotKey()
{
    if (instance == this)
        instance = nullptr;
}

GlobalHotKey* GlobalHotKey::current()
{
    return instance;
}

bool GlobalHotKey::enabled()
{
    return Settings::instance().boolValue(settingKey);
}
