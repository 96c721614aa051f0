#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <optional>

// The request and the answer of the program's one HTTP client (`HttpClient`), shared by
// publishing, web clips, the assistant's stream and the update check. Plain values: nothing
// here touches the network.
namespace Http {

using Headers = QList<QPair<QByteArray, QByteArray>>;

// What a site may send before the exchange is ended: the head is capped as a whole and by
// its number of fields, so that a server answering without end cannot fill the memory.
inline constexpr qsizetype headerCap = 64 * 1024;
inline constexpr int headerFieldCap = 200;
// The answers the program keeps whole (a post, a feed, a web page) are small.
inline constexpr qsizetype defaultAnswerCap = 10 * 1024 * 1024;
inline constexpr int defaultIdleTimeoutMs = 120 * 1000;

// Whether plain http may go to the host: only to this computer ("localhost", 127.0.0.0/8, ::1).
bool isLoopbackHost(const QString& host);
// https anywhere, http only to this computer.
bool isSafeAddress(const QUrl& url);

struct Request {
    QUrl url;
    QByteArray method = "GET";
    Headers headers;
    QByteArray body;
    // That long without a byte moving either way ends the exchange.
    int idleTimeoutMs = defaultIdleTimeoutMs;
    // The decoded body kept beyond this ends the exchange; a streamed body (see `streamed`) is
    // bounded by whoever reads the pieces.
    qsizetype answerCap = defaultAnswerCap;
    bool streamed = false;
    // A web clip may fetch any http page; everything that carries a secret goes over https,
    // or plain http to this computer.
    bool plainHttpAnywhere = false;
    // Certificates (PEM) to trust besides the system's store, for a test server.
    QByteArray extraAuthorities;

    Request() = default;
    explicit Request(const QUrl& address) : url(address) {}

    // Replaces a header of that name (compared without letter case).
    void setHeader(const QByteArray& name, const QByteArray& value);
    std::optional<QByteArray> header(const QByteArray& name) const;
};

// Why an exchange ended without a whole answer.
enum class Failure {
    none,
    refused,        // the address was not allowed; nothing was sent
    connection,     // no connection, or it broke
    certificate,    // the site's certificate was not trusted
    timeout,        // nothing moved for the idle time
    headersTooLong, // beyond `headerCap` or `headerFieldCap`
    tooLarge,       // beyond `answerCap`
    cutShort,       // the site closed before the end of the answer
    unreadable,     // not HTTP, a malformed framing or coding
};

struct Answer {
    int status = 0;
    Headers headers;
    QByteArray body;
    Failure failure = Failure::none;
    // The reason in the interface language, for a sentence of the caller's ("… (reason).").
    QString reason;

    bool ok() const { return failure == Failure::none; }
    // The first header of that name (compared without letter case).
    std::optional<QByteArray> header(const QByteArray& name) const;
};

// The head of an answer as it arrives line by line, within the caps. Lines come with or
// without their line end; a status line starts a new head (after "100 Continue" and its kin).
// Lines after the head (the trailers of a chunked body) count towards the cap and are skipped.
class HeadReader {
public:
    enum class Result { more, complete, tooLong, unreadable };
    Result line(QByteArrayView text);

    int status() const { return m_status; }
    const Headers& headers() const { return m_headers; }

private:
    int m_status = 0;
    Headers m_headers;
    qsizetype m_bytes = 0;
    bool m_inHead = false;
    bool m_complete = false;
};

std::optional<QByteArray> headerIn(const Headers& headers, const QByteArray& name);

} // namespace Http
