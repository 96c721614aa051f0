#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QWebEnginePage;
class QWidget;

// A read-only web view of pages the program makes (the preview, the export styles' sample),
// served from memory as PreviewPage describes. The web engine is by far the largest library
// the program uses: it lives in a module of its own ("vellora-webengine.so"), loaded when the
// first view is made, so that a start that shows no web view never loads it.
class WebPreview {
public:
    using Opener = std::function<void(const QUrl&)>;
    virtual ~WebPreview() = default;

    // The view, a child of the parent it was made with; it goes with that parent.
    virtual QWidget* widget() const = 0;
    virtual QWebEnginePage* page() const = 0;
    // Loads a new page; each gets its own address, so the view always shows the latest.
    virtual void show(const QString& html) = 0;

    // Makes a view whose web and mail links go to `openExternally` (the desktop's programs
    // when empty). None where the engine cannot start or its module cannot be loaded:
    // `reason` then says why, in the interface language.
    static std::unique_ptr<WebPreview> create(Opener openExternally, QWidget* parent, QString* reason);

    // What the module hands out; a program that carries the engine itself (the tests) gives
    // its own instead of loading the module.
    using Factory = WebPreview* (*)(const Opener& openExternally, QWidget* parent);
    static void useFactory(Factory factory);
    // Loads the module at `path` and makes views with it from then on; the loader's error when
    // it cannot.
    static QString useModule(const QString& path);
};
