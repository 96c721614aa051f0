#pragma once

#include <QFuture>
#include <QUrl>

#include "platform/HttpRequest.h"

// The one way publishing reaches a site: the program's HTTP client (`HttpClient`) on the main
// thread, a 120 s idle time-out on every request, and the rules that keep a user's password or
// key from going where the user did not send it:
// - only https, or plain http to this computer (a local test site); certificates are always
//   checked;
// - redirects are never followed: the Authorization header would travel with them to
//   whichever host the reply names, so a redirect is reported with the address it names;
// - what a site sends is bounded: headers beyond `headerCap` (or more than `headerFieldCap`
//   of them) and a body beyond `answerCap` end the exchange, so that a site that answers
//   without end cannot fill the memory.
// `Publisher::send` and the Micropub client's own sender are built on it.
namespace PublishTransport {

inline constexpr int timeoutMs = Http::defaultIdleTimeoutMs;
// A site's answers are small JSON texts (a post, a list of 100 tags, a user).
inline constexpr qsizetype answerCap = Http::defaultAnswerCap;
inline constexpr qsizetype headerCap = Http::headerCap;
inline constexpr int headerFieldCap = Http::headerFieldCap;

using Request = Http::Request;
// A transfer that failed has `failure` set and its `reason` in the interface language.
using Answer = Http::Answer;

// Whether credentials may be sent to the address: https anywhere, http only to a loopback
// host ("localhost", 127.0.0.0/8, ::1).
inline bool isSafeAddress(const QUrl& url)
{
    return Http::isSafeAddress(url);
}

// Performs the request. Fails with a `PublishError` before anything is sent when the address
// is not safe, and after the reply when the site answered with a redirect. A transfer that
// failed (a time-out included, even after the headers came, and an answer over its caps) is
// an `Answer` with its failure: each sender words that failure itself.
QFuture<Answer> perform(const Request& request);

} // namespace PublishTransport
