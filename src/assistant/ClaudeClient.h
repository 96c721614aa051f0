#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <optional>

#include "assistant/AssistantModel.h"
#include "platform/HttpRequest.h"

class ClaudeStream;
class QObject;

// How an assistant request failed, in one sentence for the user. `message` may carry the
// service's own words ("Chyba API: …"): show it as plain text only (Qt::PlainText), never
// as rich text.
struct ClaudeError {
    QString message;
    bool isRefusal = false; // Claude declined to answer the request

    bool operator==(const ClaudeError&) const = default;
};

// One user turn sent to Claude. The caller decides every value; the key is passed in, never
// looked up by the request itself.
struct ClaudeRequest {
    AssistantModel model = AssistantModel::opus;
    QString system;
    QString prompt;
    QString apiKey;
    QString effort;                    // "low", "medium" or "high", sent as it is
    std::optional<QJsonObject> schema; // forces the answer into this JSON schema
    std::optional<QString> context;    // sent ahead of the prompt in a block marked for caching
    int maxTokens = 16000;
};

// The only component that talks to Anthropic's Claude Messages API: where it lives, where
// the user's key comes from, how a request is written and how each failure reads in Czech.
// It holds no conversation; every assistant job is one streamed request (`ClaudeStream`).
namespace ClaudeClient {

inline const QString keyAccount = QStringLiteral("anthropic-api-key");
inline const QString endpointVariable = QStringLiteral("VELLORA_CLAUDE_ENDPOINT");
inline const QString defaultEndpoint = QStringLiteral("https://api.anthropic.com/v1/messages");
inline const QByteArray apiVersion = "2026-10-21";
inline const QByteArray fallbackBeta = "server-side-fallback-2026-07-01";
// An error body is read no further than one byte past this.
inline constexpr int errorBodyCap = 20000;
inline constexpr int timeoutMs = 600 * 1000;

// The endpoint for the value of "VELLORA_CLAUDE_ENDPOINT" (none: the variable is not set).
// The override may name an https address anywhere, or an http address on this computer (a
// local test server); any other value gives nothing, and then every request fails at once
// rather than going anywhere else with the key.
std::optional<QUrl> endpointFrom(const std::optional<QString>& override);
// The endpoint of this run, read from the environment once, on first use, from any thread.
std::optional<QUrl> endpoint();

// The user's key: "VELLORA_CLAUDE_KEY" (captured at start), else the keychain item of
// `keyAccount`; nothing when there is neither. Looked up once per run (see `ClaudeKey`).
// Main thread only.
std::optional<QString> apiKey();
// What the key-saving and key-removing actions store as the key of this run.
void rememberKey(const std::optional<QString>& key);

// Whether a key may go into a request header: a key with control characters (a pasted line
// break, say) could change the request and is never sent.
bool isSendableKey(const QString& key);

// The request's JSON body, and the whole request (headers, body, idle time-out, streamed).
QJsonObject requestBody(const ClaudeRequest& request);
Http::Request httpRequest(const QUrl& endpoint, const ClaudeRequest& request);

// The user's sentence for an API error type and message and an HTTP status (0: none).
QString describe(const std::optional<QString>& type, const std::optional<QString>& message, int status);
// The error of a response whose status is not 200, from its (possibly cut) body.
ClaudeError httpError(int status, const QByteArray& body);

// The sentences of failures that have no HTTP status.
QString refusalMessage();
QString connectionMessage(const QString& description);
QString truncationNote();
// A streamed answer beyond the reader's caps; one with no text; one that is no event stream.
QString oversizeMessage();
QString emptyAnswerMessage();
QString unreadableAnswerMessage();

// Starts one streamed request to `endpoint()`.
ClaudeStream* stream(const ClaudeRequest& request, QObject* parent = nullptr);

} // namespace ClaudeClient
