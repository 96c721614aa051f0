#include <QFile>
#include <QJsonArray>
#include <QMessageAuthenticationCode>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

#include "Await.h"
#include "FakeSite.h"
#include "publishing/GhostAPI.h"

namespace {

const QString adminKey = QStringLiteral(
    "6489f2c4a5e8f0001c7a4e5b:a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8f90");

QJsonObject postReply(const QString& id,
                      const QString& updatedAt = QStringLiteral("2026-12-01T10:00:00.000Z"))
{
    return QJsonObject{
        {"posts", QJsonArray{QJsonObject{
                      {"id", id}, {"url", "https://blog.cz/" + id + "/"}, {"updated_at", updatedAt}}}}};
}

// What the Ghost site checks of every request: a token signed with the key's secret bytes,
// for the admin audience, at most five minutes long.
bool validToken(const QByteArray& authorization)
{
    if (!authorization.startsWith("Ghost "))
        return false;
    const QList<QByteArray> parts = authorization.mid(6).split('.');
    if (parts.size() != 3)
        return false;
    const auto options = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
    const QByteArray secret = QByteArray::fromHex(adminKey.section(':', 1).toLatin1());
    const QByteArray signature =
        QMessageAuthenticationCode::hash(parts[0] + '.' + parts[1], secret, QCryptographicHash::Sha256);
    const QJsonObject header = QJsonDocument::fromJson(QByteArray::fromBase64(parts[0], options)).object();
    const QJsonObject payload = QJsonDocument::fromJson(QByteArray::fromBase64(parts[1], options)).object();
    return signature.toBase64(options) == parts[2] &&
           header.value("kid").toString() == adminKey.section(':', 0, 0) &&
           header.value("alg").toString() == "HS256" && payload.value("aud").toString() == "/admin/" &&
           payload.value("exp").toInteger() - payload.value("iat").toInteger() == 300;
}

class GhostAPITest : public ::testing::Test {
protected:
    GhostAPITest()
    {
        site.handler = [this](const FakeSite::Request& request) {
            if (!validToken(request.headers.value("authorization")))
                return FakeSite::Response::json(
                    401, {{"errors", QJsonArray{QJsonObject{{"message", "Invalid token"}}}}});
            return answer(request);
        };
    }

    GhostAPI api() const { return GhostAPI(site.url(QStringLiteral("/blog")), adminKey); }

    FakeSite site;
    std::function<FakeSite::Response(const FakeSite::Request&)> answer;
};

} // namespace

TEST(GhostKeyTest, OnlyOneHexadecimalIdAndOneHexadecimalSecretMakeAKey)
{
    struct Case {
        const char* key;
        bool accepted;
    } cases[] = {
        {"6489f2c4a5e8f0001c7a4e5b:a1b2c3d4\n", true},
        {"::6489f2c4:A1B2::", true},
        {"6489f2c4:a1b2:c3d4", false},
        {"6489f2c4:a1b", false},
        {"6489f2c4:a1g2", false},
        {"6489f2c4", false},
        {"klic\":x:a1b2", false},
        {"not-hex:a1b2", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        try {
            GhostAPI(QUrl(QStringLiteral("https://blog.cz")), QString::fromUtf8(c.key));
            EXPECT_TRUE(c.accepted);
        } catch (const PublishError& error) {
            EXPECT_FALSE(c.accepted);
            EXPECT_EQ(error.message,
                      QStringLiteral("Admin API klíč Ghostu má tvar id:tajemství (najdete ho v "
                                     "Settings → Integrations)."));
        }
    }
    EXPECT_EQ(GhostAPI::fromHex(QStringLiteral("00fF10")), QByteArray("\x00\xff\x10", 3));
    EXPECT_EQ(GhostAPI::fromHex(QString()), QByteArray());
    EXPECT_FALSE(GhostAPI::fromHex(QStringLiteral("0x")));
}

TEST(GhostKeyTest, TheTokenIsTheKnownAnswerForAMomentNineTenthsPastASecond)
{
    const GhostAPI ghost(QUrl(QStringLiteral("https://blog.cz")), adminKey);
    const QDateTime now(QDate(2026, 1, 1), QTime(0, 0, 0, 900), QTimeZone::utc());
    const QString token = ghost.token(now);
    EXPECT_EQ(token,
              QStringLiteral("eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCIsImtpZCI6IjY0ODlmMmM0YTVlOGYwMDAxYzdhNGU1Yi"
                             "J9.eyJpYXQiOjE3NjcyMjU2MDAsImV4cCI6MTc2NzIyNTkwMCwiYXVkIjoiL2FkbWluLyJ9.pFYZA1"
                             "GYwPlpJ82mClqIYryZwVbZG5V14aBtpXJjylo"));
    EXPECT_FALSE(token.contains('=') || token.contains('+') || token.contains('/'));
    EXPECT_TRUE(validToken("Ghost " + token.toLatin1()));
}

TEST_F(GhostAPITest, APostIsCreatedFromHtmlWithNamedTagsAndNoUpdatedAt)
{
    answer = [](const FakeSite::Request&) { return FakeSite::Response::json(201, postReply("p1")); };
    const Publisher::Post post{QStringLiteral("Nadpis"),
                               QStringLiteral("<p>Text</p>"),
                               true,
                               {QStringLiteral("Próza"), QStringLiteral("Deník")},
                               QStringLiteral("Krátce"),
                               QStringLiteral("nadpis")};
    const PublishResult result = await(api().savePost(post, std::nullopt));

    EXPECT_EQ(result, (PublishResult{"p1", QStringLiteral("https://blog.cz/p1/"),
                                     site.url(QStringLiteral("/blog/ghost/#/editor/post/p1")).toString()}));
    ASSERT_EQ(site.requests.size(), 1);
    const FakeSite::Request& sent = site.requests.first();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path(), QStringLiteral("/blog/ghost/api/admin/posts/"));
    EXPECT_EQ(sent.query().queryItemValue("source"), QStringLiteral("html"));
    EXPECT_EQ(sent.headers.value("accept-version"), "v5.0");
    EXPECT_EQ(sent.headers.value("content-type"), "application/json");
    const QJsonObject object = sent.json().value("posts").toArray().first().toObject();
    EXPECT_EQ(
        object,
        (QJsonObject{{"title", "Nadpis"},
                     {"html", "<p>Text</p>"},
                     {"status", "draft"},
                     {"custom_excerpt", "Krátce"},
                     {"slug", "nadpis"},
                     {"tags", QJsonArray{QJsonObject{{"name", "Próza"}}, QJsonObject{{"name", "Deník"}}}}}));
}

TEST_F(GhostAPITest, AnUpdateFetchesThePostAndSendsItsUpdatedAtBackUnchanged)
{
    answer = [](const FakeSite::Request& request) {
        if (request.method == "GET")
            return FakeSite::Response::json(200, postReply("p1", QStringLiteral("2026-12-01T10:00:00.123Z")));
        return FakeSite::Response::json(200, postReply("p1"));
    };
    const Publisher::Post post{QStringLiteral("Nový"), QStringLiteral("<p>b</p>"), false, {}, {}, {}};
    const PublishResult result = await(api().savePost(post, QStringLiteral("p1")));

    EXPECT_EQ(result.postID, QStringLiteral("p1"));
    ASSERT_EQ(site.requests.size(), 2);
    EXPECT_EQ(site.requests[0].method, "GET");
    EXPECT_EQ(site.requests[0].path(), QStringLiteral("/blog/ghost/api/admin/posts/p1/"));
    EXPECT_EQ(site.requests[1].method, "PUT");
    EXPECT_EQ(site.requests[1].path(), QStringLiteral("/blog/ghost/api/admin/posts/p1/"));
    EXPECT_EQ(site.requests[1].query().queryItemValue("source"), QStringLiteral("html"));
    const QJsonObject object = site.requests[1].json().value("posts").toArray().first().toObject();
    EXPECT_EQ(object.value("updated_at").toString(), QStringLiteral("2026-12-01T10:00:00.123Z"));
    EXPECT_EQ(object.value("status").toString(), QStringLiteral("published"));
    EXPECT_FALSE(object.contains("tags"));
}

TEST_F(GhostAPITest, APostDeletedOnTheSiteIsCreatedAnewAndOtherRepliesAreErrors)
{
    struct Case {
        const char* name;
        int fetchStatus;
        int saveStatus;
        const char* outcome;
    } cases[] = {
        {"deleted", 404, 201, "new"},
        {"conflict on update", 200, 409, "Ghost vrátil chybu 409: Saving failed! updated_at"},
        {"update answered 201", 200, 201, "Ghost vrátil chybu 201."},
        {"fetch refused", 403, 200,
         "Ghost odmítl přihlášení. Zkontrolujte uživatele a heslo/klíč. (No permission)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        site.requests.clear();
        answer = [&](const FakeSite::Request& request) {
            if (request.method == "GET" && c.fetchStatus == 403)
                return FakeSite::Response::json(
                    403, {{"errors", QJsonArray{QJsonObject{{"message", "No permission"}}}}});
            if (request.method == "GET")
                return FakeSite::Response::json(c.fetchStatus,
                                                c.fetchStatus == 200 ? postReply("old") : QJsonObject());
            if (c.saveStatus == 409)
                return FakeSite::Response::json(
                    409, {{"errors", QJsonArray{QJsonObject{{"message", "Saving failed!"},
                                                            {"context", "updated_at"}}}}});
            return FakeSite::Response::json(c.saveStatus, postReply("new"));
        };
        const Publisher::Post post{QStringLiteral("T"), QStringLiteral("<p/>"), false, {}, {}, {}};
        const auto future = api().savePost(post, QStringLiteral("old"));
        if (QByteArray(c.outcome) == "new") {
            EXPECT_EQ(await(future).postID, QStringLiteral("new"));
            ASSERT_EQ(site.requests.size(), 2);
            EXPECT_EQ(site.requests[1].method, "POST");
            EXPECT_FALSE(
                site.requests[1].json().value("posts").toArray().first().toObject().contains("updated_at"));
        } else {
            EXPECT_EQ(failureOf(future), QString::fromUtf8(c.outcome));
        }
    }
}

TEST_F(GhostAPITest, ASuccessWithoutAPostIsAnUnexpectedAnswer)
{
    answer = [](const FakeSite::Request&) {
        return FakeSite::Response::json(201, {{"posts", QJsonArray()}});
    };
    const Publisher::Post post{QStringLiteral("T"), QStringLiteral("<p/>"), false, {}, {}, {}};
    EXPECT_EQ(failureOf(api().savePost(post, std::nullopt)),
              QStringLiteral("Ghost vrátil nečekanou odpověď."));
}

TEST_F(GhostAPITest, AnImageIsUploadedAsPurposeRefAndFileParts)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kůň.jpg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xff\xd8jpeg");
    file.close();
    answer = [](const FakeSite::Request&) {
        return FakeSite::Response::json(
            201, {{"images", QJsonArray{QJsonObject{{"url", "https://blog.cz/img/kun.jpg"}}}}});
    };

    EXPECT_EQ(await(api().uploadImage(path)), QStringLiteral("https://blog.cz/img/kun.jpg"));
    ASSERT_EQ(site.requests.size(), 1);
    const FakeSite::Request& sent = site.requests.first();
    EXPECT_EQ(sent.path(), QStringLiteral("/blog/ghost/api/admin/images/upload/"));
    const QByteArray type = sent.headers.value("content-type");
    ASSERT_TRUE(type.startsWith("multipart/form-data; boundary=VelloraBoundary"));
    const QByteArray boundary = type.mid(type.indexOf('=') + 1);
    EXPECT_EQ(boundary.size(), QByteArray("VelloraBoundary").size() + 36);
    EXPECT_EQ(sent.body,
              "--" + boundary + "\r\nContent-Disposition: form-data; name=\"purpose\"\r\n\r\nimage\r\n" +
                  "--" + boundary + "\r\nContent-Disposition: form-data; name=\"ref\"\r\n\r\n" +
                  QStringLiteral("kůň.jpg").toUtf8() + "\r\n--" + boundary +
                  "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" +
                  QStringLiteral("kůň.jpg").toUtf8() + "\"\r\nContent-Type: image/jpeg\r\n\r\n\xff\xd8jpeg" +
                  "\r\n--" + boundary + "--\r\n");
}

TEST_F(GhostAPITest, TheKeyCheckNamesTheHostAndReportsARefusedKey)
{
    answer = [](const FakeSite::Request&) {
        return FakeSite::Response::json(200, {{"posts", QJsonArray()}});
    };
    EXPECT_EQ(await(api().check()), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(site.requests.first().path(), QStringLiteral("/blog/ghost/api/admin/posts/"));
    EXPECT_EQ(site.requests.first().query().queryItemValue("limit"), QStringLiteral("1"));
    EXPECT_EQ(site.requests.first().query().queryItemValue("fields"), QStringLiteral("id"));

    const GhostAPI wrongKey(site.url(), QStringLiteral("6489f2c4a5e8f0001c7a4e5b:00"));
    EXPECT_EQ(
        failureOf(wrongKey.check()),
        QStringLiteral("Ghost odmítl přihlášení. Zkontrolujte uživatele a heslo/klíč. (Invalid token)"));
}
