#include <gtest/gtest.h>

#include "assistant/ClaudeClient.h"

TEST(ClaudeError, TheFirstRowMatchingTypeOrStatusGivesTheSentence)
{
    const QString invalidKey =
        QStringLiteral("Klíč API je neplatný. Zkontrolujte ho v Nastavení → Asistent.");
    const QString rateLimit = QStringLiteral("Překročen limit požadavků. Zkuste to za chvíli.");
    const struct {
        std::optional<QString> type;
        std::optional<QString> message;
        int status;
        QString sentence;
    } cases[] = {
        {"authentication_error", std::nullopt, 0, invalidKey},
        {std::nullopt, std::nullopt, 401, invalidKey},
        {"rate_limit_error", "x", 401, invalidKey},
        {"something_new", "x", 429, rateLimit},
        {"permission_error", std::nullopt, 500, "Klíč nemá oprávnění k tomuto modelu."},
        {"overloaded_error", std::nullopt, 0, "Služba je právě přetížená. Zkuste to za chvíli."},
        {"billing_error", std::nullopt, 400, "Na účtu Anthropic chybí kredit."},
        {std::nullopt, std::nullopt, 402, "Na účtu Anthropic chybí kredit."},
        {"invalid_request_error", "prompt is too long", 400, "Chyba API: prompt is too long"},
        {"invalid_request_error", "50 % of %1", 400, "Chyba API: 50 % of %1"},
        {"invalid_request_error", "\u202Elive\u202C\u200F", 400, "Chyba API: live"},
        {"invalid_request_error", "", 400, "Neznámá chyba (400)."},
        {std::nullopt, std::nullopt, 0, "Neznámá chyba (0)."},
        {std::nullopt, std::nullopt, 499, "Neznámá chyba (499)."},
        {std::nullopt, std::nullopt, 500, "Chyba serveru (500). Zkuste to znovu."},
        {std::nullopt, std::nullopt, 1000, "Chyba serveru (1000). Zkuste to znovu."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.type.value_or("-")).arg(c.status).toStdString());
        EXPECT_EQ(ClaudeClient::describe(c.type, c.message, c.status), c.sentence);
    }
}

TEST(ClaudeError, AnErrorBodyGivesTypeAndMessageOnlyInTheApisShape)
{
    const struct {
        const char* body;
        int status;
        const char* sentence;
    } cases[] = {
        {R"({"type":"error","error":{"type":"invalid_request_error","message":"bad"}})", 400,
         "Chyba API: bad"},
        {R"({"error":{"type":"overloaded_error"}})", 400, "Služba je právě přetížená. Zkuste to za chvíli."},
        {R"({"error":{"type":7,"message":["bad"]}})", 400, "Neznámá chyba (400)."},
        {R"({"error":"bad"})", 400, "Neznámá chyba (400)."},
        {R"({"type":"error","error":{"type":"invalid_request_error","mess)", 400, "Neznámá chyba (400)."},
        {"<html>Bad gateway</html>", 502, "Chyba serveru (502). Zkuste to znovu."},
        {"", 404, "Neznámá chyba (404)."},
        {"[1]", 529, "Služba je právě přetížená. Zkuste to za chvíli."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(ClaudeClient::httpError(c.status, c.body),
                  (ClaudeError{QString::fromUtf8(c.sentence), false}));
    }
}
