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
//
// A server may send without end: a line longer than `lineCap` or a body longer than
// `answerCap` fails the stream, so that what is kept in memory stays bounded. A body that
// ends without a single text piece fails too: one that held no event of the API is not
// understood, one that did is empty; neither may look like an answer.
class MessageStreamReader {
public:
    static constexpr qsizetype lineCap = 4 * 1024 * 1024;
    static constexpr qsizetype answerCap = 64 * 1024 * 1024;

    // The text pieces that the bytes complete, in order.
    QStringList feed(QByteArrayView bytes);
    // The body has ended: the pieces of a last line without a line break.
    QStringList finish();
    // Why the stream failed, once it has.
    const std::optional<ClaudeError>& failure() const { return m_failure; }

private:
    void endLine(QStringList& pieces);

    QByteArray m_line;
    qsizetype m_received = 0;
    bool m_afterCarriageReturn = false;
    bool m_understood = false; // an event of the API came
    bool m_gavePiece = false;
    std::optional<ClaudeError> m_failure;
};
