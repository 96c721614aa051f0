#include "assistant/ClaudeStreamWorker.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>

ClaudeStreamWorker::ClaudeStreamWorker(const QNetworkRequest& request, const QByteArray& body)
    : m_request(request), m_body(body)
{
}

void ClaudeStreamWorker::start()
{
    m_network = new QNetworkAccessManager(this);
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_reply = m_network->post(m_request, m_body);
    // What the reader has not taken yet waits in the socket, not here: the reader's caps
    // then bound the memory of an answer sent without end.
    m_reply->setReadBufferSize(1024 * 1024);
    connect(m_reply, &QNetworkReply::readyRead, this, &ClaudeStreamWorker::read);
    connect(m_reply, &QNetworkReply::finished, this, &ClaudeStreamWorker::complete);
}

void ClaudeStreamWorker::abort()
{
    m_done = true;
    dropReply();
}

int ClaudeStreamWorker::status() const
{
    return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

void ClaudeStreamWorker::read()
{
    if (m_done)
        return;
    if (status() == 200) {
        emitPieces(m_reader.feed(m_reply->readAll()));
        if (m_reader.failure())
            fail(*m_reader.failure());
        return;
    }
    // An error answer is read only up to its cap: whatever follows cannot change the
    // sentence, and a server that sends without end must not fill the memory.
    m_errorBody.append(m_reply->read(ClaudeClient::errorBodyCap + 1 - m_errorBody.size()));
    if (m_errorBody.size() > ClaudeClient::errorBodyCap)
        fail(ClaudeClient::httpError(status(), m_errorBody));
}

void ClaudeStreamWorker::complete()
{
    read();
    if (m_done)
        return;
    const int code = status();
    const QNetworkReply::NetworkError error = m_reply->error();
    if (code != 0 && code != 200) {
        fail(ClaudeClient::httpError(code, m_errorBody));
    } else if (error != QNetworkReply::NoError || code == 0) {
        // Nobody here aborted the reply, so a cancelled operation is the transfer timeout.
        const QString description = error == QNetworkReply::OperationCanceledError
                                        ? QCoreApplication::translate("ClaudeClient", "vypršel časový limit")
                                        : m_reply->errorString();
        fail(ClaudeError{ClaudeClient::connectionMessage(description), false});
    } else {
        emitPieces(m_reader.finish());
        if (m_reader.failure()) {
            fail(*m_reader.failure());
            return;
        }
        m_done = true;
        dropReply();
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
    m_done = true;
    dropReply();
    emit failed(error);
}

void ClaudeStreamWorker::dropReply()
{
    if (!m_reply)
        return;
    QNetworkReply* reply = std::exchange(m_reply, nullptr);
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}
