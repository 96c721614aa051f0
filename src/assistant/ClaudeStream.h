#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <optional>

#include "assistant/ClaudeClient.h"

class QThread;
class ClaudeStreamWorker;

// One streamed request to the Messages API, the whole life of an assistant job's answer.
// The request starts when the stream is created; the network and the reading of the event
// stream run on a thread of the stream's own, and the pieces arrive here, on the thread that
// created the stream, in order, as `piece` signals (connect right after creating it: nothing
// is delivered before control returns to the event loop).
//
// The stream ends exactly once: `finished` (the answer is complete, or `cancel` was called)
// or `failed` (a `ClaudeError`; pieces delivered before stay delivered). After `cancel` no
// more pieces arrive and the connection is dropped. Deleting the stream cancels it silently.
//
// A request to no usable endpoint (see `ClaudeClient::endpointFrom`) or with a key that may
// not be sent fails at once, without touching the network.
class ClaudeStream : public QObject {
    Q_OBJECT
public:
    ClaudeStream(const std::optional<QUrl>& endpoint, const ClaudeRequest& request,
                 QObject* parent = nullptr);
    ~ClaudeStream() override;

    void cancel();
    bool isRunning() const { return m_running; }
    bool isCancelled() const { return m_cancelled; }

signals:
    void piece(const QString& text);
    void finished();
    void failed(const ClaudeError& error);

private:
    void failAtOnce(const QString& message);
    void end();
    void stopThread();

    QThread* m_thread = nullptr;
    ClaudeStreamWorker* m_worker = nullptr;
    bool m_running = true;
    bool m_cancelled = false;
};
