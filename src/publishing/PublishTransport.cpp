#include "publishing/PublishTransport.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPromise>
#include <memory>

#include "publishing/PublishRecords.h"

namespace PublishTransport {

namespace {

QNetworkAccessManager& manager()
{
    // Lives as long as the application; replies are parented to it.
    static QNetworkAccessManager* shared = new QNetworkAccessManager(QCoreApplication::instance());
    return *shared;
}

std::optional<QString> refusal(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return QCoreApplication::translate("Publisher", "Adresa webu není platná.");
    if (!isSafeAddress(url))
        return QCoreApplication::translate("Publisher",
                                           "Web musí mít zabezpečenou adresu (https). Nešifrované "
                                           "spojení (http) je dovolené jen s tímto počítačem.");
    return std::nullopt;
}

Answer read(QNetworkReply* reply)
{
    Answer answer;
    // Nothing here aborts a reply: a cancelled one ran out of time. The system's words for it
    // ("Operation canceled") would tell the user that someone cancelled it.
    if (reply->error() == QNetworkReply::OperationCanceledError) {
        answer.transportFailure = QCoreApplication::translate("Publisher", "server neodpověděl včas");
        return answer;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        answer.transportFailure = reply->errorString();
        return answer;
    }
    answer.status = status.toInt();
    answer.body = reply->readAll();
    answer.headers = reply->rawHeaderPairs();
    return answer;
}

} // namespace

std::optional<QByteArray> Answer::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool isSafeAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (url.host().isEmpty())
        return false;
    return scheme == QLatin1String("https") ||
           (scheme == QLatin1String("http") && isLoopbackHost(url.host()));
}

QNetworkRequest networkRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

QFuture<Answer> perform(const Request& request)
{
    if (const auto refused = refusal(request.request.url()))
        return QtFuture::makeExceptionalFuture<Answer>(PublishError(*refused));

    QNetworkRequest prepared = request.request;
    // Whatever the caller set, a redirect is never followed with the caller's headers.
    prepared.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    auto promise = std::make_shared<QPromise<Answer>>();
    QFuture<Answer> future = promise->future();
    promise->start();
    QNetworkReply* reply = manager().sendCustomRequest(prepared, request.method, request.body);
    QObject::connect(reply, &QNetworkReply::finished, reply, [promise, reply] {
        reply->deleteLater();
        Answer answer = read(reply);
        const auto location = answer.header("Location");
        if (answer.status >= 300 && answer.status < 400 && location) {
            const QUrl target = reply->url().resolved(QUrl::fromEncoded(location->trimmed()));
            promise->setException(PublishError(
                QCoreApplication::translate("Publisher",
                                            "Web přesměroval požadavek na jinou adresu (%1). Opravte "
                                            "adresu webu v Nastavení → Publikování.")
                    .arg(target.toDisplayString())));
        } else {
            promise->addResult(std::move(answer));
        }
        promise->finish();
    });
    return future;
}

} // namespace PublishTransport
