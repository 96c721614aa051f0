#pragma once

#include <QByteArray>
#include <QUrl>
#include <QWebEnginePage>
#include <functional>

class QWebEngineProfile;
class QWebEngineUrlSchemeHandler;

// The web page of the preview. Its HTML is served from memory through the "vellora-preview"
// scheme (QWebEnginePage::setHtml stops at 2 MB, and pictures come inline), in a private
// profile that runs no script and fetches nothing but the page itself and its inline
// pictures. Navigations follow PreviewNavigation: web and mail links go to `openExternally`.
class PreviewPage : public QWebEnginePage {
    Q_OBJECT
public:
    // Must run before the engine's first profile is made (the first page does it); runs once.
    static void registerScheme();
    static const QByteArray scheme;

    using Opener = std::function<void(const QUrl&)>;
    // Without an opener, links go to QDesktopServices.
    explicit PreviewPage(Opener openExternally = {}, QObject* parent = nullptr);

    // Loads a new page; each gets its own address, so the view always shows the latest.
    void show(const QString& html);
    QUrl pageUrl() const { return m_url; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    Opener m_open;
    QWebEngineUrlSchemeHandler* m_server = nullptr;
    QUrl m_url;
    quint64 m_generation = 0;
};
