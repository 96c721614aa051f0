#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include "assistant/ClaudeClient.h"
#include "assistant/MessageStreamReader.h"
#include "platform/HttpClient.h"

// The part of a `ClaudeStream` that lives on the stream's own thread: it sends the request,
// reads the answer as it arrives and reports pieces and the end as signals, which reach the
// stream by queued connection. It reports nothing after its end or after `abort`.
class ClaudeStreamWorker : public QObject {
    Q_OBJECT
public:
    explicit ClaudeStreamWorker(const Http::Request& request);

    void start();
    // Drops the connection; the server sees it closed.
    void abort();

signals:
    void piece(const QString& text);
    void finished();
    void failed(const ClaudeError& error);

private:
    void read(const QByteArray& bytes);
    void complete();
    void emitPieces(const QStringList& pieces);
    void fail(const ClaudeError& error);
    void dropTransfer();

    Http::Request m_request;
    HttpClient* m_http = nullptr;
    QPointer<HttpTransfer> m_transfer;
    MessageStreamReader m_reader;
    QByteArray m_errorBody;
    bool m_done = false;
};
