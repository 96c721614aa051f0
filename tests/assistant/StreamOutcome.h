#pragma once

#include <QStringList>
#include <QTest>
#include <optional>

#include "assistant/ClaudeStream.h"

// What a consumer saw of one stream: the pieces in order and how the stream ended.
struct StreamOutcome {
    QStringList pieces;
    std::optional<ClaudeError> failure;
    int finishedCount = 0;

    bool ended() const { return finishedCount > 0 || failure.has_value(); }

    void follow(ClaudeStream& stream)
    {
        QObject::connect(&stream, &ClaudeStream::piece, &stream,
                         [this](const QString& text) { pieces << text; });
        QObject::connect(&stream, &ClaudeStream::finished, &stream, [this] { ++finishedCount; });
        QObject::connect(&stream, &ClaudeStream::failed, &stream,
                         [this](const ClaudeError& error) { failure = error; });
    }

    // Waits on the event loop (the fake server answers there) until the stream has ended.
    bool waitForEnd()
    {
        return QTest::qWaitFor([this] { return ended(); }, 20000);
    }
};

// Runs one request to `endpoint` to its end.
inline StreamOutcome runStream(const std::optional<QUrl>& endpoint, const ClaudeRequest& request)
{
    StreamOutcome outcome;
    ClaudeStream stream(endpoint, request);
    outcome.follow(stream);
    outcome.waitForEnd();
    return outcome;
}
