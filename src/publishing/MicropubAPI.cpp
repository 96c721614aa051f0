/*
 * Publishes posts and images to a Micropub endpoint with a bearer token. Requests go through the
 * local send(), which keeps the Location header beside status and JSON, because the address of a
 * new post or image arrives there. Images first need the server's configuration, which names the
 * media endpoint; mediaEndpoint() checks that address before the token is sent to it. savePost()
 * updates a known post and falls back to creating it when the server answers that it cannot find
 * or change it.
 */
#include "publishing/MicropubAPI.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

#include "export/ExportImages.h"
#include "publishing/PublishTarget.h"

namespace {

struct Reply {
    int status = 0;
    std::optional<QJsonValue> json;
    std::optional<QString> location;
};

// Throws only when the transport's answer is not ok(). The HTTP status is passed on unjudged,
// since each caller accepts a different set.
QFuture<Reply> send(const Publisher::Request& request)
{
    return PublishTransport::perform(request).then([](const PublishTransport::Answer& answer) {
        if (!answer.ok())
            throw PublishError(QCoreApplication::translate("MicropubAPI", "Nelze se spojit se serverem (%1).")
                                   .arg(answer.reason));
        Reply reply{answer.status, Publisher::parseJson(answer.body), std::nullopt};
        if (const auto location = answer.header("Location"))
            reply.location = QString::fromUtf8(location->trimmed());
        return reply;
    });
}

// Micropub's JSON form wants each property as a list, even with one value: a title "A" is sent as
// ["A"].
QJsonArray single(const QJsonValue& value)
{
    return QJsonArray{value};
}

// The same properties serve a new post and the "replace" part of an update; `creating` decides on
// the status and the slug.
QJsonObject properties(const Publisher::Post& post, bool creating)
{
    QJsonObject object{
        {QStringLiteral("name"), single(post.title)},
        {QStringLiteral("content"), single(QJsonObject{{QStringLiteral("html"), post.html}})},
    };
    if (!post.tags.isEmpty())
        object.insert(QStringLiteral("category"), QJsonArray::fromStringList(post.tags));
    if (post.excerpt)
        object.insert(QStringLiteral("summary"), single(*post.excerpt));
    // A draft says so in both cases. A new public post sends no status and leaves it to the
    // server.
    if (post.draft)
        object.insert(QStringLiteral("post-status"), single(QStringLiteral("draft")));
    else if (!creating)
        // "replace" keeps every property it does not name: a draft made public says so.
        object.insert(QStringLiteral("post-status"), single(QStringLiteral("published")));
    // The slug is a wish for the address of a new post; an update leaves the existing address
    // alone.
    if (creating && post.slug)
        object.insert(QStringLiteral("mp-slug"), single(*post.slug));
    return object;
}

bool accepted(int status, std::initializer_list<int> statuses)
{
    return std::find(statuses.begin(), statuses.end(), status) != statuses.end();
}

} // namespace

QString MicropubAPI::site()
{
    return PublishTarget::label(PublishTarget::Kind::microblog);
}

Publisher::Request MicropubAPI::request(const QUrl& url, const QByteArray& method) const
{
    Publisher::Request request(url);
    request.method = method;
    request.setHeader("Authorization", "Bearer " + token.toUtf8());
    request.setHeader("Accept", "application/json");
    return request;
}

QFuture<QJsonObject> MicropubAPI::config() const
{
    QUrl url = endpoint;
    // Asks the posting endpoint itself for its configuration, with q=config.
    url.setQuery(QUrlQuery{{QStringLiteral("q"), QStringLiteral("config")}});
    return send(request(url, "GET")).then([](const Reply& reply) {
        if (reply.status != 200)
            throw Publisher::failure(reply.status, reply.json, site());
        // A 200 without a JSON object gives an empty configuration, which mediaEndpoint() then
        // reports as a server without image upload.
        return reply.json && reply.json->isObject() ? reply.json->toObject() : QJsonObject();
    });
}

QByteArray MicropubAPI::uploadBody(const QByteArray& boundary, const QString& fileName,
                                   const QString& mimeType, const QByteArray& bytes)
{
    return Publisher::formFile(boundary, fileName, mimeType, bytes) + Publisher::formEnd(boundary);
}

QUrl MicropubAPI::mediaEndpoint(const QJsonObject& configuration) const
{
    const QJsonValue value = configuration.value(QLatin1String("media-endpoint"));
    // Strict parsing refuses malformed addresses instead of repairing them. A relative address
    // such as "/media" is valid but has no host, so it is refused below as well.
    const QUrl media(value.toString(), QUrl::StrictMode);
    if (!value.isString() || !media.isValid() || media.host().isEmpty())
        throw PublishError(QCoreApplication::translate(
            "MicropubAPI", "Server nenabízí nahrávání obrázků (media-endpoint)."));
    // The configuration is the server's word; the token goes only where the user sent it.
    const bool sameHost = media.host().compare(endpoint.host(), Qt::CaseInsensitive) == 0;
    // False only when the endpoint uses https and the media address does not. With a plain http
    // endpoint either scheme passes, because the token already travels that way.
    const bool keepsHttps = endpoint.scheme().toLower() != QLatin1String("https") ||
                            media.scheme().toLower() == QLatin1String("https");
    if (!sameHost || !keepsHttps)
        throw PublishError(QCoreApplication::translate("MicropubAPI",
                                                       "Server chce obrázky na jiné nebo nezabezpečené "
                                                       "adrese (%1), kam Vellora přístupový klíč neposílá.")
                               .arg(media.toDisplayString()));
    return media;
}

QFuture<QString> MicropubAPI::uploadImage(const QString& filePath) const
{
    // The configuration arrives later, perhaps after this object is gone, so the continuation
    // works on a copy.
    const MicropubAPI api = *this;
    return config()
        .then([api, filePath](const QJsonObject& configuration) {
            const QUrl media = api.mediaEndpoint(configuration);
            // Read inside the continuation, so an unreadable file fails the returned future, and
            // only after the server has offered an upload address.
            const QByteArray bytes = Publisher::readFile(filePath);
            const QByteArray boundary = Publisher::newBoundary();
            Publisher::Request upload = api.request(media, "POST");
            upload.setHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
            upload.body =
                uploadBody(boundary, QFileInfo(filePath).fileName(), Exporter::mimeType(filePath), bytes);
            return send(upload).then([](const Reply& reply) {
                // The Location header comes first, then "url" in the JSON body. An accepted status
                // with neither falls through to the failure, since the post would have no address
                // for the image.
                if (accepted(reply.status, {200, 201, 202})) {
                    if (reply.location)
                        return *reply.location;
                    const QJsonValue url =
                        reply.json ? reply.json->toObject().value(QLatin1String("url")) : QJsonValue();
                    if (url.isString())
                        return url.toString();
                }
                throw Publisher::failure(reply.status, reply.json, site());
            });
        })
        .unwrap();
}

QFuture<PublishResult> MicropubAPI::savePost(const Publisher::Post& post,
                                             const std::optional<QString>& id) const
{
    // Built before the id is looked at, because an update may still end in creating the post.
    Publisher::Request create = request(endpoint, "POST");
    Publisher::setJsonBody(create, QJsonObject{{QStringLiteral("type"), single(QStringLiteral("h-entry"))},
                                               {QStringLiteral("properties"), properties(post, true)}});
    // Holds its own copy of the request, so it can run now or from the continuation of a failed
    // update, after this function has returned.
    const auto created = [create] {
        return send(create).then([](const Reply& reply) {
            if (!accepted(reply.status, {200, 201, 202}) || !reply.location)
                throw Publisher::failure(reply.status, reply.json, site());
            // The address doubles as the post's id: a later update names the post by it. There is
            // no separate address for editing.
            return PublishResult{*reply.location, *reply.location, std::nullopt};
        });
    };
    if (!id)
        return created();

    // Copies address, method and headers from the create request and replaces the body.
    Publisher::Request update = create;
    Publisher::setJsonBody(update, QJsonObject{{QStringLiteral("action"), QStringLiteral("update")},
                                               {QStringLiteral("url"), *id},
                                               {QStringLiteral("replace"), properties(post, false)}});
    const QString postURL = *id;
    return send(update)
        .then([created, postURL](const Reply& reply) {
            // 204 is success without a body. The result repeats the id that was passed in, so
            // nothing has to be read from the reply. It is wrapped in a ready future because the
            // other branch returns a future too.
            if (accepted(reply.status, {200, 201, 202, 204}))
                return QtFuture::makeReadyFuture(PublishResult{postURL, postURL, std::nullopt});
            // These answers are taken to mean that the post no longer exists under this address,
            // so it is created anew and the result carries a new one. Other statuses, such as 401
            // or 500, are failures and create nothing, which avoids a second copy of a post that
            // is still there.
            if (accepted(reply.status, {400, 404, 410}))
                return created();
            throw Publisher::failure(reply.status, reply.json, site());
        })
        .unwrap();
}
