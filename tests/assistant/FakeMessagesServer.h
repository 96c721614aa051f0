#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// A Messages API endpoint on the loopback interface, speaking just enough HTTP/1.1 for the
// client: it records each request and answers it with the configured response, its body sent
// with chunked transfer coding, as the real service streams.
class FakeMessagesServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QList<QByteArray> headerNames; // lower case, in the order sent
        QMap<QByteArray, QByteArray> headers;
        QByteArray body;

        QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    };

    enum class End {
        complete, // the last chunk, then the connection closes
        cut,      // the connection closes without the last chunk: a stream broken midway
        hold,     // the connection stays open until the client drops it
    };

    struct Response {
        int status = 200;
        QByteArray contentType = "text/event-stream";
        QList<QPair<QByteArray, QByteArray>> headers;
        QList<QByteArray> chunks;
        End end = End::complete;
        // After the chunks, `repeated` is sent again and again, as fast as the client reads,
        // until `repeatedBytes` of it went out; only then the end.
        QByteArray repeated;
        qint64 repeatedBytes = 0;
    };

    FakeMessagesServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, &FakeMessagesServer::accept);
        m_server.listen(QHostAddress::LocalHost);
    }

    QUrl url(const QString& path = QStringLiteral("/v1/messages")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }

    Response response;
    QList<Request> requests;
    // A client that dropped a held connection.
    bool clientGone = false;
    // A client that dropped its connection while `repeated` was still being sent.
    bool clientDropped = false;
    // How much of `repeated` went out.
    qint64 repeatedSent = 0;

private:
    void accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                if (m_holding.contains(socket))
                    clientGone = true;
                if (socket->property("ending").isNull() && repeatedSent > 0)
                    clientDropped = true;
                socket->deleteLater();
            });
        }
    }

    void readFrom(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        Request request;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> first = lines.first().trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            const QByteArray name = lines[i].left(colon).trimmed().toLower();
            request.headerNames.append(name);
            request.headers.insert(name, lines[i].mid(colon + 1).trimmed());
        }
        const qsizetype length = request.headers.value("content-length").toLongLong();
        if (buffer.size() < headerEnd + 4 + length)
            return;
        request.body = buffer.mid(headerEnd + 4, length);
        m_buffers.remove(socket);
        requests.append(request);
        answer(socket);
    }

    void answer(QTcpSocket* socket)
    {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Fake\r\n";
        head += "Content-Type: " + response.contentType + "\r\n";
        head += "Transfer-Encoding: chunked\r\nConnection: close\r\n";
        for (const auto& [name, value] : response.headers)
            head += name + ": " + value + "\r\n";
        socket->write(head + "\r\n");
        for (const QByteArray& chunk : response.chunks) {
            if (!chunk.isEmpty())
                socket->write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n");
        }
        repeatedSent = 0;
        clientDropped = false;
        if (!response.repeated.isEmpty() && response.repeatedBytes > 0) {
            const Response sending = response;
            const auto pump = [this, socket, sending] {
                while (socket->bytesToWrite() < 256 * 1024 && repeatedSent < sending.repeatedBytes) {
                    const QByteArray& chunk = sending.repeated;
                    socket->write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n");
                    repeatedSent += chunk.size();
                }
                if (repeatedSent >= sending.repeatedBytes && socket->property("ending").isNull()) {
                    socket->setProperty("ending", true);
                    end(socket, sending.end);
                }
            };
            connect(socket, &QTcpSocket::bytesWritten, socket, pump);
            pump();
            return;
        }
        end(socket, response.end);
    }

    void end(QTcpSocket* socket, End how)
    {
        switch (how) {
        case End::complete:
            socket->write("0\r\n\r\n");
            socket->disconnectFromHost();
            break;
        case End::cut:
            socket->disconnectFromHost();
            break;
        case End::hold:
            m_holding.append(socket);
            break;
        }
    }

    QTcpServer m_server;
    QMap<QTcpSocket*, QByteArray> m_buffers;
    QList<QTcpSocket*> m_holding;
};
