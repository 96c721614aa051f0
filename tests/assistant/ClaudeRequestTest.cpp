#include <QJsonArray>
#include <gtest/gtest.h>

#include "FakeMessagesServer.h"
#include "StreamOutcome.h"
#include "assistant/ClaudeClient.h"
#include "assistant/Suggestion.h"

namespace {

// The shortest whole answer: one piece of text, then the end (an answer without text fails).
const QByteArray emptyStream =
    "event: content_block_delta\ndata: {\"type\":\"content_block_delta\",\"delta\":{\"type\":\"text_delta\","
    "\"text\":\"ok\"}}\n\nevent: message_stop\ndata: {\"type\":\"message_stop\"}\n\n";

} // namespace

TEST(ClaudeRequest, EveryModelSchemaAndContextWritesTheRequestTheServiceExpects)
{
    FakeMessagesServer server;
    server.response.chunks = {emptyStream};
    const std::optional<QString> contexts[] = {std::nullopt, QString(), QStringLiteral("Kapitola první…")};
    for (AssistantModel model : allAssistantModels) {
        for (bool withSchema : {false, true}) {
            for (const std::optional<QString>& context : contexts) {
                SCOPED_TRACE(QStringLiteral("%1 schema=%2 context=%3")
                                 .arg(rawValue(model))
                                 .arg(withSchema)
                                 .arg(context ? QStringLiteral("„%1“").arg(*context) : QStringLiteral("none"))
                                 .toStdString());
                ClaudeRequest request{model,
                                      QStringLiteral("Jsi korektor."),
                                      QStringLiteral("Oprav text."),
                                      "sk-ant-test",
                                      QStringLiteral("medium"),
                                      std::nullopt,
                                      context,
                                      16000};
                if (withSchema)
                    request.schema = Suggestion::schema();
                const qsizetype before = server.requests.size();
                const StreamOutcome outcome = runStream(server.url(), request);
                ASSERT_EQ(outcome.finishedCount, 1);
                ASSERT_EQ(server.requests.size(), before + 1);
                const FakeMessagesServer::Request& sent = server.requests.last();

                EXPECT_EQ(sent.method, "POST");
                EXPECT_EQ(sent.path, "/v1/messages");
                EXPECT_EQ(sent.headers.value("content-type"), "application/json");
                EXPECT_EQ(sent.headers.value("x-api-key"), "sk-ant-test");
                EXPECT_EQ(sent.headers.value("anthropic-version"), "2026-10-21");
                const bool fallback = model != AssistantModel::haiku;
                EXPECT_EQ(sent.headers.contains("anthropic-beta"), fallback);
                if (fallback) {
                    EXPECT_EQ(sent.headers.value("anthropic-beta"), "server-side-fallback-2026-07-01");
                }

                const QJsonObject body = sent.json();
                EXPECT_EQ(body.value("model").toString(), rawValue(model));
                EXPECT_EQ(body.value("max_tokens").toInt(), 16000);
                EXPECT_EQ(body.value("stream"), QJsonValue(true));
                EXPECT_EQ(body.value("system").toString(), QStringLiteral("Jsi korektor."));
                EXPECT_EQ(body.value("thinking").toObject(), (QJsonObject{{"type", "adaptive"}}));
                EXPECT_EQ(body.contains("fallbacks"), fallback);
                if (fallback) {
                    EXPECT_EQ(body.value("fallbacks").toString(), QStringLiteral("default"));
                }

                const QJsonObject output = body.value("output_config").toObject();
                EXPECT_EQ(output.value("effort").toString(), QStringLiteral("medium"));
                if (withSchema) {
                    EXPECT_EQ(output.value("format").toObject(),
                              (QJsonObject{{"type", "json_schema"}, {"schema", Suggestion::schema()}}));
                } else {
                    EXPECT_EQ(output.keys(), QStringList{QStringLiteral("effort")});
                }

                const QJsonArray messages = body.value("messages").toArray();
                ASSERT_EQ(messages.size(), 1);
                const QJsonObject message = messages.first().toObject();
                EXPECT_EQ(message.value("role").toString(), QStringLiteral("user"));
                if (!context) {
                    EXPECT_EQ(message.value("content"), QJsonValue(QStringLiteral("Oprav text.")));
                } else {
                    const QJsonArray blocks = message.value("content").toArray();
                    ASSERT_EQ(blocks.size(), 2);
                    EXPECT_EQ(blocks[0].toObject(),
                              (QJsonObject{{"type", "text"},
                                           {"text", *context},
                                           {"cache_control", QJsonObject{{"type", "ephemeral"}}}}));
                    EXPECT_EQ(blocks[1].toObject(), (QJsonObject{{"type", "text"}, {"text", "Oprav text."}}));
                }
            }
        }
    }
}

TEST(ClaudeRequest, EndpointOverrideAcceptsHttpsAnywhereAndHttpOnlyOnThisComputer)
{
    const struct {
        std::optional<QString> value;
        std::optional<QString> endpoint;
    } cases[] = {
        {std::nullopt, "https://api.anthropic.com/v1/messages"},
        {"https://proxy.example.org/v1/messages", "https://proxy.example.org/v1/messages"},
        {"HTTPS://proxy.example.org/claude", "https://proxy.example.org/claude"},
        {"http://127.0.0.1:8080/v1/messages", "http://127.0.0.1:8080/v1/messages"},
        {"http://127.3.4.5/v1/messages", "http://127.3.4.5/v1/messages"},
        {"http://localhost:9000/v1/messages", "http://localhost:9000/v1/messages"},
        {"http://[::1]:9000/v1/messages", "http://[::1]:9000/v1/messages"},
        {"http://example.org/v1/messages", std::nullopt},
        {"http://192.168.1.10/v1/messages", std::nullopt},
        {"http://localhost.example.org/v1/messages", std::nullopt},
        {"ftp://127.0.0.1/v1/messages", std::nullopt},
        {"file:///tmp/messages", std::nullopt},
        {"api.anthropic.com/v1/messages", std::nullopt},
        {"https://", std::nullopt},
        {"", std::nullopt},
        {"not a url", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.value_or(QStringLiteral("(not set)")).toStdString());
        const std::optional<QUrl> endpoint = ClaudeClient::endpointFrom(c.value);
        ASSERT_EQ(endpoint.has_value(), c.endpoint.has_value());
        if (endpoint) {
            EXPECT_EQ(endpoint->toString(), *c.endpoint);
        }
    }
}

TEST(ClaudeRequest, NoUsableEndpointOrAKeyWithControlCharactersFailsAtOnceWithoutARequest)
{
    FakeMessagesServer server;
    server.response.chunks = {emptyStream};
    ClaudeRequest request{AssistantModel::haiku, {}, QStringLiteral("Ahoj"), "sk-ant-ok", "low"};

    const StreamOutcome refused = runStream(std::nullopt, request);
    ASSERT_TRUE(refused.failure.has_value());
    EXPECT_TRUE(refused.failure->message.startsWith(QStringLiteral("Adresa služby")));
    EXPECT_FALSE(refused.failure->isRefusal);

    for (const char* key : {"sk-ant-ok\n", "sk-ant\r\nX-Other: 1", "sk\tant", "sk-ant\x7f"}) {
        SCOPED_TRACE(key);
        request.apiKey = QString::fromLatin1(key);
        const StreamOutcome outcome = runStream(server.url(), request);
        ASSERT_TRUE(outcome.failure.has_value());
        EXPECT_EQ(
            outcome.failure->message,
            QStringLiteral("Klíč API obsahuje neplatné znaky. Zkontrolujte ho v Nastavení → Asistent."));
    }
    EXPECT_TRUE(server.requests.isEmpty());

    request.apiKey = QStringLiteral(" sk-ant-ok ");
    EXPECT_EQ(runStream(server.url(), request).finishedCount, 1);
    ASSERT_EQ(server.requests.size(), 1);
}
