/*
 * Shows HTML held in memory as a web page and decides what that page may load or open. Each show
 * stores the HTML in the profile's PageServer under a new address and then loads that address; the
 * load passes acceptNavigationRequest, which compares it with m_url, and the request passes
 * OwnPagesOnly before PageServer answers it. The address must therefore be set and the HTML stored
 * before the load starts. Page, profile, server and interceptor form one ownership chain that ends
 * with the page.
 */
#include "webengine/PreviewPage.h"

#include "webengine/PreviewNavigation.h"

#include <QBuffer>
#include <QColor>
#include <QDesktopServices>
#include <QHash>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <utility>

const QByteArray PreviewPage::scheme = QByteArrayLiteral("vellora-preview");

namespace {

// Hands out the pages of one profile from memory, by address.
class PageServer : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void put(const QUrl& url, const QByteArray& html)
    {
        // Only the latest page of a view is asked for again (a reload); older ones go.
        m_pages.clear();
        // The key has no fragment, and requestStarted strips it too, so an address with a fragment
        // finds the same entry.
        m_pages.insert(url.adjusted(QUrl::RemoveFragment), html);
    }

    void requestStarted(QWebEngineUrlRequestJob* job) override
    {
        const auto it = m_pages.constFind(job->requestUrl().adjusted(QUrl::RemoveFragment));
        // An address replaced by a later put fails here like an unknown one.
        if (it == m_pages.cend() || job->requestMethod() != QByteArrayLiteral("GET")) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        // The engine reads the body after this method returns, so the buffer belongs to the job
        // and lives as long as it does.
        auto* body = new QBuffer(job);
        body->setData(it.value());
        body->open(QIODevice::ReadOnly);
        job->reply(QByteArrayLiteral("text/html"), body);
    }

private:
    QHash<QUrl, QByteArray> m_pages;
};

// Remote pictures, style sheets and anything else the page might name are never fetched.
class OwnPagesOnly : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QString scheme = info.requestUrl().scheme();
        // Inline pictures arrive as data: addresses, which is why that scheme passes beside the
        // page's own.
        if (scheme != QLatin1String(PreviewPage::scheme) && scheme != QLatin1String("data"))
            info.block(true);
    }
};

// Off the record, the page scheme served from memory, every other request blocked. The page
// takes the profile as its child, so the profile outlives it as it must.
QWebEngineProfile* previewProfile()
{
    PreviewPage::registerScheme();
    auto* profile = new QWebEngineProfile;
    auto* server = new PageServer(profile);
    profile->installUrlSchemeHandler(PreviewPage::scheme, server);
    profile->setUrlRequestInterceptor(new OwnPagesOnly(profile));
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    return profile;
}

} // namespace

void PreviewPage::registerScheme()
{
    // The exchange returns the old value, so the first call goes on to register and later calls
    // return.
    static bool registered = false;
    if (std::exchange(registered, true))
        return;
    QWebEngineUrlScheme preview(scheme);
    // Path syntax means an address is the scheme and a path with no host, the form that show
    // builds.
    preview.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    preview.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(preview);
}

PreviewPage::PreviewPage(Opener openExternally, QObject* parent)
    : QWebEnginePage(previewProfile(), parent), m_open(std::move(openExternally))
{
    // The base constructor needs the profile before this object can be a parent, so ownership is
    // taken here. Children are deleted in the QObject destructor, after the QWebEnginePage part is
    // gone.
    profile()->setParent(this);
    // This is the PageServer that previewProfile installed; the cast in show relies on that.
    m_server = const_cast<QWebEngineUrlSchemeHandler*>(profile()->urlSchemeHandler(scheme));
    if (!m_open)
        m_open = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    QWebEngineSettings* s = settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    setBackgroundColor(QColor(Qt::transparent));
}

void PreviewPage::show(const QString& html)
{
    // The first call gives "vellora-preview:page/1", the second ends in 2.
    m_url = QUrl(QString::fromLatin1(scheme) + QStringLiteral(":page/") + QString::number(++m_generation));
    static_cast<PageServer*>(m_server)->put(m_url, html.toUtf8());
    load(m_url);
}

bool PreviewPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    switch (PreviewNavigation::decide(url, type == NavigationTypeLinkClicked, m_url)) {
    case PreviewNavigation::Decision::allow:
        // Even the page's own address is refused in a subframe.
        return isMainFrame;
    case PreviewNavigation::Decision::openExternally:
        m_open(url);
        return false;
    case PreviewNavigation::Decision::refuse:
        return false;
    }
    return false;
}
