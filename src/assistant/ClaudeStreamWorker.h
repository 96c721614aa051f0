#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>

#include "assistant/ClaudeClient.h"
#include "assistant/MessageStreamReader.h"

class QNetworkAccessManager;
class QNetworkReply;

// The part of a `ClaudeStream` that lives on the stream's own thread: it sends the request,
// reads the answer as it arrives and reports pieces and the end as signals, which reach the
// stream by queued connection. It reports nothing after its end or after `abort`.
class ClaudeStreamWorker : public QObject {
    Q_OBJECT
public:
    ClaudeStreamWorker(const QNetworkRequest& request, const QByteArray& body);

    void start();
    // Drops the connection; the server sees it closed.
    void abort();

signals:
    void piece(const QString& text);
    void finished();
    void failed(const ClaudeError& error);

private:
    void read();
    void complete();
    void emitPieces(const QStringList& pieces);
    void fail(const ClaudeError& error);
    void dropReply();
    int status() const;

    QNetworkRequest m_request;
    QByteArray m_body;
    QNetworkAccessManager* m_network = nullptr;
    QNetworkReply* m_reply = nullptr;
    MessageStreamReader m_reader;
    QByteArray m_errorBody;
    bool m_done = false;
};
