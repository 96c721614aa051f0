/*
 * Runs MicropubAPI over HTTP against a FakeSite and checks both the requests that arrive and the
 * result or error sentence the caller gets. The fixture's handler checks the token first, answers
 * the configuration query from configuration and hands the rest to answer, so a test sets those
 * two members before it makes a call. Successful results are read through await and error
 * sentences through failureOf. What was sent is then read from site.requests, which gathers
 * requests across calls until a test clears it.
 */
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Await.h"
#include "FakeSite.h"
#include "publishing/MicropubAPI.h"

namespace {

class MicropubAPITest : public ::testing::Test {
protected:
    MicropubAPITest()
    {
        // The lambda holds this and reads configuration and answer when a request arrives, so a
        // test may replace either of them between two calls without installing the handler again.
        site.handler = [this](const FakeSite::Request& request) {
            // The token check comes before everything else, so a client that sends a wrong or no
            // Authorization header gets 401 even for the configuration query.
            if (request.headers.value("authorization") != "Bearer token-1")
                return FakeSite::Response::json(401, {{"error", "unauthorized"}});
            if (request.query().queryItemValue("q") == QLatin1String("config"))
                return FakeSite::Response::json(200, configuration);
            return answer(request);
        };
        // The name has a letter outside ASCII on purpose: the upload test compares the raw bytes
        // of the filename, which must arrive as UTF-8.
        QFile file(folder.filePath(QStringLiteral("obrázek.png")));
        file.open(QIODevice::WriteOnly);
        file.write("\x89PNG");
        image = file.fileName();
    }

    MicropubAPI api(const QString& path = QStringLiteral("/micropub")) const
    {
        return MicropubAPI{site.url(path), QStringLiteral("token-1")};
    }

    // Picks the recorded requests by method and keeps their order. An image upload also asks for
    // the configuration, and filtering on POST leaves that query out.
    QList<FakeSite::Request> requests(const QByteArray& method) const
    {
        QList<FakeSite::Request> found;
        for (const auto& request : site.requests) {
            if (request.method == method)
                found.append(request);
        }
        return found;
    }

    FakeSite site;
    QJsonObject configuration;
    // A test that triggers a request other than the configuration query has to set its own answer,
    // because this default makes the call fail with status 500.
    std::function<FakeSite::Response(const FakeSite::Request&)> answer = [](const FakeSite::Request&) {
        return FakeSite::Response{500};
    };
    QTemporaryDir folder;
    QString image;
};

// As the JSON checks below show, the title is sent as name, the markup as content.html, true as
// the post-status draft and the last value as mp-slug. Tests that need other values change a copy.
const Publisher::Post draft{QStringLiteral("Nadpis"), QStringLiteral("<p>Text</p>"), true, {}, {},
                            QStringLiteral("nadpis")};

} // namespace

// The configuration query drops the endpoint's own query: /micropub?site=jana is asked as
// /micropub?q=config. A post goes to the address as it was given, with site=jana still there, so
// the two kinds of request must not share one prepared URL.
TEST_F(MicropubAPITest, TheConfigurationQueryReplacesTheEndpointsOwnQuery)
{
    configuration = {{"media-endpoint", site.url("/media").toString()}, {"syndicate-to", QJsonArray()}};
    EXPECT_EQ(await(api(QStringLiteral("/micropub?site=jana")).config()), configuration);
    ASSERT_EQ(site.requests.size(), 1);
    EXPECT_EQ(site.requests[0].target, "/micropub?q=config");
    EXPECT_EQ(site.requests[0].headers.value("accept"), "application/json");

    answer = [](const FakeSite::Request&) {
        return FakeSite::Response{201, {}, {{"Location", "https://m.cz/1"}}};
    };
    await(api(QStringLiteral("/micropub?site=jana")).savePost(draft, std::nullopt));
    EXPECT_EQ(requests("POST").first().target, "/micropub?site=jana");

    const MicropubAPI stranger{site.url(QStringLiteral("/micropub")), QStringLiteral("wrong")};
    EXPECT_EQ(failureOf(stranger.config()),
              QStringLiteral("Micro.blog odmítl přihlášení. Zkontrolujte uživatele a heslo/klíč."));
}

// The upload first learns the media endpoint from the configuration, then posts the file there. A
// Location header wins over the url in the body, and the body's url is used only when the header
// is absent. A 2xx status is not enough alone: 202 with neither address is reported as an error.
TEST_F(MicropubAPITest, AnImageGoesToTheMediaEndpointAndItsLocationBeatsTheBodysUrl)
{
    configuration = {{"media-endpoint", site.url("/media").toString()}};
    struct Case {
        const char* name;
        FakeSite::Response response;
        const char* outcome;
    } cases[] = {
        {"location and url",
         FakeSite::Response::json(201, {{"url", "https://m.cz/body.png"}},
                                  {{"Location", "https://m.cz/header.png"}}),
         "https://m.cz/header.png"},
        {"only url", FakeSite::Response::json(200, {{"url", "https://m.cz/body.png"}}),
         "https://m.cz/body.png"},
        {"neither", FakeSite::Response::json(202, {}), "Micro.blog vrátil chybu 202."},
        {"refused", FakeSite::Response::json(413, {}), "Micro.blog vrátil chybu 413."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        site.requests.clear();
        answer = [&](const FakeSite::Request&) { return c.response; };
        // The MicropubAPI made by api() is destroyed at the end of this statement, while the
        // result is awaited later, so the upload must not depend on that object staying alive.
        const auto future = api().uploadImage(image);
        if (QByteArray(c.outcome).startsWith("https"))
            EXPECT_EQ(await(future), QString::fromUtf8(c.outcome));
        else
            EXPECT_EQ(failureOf(future), QString::fromUtf8(c.outcome));
    }
    // The list was cleared on each round, so this is the upload of the last case. Its refusal does
    // not matter here, because only the sent bytes are compared.
    const FakeSite::Request upload = requests("POST").first();
    EXPECT_EQ(upload.path(), QStringLiteral("/media"));
    const QByteArray type = upload.headers.value("content-type");
    // Takes everything after the first equals sign, which works only while the boundary is the
    // last parameter and stands without quotes.
    const QByteArray boundary = type.mid(type.indexOf('=') + 1);
    EXPECT_EQ(upload.body, "--" + boundary +
                               "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" +
                               QStringLiteral("obrázek.png").toUtf8() +
                               "\"\r\nContent-Type: image/png\r\n\r\n\x89PNG\r\n--" + boundary + "--\r\n");
}

// The token goes along with an upload, so the media address named by the server is checked before
// the image is posted. An absent value and one that is not text give the same sentence.
TEST_F(MicropubAPITest, AMediaEndpointThatIsMissingElsewhereOrPlainHttpIsRefused)
{
    FakeSite elsewhere;
    struct Case {
        const char* name;
        QJsonValue media;
        const char* message;
    } cases[] = {
        {"missing", QJsonValue(QJsonValue::Undefined), "Server nenabízí nahrávání obrázků (media-endpoint)."},
        {"not text", QJsonValue(12), "Server nenabízí nahrávání obrázků (media-endpoint)."},
        {"another host", QJsonValue("http://localhost:" + QString::number(elsewhere.url().port()) + "/media"),
         "Server chce obrázky na jiné nebo nezabezpečené adrese"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        configuration = c.media.isUndefined() ? QJsonObject() : QJsonObject{{"media-endpoint", c.media}};
        // Only the start is compared, because the third sentence is listed here without its
        // ending.
        EXPECT_TRUE(failureOf(api().uploadImage(image)).startsWith(QString::fromUtf8(c.message)));
    }
    EXPECT_TRUE(elsewhere.requests.isEmpty());
    EXPECT_TRUE(requests("POST").isEmpty());

    // The rules are checked on mediaEndpoint directly, so the https addresses need no server.
    const MicropubAPI secure{QUrl(QStringLiteral("https://m.cz/micropub")), QStringLiteral("t")};
    struct Rule {
        const char* media;
        bool allowed;
    } rules[] = {
        {"https://m.cz/media", true},
        {"https://M.CZ:8443/media", true},
        {"http://m.cz/media", false},
        {"https://media.m.cz/upload", false},
        {"/media", false},
    };
    for (const Rule& rule : rules) {
        SCOPED_TRACE(rule.media);
        try {
            EXPECT_EQ(secure.mediaEndpoint({{"media-endpoint", rule.media}}),
                      QUrl(QString::fromUtf8(rule.media)));
            // Reached only when mediaEndpoint did not throw, so the rule must be an allowed one;
            // the catch branch checks the opposite.
            EXPECT_TRUE(rule.allowed);
        } catch (const PublishError&) {
            EXPECT_FALSE(rule.allowed);
        }
    }
}

// The Location of the new post serves both as its ID and as its address in the result, and a later
// update passes that ID back.
TEST_F(MicropubAPITest, APostIsCreatedWithItsPropertiesAndKnownByItsLocation)
{
    answer = [](const FakeSite::Request&) {
        return FakeSite::Response{201, {}, {{"Location", "https://m.cz/2026/nadpis"}}};
    };
    Publisher::Post post = draft;
    post.tags = QStringList{QStringLiteral("próza")};
    post.excerpt = QStringLiteral("Krátce");
    EXPECT_EQ(await(api().savePost(post, std::nullopt)),
              (PublishResult{"https://m.cz/2026/nadpis", QStringLiteral("https://m.cz/2026/nadpis"),
                             std::nullopt}));
    const FakeSite::Request sent = requests("POST").first();
    EXPECT_EQ(sent.headers.value("content-type"), "application/json");
    // Property values are wrapped in arrays even when there is just one, and the content is an
    // object with an html key so that the markup is not taken for plain text.
    EXPECT_EQ(
        sent.json(),
        (QJsonObject{{"type", QJsonArray{"h-entry"}},
                     {"properties", QJsonObject{{"name", QJsonArray{"Nadpis"}},
                                                {"content", QJsonArray{QJsonObject{{"html", "<p>Text</p>"}}}},
                                                {"category", QJsonArray{"próza"}},
                                                {"summary", QJsonArray{"Krátce"}},
                                                {"post-status", QJsonArray{"draft"}},
                                                {"mp-slug", QJsonArray{"nadpis"}}}}}));

    site.requests.clear();
    // Unlike an image upload, a new post must come with a Location header. The url in the body is
    // not accepted in its place, so even status 201 becomes an error.
    answer = [](const FakeSite::Request&) {
        return FakeSite::Response::json(201, {{"url", "https://m.cz/x"}});
    };
    EXPECT_EQ(failureOf(api().savePost(draft, std::nullopt)), QStringLiteral("Micro.blog vrátil chybu 201."));
}

// The reply 204 carries no address, so the result repeats the ID that was passed in. The replace
// object leaves out mp-slug although the post has one, and a single request shows that saving does
// not ask for the configuration.
TEST_F(MicropubAPITest, ADraftRepublishedAsPublicIsUpdatedInPlaceWithThePublishedStatus)
{
    answer = [](const FakeSite::Request&) { return FakeSite::Response{204}; };
    Publisher::Post post = draft;
    post.draft = false;
    EXPECT_EQ(await(api().savePost(post, QStringLiteral("https://m.cz/2026/nadpis"))),
              (PublishResult{"https://m.cz/2026/nadpis", QStringLiteral("https://m.cz/2026/nadpis"),
                             std::nullopt}));
    ASSERT_EQ(site.requests.size(), 1);
    EXPECT_EQ(
        site.requests[0].json(),
        (QJsonObject{{"action", "update"},
                     {"url", "https://m.cz/2026/nadpis"},
                     {"replace", QJsonObject{{"name", QJsonArray{"Nadpis"}},
                                             {"content", QJsonArray{QJsonObject{{"html", "<p>Text</p>"}}}},
                                             {"post-status", QJsonArray{"published"}}}}}));
}

// Statuses 400, 404 and 410 on an update lead to a second request that creates the post. Other
// failures must stop after the first request, since creating then could leave two copies of a post
// that still exists. Status 203 counts as a failure too.
TEST_F(MicropubAPITest, OnlyAPostTheServerNoLongerKnowsIsCreatedAnew)
{
    struct Case {
        int updateStatus;
        const char* outcome;
    } cases[] = {
        {400, "https://m.cz/new"},
        {404, "https://m.cz/new"},
        {410, "https://m.cz/new"},
        {500, "Micro.blog vrátil chybu 500: Databáze spí"},
        {403, "Micro.blog odmítl přihlášení. Zkontrolujte uživatele a heslo/klíč."},
        {203, "Micro.blog vrátil chybu 203."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.updateStatus);
        site.requests.clear();
        answer = [&](const FakeSite::Request& request) {
            // Only an update has the action key, so this tells the first request from the creation
            // that may follow it.
            if (request.json().contains("action"))
                return FakeSite::Response::json(c.updateStatus, c.updateStatus == 500
                                                                    ? QJsonObject{{"message", "Databáze spí"}}
                                                                    : QJsonObject());
            return FakeSite::Response{201, {}, {{"Location", "https://m.cz/new"}}};
        };
        const auto future = api().savePost(draft, QStringLiteral("https://m.cz/old"));
        if (QByteArray(c.outcome).startsWith("https")) {
            EXPECT_EQ(await(future).postID, QString::fromUtf8(c.outcome));
            ASSERT_EQ(site.requests.size(), 2);
            // The creation sends the slug again, which an update leaves out.
            EXPECT_EQ(site.requests[1].json().value("properties").toObject().value("mp-slug").toArray(),
                      QJsonArray{"nadpis"});
        } else {
            EXPECT_EQ(failureOf(future), QString::fromUtf8(c.outcome));
            EXPECT_EQ(site.requests.size(), 1);
        }
    }
}

TEST_F(MicropubAPITest, AServerThatCannotBeReachedHasItsOwnSentence)
{
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    // The address is built before the server closes, because serverPort gives 0 once it no longer
    // listens. After that nothing answers on the port and the connection is refused.
    const MicropubAPI gone{QUrl(QStringLiteral("http://127.0.0.1:%1/micropub").arg(closed.serverPort())),
                           QStringLiteral("t")};
    closed.close();
    EXPECT_TRUE(failureOf(gone.config()).startsWith(QStringLiteral("Nelze se spojit se serverem (")));
}
