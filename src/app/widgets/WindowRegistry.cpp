#include "app/widgets/WindowRegistry.h"

#include <QVBoxLayout>
#include <QWindow>

WindowRegistry::WindowRegistry(QObject* parent) : QObject(parent) {}

WindowRegistry::~WindowRegistry()
{
    for (const QPointer<QWidget>& window : std::as_const(m_windows))
        delete window.data();
}

void WindowRegistry::declare(const QString& identifier, Scene scene)
{
    m_scenes.insert(identifier, std::move(scene));
}

QString WindowRegistry::key(const QString& identifier, const QString& value)
{
    return identifier + QLatin1Char('\n') + value;
}

QWidget* WindowRegistry::window(const QString& identifier, const QString& value) const
{
    const auto scene = m_scenes.constFind(identifier);
    if (scene == m_scenes.constEnd())
        return nullptr;
    return m_windows.value(key(identifier, scene->keyed ? value : QString())).data();
}

QWidget* WindowRegistry::open(const QString& identifier, const QString& value)
{
    const auto found = m_scenes.constFind(identifier);
    if (found == m_scenes.constEnd())
        return nullptr;
    const Scene& scene = *found;
    const QString usedValue = scene.keyed ? value : QString();
    QPointer<QWidget>& slot = m_windows[key(identifier, usedValue)];
    if (!slot) {
        QWidget* content = scene.content ? scene.content(usedValue) : nullptr;
        QWidget* window = content && content->isWindow() ? content : nullptr;
        if (!window) {
            window = new QWidget(nullptr, Qt::Window);
            auto* layout = new QVBoxLayout(window);
            layout->setContentsMargins(0, 0, 0, 0);
            if (content)
                layout->addWidget(content);
        }
        if (window->windowTitle().isEmpty())
            window->setWindowTitle(scene.title);
        // A window of a group is made afresh for its value each time it is opened again.
        if (scene.keyed)
            window->setAttribute(Qt::WA_DeleteOnClose);
        if (scene.defaultSize.isValid())
            window->resize(scene.defaultSize);
        slot = window;
    }
    // A window the system took away without closing it (another program destroyed it) still
    // counts as shown here, and showing it again would do nothing: it gets a new one.
    if (QWindow* handle = slot->windowHandle();
        handle && slot->isVisible() && !handle->isExposed() && !slot->isMinimized()) {
        slot->hide();
        handle->destroy();
    }
    // Shown again, a minimized window would stay an icon: it comes back as it was before,
    // maximized or not.
    if (slot->isMinimized())
        slot->setWindowState((slot->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    slot->show();
    slot->raise();
    slot->activateWindow();
    return slot.data();
}
