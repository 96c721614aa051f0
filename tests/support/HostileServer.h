#pragma once

#include <QByteArray>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QUrl>

#include "support/LocalTls.h"

// A server on the loopback interface that answers every request with raw bytes of the test's
// choosing, however wrong: `answer` once the request (its head and its body) is in, then
// `filler` again and again, as fast as the client reads, up to `limit` bytes, and then it
// closes. Over https (`tls`) it shows the tests' local certificate, which no client trusts
// unless told to. It serves as a proxy as well: it records what it was asked and answers the
// same way.
class HostileServer : public QObject {
public:
    explicit HostileServer(bool tls = false) : m_tls(tls)
    {
        if (tls) {
            if (!LocalTls::available())
                return;
            m_server.setSslConfiguration(LocalTls::serverConfiguration());
        }
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
        // A plain server takes the connection as it is; QSslServer would wait for a handshake.
        if (!tls)
            connect(&m_plain, &QTcpServer::pendingConnectionAvailable, this, [this] {
                while (QTcpSocket* socket = m_plain.nextPendingConnection())
                    serve(socket);
            });
        (tls ? static_cast<QTcpServer&>(m_server) : m_plain).listen(QHostAddress::LocalHost);
    }

    bool ok() const { return m_tls ? m_server.isListening() : m_plain.isListening(); }
    quint16 port() const { return m_tls ? m_server.serverPort() : m_plain.serverPort(); }
    QUrl url(const QString& path = QStringLiteral("/")) const
    {
        return QUrl(QStringLiteral("%1://%2:%3%4")
                        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"),
                             m_tls ? QStringLiteral("localhost") : QStringLiteral("127.0.0.1"))
                        .arg(port())
                        .arg(path));
    }

    QByteArray answer;
    QByteArray filler;
    qint64 limit = 256 * 1024 * 1024;

    // The head of each request, in order.
    QList<QByteArray> heads;
    // What went out of the filler; whether a client hung up before the server was done.
    qint64 sent = 0;
    bool hungUp = false;

private:
    void serve(QTcpSocket* socket)
    {
        auto* received = new QByteArray;
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
            if (socket->property("answered").toBool()) {
                socket->readAll();
                return;
            }
            *received += socket->readAll();
            const qsizetype end = received->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = received->left(end);
            qint64 length = 0;
            for (const QByteArray& line : head.split('\n')) {
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            }
            if (received->size() < end + 4 + length)
                return;
            socket->setProperty("answered", true);
            heads << head;
            socket->write(answer);
            if (filler.isEmpty()) {
                socket->disconnectFromHost();
                return;
            }
            pump(socket);
        });
        connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] {
            if (socket->property("answered").toBool() && !filler.isEmpty())
                pump(socket);
        });
        connect(socket, &QTcpSocket::disconnected, socket, [this, socket, received] {
            if (socket->property("answered").toBool() && !socket->property("done").toBool())
                hungUp = true;
            delete received;
            socket->deleteLater();
        });
    }

    void pump(QTcpSocket* socket)
    {
        qint64 queued = socket->property("queued").toLongLong();
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 256 * 1024) {
            if (queued >= limit) {
                socket->setProperty("done", true);
                socket->disconnectFromHost();
                return;
            }
            socket->write(filler);
            queued += filler.size();
            sent += filler.size();
        }
        socket->setProperty("queued", queued);
    }

    bool m_tls = false;
    QSslServer m_server;
    QTcpServer m_plain;
};
