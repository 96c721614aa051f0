#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <functional>

// Every window of the application is opened by its identifier, here: a single window exists
// once; a window group keyed by a text value keeps one window per distinct value. Opening a
// window that exists brings it to the front.
class WindowRegistry : public QObject {
    Q_OBJECT
public:
    struct Scene {
        QString title;
        QSize defaultSize;
        // Keyed by a text value (one window per value) or a single window.
        bool keyed = false;
        // Makes the window's content for a value (empty for a single window or no value);
        // a top-level widget it returns is the window itself.
        std::function<QWidget*(const QString& value)> content;
    };

    explicit WindowRegistry(QObject* parent = nullptr);
    ~WindowRegistry() override;

    void declare(const QString& identifier, Scene scene);
    bool isDeclared(const QString& identifier) const { return m_scenes.contains(identifier); }

    // Shows the window, creating it when needed; nothing for an unknown identifier.
    QWidget* open(const QString& identifier, const QString& value = {});
    // The window if it exists, shown or not.
    QWidget* window(const QString& identifier, const QString& value = {}) const;

private:
    static QString key(const QString& identifier, const QString& value);

    QHash<QString, Scene> m_scenes;
    QHash<QString, QPointer<QWidget>> m_windows;
};
