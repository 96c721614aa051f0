/*
 * Downloads one web page at a time and reports it by a signal, either fetched or failed. fetch()
 * starts a chain in which request() sends and finish() judges the answer; a redirect leads back to
 * request() for the next address. m_url stays the address asked for, while m_current follows the
 * redirects. Cancelling aborts the running transfer and forgets it.
 */
#include "research/WebClipFetcher.h"

#include "text/TextTools.h"

#include "platform/HttpClient.h"

#include <QCoreApplication>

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

WebClipFetcher::WebClipFetcher(QObject* parent) : QObject(parent), m_http(new HttpClient(this)) {}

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

// Stricter than address(), which trims first: here a blank at either end is enough to refuse the
// text.
bool WebClipFetcher::acceptsTyped(const QString& typed)
{
    const QUrl url(typed, QUrl::StrictMode);
    return !typed.isEmpty() && typed.trimmed() == typed && url.isValid() && isWebScheme(url);
}

void WebClipFetcher::fetch(const QUrl& url)
{
    // Only one transfer is tracked, so the earlier one is dropped before its pointer is replaced.
    cancel();
    if (!isWebScheme(url)) {
        emit failed(
            failure(QCoreApplication::translate("WebClipFetcher", "adresa musí začínat http nebo https.")));
        return;
    }
    m_url = url;
    m_redirects = 0;
    request(url);
}

void WebClipFetcher::request(const QUrl& url)
{
    m_current = url;
    Http::Request request(url);
    request.plainHttpAnywhere = true;
    request.answerCap = maxBytes;
    m_transfer = m_http->send(request);
    connect(m_transfer, &HttpTransfer::finished, this, &WebClipFetcher::finish);
}

void WebClipFetcher::finish()
{
    const Http::Answer answer = m_transfer->answer();
    // Cleared before any signal goes out, so that a receiver may call fetch() or cancel() at once
    // without touching the finished transfer.
    m_transfer = nullptr;
    if (answer.failure == Http::Failure::tooLarge) {
        emit failed(failure(QCoreApplication::translate("WebClipFetcher", "stránka je větší než %1 MB.")
                                .arg(maxBytes / (1024 * 1024))));
        return;
    }
    if (!answer.ok()) {
        emit failed(failure(answer.reason));
        return;
    }
    const auto location = answer.header("Location");
    // A 3xx answer without a Location header passes by this branch and is reported below by its
    // status number.
    if (answer.status >= 300 && answer.status < 400 && location) {
        // Location may be relative, so it is resolved against the address that sent it, not the
        // one first asked for.
        const QUrl next = m_current.resolved(QUrl::fromEncoded(location->trimmed()));
        // Moving from http to https is allowed; leaving https is not.
        const bool downgrade = m_current.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
                               next.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0;
        if (!isWebScheme(next) || downgrade) {
            emit failed(failure(QCoreApplication::translate(
                                    "WebClipFetcher", "stránka přesměrovává na nezabezpečenou adresu %1.")
                                    .arg(next.toDisplayString())));
            return;
        }
        // Counted before the comparison: exactly maxRedirects hops are followed, and the next one
        // fails, which also ends a redirect loop.
        if (++m_redirects > maxRedirects) {
            emit failed(failure(QCoreApplication::translate("WebClipFetcher", "příliš mnoho přesměrování.")));
            return;
        }
        request(next);
        return;
    }
    if (answer.status < 200 || answer.status > 299) {
        emit failed(failure(QStringLiteral("HTTP %1").arg(answer.status)));
        return;
    }
    // Carries the address first asked for, even when the body came from a redirect.
    emit fetched(m_url, answer.body);
}

void WebClipFetcher::cancel()
{
    if (HttpTransfer* transfer = m_transfer)
        transfer->abort();
    m_transfer = nullptr;
}
