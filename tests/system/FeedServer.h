#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

// A local https server that answers every request with one canned response, for the update
// checker. Its certificate is made for "localhost" by the openssl tool on first use; a client
// trusts it only with `trustingConfiguration()`.
class FeedServer : public QObject {
public:
    int status = 200;
    QByteArray body;
    // The head of every request received, in order.
    QList<QByteArray> requests;

    FeedServer()
    {
        const Identity& identity = FeedServer::identity();
        if (identity.certificate.isNull())
            return;
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(identity.certificate);
        tls.setPrivateKey(identity.key);
        m_server.setSslConfiguration(tls);
        connect(&m_server, &QSslServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
        m_server.listen(QHostAddress::LocalHost);
    }

    bool ok() const { return m_server.isListening(); }
    QUrl url() const
    {
        return QUrl(QStringLiteral("https://localhost:%1/feed.json").arg(m_server.serverPort()));
    }

    static QSslConfiguration trustingConfiguration()
    {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificate(identity().certificate);
        return tls;
    }

private:
    struct Identity {
        QSslCertificate certificate;
        QSslKey key;
    };

    static const Identity& identity()
    {
        static const Identity made = [] {
            Identity identity;
            QTemporaryDir folder;
            if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty() || !folder.isValid())
                return identity;
            const QString key = folder.filePath(QStringLiteral("key.pem"));
            const QString certificate = folder.filePath(QStringLiteral("cert.pem"));
            QProcess openssl;
            openssl.start(QStringLiteral("openssl"),
                          {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                           QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                           QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                           QStringLiteral("-keyout"), key, QStringLiteral("-out"), certificate,
                           QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                           QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                           QStringLiteral("subjectAltName=DNS:localhost")});
            if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
                return identity;
            QFile keyFile(key);
            QFile certificateFile(certificate);
            if (!keyFile.open(QIODevice::ReadOnly) || !certificateFile.open(QIODevice::ReadOnly))
                return identity;
            identity.key = QSslKey(keyFile.readAll(), QSsl::Ec);
            identity.certificate = QSslCertificate(certificateFile.readAll());
            return identity;
        }();
        return made;
    }

    void serve(QTcpSocket* socket)
    {
        auto* received = new QByteArray;
        connect(socket, &QTcpSocket::disconnected, socket, [socket, received] {
            delete received;
            socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
            *received += socket->readAll();
            const qsizetype end = received->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            requests << received->left(end);
            received->clear();
            const QByteArray reason = status == 200 ? "OK" : "Error";
            socket->write("HTTP/1.1 " + QByteArray::number(status) + " " + reason +
                          "\r\nContent-Type: application/json\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    }

    QSslServer m_server;
};
