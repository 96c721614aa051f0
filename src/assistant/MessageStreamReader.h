#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>
#include <optional>

#include "assistant/ClaudeClient.h"

// Reads the body of a successful (200) Messages API answer, a stream of server-sent events,
// as it arrives in pieces of any size: a piece may end inside a line, inside a UTF-8
// character or between the CR and the LF of a line break. Lines end at LF, CR or CRLF.
//
// Of the lines only "data:" lines count; their JSON payload gives the text pieces
// ("content_block_delta" with a "text_delta"), the truncation note (a "message_delta" that
// stops at "max_tokens"), a refusal (stop reason "refusal") or a failure ("error" event).
// Everything else (event names, pings, other event types, payloads that are not JSON
// objects) is skipped. After a refusal or an error the reader reads nothing more.
class MessageStreamReader {
public:
    // The text pieces that the bytes complete, in order.
    QStringList feed(QByteArrayView bytes);
    // The body has ended: the pieces of a last line without a line break.
    QStringList finish();
    // Why the stream failed, once it has.
    const std::optional<ClaudeError>& failure() const { return m_failure; }

private:
    void endLine(QStringList& pieces);

    QByteArray m_line;
    bool m_afterCarriageReturn = false;
    std::optional<ClaudeError> m_failure;
};
