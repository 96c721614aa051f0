/*
 * Runs one request on a thread of its own and turns the worker's signals into this object's own.
 * The constructor either schedules a failure or starts the thread, whose started signal sets the
 * worker going. m_running is the gate: it goes from true to false once, and what the worker still
 * reports after that is dropped, which keeps the end unique.
 */
#include "assistant/ClaudeStream.h"

#include <QCoreApplication>
#include <QThread>

#include "assistant/ClaudeStreamWorker.h"

ClaudeStream::ClaudeStream(const std::optional<QUrl>& endpoint, const ClaudeRequest& request, QObject* parent)
    : QObject(parent)
{
    if (!endpoint) {
        failAtOnce(QCoreApplication::translate(
            "ClaudeClient",
            "Adresa služby v proměnné VELLORA_CLAUDE_ENDPOINT je neplatná. Povolena je adresa "
            "https, nebo http na tomto počítači."));
        return;
    }
    if (!ClaudeClient::isSendableKey(request.apiKey)) {
        failAtOnce(QCoreApplication::translate(
            "ClaudeClient", "Klíč API obsahuje neplatné znaky. Zkontrolujte ho v Nastavení → Asistent."));
        return;
    }

    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("ClaudeStream"));
    // The worker gets no parent, because an object with a parent cannot be moved to another
    // thread.
    m_worker = new ClaudeStreamWorker(ClaudeClient::httpRequest(*endpoint, request));
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::started, m_worker, &ClaudeStreamWorker::start);
    // The worker and its network objects are deleted on their own thread, as it stops.
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &ClaudeStreamWorker::piece, this, [this](const QString& text) {
        // A piece may already be queued when cancel() runs; this check discards it.
        if (m_running)
            emit piece(text);
    });
    connect(m_worker, &ClaudeStreamWorker::finished, this, [this] {
        if (!m_running)
            return;
        end();
        emit finished();
    });
    connect(m_worker, &ClaudeStreamWorker::failed, this, [this](const ClaudeError& error) {
        if (!m_running)
            return;
        end();
        emit failed(error);
    });
    m_thread->start();
}

ClaudeStream::~ClaudeStream()
{
    m_running = false;
    if (m_worker && m_thread->isRunning())
        QMetaObject::invokeMethod(m_worker, &ClaudeStreamWorker::abort, Qt::QueuedConnection);
    stopThread();
}

void ClaudeStream::cancel()
{
    if (!m_running)
        return;
    m_cancelled = true;
    if (m_worker)
        QMetaObject::invokeMethod(m_worker, &ClaudeStreamWorker::abort, Qt::QueuedConnection);
    end();
    emit finished();
}

void ClaudeStream::failAtOnce(const QString& message)
{
    // Queued, so that a caller who connects to failed() after construction still receives it. If
    // cancel() comes first, the check inside finds the stream already ended.
    QMetaObject::invokeMethod(
        this,
        [this, message] {
            if (!m_running)
                return;
            m_running = false;
            emit failed(ClaudeError{message, false});
        },
        Qt::QueuedConnection);
}

void ClaudeStream::end()
{
    m_running = false;
    if (m_thread)
        m_thread->quit();
}

void ClaudeStream::stopThread()
{
    if (!m_thread)
        return;
    m_thread->quit();
    // The thread object is a child deleted with this stream, and destroying a QThread that still
    // runs is fatal.
    m_thread->wait();
}
