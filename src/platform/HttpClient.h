#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "platform/HttpRequest.h"

class QSocketNotifier;
class HttpTransfer;

// The program's one HTTP client: every request the program makes (publishing, web clips, the
// assistant's stream, the update check) goes through it. Built on libcurl's multi interface,
// driven by Qt's event loop through socket notifiers, so it runs on the thread that made the
// client and never blocks it; connections are kept for the next request to the same site.
//
// What it keeps of today's rules, whoever asks:
// - http and https only, and plain http only to this computer unless the request allows any
//   page (a web clip); nothing to this computer ever goes through a proxy, so a secret sent in
//   the clear never leaves it. Other requests use the proxy of the environment (https_proxy,
//   http_proxy, no_proxy), as every desktop program does.
// - certificates are checked against the system's store; a failure is refused with its reason;
// - redirects are never followed: a caller that wants one makes the next request itself, so
//   that a secret never travels with a redirect to whatever host it names;
// - the head is bounded (`Http::headerCap`, `Http::headerFieldCap`), the body by the request's
//   `answerCap` after decoding (compressed answers are read, and a small gzip answer cannot
//   unpack into the memory), and nothing moving for the request's idle time ends it.
// One client per thread that makes requests; it is not shared between threads.
class HttpClient : public QObject {
    Q_OBJECT
public:
    explicit HttpClient(QObject* parent = nullptr);
    ~HttpClient() override;

    // Starts the request. The transfer belongs to the client and deletes itself after
    // `finished` (or after `abort`); nothing is signalled before control returns to the event
    // loop, so connect right away.
    HttpTransfer* send(const Http::Request& request);

private:
    friend class HttpTransfer;
    friend struct HttpCallbacks;
    struct Socket {
        QSocketNotifier* read = nullptr;
        QSocketNotifier* write = nullptr;
    };

    void watch(int socket, int what);
    void act(int socket, int flags);
    void collect();
    void drop(HttpTransfer* transfer);

    void* m_multi = nullptr;
    QTimer m_timer;
    QHash<int, Socket> m_sockets;
    QList<QPointer<HttpTransfer>> m_running;
};

// One request on its way. Read `answer()` in `finished`: a status and a body, or a failure
// with its reason in the interface language.
class HttpTransfer : public QObject {
    Q_OBJECT
public:
    ~HttpTransfer() override;

    const Http::Answer& answer() const { return m_answer; }
    bool isFinished() const { return m_finished; }
    // Drops the connection; nothing more is signalled.
    void abort();

signals:
    // The status and the headers are in `answer()`.
    void headReceived();
    // A streamed request's body, piece by piece, as it arrives.
    void bodyReceived(const QByteArray& piece);
    void finished();

private:
    friend class HttpClient;
    friend struct HttpCallbacks;
    HttpTransfer(HttpClient* client, const Http::Request& request);

    bool start();
    void deliver();
    void end(int code);
    void fail(Http::Failure failure, const QString& reason);
    void finish();
    void release();

    QPointer<HttpClient> m_client;
    Http::Request m_request;
    void* m_easy = nullptr;
    void* m_headerList = nullptr;
    QByteArray m_errorText;
    Http::HeadReader m_head;
    bool m_headDone = false;
    bool m_headAnnounced = false;
    QByteArray m_pending;
    qint64 m_lastUp = 0;
    QTimer m_idle;
    Http::Answer m_answer;
    bool m_finished = false;
};
