/*
 * Serves a canned https answer on a free local port and records the request heads it receives. A
 * test sets status and body, points its client at url() and reads requests afterwards; the event
 * loop must turn for that. Without TLS support it does not listen, so ok() has to be checked
 * first.
 */
#pragma once

#include <QSslServer>
#include <QSslSocket>
#include <QUrl>

#include "support/LocalTls.h"

// A local https server that answers every request with one canned response, for the update
// checker, with the tests' local certificate; a client trusts it only when given `authority()`.
class FeedServer : public QObject {
public:
    // Read when a request is answered, so a test may change it between requests.
    int status = 200;
    QByteArray body;
    // The head of every request received, in order.
    QList<QByteArray> requests;

    FeedServer()
    {
        if (!LocalTls::available())
            return;
        m_server.setSslConfiguration(LocalTls::serverConfiguration());
        connect(&m_server, &QSslServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
        // No port is given, so the system picks one and url() asks for it.
        m_server.listen(QHostAddress::LocalHost);
    }

    bool ok() const { return m_server.isListening(); }
    QUrl url() const
    {
        return QUrl(QStringLiteral("https://localhost:%1/feed.json").arg(m_server.serverPort()));
    }

    static QByteArray authority() { return LocalTls::authority(); }

private:
    void serve(QTcpSocket* socket)
    {
        // A head may arrive in several reads, so the bytes are gathered per connection until it
        // closes.
        auto* received = new QByteArray;
        connect(socket, &QTcpSocket::disconnected, socket, [socket, received] {
            delete received;
            socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
            *received += socket->readAll();
            // The blank line ends the head; a request body is not waited for.
            const qsizetype end = received->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            requests << received->left(end);
            received->clear();
            const QByteArray reason = status == 200 ? "OK" : "Error";
            socket->write("HTTP/1.1 " + QByteArray::number(status) + " " + reason +
                          "\r\nContent-Type: application/json\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            // Closes only after the pending answer has been written.
            socket->disconnectFromHost();
        });
    }

    QSslServer m_server;
};
