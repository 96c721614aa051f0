/*
 * Builds the HTTP request for a Claude message and turns the service's failures into sentences for
 * the user. stream() joins the endpoint and the request in a ClaudeStream; httpRequest() supplies
 * the headers and wraps the JSON from requestBody(). The API key and the endpoint are held for the
 * whole process, not per request.
 */
#include "assistant/ClaudeClient.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include "assistant/ClaudeKey.h"
#include "assistant/ClaudeStream.h"
#include "assistant/JsonText.h"
#include "text/TextTools.h"

namespace ClaudeClient {

namespace {

struct ErrorRow {
    const char* type;
    int status;
    const char* sentence;
};

// describe() takes the first row that fits, by type or by status.
constexpr ErrorRow errorRows[] = {
    {"authentication_error", 401,
     QT_TRANSLATE_NOOP("ClaudeClient", "Klíč API je neplatný. Zkontrolujte ho v Nastavení → Asistent.")},
    {"permission_error", 403, QT_TRANSLATE_NOOP("ClaudeClient", "Klíč nemá oprávnění k tomuto modelu.")},
    {"rate_limit_error", 429,
     QT_TRANSLATE_NOOP("ClaudeClient", "Překročen limit požadavků. Zkuste to za chvíli.")},
    {"overloaded_error", 529,
     QT_TRANSLATE_NOOP("ClaudeClient", "Služba je právě přetížená. Zkuste to za chvíli.")},
    {"billing_error", 402, QT_TRANSLATE_NOOP("ClaudeClient", "Na účtu Anthropic chybí kredit.")},
};

} // namespace

std::optional<QUrl> endpointFrom(const std::optional<QString>& override)
{
    // Only a missing override leads to the default. One that is malformed, has no host or fails
    // isSafeAddress() gives nothing, so a mistyped address never silently sends requests to the
    // default service.
    if (!override)
        return QUrl(defaultEndpoint);
    const QUrl url(*override, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    if (Http::isSafeAddress(url))
        return url;
    return std::nullopt;
}

std::optional<QUrl> endpoint()
{
    // Evaluated once per process: changing the environment variable after the first call has no
    // effect.
    static const std::optional<QUrl> value = endpointFrom(
        qEnvironmentVariableIsSet(endpointVariable.toLatin1().constData())
            ? std::optional<QString>(qEnvironmentVariable(endpointVariable.toLatin1().constData()))
            : std::nullopt);
    return value;
}

std::optional<QString> apiKey()
{
    return ClaudeKey::shared().value();
}

void rememberKey(const std::optional<QString>& key)
{
    ClaudeKey::shared().remember(key);
}

bool isSendableKey(const QString& key)
{
    // The key travels in a header line, where a control character such as a line break has no
    // place. An empty key passes, so callers check for that themselves.
    return std::none_of(key.begin(), key.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

QJsonObject requestBody(const ClaudeRequest& request)
{
    QJsonObject outputConfig{{"effort", request.effort}};
    if (request.schema)
        outputConfig.insert("format", QJsonObject{{"type", "json_schema"}, {"schema", *request.schema}});

    QJsonObject message{{"role", "user"}};
    if (request.context) {
        // The context goes first, in a block of its own marked for caching: the cache covers the
        // start of a prompt, so requests that share the context can reuse it while the prompt
        // after it varies.
        message.insert("content", QJsonArray{
                                      QJsonObject{{"type", "text"},
                                                  {"text", *request.context},
                                                  {"cache_control", QJsonObject{{"type", "ephemeral"}}}},
                                      QJsonObject{{"type", "text"}, {"text", request.prompt}},
                                  });
    } else {
        message.insert("content", request.prompt);
    }

    QJsonObject body{
        {"model", rawValue(request.model)},
        {"max_tokens", request.maxTokens},
        {"stream", true},
        {"system", request.system},
        {"thinking", QJsonObject{{"type", "adaptive"}}},
        {"messages", QJsonArray{message}},
        {"output_config", outputConfig},
    };
    // httpRequest() makes the same test for the beta header; the field and the header have to go
    // together.
    if (hasServerFallback(request.model))
        body.insert("fallbacks", "default");
    return body;
}

Http::Request httpRequest(const QUrl& endpoint, const ClaudeRequest& request)
{
    // The client follows no redirect: one would carry the key to whatever host it names, so a
    // 3xx is an answer like any other error status.
    Http::Request result(endpoint);
    result.method = "POST";
    result.setHeader("content-type", "application/json");
    result.setHeader("x-api-key", request.apiKey.toUtf8());
    result.setHeader("anthropic-version", apiVersion);
    if (hasServerFallback(request.model))
        result.setHeader("anthropic-beta", fallbackBeta);
    result.body = QJsonDocument(requestBody(request)).toJson(QJsonDocument::Compact);
    result.idleTimeoutMs = timeoutMs;
    // The event stream is read as it arrives; its reader bounds what is kept.
    result.streamed = true;
    return result;
}

QString describe(const std::optional<QString>& type, const std::optional<QString>& message, int status)
{
    for (const ErrorRow& row : errorRows) {
        // Either match is enough: a bare 529 without a readable type still gets the overload
        // sentence, and so does "overloaded_error" under an unlisted status.
        if ((type && *type == QLatin1String(row.type)) || status == row.status)
            return QCoreApplication::translate("ClaudeClient", row.sentence);
    }
    // The service's own message is shown only when no row fits, with its format characters
    // removed.
    if (message && !message->isEmpty())
        return QCoreApplication::translate("ClaudeClient", "Chyba API: %1")
            .arg(TextTools::withoutFormatCharacters(*message));
    // Without a message the status picks the wording: 404 is reported as an unknown error, 503 as
    // a server error worth another try.
    if (status < 500)
        return QCoreApplication::translate("ClaudeClient", "Neznámá chyba (%1).")
            .arg(QString::number(status));
    return QCoreApplication::translate("ClaudeClient", "Chyba serveru (%1). Zkuste to znovu.")
        .arg(QString::number(status));
}

ClaudeError httpError(int status, const QByteArray& body)
{
    // A body that is not JSON gives an empty object here, so apiErrorDetails() receives an
    // undefined value and the status is still there to choose a sentence.
    const QJsonDocument document = QJsonDocument::fromJson(body);
    const auto [type, message] = apiErrorDetails(document.object().value(QLatin1String("error")));
    return ClaudeError{describe(type, message, status), false};
}

QString refusalMessage()
{
    return QCoreApplication::translate("ClaudeClient",
                                       "Claude tuto žádost odmítl. Zkuste ji formulovat jinak.");
}

QString connectionMessage(const QString& description)
{
    return QCoreApplication::translate("ClaudeClient", "Nelze se spojit se serverem (%1).").arg(description);
}

// AssistantSession::jobPiece() compares whole pieces with this text to detect a cut answer, so the
// stream has to send exactly this string, blank line included.
QString truncationNote()
{
    return QStringLiteral("\n\n") + QCoreApplication::translate("ClaudeClient", "…(odpověď byla zkrácena)");
}

QString oversizeMessage()
{
    return QCoreApplication::translate("ClaudeClient",
                                       "Odpověď služby je nepřiměřeně dlouhá, požadavek byl ukončen.");
}

QString emptyAnswerMessage()
{
    return QCoreApplication::translate("ClaudeClient", "Služba vrátila prázdnou odpověď. Zkuste to znovu.");
}

QString unreadableAnswerMessage()
{
    return QCoreApplication::translate("ClaudeClient",
                                       "Odpovědi služby nelze porozumět (nečekaný formát). Zkuste to znovu.");
}

ClaudeStream* stream(const ClaudeRequest& request, QObject* parent)
{
    // The endpoint may be empty after a rejected override and is passed on as it is. The parent
    // owns the stream, though the session usually deletes it earlier.
    return new ClaudeStream(endpoint(), request, parent);
}

} // namespace ClaudeClient
