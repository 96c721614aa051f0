#pragma once

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QStandardPaths>
#include <QTemporaryDir>

// A certificate and key for the local https servers of the tests, made by the openssl tool on
// first use, for "localhost" and "vellora.test" (a name only a proxy can reach). No client
// trusts it unless given `authority()`; null without the tool.
namespace LocalTls {

struct Identity {
    QSslCertificate certificate;
    QSslKey key;
};

inline const Identity& identity()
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
                       QStringLiteral("subjectAltName=DNS:localhost,DNS:vellora.test")});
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

inline bool available()
{
    return !identity().certificate.isNull();
}

// The server's side: its certificate and key.
inline QSslConfiguration serverConfiguration()
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(identity().certificate);
    tls.setPrivateKey(identity().key);
    return tls;
}

// The certificate as a client is told to trust it (PEM).
inline QByteArray authority()
{
    return identity().certificate.toPem();
}

} // namespace LocalTls
