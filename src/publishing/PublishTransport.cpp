#include "publishing/PublishTransport.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QPromise>
#include <QSslSocket>
#include <QTimer>
#include <memory>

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

// One request and its answer on a connection of their own ("Connection: close"). The socket
// buffers at most `readAhead` bytes that the exchange has not taken; what the exchange keeps
// is bounded by the caps, so a site sending without end is refused once past them.
class Exchange : public QObject {
public:
    Exchange(const Request& request, std::shared_ptr<QPromise<Answer>> promise)
        : QObject(QCoreApplication::instance()), m_promise(std::move(promise)), m_url(request.request.url()),
          m_headMethod(request.method == "HEAD")
    {
        const bool secure = m_url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
        m_socket = secure ? new QSslSocket(this) : new QTcpSocket(this);
        m_socket->setReadBufferSize(readAhead);
        const int timeout =
            request.request.transferTimeout() > 0 ? request.request.transferTimeout() : timeoutMs;
        m_idle.setSingleShot(true);
        m_idle.setInterval(timeout);
        connect(&m_idle, &QTimer::timeout, this,
                [this] { fail(QCoreApplication::translate("Publisher", "server neodpověděl včas")); });
        m_request = requestBytes(request, secure);
        const auto send = [this] {
            m_socket->write(m_request);
            m_request.clear();
        };
        connect(m_socket, &QAbstractSocket::readyRead, this, &Exchange::take);
        connect(m_socket, &QIODevice::bytesWritten, this, [this] { m_idle.start(); });
        connect(m_socket, &QAbstractSocket::disconnected, this, &Exchange::closed);
        connect(m_socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
            // The site closing the connection (a TLS site may say so before the socket goes)
            // ends an answer read to the close; `closed` judges.
            if (error == QAbstractSocket::RemoteHostClosedError)
                closed();
            else
                fail(m_socket->errorString());
        });
        const quint16 port = quint16(m_url.port(secure ? 443 : 80));
        m_idle.start();
        if (auto* ssl = qobject_cast<QSslSocket*>(m_socket)) {
            // Certificate errors are not ignored: the handshake fails with the reason.
            connect(ssl, &QSslSocket::encrypted, this, send);
            ssl->connectToHostEncrypted(m_url.host(), port);
        } else {
            connect(m_socket, &QAbstractSocket::connected, this, send);
            m_socket->connectToHost(m_url.host(), port);
        }
    }

private:
    static constexpr qint64 readAhead = 64 * 1024;
    enum class Phase { status, headers, body, chunkSize, chunkData, chunkEnd, trailers, done };

    static QByteArray requestBytes(const Request& request, bool secure)
    {
        const QUrl& url = request.request.url();
        QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
        if (target.isEmpty())
            target = "/";
        if (url.hasQuery())
            target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
        // An address is written as it is (an IPv6 one in brackets), a name in its ASCII form.
        QByteArray host = url.host().toLatin1();
        if (QHostAddress(url.host()).isNull())
            host = QUrl::toAce(url.host());
        else if (host.contains(':'))
            host = '[' + host + ']';
        const int port = url.port(secure ? 443 : 80);
        if (port != (secure ? 443 : 80))
            host += ':' + QByteArray::number(port);
        QByteArray bytes = request.method + ' ' + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
        bool agent = false;
        for (const QByteArray& name : request.request.rawHeaderList()) {
            const QByteArray lower = name.toLower();
            if (lower == "host" || lower == "content-length" || lower == "connection")
                continue;
            agent = agent || lower == "user-agent";
            // A line break in a value (a file name may hold one) would start a header of its own.
            QByteArray value = request.request.rawHeader(name);
            value.replace('\r', ' ').replace('\n', ' ');
            bytes += name + ": " + value + "\r\n";
        }
        if (!agent)
            bytes += "User-Agent: Vellora\r\n";
        if (!request.body.isEmpty() || request.method == "POST" || request.method == "PUT" ||
            request.method == "PATCH")
            bytes += "Content-Length: " + QByteArray::number(request.body.size()) + "\r\n";
        bytes += "Connection: close\r\n\r\n";
        return bytes + request.body;
    }

    void take()
    {
        m_idle.start();
        while (m_phase != Phase::done && m_socket && m_socket->bytesAvailable() > 0) {
            m_buffer += m_socket->read(readAhead);
            if (!parse())
                return;
        }
    }

    // One line of the head, without its line end; nothing while the line is incomplete.
    std::optional<QByteArray> line()
    {
        const qsizetype end = m_buffer.indexOf('\n');
        if (end < 0) {
            if (m_headBytes + m_buffer.size() > headerCap)
                m_tooLong = true;
            return std::nullopt;
        }
        m_headBytes += end + 1;
        if (m_headBytes > headerCap) {
            m_tooLong = true;
            return std::nullopt;
        }
        QByteArray text = m_buffer.left(end);
        m_buffer.remove(0, end + 1);
        if (text.endsWith('\r'))
            text.chop(1);
        return text;
    }

    // Takes what the buffer holds; false once the exchange has ended.
    bool parse()
    {
        for (;;) {
            switch (m_phase) {
            case Phase::status:
            case Phase::headers:
            case Phase::chunkSize:
            case Phase::chunkEnd:
            case Phase::trailers: {
                // The head is capped as a whole; each line about the chunks on its own.
                if (m_phase == Phase::chunkSize || m_phase == Phase::chunkEnd)
                    m_headBytes = 0;
                const std::optional<QByteArray> text = line();
                if (m_tooLong)
                    return headersTooLong();
                if (!text)
                    return true;
                if (!headLine(*text))
                    return false;
                break;
            }
            case Phase::body:
            case Phase::chunkData: {
                if (m_buffer.isEmpty())
                    return true;
                const qsizetype part = m_remaining < 0 ? m_buffer.size() : qMin(m_remaining, m_buffer.size());
                if (m_answer.body.size() + part > answerCap)
                    return tooLarge();
                m_answer.body += m_buffer.left(part);
                m_buffer.remove(0, part);
                if (m_remaining >= 0) {
                    m_remaining -= part;
                    if (m_remaining == 0) {
                        if (m_phase == Phase::body)
                            return complete();
                        m_phase = Phase::chunkEnd;
                    }
                }
                break;
            }
            case Phase::done:
                return false;
            }
        }
    }

    bool headLine(const QByteArray& text)
    {
        switch (m_phase) {
        case Phase::status: {
            const QList<QByteArray> parts = text.split(' ');
            bool number = false;
            const int status = parts.value(1).toInt(&number);
            if (!text.startsWith("HTTP/1.") || !number || status < 100 || status > 999)
                return unreadable();
            m_answer.status = status;
            m_answer.headers.clear();
            m_phase = Phase::headers;
            return true;
        }
        case Phase::headers:
            if (text.isEmpty())
                return headEnded();
            if ((text.startsWith(' ') || text.startsWith('\t')) && !m_answer.headers.isEmpty()) {
                m_answer.headers.last().second += ' ' + text.trimmed();
                return true;
            }
            if (m_answer.headers.size() >= headerFieldCap)
                return headersTooLong();
            if (const qsizetype colon = text.indexOf(':'); colon > 0)
                m_answer.headers.append({text.left(colon).trimmed(), text.mid(colon + 1).trimmed()});
            return true;
        case Phase::chunkSize: {
            bool number = false;
            const qint64 size = text.split(';').value(0).trimmed().toLongLong(&number, 16);
            if (!number || size < 0)
                return unreadable();
            if (m_answer.body.size() + size > answerCap)
                return tooLarge();
            m_remaining = size;
            m_phase = size == 0 ? Phase::trailers : Phase::chunkData;
            return true;
        }
        case Phase::chunkEnd:
            m_phase = Phase::chunkSize;
            return true;
        case Phase::trailers:
            return text.isEmpty() ? complete() : true;
        default:
            return true;
        }
    }

    bool headEnded()
    {
        const int status = m_answer.status;
        if (status >= 100 && status < 200) {
            // "100 Continue" and its kin come before the answer itself.
            m_phase = Phase::status;
            return true;
        }
        if (m_headMethod || status == 204 || status == 304)
            return complete();
        const QByteArray coding = m_answer.header("Transfer-Encoding").value_or(QByteArray()).toLower();
        if (coding.contains("chunked")) {
            m_phase = Phase::chunkSize;
            return true;
        }
        m_phase = Phase::body;
        m_remaining = -1;
        if (const auto length = m_answer.header("Content-Length")) {
            bool number = false;
            m_remaining = length->trimmed().toLongLong(&number);
            if (!number || m_remaining < 0)
                return unreadable();
            if (m_remaining > answerCap)
                return tooLarge();
            if (m_remaining == 0)
                return complete();
        }
        return true;
    }

    void closed()
    {
        if (m_phase == Phase::done)
            return;
        take();
        if (m_phase == Phase::done)
            return;
        if (m_phase == Phase::body && m_remaining < 0)
            complete();
        else
            fail(QCoreApplication::translate("Publisher", "web ukončil spojení před koncem odpovědi"));
    }

    bool unreadable()
    {
        return fail(QCoreApplication::translate("Publisher", "web neodpověděl srozumitelně (HTTP)"));
    }

    bool headersTooLong()
    {
        return fail(QCoreApplication::translate("Publisher", "web poslal příliš dlouhé hlavičky odpovědi"));
    }

    bool tooLarge()
    {
        return fail(QCoreApplication::translate("Publisher", "odpověď webu je větší než %1 MB")
                        .arg(answerCap / (1024 * 1024)));
    }

    bool fail(const QString& reason)
    {
        Answer answer;
        answer.transportFailure = reason;
        return end(std::move(answer));
    }

    bool complete() { return end(std::move(m_answer)); }

    // Hands the answer over once, drops the connection and goes; always false, so that the
    // parser stops.
    bool end(Answer answer)
    {
        if (m_phase == Phase::done)
            return false;
        m_phase = Phase::done;
        m_idle.stop();
        m_buffer.clear();
        if (m_socket) {
            m_socket->disconnect(this);
            m_socket->abort();
        }
        const auto location = answer.header("Location");
        if (answer.status >= 300 && answer.status < 400 && location) {
            const QUrl target = m_url.resolved(QUrl::fromEncoded(location->trimmed()));
            m_promise->setException(PublishError(
                QCoreApplication::translate("Publisher",
                                            "Web přesměroval požadavek na jinou adresu (%1). Opravte "
                                            "adresu webu v Nastavení → Publikování.")
                    .arg(target.toDisplayString())));
        } else {
            m_promise->addResult(std::move(answer));
        }
        m_promise->finish();
        deleteLater();
        return false;
    }

    std::shared_ptr<QPromise<Answer>> m_promise;
    QUrl m_url;
    bool m_headMethod = false;
    QTcpSocket* m_socket = nullptr;
    QTimer m_idle;
    QByteArray m_request;
    QByteArray m_buffer;
    Phase m_phase = Phase::status;
    qint64 m_remaining = -1;
    qsizetype m_headBytes = 0;
    bool m_tooLong = false;
    Answer m_answer;
};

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
    auto promise = std::make_shared<QPromise<Answer>>();
    QFuture<Answer> future = promise->future();
    promise->start();
    // Owned by the application until its answer is handed over.
    new Exchange(request, std::move(promise));
    return future;
}

} // namespace PublishTransport
