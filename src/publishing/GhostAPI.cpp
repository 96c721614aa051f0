/*
 * Publishes posts and images to a Ghost site over its Admin API. The constructor splits and checks
 * the key; after that each call builds a request through request(), which signs a new token, and
 * reads the reply in a continuation. Updating takes two requests, a fetch and then a PUT that
 * carries the fetched "updated_at". Continuations hold copies of what they need, and what they
 * throw arrives through the returned future.
 */
#include "publishing/GhostAPI.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QUrlQuery>

#include "export/ExportImages.h"

namespace {

const QString site = QStringLiteral("Ghost");

QByteArray base64url(const QByteArray& bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// Any other shape, such as no JSON, no "posts" or an empty list, gives an empty object, so callers
// need only test for the field they want.
QJsonObject firstPost(const std::optional<QJsonValue>& json)
{
    if (!json || !json->isObject())
        return {};
    const QJsonArray posts = json->toObject().value(QLatin1String("posts")).toArray();
    if (posts.isEmpty() || !posts.first().isObject())
        return {};
    return posts.first().toObject();
}

// The fields shared by creating and updating. Excerpt, slug and tags are left out when not set,
// not sent as empty values.
QJsonObject postObject(const Publisher::Post& post)
{
    QJsonObject object{
        {QStringLiteral("title"), post.title},
        {QStringLiteral("html"), post.html},
        {QStringLiteral("status"), post.draft ? QStringLiteral("draft") : QStringLiteral("published")},
    };
    if (post.excerpt)
        object.insert(QStringLiteral("custom_excerpt"), *post.excerpt);
    if (post.slug)
        object.insert(QStringLiteral("slug"), *post.slug);
    if (!post.tags.isEmpty()) {
        QJsonArray tags;
        for (const QString& tag : post.tags)
            tags.append(QJsonObject{{QStringLiteral("name"), tag}});
        object.insert(QStringLiteral("tags"), tags);
    }
    return object;
}

// ASCII digits and letters only; QChar's own digit test would let digits of other scripts through.
bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

} // namespace

std::optional<QByteArray> GhostAPI::fromHex(QStringView text)
{
    // The check has to come first, because QByteArray::fromHex skips characters it does not know
    // instead of failing. "0aFF" gives the two bytes 0a and ff; "0aF" and "0g" give none.
    if (text.size() % 2 != 0 || !std::all_of(text.begin(), text.end(), isHexDigit))
        return std::nullopt;
    return QByteArray::fromHex(text.toLatin1());
}

GhostAPI::GhostAPI(const QUrl& baseURL, const QString& adminKey) : base(baseURL)
{
    const QStringList pieces = adminKey.trimmed().split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // A key with a missing half does not split into two pieces and leaves this empty. The
    // condition below tests it first, so pieces[0] is read only when both pieces exist.
    const auto decoded = pieces.size() == 2 ? fromHex(pieces[1]) : std::nullopt;
    // The id goes into the token's header as it stands, so it must be hexadecimal too.
    if (!decoded || !std::all_of(pieces[0].begin(), pieces[0].end(), isHexDigit))
        throw PublishError(QCoreApplication::translate(
            "GhostAPI",
            "Admin API klíč Ghostu má tvar id:tajemství (najdete ho v Settings → Integrations)."));
    keyID = pieces[0];
    secret = *decoded;
}

// A JSON Web Token made of three parts joined by dots: header, payload and signature. Issued at
// second 1000, it expires at 1300.
QString GhostAPI::token(const QDateTime& now) const
{
    const qint64 iat = now.toSecsSinceEpoch();
    // The JSON is put together by hand; the id needs no escaping because the constructor let only
    // hexadecimal digits through.
    const QByteArray header = "{\"alg\":\"HS256\",\"typ\":\"JWT\",\"kid\":\"" + keyID.toLatin1() + "\"}";
    const QByteArray payload = "{\"iat\":" + QByteArray::number(iat) +
                               ",\"exp\":" + QByteArray::number(iat + 300) + ",\"aud\":\"/admin/\"}";
    // The signature covers the encoded text, not the raw JSON, so exactly these bytes must go into
    // the token.
    const QByteArray signingInput = base64url(header) + '.' + base64url(payload);
    const QByteArray signature =
        QMessageAuthenticationCode::hash(signingInput, secret, QCryptographicHash::Sha256);
    return QString::fromLatin1(signingInput + '.' + base64url(signature));
}

Publisher::Request GhostAPI::request(const QString& path, const QByteArray& method,
                                     const QList<QPair<QString, QString>>& query) const
{
    QUrl url = Publisher::appendPath(base, QStringLiteral("ghost/api/admin/") + path);
    // "posts" becomes "ghost/api/admin/posts/". The path is read fully encoded and set in tolerant
    // mode, so an escape already in it, such as %2F in an id, stays one; the default mode would
    // take the percent sign literally and encode it again.
    if (!url.path().endsWith(QLatin1Char('/')))
        url.setPath(url.path(QUrl::FullyEncoded) + QLatin1Char('/'), QUrl::TolerantMode);
    if (!query.isEmpty()) {
        QUrlQuery items;
        items.setQueryItems(query);
        url.setQuery(items);
    }
    Publisher::Request request(url);
    request.method = method;
    // Signed at the moment the request is built, so build it right before sending and do not keep
    // it for later.
    request.setHeader("Authorization",
                                 "Ghost " + token(QDateTime::currentDateTimeUtc()).toLatin1());
    request.setHeader("Accept-Version", "v5.0");
    return request;
}

// Needs a string "id" in the first post and throws otherwise, even after a successful status. A
// missing "url" is allowed and leaves that field unset.
PublishResult GhostAPI::result(const std::optional<QJsonValue>& json) const
{
    const QJsonObject post = firstPost(json);
    if (!post.value(QLatin1String("id")).isString())
        throw PublishError(QCoreApplication::translate("GhostAPI", "Ghost vrátil nečekanou odpověď."));
    PublishResult result;
    result.postID = post.value(QLatin1String("id")).toString();
    if (post.value(QLatin1String("url")).isString())
        result.url = post.value(QLatin1String("url")).toString();
    // The part from "#" on is joined as text after toString(): it is a fragment of the address,
    // and within a path the "#" would be escaped. For the id "abc1" the address ends in
    // "ghost/#/editor/post/abc1".
    result.editURL = Publisher::appendPath(base, QStringLiteral("ghost/")).toString() +
                     QStringLiteral("#/editor/post/") + result.postID;
    return result;
}

QFuture<PublishResult> GhostAPI::create(const QJsonObject& post) const
{
    // The reply may come after this object is gone, so the continuation holds a copy instead of
    // `this`.
    const GhostAPI api = *this;
    // source=html tells Ghost to convert the post's "html" field into its own format; the update
    // below needs it as well.
    Publisher::Request create =
        request(QStringLiteral("posts"), "POST", {{QStringLiteral("source"), QStringLiteral("html")}});
    Publisher::setJsonBody(create, QJsonObject{{QStringLiteral("posts"), QJsonArray{post}}});
    return Publisher::send(create).then([api](const Publisher::Reply& reply) {
        if (reply.status != 200 && reply.status != 201)
            throw Publisher::failure(reply.status, reply.json, site);
        return api.result(reply.json);
    });
}

// With an id, the first continuation itself returns a future, from either create() or the PUT;
// unwrap() flattens the two levels, so the caller sees one result or one error.
QFuture<PublishResult> GhostAPI::savePost(const Publisher::Post& post, const std::optional<QString>& id) const
{
    const QJsonObject object = postObject(post);
    if (!id)
        return create(object);
    const GhostAPI api = *this;
    const QString path = QStringLiteral("posts/") + Publisher::pathSegment(*id);
    return Publisher::send(request(path, "GET"))
        .then([api, object, path](const Publisher::Reply& fetched) {
            // Checked before the reply is read as a post; the object made at the start is sent
            // unchanged as a new post.
            if (fetched.status == 404)
                return api.create(object);
            const QJsonObject current = firstPost(fetched.json);
            // A 200 without "updated_at" counts as a failure too, since the PUT below cannot be
            // made without it.
            if (fetched.status != 200 || !current.contains(QLatin1String("updated_at")))
                throw Publisher::failure(fetched.status, fetched.json, site);
            QJsonObject changed = object;
            // Ghost compares this value with its own to notice edits made in the meantime, so it
            // must come from the fetch just done, not from an earlier publish.
            changed.insert(QStringLiteral("updated_at"), current.value(QLatin1String("updated_at")));
            // Signed only now: the fetch may have taken a while of the token's five minutes.
            Publisher::Request update =
                api.request(path, "PUT", {{QStringLiteral("source"), QStringLiteral("html")}});
            Publisher::setJsonBody(update, QJsonObject{{QStringLiteral("posts"), QJsonArray{changed}}});
            return Publisher::send(update).then([api](const Publisher::Reply& reply) {
                if (reply.status != 200)
                    throw Publisher::failure(reply.status, reply.json, site);
                return api.result(reply.json);
            });
        })
        .unwrap();
}

// The boundary must be the one named in the request's Content-Type, and the closing formEnd() has
// to stay last.
QByteArray GhostAPI::uploadBody(const QByteArray& boundary, const QString& fileName, const QString& mimeType,
                                const QByteArray& bytes)
{
    return Publisher::formField(boundary, QStringLiteral("purpose"), QStringLiteral("image")) +
           Publisher::formField(boundary, QStringLiteral("ref"), fileName) +
           Publisher::formFile(boundary, fileName, mimeType, bytes) + Publisher::formEnd(boundary);
}

QFuture<QString> GhostAPI::uploadImage(const QString& filePath) const
{
    QByteArray bytes;
    // Nothing is being sent yet, so an exception would leave the function directly. Turning it
    // into a failed future gives callers one way to receive this error and the later ones.
    try {
        bytes = Publisher::readFile(filePath);
    } catch (const PublishError& error) {
        return QtFuture::makeExceptionalFuture<QString>(error);
    }
    const QByteArray boundary = Publisher::newBoundary();
    Publisher::Request upload = request(QStringLiteral("images/upload"), "POST");
    upload.setHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
    upload.body = uploadBody(boundary, QFileInfo(filePath).fileName(), Exporter::mimeType(filePath), bytes);
    return Publisher::send(upload).then([](const Publisher::Reply& reply) {
        // A reply without JSON or without images falls through as an empty list and a null value,
        // so it ends in the failure below even with status 200.
        const QJsonArray images =
            reply.json ? reply.json->toObject().value(QLatin1String("images")).toArray() : QJsonArray();
        const QJsonValue url =
            images.isEmpty() ? QJsonValue() : images.first().toObject().value(QLatin1String("url"));
        if ((reply.status == 200 || reply.status == 201) && url.isString())
            return url.toString();
        throw Publisher::failure(reply.status, reply.json, site);
    });
}

// Asks for the id of a single post: the answer stays small, yet the request needs an accepted key.
QFuture<QString> GhostAPI::check() const
{
    const QString host = base.host();
    return Publisher::send(request(QStringLiteral("posts"), "GET",
                                   {{QStringLiteral("limit"), QStringLiteral("1")},
                                    {QStringLiteral("fields"), QStringLiteral("id")}}))
        .then([host](const Publisher::Reply& reply) {
            if (reply.status != 200)
                throw Publisher::failure(reply.status, reply.json, site);
            return host.isEmpty() ? site : host;
        });
}
