#include <QTcpServer>
#include <gtest/gtest.h>
#include <random>

#include "FakeMessagesServer.h"
#include "StreamOutcome.h"
#include "assistant/MessageStreamReader.h"

namespace {

QByteArray delta(const char* text)
{
    return QByteArray("event: content_block_delta\ndata: {\"type\":\"content_block_delta\",\"index\":0,"
                      "\"delta\":{\"type\":\"text_delta\",\"text\":\"") +
           text + "\"}}\n\n";
}

QByteArray stop(const char* reason)
{
    return QByteArray(
               "event: message_delta\ndata: {\"type\":\"message_delta\",\"delta\":{\"stop_reason\":\"") +
           reason + "\"},\"usage\":{\"output_tokens\":9}}\n\n";
}

const QByteArray start =
    "event: message_start\ndata: {\"type\":\"message_start\",\"message\":{\"id\":\"msg_1\","
    "\"type\":\"message\",\"role\":\"assistant\",\"content\":[]}}\n\n";
const QByteArray end = "event: message_stop\ndata: {\"type\":\"message_stop\"}\n\n";
const QByteArray ping = "event: ping\ndata: {\"type\": \"ping\"}\n\n";

struct StreamCase {
    const char* name;
    QByteArray body;
    QStringList pieces;
    std::optional<ClaudeError> failure;
};

const QString truncated = QStringLiteral("\n\n…(odpověď byla zkrácena)");

std::vector<StreamCase> streamCases()
{
    return {
        {"text pieces with Czech and an emoji",
         start + delta("Dobrý ") + delta("den, světe 🌍") + end,
         {"Dobrý ", "den, světe 🌍"}},
        {"data line without a space",
         "data:{\"type\":\"content_block_delta\",\"delta\":{\"type\":\"text_delta\",\"text\":\"bez "
         "mezery\"}}\n"
         "data: \t {\"type\":\"content_block_delta\",\"delta\":{\"type\":\"text_delta\",\"text\":\"s "
         "tabem\"}} \t\n",
         {"bez mezery", "s tabem"}},
        {"pings and other events are skipped",
         start + ping + delta("A") + ping +
             "event: content_block_delta\ndata: {\"type\":\"content_block_delta\",\"delta\":{\"type\":"
             "\"thinking_delta\",\"thinking\":\"hmm\"}}\n\n" +
             stop("end_turn") + delta("B") + end,
         {"A", "B"}},
        {"payloads that are not JSON objects are skipped",
         "data: ahoj\ndata: [1,2]\ndata: {\"type\":7}\ndata: {nedokončeno\n" + delta("jen tohle"),
         {"jen tohle"}},
        {"cut at max tokens", start + delta("Začátek") + stop("max_tokens") + end, {"Začátek", truncated}},
        {"refusal after pieces",
         start + delta("Nejdřív ") + stop("refusal") + delta("pak už nic") + end,
         {"Nejdřív "},
         ClaudeError{QStringLiteral("Claude tuto žádost odmítl. Zkuste ji formulovat jinak."), true}},
        {"error event after pieces",
         start + delta("Kus") +
             "event: error\ndata: {\"type\":\"error\",\"error\":{\"type\":\"overloaded_error\",\"message\":"
             "\"Overloaded\"}}\n\n" +
             delta("už ne"),
         {"Kus"},
         ClaudeError{QStringLiteral("Služba je právě přetížená. Zkuste to za chvíli."), false}},
        {"error event without details",
         "event: error\ndata: {\"type\":\"error\"}\n\n",
         {},
         ClaudeError{QStringLiteral("Neznámá chyba (0)."), false}},
        {"a plain JSON body",
         "{\"id\":\"msg_1\",\"type\":\"message\",\"content\":[{\"type\":\"text\",\"text\":\"x\"}]}",
         {},
         ClaudeError{QStringLiteral("Odpovědi služby nelze porozumět (nečekaný formát). Zkuste to znovu."),
                     false}},
        {"events without any text",
         start + ping + stop("end_turn") + end,
         {},
         ClaudeError{QStringLiteral("Služba vrátila prázdnou odpověď. Zkuste to znovu."), false}},
        {"last line without a line break",
         delta("první").chopped(2) + "\n" + delta("poslední").chopped(2),
         {"první", "poslední"}},
    };
}

QByteArray withLineEnds(QByteArray body, const QByteArray& lineEnd)
{
    return body.replace("\n", lineEnd);
}

// Splits the bytes at random places, also inside a UTF-8 character and between CR and LF.
QList<QByteArray> randomSplit(const QByteArray& bytes, std::mt19937& random)
{
    QList<QByteArray> parts;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype length = std::uniform_int_distribution<qsizetype>(0, 7)(random);
        parts << bytes.mid(at, length);
        at += length;
    }
    return parts;
}

} // namespace

TEST(ClaudeStream, EventStreamsGiveTheirPiecesHoweverTheBytesAreSplit)
{
    std::mt19937 random(40);
    for (const StreamCase& c : streamCases()) {
        for (const QByteArray& lineEnd : {QByteArray("\n"), QByteArray("\r"), QByteArray("\r\n")}) {
            const QByteArray body = withLineEnds(c.body, lineEnd);
            for (int round = 0; round < 100; ++round) {
                SCOPED_TRACE(QStringLiteral("%1, line end %2, round %3")
                                 .arg(QLatin1String(c.name), QLatin1String(lineEnd.toPercentEncoding()))
                                 .arg(round)
                                 .toStdString());
                MessageStreamReader reader;
                QStringList pieces;
                const QList<QByteArray> parts =
                    round == 0 ? QList<QByteArray>{body} : randomSplit(body, random);
                for (const QByteArray& part : parts)
                    pieces << reader.feed(part);
                pieces << reader.finish();
                ASSERT_EQ(pieces, c.pieces);
                ASSERT_EQ(reader.failure(), c.failure);
            }
        }
    }
}

TEST(ClaudeStream, EventStreamsArriveOverTheNetworkAsTheServerSendsThem)
{
    FakeMessagesServer server;
    std::mt19937 random(8101);
    const ClaudeRequest request{AssistantModel::opus, {}, QStringLiteral("Ahoj"), "sk-ant-test", "low"};
    for (const StreamCase& c : streamCases()) {
        for (const QByteArray& lineEnd : {QByteArray("\n"), QByteArray("\r"), QByteArray("\r\n")}) {
            SCOPED_TRACE(QStringLiteral("%1, line end %2")
                             .arg(QLatin1String(c.name), QLatin1String(lineEnd.toPercentEncoding()))
                             .toStdString());
            server.response.chunks = randomSplit(withLineEnds(c.body, lineEnd), random);
            const StreamOutcome outcome = runStream(server.url(), request);
            ASSERT_TRUE(outcome.ended());
            EXPECT_EQ(outcome.pieces, c.pieces);
            EXPECT_EQ(outcome.failure, c.failure);
            EXPECT_EQ(outcome.finishedCount, c.failure ? 0 : 1);
        }
    }
}

TEST(ClaudeStream, FailuresReadAsTheirCzechSentences)
{
    FakeMessagesServer server;
    FakeMessagesServer elsewhere;
    using Response = FakeMessagesServer::Response;
    const auto json = [](const char* type, const char* message) {
        return QByteArray("{\"type\":\"error\",\"error\":{\"type\":\"") + type + "\",\"message\":\"" +
               message + "\"}}";
    };
    const QByteArray huge =
        "{\"type\":\"error\",\"error\":{\"type\":\"invalid_request_error\",\"message\":\"" +
        QByteArray(50000, 'x') + "\"}}";
    const struct {
        const char* name;
        Response response;
        QString message;
    } cases[] = {
        {"401 whatever the type", Response{401, "application/json", {}, {json("permission_error", "no")}},
         "Klíč API je neplatný. Zkontrolujte ho v Nastavení → Asistent."},
        {"403", Response{403, "application/json", {}, {json("permission_error", "model")}},
         "Klíč nemá oprávnění k tomuto modelu."},
        {"429", Response{429, "application/json", {}, {json("rate_limit_error", "slow down")}},
         "Překročen limit požadavků. Zkuste to za chvíli."},
        {"529 without JSON", Response{529, "text/html", {}, {"<html>Overloaded</html>"}},
         "Služba je právě přetížená. Zkuste to za chvíli."},
        {"400 with a message",
         Response{400, "application/json", {}, {json("invalid_request_error", "max_tokens: too large")}},
         "Chyba API: max_tokens: too large"},
        {"400 with a body far beyond the cap", Response{400, "application/json", {}, {huge}},
         "Neznámá chyba (400)."},
        {"502 without JSON", Response{502, "text/html", {}, {"Bad gateway"}},
         "Chyba serveru (502). Zkuste to znovu."},
        {"404 with an empty body", Response{404, "application/json", {}, {}}, "Neznámá chyba (404)."},
        {"302 is not followed", Response{302, "text/plain", {{"Location", elsewhere.url().toEncoded()}}, {}},
         "Neznámá chyba (302)."},
        {"stream closed midway",
         Response{200, "text/event-stream", {}, {delta("Začátek")}, FakeMessagesServer::End::cut},
         "Nelze se spojit se serverem ("},
    };
    const ClaudeRequest request{AssistantModel::sonnet, {}, QStringLiteral("Ahoj"), "sk-ant-test", "low"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.response = c.response;
        const StreamOutcome outcome = runStream(server.url(), request);
        ASSERT_TRUE(outcome.failure.has_value());
        EXPECT_FALSE(outcome.failure->isRefusal);
        EXPECT_EQ(outcome.finishedCount, 0);
        if (c.message.endsWith(QLatin1Char('('))) {
            EXPECT_TRUE(outcome.failure->message.startsWith(c.message))
                << outcome.failure->message.toStdString();
            EXPECT_TRUE(outcome.failure->message.endsWith(QStringLiteral(").")))
                << outcome.failure->message.toStdString();
            EXPECT_EQ(outcome.pieces, QStringList{QStringLiteral("Začátek")});
        } else {
            EXPECT_EQ(outcome.failure->message, c.message);
        }
    }
    EXPECT_TRUE(elsewhere.requests.isEmpty());
}

TEST(ClaudeStream, ARefusedConnectionSaysTheServerCannotBeReached)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/v1/messages").arg(closed.serverPort()));
    closed.close();
    const StreamOutcome outcome = runStream(
        url, ClaudeRequest{AssistantModel::haiku, {}, QStringLiteral("Ahoj"), "sk-ant-test", "low"});
    ASSERT_TRUE(outcome.failure.has_value());
    EXPECT_TRUE(outcome.failure->message.startsWith(QStringLiteral("Nelze se spojit se serverem (")));
    EXPECT_TRUE(outcome.failure->message.endsWith(QStringLiteral(").")));
    EXPECT_TRUE(outcome.pieces.isEmpty());
}

TEST(ClaudeStream, CancellingAfterTheFirstPieceEndsQuietlyAndDropsTheConnection)
{
    FakeMessagesServer server;
    server.response.chunks = {start + delta("První")};
    server.response.end = FakeMessagesServer::End::hold;
    StreamOutcome outcome;
    ClaudeStream stream(
        server.url(), ClaudeRequest{AssistantModel::opus, {}, QStringLiteral("Ahoj"), "sk-ant-test", "low"});
    outcome.follow(stream);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !outcome.pieces.isEmpty(); }, 20000));

    stream.cancel();
    EXPECT_TRUE(stream.isCancelled());
    EXPECT_FALSE(stream.isRunning());
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.clientGone; }, 20000));
    stream.cancel();
    QCoreApplication::processEvents();

    EXPECT_EQ(outcome.pieces, QStringList{QStringLiteral("První")});
    EXPECT_FALSE(outcome.failure.has_value());
    EXPECT_EQ(outcome.finishedCount, 1);
}

TEST(ClaudeStream, DeletingARunningStreamDropsTheConnection)
{
    FakeMessagesServer server;
    server.response.chunks = {start};
    server.response.end = FakeMessagesServer::End::hold;
    auto* stream = new ClaudeStream(
        server.url(), ClaudeRequest{AssistantModel::opus, {}, QStringLiteral("Ahoj"), "sk-ant-test", "low"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests.isEmpty(); }, 20000));
    delete stream;
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.clientGone; }, 20000));
}

TEST(ClaudeStream, ALineOrAnAnswerBeyondItsCapEndsTheStreamWithAnError)
{
    const ClaudeError oversize{QStringLiteral("Odpověď služby je nepřiměřeně dlouhá, požadavek byl ukončen."),
                               false};
    const QByteArray block(64 * 1024, 'x');
    const QByteArray comments = QByteArray(": keep-alive\n").repeated(64 * 1024 / 13);
    const struct {
        const char* name;
        QByteArray first;
        QByteArray repeated;
        qsizetype total;
    } cases[] = {
        {"one endless data line", "data: {\"type\":\"content_block_delta\",\"delta\":{\"text\":\"", block,
         MessageStreamReader::lineCap + block.size()},
        {"endless lines without a break", {}, block, MessageStreamReader::lineCap + block.size()},
        {"short lines without end", delta("začátek"), comments,
         MessageStreamReader::answerCap + comments.size()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageStreamReader reader;
        QStringList pieces = reader.feed(c.first);
        qsizetype fed = c.first.size();
        while (fed < c.total && !reader.failure()) {
            pieces << reader.feed(c.repeated);
            fed += c.repeated.size();
        }
        ASSERT_EQ(reader.failure(), oversize);
        EXPECT_LE(fed, c.total) << "the failure comes as soon as the cap is passed";
        EXPECT_TRUE(reader.feed(delta("pozdě")).isEmpty());
        EXPECT_TRUE(reader.finish().isEmpty());
        EXPECT_EQ(reader.failure(), oversize);
    }
    // Just below the cap a line is still read.
    MessageStreamReader reader;
    const QByteArray head = "data: {\"type\":\"content_block_delta\",\"delta\":{\"type\":\"text_delta\","
                            "\"text\":\"dlouhé\"},\"pad\":\"";
    const QByteArray padded = head + QByteArray(MessageStreamReader::lineCap - head.size() - 2, 'x') + "\"}";
    ASSERT_EQ(padded.size(), MessageStreamReader::lineCap);
    EXPECT_EQ(reader.feed(padded + "\n"), QStringList{QStringLiteral("dlouhé")});
    EXPECT_FALSE(reader.failure());
}
