#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "FakeMessagesServer.h"

// Server-sent event bodies of the Messages API, for answers the fake server streams.
namespace MessagesAnswers {

inline QByteArray event(const QJsonObject& payload)
{
    return "event: " + payload.value(QLatin1String("type")).toString().toUtf8() +
           "\ndata: " + QJsonDocument(payload).toJson(QJsonDocument::Compact) + "\n\n";
}

inline QByteArray delta(const QString& text)
{
    return event({{"type", "content_block_delta"},
                  {"index", 0},
                  {"delta", QJsonObject{{"type", "text_delta"}, {"text", text}}}});
}

inline QByteArray stop(const QString& reason)
{
    return event({{"type", "message_delta"}, {"delta", QJsonObject{{"stop_reason", reason}}}});
}

// An answer streamed in two pieces, as the service does.
inline FakeMessagesServer::Response text(const QString& answer, const QString& stopReason = "end_turn")
{
    FakeMessagesServer::Response response;
    const qsizetype half = answer.size() / 2;
    response.chunks = {delta(answer.left(half)), delta(answer.mid(half)), stop(stopReason),
                       event({{"type", "message_stop"}})};
    return response;
}

} // namespace MessagesAnswers
