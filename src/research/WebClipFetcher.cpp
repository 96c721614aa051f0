#include "research/WebClipFetcher.h"

#include "text/TextTools.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

bool isWebScheme(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

QString failure(const QString& reason)
{
    return QCoreApplication::translate("WebClipFetcher", "Stránku nejde stáhnout: %1").arg(reason);
}

} // namespace

WebClipFetcher::WebClipFetcher(QObject* parent) : QObject(parent), m_network(new QNetworkAccessManager(this))
{
}

WebClipFetcher::~WebClipFetcher()
{
    cancel();
}

std::optional<QUrl> WebClipFetcher::address(const QString& typed)
{
    const QUrl url(TextTools::trimmedSpaces(typed), QUrl::StrictMode);
    if (!url.isValid() || !isWebScheme(url))
        return std::nullopt;
    return url;
}

bool WebClipFetcher::acceptsTyped(const QString& typed)
{
    const QUrl url(typed, QUrl::StrictMode);
    return !typed.isEmpty() && typed.trimmed() == typed && url.isValid() && isWebScheme(url);
}

void WebClipFetcher::fetch(const QUrl& url)
{
    cancel();
    if (!isWebScheme(url)) {
        emit failed(
            failure(QCoreApplication::translate("WebClipFetcher", "adresa musí začínat http nebo https.")));
        return;
    }
    m_url = url;
    m_body.clear();
    m_tooLarge = false;
    QNetworkRequest request(url);
    // Redirects are followed, but never from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = m_network->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (reply != m_reply)
            return;
        m_body += reply->readAll();
        if (m_body.size() > maxBytes) {
            m_tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (reply == m_reply && length.isValid() && length.toLongLong() > maxBytes) {
            m_tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (reply == m_reply)
            finish();
    });
}

void WebClipFetcher::finish()
{
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    const QByteArray body = m_body + reply->readAll();
    m_body.clear();
    if (m_tooLarge || body.size() > maxBytes) {
        emit failed(failure(QCoreApplication::translate("WebClipFetcher", "stránka je větší než %1 MB.")
                                .arg(maxBytes / (1024 * 1024))));
        return;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        emit failed(failure(QStringLiteral("HTTP %1").arg(status.toInt())));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        emit failed(failure(reply->errorString()));
        return;
    }
    emit fetched(m_url, body);
}

void WebClipFetcher::cancel()
{
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    m_body.clear();
    if (reply)
        reply->abort();
}
