/*
 * Checks the parts of publishing shared by the blog services: turning a status and body into an
 * error sentence, building multipart forms and URL paths, and deciding where credentials may go.
 * The first tests call static functions of Publisher with plain values. The later ones run
 * WordPressAPI or Publisher::send against local servers that redirect, stall or are closed, and
 * compare the sentence from failureOf. Where nothing may be sent, the list of recorded requests
 * must stay empty.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Await.h"
#include "FakeSite.h"
#include "publishing/PublishRequest.h"
#include "publishing/WordPressAPI.h"

namespace {

// Gives an empty optional when the text is not a JSON object or array, which is how failure
// receives a body it cannot quote from.
std::optional<QJsonValue> json(const char* text)
{
    return Publisher::parseJson(QByteArray(text));
}

} // namespace

// The status picks the sentence and the body may add a detail. For a refused login the detail goes
// in parentheses, for 404 it is dropped, and otherwise it follows a colon. Entries in errors win
// over the top-level message: in the 409 case "m" is ignored, and the entry's message and context
// are joined with a space.
TEST(PublishFailureTest, TheSentenceFollowsTheStatusAndQuotesTheSitesDetail)
{
    struct Case {
        int status;
        const char* body;
        const char* message;
    } cases[] = {
        {403, R"({"code":"x","message":"Špatné heslo"})",
         "WordPress odmítl přihlášení. Zkontrolujte uživatele a heslo/klíč. (Špatné heslo)"},
        {401, "", "WordPress odmítl přihlášení. Zkontrolujte uživatele a heslo/klíč."},
        {404, R"({"message":"nic"})", "WordPress: adresa API nenalezena. Je adresa webu správně?"},
        {500, "<html>oops</html>", "WordPress vrátil chybu 500."},
        {200, "[]", "WordPress vrátil chybu 200."},
        {409, R"({"message":"m","errors":[{"message":"Saving failed","context":"Someone else is editing"}]})",
         "WordPress vrátil chybu 409: Saving failed Someone else is editing"},
        {422, R"({"errors":[{"context":"Jen kontext"}]})", "WordPress vrátil chybu 422: Jen kontext"},
        {422, R"({"errors":[{"type":"ValidationError"}]})", "WordPress vrátil chybu 422: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(Publisher::failure(c.status, json(c.body), QStringLiteral("WordPress")).message,
                  QString::fromUtf8(c.message));
    }
}

// Bare strings and numbers are valid JSON, but they have no members to look up, so they are
// treated like an unreadable body.
TEST(PublishFailureTest, OnlyObjectsAndArraysCountAsJson)
{
    EXPECT_TRUE(json("{}"));
    EXPECT_TRUE(json("[1]"));
    EXPECT_FALSE(json("\"text\""));
    EXPECT_FALSE(json("12"));
    EXPECT_FALSE(json(""));
}

TEST(PublishFailureTest, FileNamesCannotBreakOutOfAHeaderOrAFormPart)
{
    // The quote and the backslash get a backslash before them, while the line breaks, including
    // U+2028, are removed. The rest of the name stays in one quoted value on one header line.
    EXPECT_EQ(Publisher::quotedParameter(QStringLiteral("a\"b\\c\r\nX-Evil: 1\u2028.png")),
              QStringLiteral("a\\\"b\\\\cX-Evil: 1.png"));
    // Without its line breaks, --B stays inside the quoted name and cannot begin a new part. The
    // result stops right after the data, so whoever builds the form must add the line break before
    // the next boundary.
    const QByteArray part =
        Publisher::formFile("B", QStringLiteral("x\"\r\n--B\r\n.png"), "image/png", "data");
    EXPECT_EQ(part,
              QByteArray("--B\r\nContent-Disposition: form-data; name=\"file\"; filename=\"x\\\"--B.png\"\r\n"
                         "Content-Type: image/png\r\n\r\ndata"));
    // The value stands in the body of the part, not in a header, so its quote needs no escaping.
    // Its line break is still removed, and formField ends the line itself.
    EXPECT_EQ(Publisher::formField("B", "ref", QStringLiteral("a\"b\r\nc")),
              QByteArray("--B\r\nContent-Disposition: form-data; name=\"ref\"\r\n\r\na\"bc\r\n"));
}

// The slash, question mark and hash inside an ID are percent-encoded, so they cannot start a new
// segment, a query or a fragment. An ID of two dots is encoded twice, because %2E%2E still means
// the parent folder to URL parsers.
TEST(PublishFailureTest, AnIdFromTheLibraryStaysOneSegmentOfThePath)
{
    const QUrl base(QStringLiteral("https://example.cz/blog"));
    struct Case {
        const char* id;
        const char* url;
    } cases[] = {
        {"42", "https://example.cz/blog/posts/42"},
        {"../users/me", "https://example.cz/blog/posts/..%2Fusers%2Fme"},
        {"..", "https://example.cz/blog/posts/%252E%252E"},
        {"1?force=true#x", "https://example.cz/blog/posts/1%3Fforce%3Dtrue%23x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const QUrl url = Publisher::appendPath(base, QStringLiteral("posts/") +
                                                         Publisher::pathSegment(QString::fromUtf8(c.id)));
        // The fully encoded form is compared because the default one may decode some characters
        // for display.
        EXPECT_EQ(url.toString(QUrl::FullyEncoded), QString::fromUtf8(c.url));
    }
}

TEST(PublishFailureTest, AnUnreadableImageFailsWithTheFileSystemsReasonBeforeAnythingIsSent)
{
    FakeSite site;
    QTemporaryDir folder;
    const WordPressAPI api{site.url(), QStringLiteral("jana"), QStringLiteral("x")};
    // The file is never created, so reading it fails. The reason is worded by the system, and the
    // test therefore asks only for some text and for no request.
    const QString message = failureOf(api.uploadMedia(folder.filePath(QStringLiteral("chybí.png"))));
    EXPECT_NE(message, QStringLiteral("(no error)"));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_TRUE(site.requests.isEmpty());
}

// Plain http is refused even for a private network address such as 10.0.0.1. It is accepted only
// for this computer: localhost, the 127.x.x.x range and ::1.
TEST(PublishFailureTest, CredentialsGoOnlyToHttpsOrToThisComputer)
{
    struct Case {
        const char* base;
        bool refused;
    } cases[] = {
        {"http://blog.example.cz", true},
        {"http://10.0.0.1", true},
        {"ftp://blog.example.cz", true},
        {"file:///etc", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        const WordPressAPI api{QUrl(QString::fromUtf8(c.base)), QStringLiteral("jana"), QStringLiteral("x")};
        const QString message = failureOf(api.me());
        EXPECT_TRUE(message == QStringLiteral("Adresa webu není platná.") ||
                    message.startsWith(QStringLiteral("Web musí mít zabezpečenou adresu (https).")))
            << message.toStdString();
    }
    // These are checked through isSafeAddress alone, so no connection to the addresses is
    // attempted.
    for (const char* address :
         {"http://localhost", "http://127.0.0.5", "http://[::1]", "https://blog.example.cz"})
        EXPECT_TRUE(PublishTransport::isSafeAddress(QUrl(QString::fromUtf8(address)))) << address;
}

// The redirect points to a second server that records what reaches it. The first must see exactly
// one request with the authorization, the second none, and the sentence names the new address so
// that the user can correct the settings.
TEST(PublishFailureTest, ARedirectIsReportedWithItsAddressAndNeverFollowedWithTheAuthorization)
{
    FakeSite elsewhere;
    FakeSite site;
    site.handler = [&](const FakeSite::Request&) {
        return FakeSite::Response{
            302, {}, {{"Location", elsewhere.url(QStringLiteral("/steal")).toEncoded()}}};
    };
    const WordPressAPI api{site.url(), QStringLiteral("jana"), QStringLiteral("heslo")};
    const QString message = failureOf(api.me());
    EXPECT_TRUE(message.startsWith(QStringLiteral("Web přesměroval požadavek na jinou adresu (")));
    EXPECT_TRUE(message.contains(elsewhere.url(QStringLiteral("/steal")).toString()))
        << message.toStdString();
    EXPECT_EQ(site.requests.size(), 1);
    EXPECT_TRUE(site.requests.first().headers.contains("authorization"));
    EXPECT_TRUE(elsewhere.requests.isEmpty());
}

TEST(PublishFailureTest, ASiteThatDoesNotAnswerGivesTheConnectionSentence)
{
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    // The port must be read before close, since afterwards serverPort returns 0.
    const quint16 port = closed.serverPort();
    closed.close();
    const WordPressAPI api{QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)), QStringLiteral("jana"),
                           QStringLiteral("x")};
    const QString message = failureOf(api.me());
    EXPECT_TRUE(message.startsWith(QStringLiteral("Nelze se spojit s webem ("))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral(").")));
}

TEST(PublishFailureTest, ASiteThatAnswersTooLateIsSaidToHaveNotAnsweredInTime)
{
    // One site never answers, the other sends its headers and then nothing.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QTcpServer stalling;
    ASSERT_TRUE(stalling.listen(QHostAddress::LocalHost));
    QObject::connect(&stalling, &QTcpServer::newConnection, &stalling, [&stalling] {
        while (QTcpSocket* socket = stalling.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->readAll();
                // The header promises 100 bytes and only one follows, so the reply cannot finish.
                // The timeout has to cover the wait for the body as well as the wait for the
                // headers.
                socket->write(
                    "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n{");
            });
        }
    });
    for (QTcpServer* server : {&silent, &stalling}) {
        Publisher::Request request(
            QUrl(QStringLiteral("http://127.0.0.1:%1/wp-json/wp/v2/users/me").arg(server->serverPort())));
        // A short limit keeps the test quick: each of the two servers costs about 300 ms.
        request.idleTimeoutMs = 300;
        EXPECT_EQ(failureOf(Publisher::send(request)),
                  QStringLiteral("Nelze se spojit s webem (server neodpověděl včas)."));
    }
}

// The marks are deleted and not replaced by spaces, so "ok", a soft hyphen, an isolate mark and
// "x" come out as "okx", while the ordinary space after "live" stays.
TEST(PublishFailureTest, ASitesWordsLoseTheirFormatCharacters)
{
    // A right-to-left override would show "evil" as "live".
    const QString message =
        Publisher::failure(500, json("{\"message\":\"\u202Elive\u202C \u200Bok\u00AD\u2066x\u2069\"}"),
                           QStringLiteral("WordPress"))
            .message;
    EXPECT_EQ(message, QStringLiteral("WordPress vrátil chybu 500: live okx"));
}
