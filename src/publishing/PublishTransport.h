#pragma once

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QNetworkRequest>
#include <QPair>
#include <QUrl>
#include <optional>

// The one way publishing reaches a site: one HTTP/1.1 exchange per connection on the main
// thread, a timeout on every request, and the rules that keep a user's password or key from
// going where the user did not send it:
// - only https, or plain http to this computer (a local test site); certificates are always
//   checked;
// - redirects are never followed: the Authorization header would travel with them to
//   whichever host the reply names, so a redirect is reported with the address it names;
// - what a site sends is bounded: headers beyond `headerCap` (or more than `headerFieldCap`
//   of them) and a body beyond `answerCap` end the exchange, so that a site that answers
//   without end cannot fill the memory. Qt's own HTTP stack reads headers without a bound,
//   which is why the exchange is our own; the socket reads no further ahead than the
//   exchange has taken.
// `Publisher::send` and the Micropub client's own sender are built on it.
namespace PublishTransport {

inline constexpr int timeoutMs = 120 * 1000;
// A site's answers are small JSON texts (a post, a list of 100 tags, a user).
inline constexpr qsizetype answerCap = 10 * 1024 * 1024;
inline constexpr qsizetype headerCap = 64 * 1024;
inline constexpr int headerFieldCap = 200;

// One request as the clients prepare it.
struct Request {
    QNetworkRequest request;
    QByteArray method = "GET";
    QByteArray body;
};

// What came back: an HTTP status (0 when the reply was not HTTP), the body and the headers;
// or, when nothing came back, the system's description of why.
struct Answer {
    int status = 0;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    std::optional<QString> transportFailure;

    // The first header of that name (compared without letter case).
    std::optional<QByteArray> header(const QByteArray& name) const;
};

// A request for the address with the timeout and the redirect policy set.
QNetworkRequest networkRequest(const QUrl& url);

// Whether credentials may be sent to the address: https anywhere, http only to a loopback
// host ("localhost", 127.0.0.0/8, ::1).
bool isSafeAddress(const QUrl& url);
bool isLoopbackHost(const QString& host);

// Performs the request. Fails with a `PublishError` before anything is sent when the address
// is not safe, and after the reply when the site answered with a redirect. A transfer that
// failed (a time-out included, even after the headers came, and an answer over its caps) is
// an `Answer` with `transportFailure`: each sender words that failure itself. The time-out is
// the request's transfer time-out: that long without a byte moving either way.
QFuture<Answer> perform(const Request& request);

} // namespace PublishTransport
