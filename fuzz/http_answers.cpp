// libFuzzer target for what a server may answer the program's HTTP client: the input is sent
// back to a real request over the loopback interface, either whole (status line, headers and
// body as they come) or as the body of a chunked answer. libcurl reads the framing; what is ours
// is checked here: the head reader and its caps, the body cap, and that every exchange ends,
// once, with either an answer within its caps or a failure that says why. A chunked body the
// client accepts must be one that the chunked coding of RFC 9112 (section 7.1) frames, with
// the same bytes: a chunk's data not followed by its line end is never an answer.
#include "FuzzSupport.h"
#include "platform/HttpClient.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

constexpr qsizetype answerCap = 4096;

QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "fuzz_http_answers";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// One line of the chunked coding at `at`, without its line end (CRLF, or LF alone, which a
// recipient may take for one; stray CRs before the LF carry no data); nothing when no line end
// follows.
std::optional<QByteArray> lineAt(const QByteArray& body, qsizetype& at)
{
    const qsizetype end = body.indexOf('\n', at);
    if (end < 0)
        return std::nullopt;
    QByteArray line = body.mid(at, end - at);
    while (line.endsWith('\r'))
        line.chop(1);
    at = end + 1;
    return line;
}

// The data of a chunked body: chunk-size (hex digits) and any extension up to the line end,
// the data, its line end; up to the last chunk, of size 0.
std::optional<QByteArray> unchunked(const QByteArray& body)
{
    QByteArray data;
    qsizetype at = 0;
    for (;;) {
        const std::optional<QByteArray> line = lineAt(body, at);
        if (!line)
            return std::nullopt;
        qsizetype digits = 0;
        while (digits < line->size() && std::isxdigit(static_cast<unsigned char>(line->at(digits))))
            ++digits;
        if (digits == 0 || digits > 16)
            return std::nullopt;
        bool number = false;
        const qint64 size = line->left(digits).toLongLong(&number, 16);
        if (!number)
            return std::nullopt;
        if (size == 0)
            break;
        if (body.size() - at < size)
            return std::nullopt;
        data += body.mid(at, size);
        at += size;
        // The data ends at its line end, nothing else.
        while (at < body.size() && body.at(at) == '\r')
            ++at;
        if (at >= body.size() || body.at(at) != '\n')
            return std::nullopt;
        ++at;
    }
    // The last chunk ends the data: trailers, and the empty line after them, add nothing to it,
    // so an answer cut among them has lost no byte of its body.
    return data;
}

// Sends `answer` to the one request it gets, then closes.
class Server : public QObject {
public:
    explicit Server(QByteArray answer) : m_answer(std::move(answer))
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_request += socket->readAll();
                    if (!m_request.contains("\r\n\r\n") || m_sent)
                        return;
                    m_sent = true;
                    socket->write(m_answer);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        if (!m_server.listen(QHostAddress::LocalHost))
            FuzzSupport::fail("no loopback server");
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort())); }

private:
    QTcpServer m_server;
    QByteArray m_answer;
    QByteArray m_request;
    bool m_sent = false;
};

// The head reader on the input's lines, as libcurl hands them over.
void readHead(const QByteArray& input)
{
    Http::HeadReader head;
    qsizetype at = 0;
    qsizetype fed = 0;
    while (at < input.size()) {
        qsizetype end = input.indexOf('\n', at);
        end = end < 0 ? input.size() : end + 1;
        const QByteArrayView line(input.constData() + at, end - at);
        fed += line.size();
        at = end;
        const Http::HeadReader::Result result = head.line(line);
        if (result == Http::HeadReader::Result::more)
            continue;
        if (result == Http::HeadReader::Result::complete && (head.status() < 200 || head.status() > 999))
            FuzzSupport::fail("a head complete with an interim or impossible status");
        if (result != Http::HeadReader::Result::tooLong && fed > Http::headerCap)
            FuzzSupport::fail("a head taken beyond its cap");
        break;
    }
    if (head.headers().size() > Http::headerFieldCap)
        FuzzSupport::fail("more header fields kept than the cap");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > FuzzSupport::maxInput)
        return 0;
    application();
    const bool chunked = data[0] % 2 == 1;
    const QByteArray input = FuzzSupport::bytes(data + 1, size - 1);
    readHead(input);

    const QByteArray answer =
        chunked ? "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n" + input
                : input;
    Server server(answer);
    HttpClient client;
    Http::Request request(server.url());
    request.answerCap = answerCap;
    request.idleTimeoutMs = 5000;
    HttpTransfer* transfer = client.send(request);
    std::optional<Http::Answer> result;
    int ends = 0;
    QObject::connect(transfer, &HttpTransfer::finished, [&] {
        result = transfer->answer();
        ++ends;
    });
    const QDeadlineTimer deadline(20000);
    while (!result && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
    if (!result)
        FuzzSupport::fail("the exchange never ended");
    if (ends != 1)
        FuzzSupport::fail("the exchange ended more than once");

    if (!result->ok()) {
        if (result->reason.isEmpty() || !result->body.isEmpty())
            FuzzSupport::fail("a failure without its reason, or with a body");
        return 0;
    }
    if (result->status < 100 || result->status > 999 || result->headers.size() > Http::headerFieldCap ||
        result->body.size() > answerCap)
        FuzzSupport::fail("an answer beyond its caps");
    if (chunked) {
        const std::optional<QByteArray> framed = unchunked(input);
        if (!framed)
            FuzzSupport::fail("a chunked body the coding does not frame was taken as an answer",
                              QString::fromLatin1(input.left(200).toPercentEncoding()));
        if (*framed != result->body)
            FuzzSupport::fail("a chunked body read as other bytes than it frames");
    }
    return 0;
}
