/*
 * Checks the address of a publishing request, sends it over a shared HTTP client and delivers the
 * answer through a future. An address that fails `refusal` never reaches the network. Otherwise
 * the transfer's `finished` signal settles the promise: a redirect becomes a PublishError, and
 * anything else, a failed transfer included, is passed on as an answer for the caller to examine.
 */
#include "publishing/PublishTransport.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPromise>
#include <memory>

#include "platform/HttpClient.h"
#include "publishing/PublishRecords.h"

namespace PublishTransport {

namespace {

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

// One client for the main thread, so that the requests of one publish (tags, pictures, the
// post) reuse their connection.
HttpClient& client()
{
    // The application owns the client and deletes it at its end. The guarded pointer then turns
    // null, so a later call creates a new client instead of using a dangling one.
    static QPointer<HttpClient> shared;
    if (!shared)
        shared = new HttpClient(QCoreApplication::instance());
    return *shared;
}

} // namespace

QFuture<Answer> perform(const Request& request)
{
    if (const auto refused = refusal(request.url))
        return QtFuture::makeExceptionalFuture<Answer>(PublishError(*refused));
    // The slot's closure shares ownership of the promise and keeps it alive after this function
    // returns. Should the transfer be destroyed before it finishes, the promise goes with it and
    // the future is cancelled rather than left waiting.
    auto promise = std::make_shared<QPromise<Answer>>();
    QFuture<Answer> future = promise->future();
    promise->start();
    HttpTransfer* transfer = client().send(request);
    QObject::connect(transfer, &HttpTransfer::finished, transfer, [transfer, promise, url = request.url] {
        const Answer& answer = transfer->answer();
        const auto location = answer.header("Location");
        if (answer.ok() && answer.status >= 300 && answer.status < 400 && location) {
            const QUrl target = url.resolved(QUrl::fromEncoded(location->trimmed()));
            promise->setException(PublishError(
                QCoreApplication::translate("Publisher",
                                            "Web přesměroval požadavek na jinou adresu (%1). Opravte "
                                            "adresu webu v Nastavení → Publikování.")
                    .arg(target.toDisplayString())));
        } else {
            promise->addResult(answer);
        }
        promise->finish();
    });
    return future;
}

} // namespace PublishTransport
