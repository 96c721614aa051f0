/*
 * Performs one HTTP transfer and sorts its body by status: bytes of a 200 answer go through the
 * event reader and leave as pieces, other bodies collect in m_errorBody to become one error. Each
 * way of ending sets m_done, after which read() and complete() return at once.
 */
#include "assistant/ClaudeStreamWorker.h"

#include <QCoreApplication>

#include "platform/HttpClient.h"

ClaudeStreamWorker::ClaudeStreamWorker(const Http::Request& request) : m_request(request) {}

void ClaudeStreamWorker::start()
{
    // Created here and not in the constructor, since start() runs on the worker's thread and the
    // network objects must belong to it.
    m_http = new HttpClient(this);
    m_transfer = m_http->send(m_request);
    connect(m_transfer, &HttpTransfer::bodyReceived, this, &ClaudeStreamWorker::read);
    connect(m_transfer, &HttpTransfer::finished, this, &ClaudeStreamWorker::complete);
}

void ClaudeStreamWorker::abort()
{
    m_done = true;
    dropTransfer();
}

void ClaudeStreamWorker::read(const QByteArray& bytes)
{
    if (m_done)
        return;
    const int status = m_transfer->answer().status;
    if (status == 200) {
        emitPieces(m_reader.feed(bytes));
        if (m_reader.failure())
            fail(*m_reader.failure());
        return;
    }
    // An error answer is read only up to its cap: whatever follows cannot change the
    // sentence, and a server that sends without end must not fill the memory.
    m_errorBody.append(bytes.left(ClaudeClient::errorBodyCap + 1 - m_errorBody.size()));
    // The buffer stops at 20001 bytes: with 15000 held, a chunk of 10000 adds 5001, which passes
    // the cap and ends the transfer without waiting for the rest.
    if (m_errorBody.size() > ClaudeClient::errorBodyCap)
        fail(ClaudeClient::httpError(status, m_errorBody));
}

void ClaudeStreamWorker::complete()
{
    if (m_done)
        return;
    const Http::Answer& answer = m_transfer->answer();
    // An error status wins over a broken connection, so the service's own error is reported even
    // if its body was cut.
    if (answer.status != 0 && answer.status != 200) {
        fail(ClaudeClient::httpError(answer.status, m_errorBody));
    } else if (!answer.ok() || answer.status == 0) {
        const QString description = answer.failure == Http::Failure::timeout
                                        ? QCoreApplication::translate("ClaudeClient", "vypršel časový limit")
                                        : answer.reason;
        fail(ClaudeError{ClaudeClient::connectionMessage(description), false});
    } else {
        emitPieces(m_reader.finish());
        if (m_reader.failure()) {
            fail(*m_reader.failure());
            return;
        }
        m_done = true;
        dropTransfer();
        emit finished();
    }
}

void ClaudeStreamWorker::emitPieces(const QStringList& pieces)
{
    for (const QString& text : pieces)
        emit piece(text);
}

void ClaudeStreamWorker::fail(const ClaudeError& error)
{
    // Set before the transfer is dropped, so that signals raised by aborting it are ignored.
    m_done = true;
    dropTransfer();
    emit failed(error);
}

void ClaudeStreamWorker::dropTransfer()
{
    if (HttpTransfer* transfer = m_transfer)
        transfer->abort();
    m_transfer = nullptr;
}
