// Every part of the program that makes HTTP requests (publishing, web clips, the assistant's
// stream, the update check) goes through one client: each of them meets the same hostile
// servers with the same refusal, reads compressed answers and takes the proxy of the
// environment, but never for this computer.

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>

#include "assistant/MessagesAnswers.h"
#include "assistant/StreamOutcome.h"
#include "platform/Settings.h"
#include "publishing/Await.h"
#include "publishing/WordPressAPI.h"
#include "research/WebClipFetcher.h"
#include "support/Gzip.h"
#include "support/HostileServer.h"
#include "system/UpdateChecker.h"

namespace {

// What each user shows of one request to `url` (the path is each user's own).
QString publishing(const QUrl& url)
{
    try {
        return await(WordPressAPI{url, QStringLiteral("jana"), QStringLiteral("heslo")}.me());
    } catch (const PublishError& error) {
        return error.message;
    }
}

QString webClip(const QUrl& url)
{
    WebClipFetcher fetcher;
    std::optional<QString> said;
    QObject::connect(&fetcher, &WebClipFetcher::fetched,
                     [&](const QUrl&, const QByteArray& body) { said = QString::fromUtf8(body); });
    QObject::connect(&fetcher, &WebClipFetcher::failed, [&](const QString& message) { said = message; });
    fetcher.fetch(url.resolved(QUrl(QStringLiteral("/clanek"))));
    if (!QTest::qWaitFor([&] { return said.has_value(); }, 60000))
        return QStringLiteral("(still waiting)");
    return *said;
}

QString assistant(const QUrl& url)
{
    const StreamOutcome outcome =
        runStream(url.resolved(QUrl(QStringLiteral("/v1/messages"))),
                  ClaudeRequest{AssistantModel::haiku, {}, QStringLiteral("Ahoj"), "sk-ant-test", "low"});
    if (!outcome.ended())
        return QStringLiteral("(still waiting)");
    return outcome.failure ? outcome.failure->message : outcome.pieces.join(QString());
}

// The update check shows no reason: a failure is the alert, a feed read is the offer.
QString updateCheck(const QUrl& url)
{
    for (const char* key : {"updateLastCheck", "updateSkippedVersion"})
        Settings::instance().remove(QString::fromLatin1(key));
    UpdateChecker checker(url.resolved(QUrl(QStringLiteral("/feed.json"))), QStringLiteral("1.2"));
    QString shown;
    checker.setPrompts({[&](const UpdateChecker::Release& release) {
                            shown = QStringLiteral("offer ") + release.version;
                            return UpdateChecker::Choice::later;
                        },
                        [&] { shown = QStringLiteral("up to date"); },
                        [&] { shown = QStringLiteral("failure"); }});
    QSignalSpy spy(&checker, &UpdateChecker::checkingChanged);
    checker.check(true);
    while (checker.checking()) {
        if (!spy.wait(60000))
            return QStringLiteral("(still waiting)");
    }
    for (const char* key : {"updateLastCheck", "updateSkippedVersion"})
        Settings::instance().remove(QString::fromLatin1(key));
    return shown;
}

QString connectionToSite(const QString& reason)
{
    return QStringLiteral("Nelze se spojit s webem (") + reason + QStringLiteral(").");
}

QString clipFailure(const QString& reason)
{
    return QStringLiteral("Stránku nejde stáhnout: ") + reason;
}

QString connectionToService(const QString& reason)
{
    return QStringLiteral("Nelze se spojit se serverem (") + reason + QStringLiteral(").");
}

// Sets an environment variable for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

TEST(HostileServerTest, EveryUserRefusesAHostileServerWithTheSameReason)
{
    const QByteArray ok = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
    const QString headers = QStringLiteral("web poslal příliš dlouhé hlavičky odpovědi");
    const QString framing = QStringLiteral("web neodpověděl srozumitelně (HTTP)");
    const QString selfSigned = QStringLiteral("certifikát webu si podepsal web sám, není důvěryhodný");
    struct Case {
        const char* name;
        bool tls;
        QByteArray answer;
        QByteArray filler;
        QString publishing;
        QString webClip;
        QString assistant;
        int requests; // that the web clip makes
    };
    const QByteArray line(1024, 'a');
    const QList<Case> cases = {
        {"headers without end", false, ok, "X-Vypln: " + line + "\r\n", connectionToSite(headers),
         clipFailure(headers), connectionToService(headers), 1},
        {"one header line without end", false, ok + "X-Vypln: ", line, connectionToSite(headers),
         clipFailure(headers), connectionToService(headers), 1},
        {"a body without end", false, ok + "\r\ndata: ", line,
         connectionToSite(QStringLiteral("odpověď webu je větší než 10 MB")),
         clipFailure(QStringLiteral("stránka je větší než 10 MB.")),
         QStringLiteral("Odpověď služby je nepřiměřeně dlouhá, požadavek byl ukončen."), 1},
        {"a chunk not followed by its line end", false,
         ok + "Transfer-Encoding: "
              "chunked\r\n\r\n17\r\n{\"id\":1,\"name\":\"Autor\"}XX{\"id\":666}\r\n0\r\n\r\n",
         "", connectionToSite(framing), clipFailure(framing), connectionToService(framing), 1},
        {"a chunk size that is no number", false,
         ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\n{}\r\n0\r\n\r\n", "", connectionToSite(framing),
         clipFailure(framing), connectionToService(framing), 1},
        {"no HTTP at all", false, "{\"name\":\"Autor\"}", "", connectionToSite(framing), clipFailure(framing),
         connectionToService(framing), 1},
        {"a redirect to itself", false, "HTTP/1.1 302 Found\r\nLocation: /jinam\r\nContent-Length: 0\r\n\r\n",
         "", QString(), clipFailure(QStringLiteral("příliš mnoho přesměrování.")),
         QStringLiteral("Neznámá chyba (302)."), WebClipFetcher::maxRedirects + 1},
        {"a certificate nobody vouches for", true, ok + "Content-Length: 2\r\n\r\n{}", "",
         connectionToSite(selfSigned), clipFailure(selfSigned), connectionToService(selfSigned), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostileServer server(c.tls);
        if (!server.ok()) {
            ADD_FAILURE() << "no local https server (openssl tool missing?)";
            continue;
        }
        server.answer = c.answer;
        server.filler = c.filler;
        const QString redirected = QStringLiteral("Web přesměroval požadavek na jinou adresu (%1). Opravte "
                                                  "adresu webu v Nastavení → Publikování.")
                                       .arg(server.url(QStringLiteral("/jinam")).toString());
        EXPECT_EQ(publishing(server.url()), c.publishing.isEmpty() ? redirected : c.publishing);
        server.heads.clear();
        EXPECT_EQ(webClip(server.url()), c.webClip);
        EXPECT_EQ(server.heads.size(), c.requests);
        EXPECT_EQ(assistant(server.url()), c.assistant);
        EXPECT_EQ(updateCheck(server.url()), QStringLiteral("failure"));
    }
}

TEST(HostileServerTest, ACertificateIsRefusedWithItsReasonInTheInterfaceLanguage)
{
    HostileServer server(true);
    if (!server.ok())
        GTEST_SKIP() << "no local https server (openssl tool missing?)";
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral("vellora_en"), QStringLiteral(VELLORA_QM_DIR)));
    QCoreApplication::installTranslator(&english);
    const QString message = publishing(server.url());
    const QString clip = webClip(server.url());
    QCoreApplication::removeTranslator(&english);
    EXPECT_EQ(message, QStringLiteral("Cannot connect to the site (the site signed its own certificate, "
                                      "which is not trusted)."));
    EXPECT_TRUE(clip.endsWith(QStringLiteral("the site signed its own certificate, which is not trusted")))
        << clip.toStdString();
}

TEST(HostileServerTest, EveryUserReadsACompressedAnswerAndAsksForOne)
{
    HostileServer server;
    const auto gzipAnswer = [&](const QByteArray& type, const QByteArray& body) {
        const QByteArray packed = gzipped(body);
        server.answer = "HTTP/1.1 200 OK\r\nContent-Type: " + type +
                        "\r\nContent-Encoding: gzip\r\nContent-Length: " + QByteArray::number(packed.size()) +
                        "\r\n\r\n" + packed;
    };
    gzipAnswer("application/json", R"({"name":"Jana Nováková"})");
    EXPECT_EQ(publishing(server.url()), QStringLiteral("Jana Nováková"));
    const QByteArray page = "<html><body><main><p>Hrad stojí na skále.</p></main></body></html>";
    gzipAnswer("text/html; charset=utf-8", page);
    EXPECT_EQ(webClip(server.url()), QString::fromUtf8(page));
    gzipAnswer("text/event-stream", MessagesAnswers::delta(QStringLiteral("Dobrý ")) +
                                        MessagesAnswers::delta(QStringLiteral("den")) +
                                        MessagesAnswers::stop(QStringLiteral("end_turn")));
    EXPECT_EQ(assistant(server.url()), QStringLiteral("Dobrý den"));
    gzipAnswer("application/json", R"({"version":"2.0","url":"https://vellora.example/"})");
    EXPECT_EQ(updateCheck(server.url()), QStringLiteral("offer 2.0"));
    ASSERT_EQ(server.heads.size(), 4);
    for (const QByteArray& head : server.heads)
        EXPECT_TRUE(head.toLower().contains("\r\naccept-encoding: ") && head.contains("gzip")) << head.data();

    // The cap counts what the answer unpacks to: 64 MB of zeros travel as some 64 kB.
    gzipAnswer("application/json", "{\"name\":\"" + QByteArray(64 * 1024 * 1024, '0') + "\"}");
    EXPECT_EQ(publishing(server.url()), connectionToSite(QStringLiteral("odpověď webu je větší než 10 MB")));
    EXPECT_EQ(webClip(server.url()), clipFailure(QStringLiteral("stránka je větší než 10 MB.")));
}

TEST(HostileServerTest, TheEnvironmentsProxyCarriesEveryRequestExceptThoseToThisComputer)
{
    HostileServer proxy;
    proxy.answer = "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n";
    const QByteArray address = proxy.url().toEncoded();
    const ScopedVariable http("http_proxy", address);
    const ScopedVariable https("https_proxy", address);
    const ScopedVariable none("no_proxy", "");
    const QUrl secure(QStringLiteral("https://vellora.test"));

    EXPECT_TRUE(publishing(secure).startsWith(QStringLiteral("Nelze se spojit s webem (")));
    EXPECT_TRUE(assistant(secure).startsWith(QStringLiteral("Nelze se spojit se serverem (")));
    EXPECT_EQ(updateCheck(secure), QStringLiteral("failure"));
    EXPECT_EQ(webClip(QUrl(QStringLiteral("http://vellora.test"))), clipFailure(QStringLiteral("HTTP 403")));
    ASSERT_EQ(proxy.heads.size(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(proxy.heads[i].startsWith("CONNECT vellora.test:443 ")) << proxy.heads[i].data();
        // The key or the password goes inside the tunnel only.
        EXPECT_FALSE(proxy.heads[i].toLower().contains("authorization")) << proxy.heads[i].data();
        EXPECT_FALSE(proxy.heads[i].toLower().contains("x-api-key")) << proxy.heads[i].data();
    }
    EXPECT_TRUE(proxy.heads[3].startsWith("GET http://vellora.test/clanek HTTP/1.1"))
        << proxy.heads[3].data();

    // A site on this computer gets plain http with the password: that never goes to a proxy.
    HostileServer local;
    local.answer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 15\r\n\r\n"
                   R"({"name":"Jana"})";
    EXPECT_EQ(publishing(local.url()), QStringLiteral("Jana"));
    EXPECT_EQ(local.heads.size(), 1);

    const ScopedVariable excepted("no_proxy", "vellora.test");
    EXPECT_TRUE(webClip(QUrl(QStringLiteral("http://vellora.test"))).startsWith(clipFailure(QString())));
    EXPECT_EQ(proxy.heads.size(), 4);
}
