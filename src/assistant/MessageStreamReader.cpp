/*
 * Cuts the incoming bytes into lines and turns the data lines into text pieces. feed() gathers
 * bytes in m_line, which survives between calls, and hands each completed line to endLine();
 * finish() does so for an unended last line and then judges the whole body. m_failure is shared by
 * all three: once set, feed() and finish() yield nothing more, and pieces found before it in the
 * same call are still returned.
 */
#include "assistant/MessageStreamReader.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "assistant/JsonText.h"

namespace {

QByteArrayView trimmedOfSpacesAndTabs(QByteArrayView bytes)
{
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!bytes.isEmpty() && blank(bytes.front()))
        bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && blank(bytes.back()))
        bytes.chop(1);
    return bytes;
}

} // namespace

QStringList MessageStreamReader::feed(QByteArrayView bytes)
{
    QStringList pieces;
    if (m_failure)
        return pieces;
    // Counts every byte, line breaks and skipped lines included, so the cap holds for the whole
    // body.
    m_received += bytes.size();
    if (m_received > answerCap) {
        m_line.clear();
        m_failure = ClaudeError{ClaudeClient::oversizeMessage(), false};
        return pieces;
    }
    qsizetype i = 0;
    while (i < bytes.size() && !m_failure) {
        // The flag outlives the call: with "a\r" in one chunk and "\nb" in the next, the LF is
        // skipped and makes no empty line.
        if (m_afterCarriageReturn && bytes[i] == '\n') {
            // The LF of a CRLF whose CR already ended the line.
            m_afterCarriageReturn = false;
            ++i;
            continue;
        }
        m_afterCarriageReturn = false;
        qsizetype end = i;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        // Checked before appending, so m_line never grows past the cap.
        if (m_line.size() + (end - i) > lineCap) {
            m_line.clear();
            m_failure = ClaudeError{ClaudeClient::oversizeMessage(), false};
            break;
        }
        m_line.append(bytes.sliced(i, end - i));
        // No line break in what is left: the part stays in m_line until the next chunk completes
        // it.
        if (end == bytes.size())
            break;
        m_afterCarriageReturn = bytes[end] == '\r';
        endLine(pieces);
        i = end + 1;
    }
    return pieces;
}

QStringList MessageStreamReader::finish()
{
    QStringList pieces;
    if (!m_line.isEmpty() && !m_failure)
        endLine(pieces);
    // Comes after the last line is read, since that line may hold the sole text of the answer.
    if (!m_gavePiece && !m_failure)
        m_failure = ClaudeError{m_understood ? ClaudeClient::emptyAnswerMessage()
                                             : ClaudeClient::unreadableAnswerMessage(),
                                false};
    return pieces;
}

void MessageStreamReader::endLine(QStringList& pieces)
{
    const QByteArray line = std::exchange(m_line, {});
    if (!line.startsWith("data:"))
        return;
    const QJsonDocument document =
        QJsonDocument::fromJson(trimmedOfSpacesAndTabs(QByteArrayView(line).sliced(5)).toByteArray());
    if (!document.isObject())
        return;
    const QJsonObject event = document.object();
    const std::optional<QString> type = jsonText(event, "type");
    if (!type)
        return;
    // Any object with a textual type counts, so a body of pings alone ends as an empty answer, not
    // as an unreadable one.
    m_understood = true;

    if (*type == QLatin1String("content_block_delta")) {
        const QJsonValue delta = event.value(QLatin1String("delta"));
        const std::optional<QString> text = jsonText(delta, "text");
        if (jsonText(delta, "type") == QStringLiteral("text_delta") && text) {
            pieces.append(*text);
            // An empty delta is passed on but does not count as an answer.
            m_gavePiece = m_gavePiece || !text->isEmpty();
        }
    } else if (*type == QLatin1String("message_delta")) {
        const std::optional<QString> stop = jsonText(event.value(QLatin1String("delta")), "stop_reason");
        if (stop == QStringLiteral("refusal"))
            m_failure = ClaudeError{ClaudeClient::refusalMessage(), true};
        else if (stop == QStringLiteral("max_tokens")) {
            // The note counts as a piece, so an answer cut off before any text does not also fail
            // as empty.
            pieces.append(ClaudeClient::truncationNote());
            m_gavePiece = true;
        }
    } else if (*type == QLatin1String("error")) {
        // An error event ends the stream even when it says nothing about the error.
        const auto [errorType, message] = apiErrorDetails(event.value(QLatin1String("error")));
        m_failure = ClaudeError{ClaudeClient::describe(errorType, message, 0), false};
    }
}
