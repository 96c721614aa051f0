/*
 * Publishes to WordPress in chained requests: tag names are first resolved to ids, then the post
 * that refers to them is sent. `request` prepares the address and login for each operation, and a
 * reply without the expected status or field is thrown as a `Publisher::failure`, which ends up in
 * the returned future. The continuations hold copies of what they need, because the object that
 * started them may be gone when a reply arrives.
 */
#include "publishing/WordPressAPI.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <memory>

#include "export/ExportImages.h"

namespace {

const QString site = QStringLiteral("WordPress");

std::optional<qint64> integer(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // JSON numbers arrive as doubles, which hold every whole number exactly only up to 2^53, the
    // bound used here. 12.0 gives 12, while 12.5 gives nothing.
    if (number != std::floor(number) || std::abs(number) > 9007199254740992.0)
        return std::nullopt;
    return qint64(number);
}

QString jsonText(const QJsonValue& value)
{
    // Whole numbers go first because the general form for doubles keeps six digits: the id 1234567
    // would become "1.23457e+06".
    if (const auto number = integer(value))
        return QString::number(*number);
    if (value.isDouble())
        return QString::number(value.toDouble());
    if (value.isString())
        return value.toString();
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

// Letters that do not decompose into a base letter and marks.
QString latinLetter(QChar c)
{
    static const QHash<QChar, QString> letters = {
        {QChar(0x0141), "L"},  {QChar(0x0142), "l"},  {QChar(0x00D8), "O"},  {QChar(0x00F8), "o"},
        {QChar(0x0110), "D"},  {QChar(0x0111), "d"},  {QChar(0x00DF), "ss"}, {QChar(0x00C6), "AE"},
        {QChar(0x00E6), "ae"}, {QChar(0x0152), "OE"}, {QChar(0x0153), "oe"}, {QChar(0x00DE), "Th"},
        {QChar(0x00FE), "th"}, {QChar(0x0131), "i"},
    };
    // A character not in the table gives an empty string, so it drops out of the name.
    return letters.value(c);
}

} // namespace

Publisher::Request WordPressAPI::request(const QString& path, const QByteArray& method,
                                         const QList<QPair<QString, QString>>& query) const
{
    QUrl url = Publisher::appendPath(base, QStringLiteral("wp-json/wp/v2/") + path);
    if (!query.isEmpty()) {
        QUrlQuery items;
        items.setQueryItems(query);
        // Set only when there are items, so that other addresses carry no empty "?".
        url.setQuery(items);
    }
    Publisher::Request request(url);
    request.method = method;
    // HTTP Basic authentication: login and password joined by a colon, as UTF-8 in base64. Base64
    // does not hide them, so the request must go only where credentials may be sent.
    request.setHeader("Authorization", "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64());
    request.setHeader("Accept", "application/json");
    return request;
}

// Finds the tag by search and creates it when the search gives no usable match. A failed search is
// not an error in itself: the create request follows, and its reply decides.
QFuture<qint64> WordPressAPI::tagID(const QString& name) const
{
    const WordPressAPI api = *this;
    return Publisher::send(request(QStringLiteral("tags"), "GET",
                                   {{QStringLiteral("search"), name},
                                    {QStringLiteral("per_page"), QStringLiteral("100")}}))
        .then([api, name](const Publisher::Reply& found) {
            if (found.status == 200 && found.json && found.json->isArray()) {
                for (const QJsonValue& tag : found.json->toArray()) {
                    const QJsonValue tagName = tag.toObject().value(QLatin1String("name"));
                    // The search also returns names that merely contain the text, such as "Party"
                    // for "art", so the whole name is compared, ignoring case.
                    if (!tagName.isString() || tagName.toString().compare(name, Qt::CaseInsensitive) != 0)
                        continue;
                    if (const auto id = integer(tag.toObject().value(QLatin1String("id"))))
                        return QtFuture::makeReadyFuture(*id);
                    // The name matched but its id is unusable, so looking further is pointless and
                    // the create request below takes over.
                    break;
                }
            }
            Publisher::Request create = api.request(QStringLiteral("tags"), "POST");
            Publisher::setJsonBody(create, QJsonObject{{QStringLiteral("name"), name}});
            return Publisher::send(create).then([](const Publisher::Reply& created) {
                // A missing or non-object reply becomes an empty object, in which the lookups
                // below simply find nothing.
                const QJsonObject object = created.json ? created.json->toObject() : QJsonObject();
                if (created.status == 200 || created.status == 201) {
                    if (const auto id = integer(object.value(QLatin1String("id"))))
                        return *id;
                }
                // WordPress refuses a second term of the same name and names the first one.
                const QJsonValue data = object.value(QLatin1String("data"));
                // This covers a tag the search did not list, for instance one beyond its 100
                // results: the id in the refusal is used as if the tag had just been created.
                if (data.isObject()) {
                    if (const auto id = integer(data.toObject().value(QLatin1String("term_id"))))
                        return *id;
                }
                throw Publisher::failure(created.status, created.json, site);
            });
        })
        .unwrap();
}

QFuture<QList<qint64>> WordPressAPI::tagIDs(const QStringList& names) const
{
    // One name after another: each lookup may create the tag the next one finds.
    auto ids = std::make_shared<QList<qint64>>();
    // On the heap because the steps outlive this call. The function holds itself weakly to avoid
    // owning itself, and each pending step keeps it alive through `self`.
    auto next = std::make_shared<std::function<QFuture<QList<qint64>>()>>();
    const WordPressAPI api = *this;
    *next = [api, names, ids, weakNext = std::weak_ptr(next)]() -> QFuture<QList<qint64>> {
        // The count of ids is the index of the next name. Each name adds one id, even a repeated
        // one, so "Art" and "art" give the same id twice and the order matches `names`.
        if (ids->size() >= names.size())
            return QtFuture::makeReadyFuture(*ids);
        const auto self = weakNext.lock();
        return api.tagID(names[ids->size()])
            .then([ids, self](qint64 id) {
                ids->append(id);
                return (*self)();
            })
            .unwrap();
    };
    return (*next)();
}

QFuture<QString> WordPressAPI::uploadMedia(const QString& filePath) const
{
    Publisher::Request upload = request(QStringLiteral("media"), "POST");
    try {
        // The whole file is read into memory before anything is sent, and a read error becomes a
        // failed future.
        upload.body = Publisher::readFile(filePath);
    } catch (const PublishError& error) {
        return QtFuture::makeExceptionalFuture<QString>(error);
    }
    const QString fileName = QFileInfo(filePath).fileName();
    // The body is the bare file rather than a form, so its name and type travel in headers.
    upload.setHeader("Content-Disposition", contentDisposition(fileName));
    upload.setHeader("Content-Type", Exporter::mimeType(filePath).toLatin1());
    return Publisher::send(upload).then([](const Publisher::Reply& reply) {
        const QJsonValue source =
            reply.json ? reply.json->toObject().value(QLatin1String("source_url")) : QJsonValue();
        // A success status alone is not enough: without the address the post could not show the
        // picture.
        if ((reply.status == 200 || reply.status == 201) && source.isString())
            return source.toString();
        throw Publisher::failure(reply.status, reply.json, site);
    });
}

QFuture<PublishResult> WordPressAPI::savePost(const Publisher::Post& post,
                                              const std::optional<QString>& id) const
{
    const WordPressAPI api = *this;
    // Without tags a ready empty list takes the place of the lookups, so that one chain serves
    // both cases.
    QFuture<QList<qint64>> tags =
        post.tags.isEmpty() ? QtFuture::makeReadyFuture(QList<qint64>()) : tagIDs(post.tags);
    return tags
        .then([api, post, id](const QList<qint64>& tagIDs) {
            QJsonObject object{
                {QStringLiteral("title"), post.title},
                {QStringLiteral("content"), post.html},
                {QStringLiteral("status"), post.draft ? QStringLiteral("draft") : QStringLiteral("publish")},
            };
            // Excerpt and slug are sent only when given. On an update, WordPress keeps the value
            // of a field that is left out.
            if (post.excerpt)
                object.insert(QStringLiteral("excerpt"), *post.excerpt);
            if (post.slug)
                object.insert(QStringLiteral("slug"), *post.slug);
            // With no tags the field is left out as well, so an update does not clear the tags the
            // post has on the site.
            if (!post.tags.isEmpty()) {
                QJsonArray array;
                for (const qint64 tag : tagIDs)
                    array.append(tag);
                object.insert(QStringLiteral("tags"), array);
            }
            Publisher::Request create = api.request(QStringLiteral("posts"), "POST");
            Publisher::setJsonBody(create, object);
            QFuture<Publisher::Reply> sent;
            if (id) {
                Publisher::Request update = create;
                // The update differs from the create request only in its address, so the same body
                // can be sent again if the post is gone.
                update.url = Publisher::appendPath(api.base, QStringLiteral("wp-json/wp/v2/posts/") +
                                                                 Publisher::pathSegment(*id));
                sent = Publisher::send(update)
                           .then([create](const Publisher::Reply& reply) {
                               // Only these two statuses lead to a new post. Creating one after
                               // another error, such as a refused login or a server fault, could
                               // leave a duplicate.
                               if (reply.status == 404 || reply.status == 410)
                                   return Publisher::send(create);
                               // Passed on unjudged: the check below handles the replies of both
                               // paths.
                               return QtFuture::makeReadyFuture(reply);
                           })
                           .unwrap();
            } else {
                sent = Publisher::send(create);
            }
            return sent.then([api](const Publisher::Reply& reply) {
                const QJsonObject saved = reply.json ? reply.json->toObject() : QJsonObject();
                // The id is required even on success, since the edit address is built from it and
                // a later update needs it.
                if ((reply.status != 200 && reply.status != 201) || !saved.contains(QLatin1String("id")))
                    throw Publisher::failure(reply.status, reply.json, site);
                PublishResult result;
                result.postID = jsonText(saved.value(QLatin1String("id")));
                if (saved.value(QLatin1String("link")).isString())
                    result.url = saved.value(QLatin1String("link")).toString();
                // For the id 42 the address ends in "wp-admin/post.php?post=42&action=edit".
                result.editURL =
                    Publisher::appendPath(api.base, QStringLiteral("wp-admin/post.php")).toString() +
                    QStringLiteral("?post=") + result.postID + QStringLiteral("&action=edit");
                return result;
            });
        })
        .unwrap();
}

QFuture<QString> WordPressAPI::me() const
{
    // Copied because `testConnection` calls this on a temporary object, which is gone before the
    // reply comes.
    const QString login = user;
    return Publisher::send(request(QStringLiteral("users/me"), "GET",
                                   {{QStringLiteral("context"), QStringLiteral("edit")}}))
        .then([login](const Publisher::Reply& reply) {
            if (reply.status != 200 || !reply.json || !reply.json->isObject())
                throw Publisher::failure(reply.status, reply.json, site);
            const QJsonValue name = reply.json->toObject().value(QLatin1String("name"));
            return name.isString() ? name.toString() : login;
        });
}

QString WordPressAPI::asciiFileName(const QString& fileName)
{
    QString ascii;
    // Decomposition splits a letter from its marks, and the marks are then dropped: "Łódź.png"
    // becomes "Lodz.png", with "Ł" taken from the table because it does not decompose.
    for (const QChar c : fileName.normalized(QString::NormalizationForm_D)) {
        if (c.unicode() < 0x80)
            ascii += c;
        else if (!c.isMark())
            ascii += latinLetter(c);
    }
    const QFileInfo info(ascii);
    const QString stem = info.completeBaseName();
    // Only ASCII is left at this point. A name such as "日本.png" has shrunk to ".png", whose stem
    // is empty, so it becomes "obrazek.png".
    if (std::any_of(stem.begin(), stem.end(), [](QChar c) { return c.isLetterOrNumber(); }))
        return ascii;
    // WordPress accepts a file by its extension, so the stand-in keeps it.
    return info.suffix().isEmpty() ? QStringLiteral("obrazek") : QStringLiteral("obrazek.") + info.suffix();
}

QByteArray WordPressAPI::contentDisposition(const QString& fileName)
{
    // Only ASCII letters and digits stay as they are: a header carries nothing else raw.
    static const QByteArray marks = "-._~";
    // The name is given twice: "filename" in plain ASCII for readers that know only that form, and
    // "filename*" with the exact name as percent-encoded UTF-8.
    const QString ascii = Publisher::quotedParameter(asciiFileName(fileName));
    // The last argument lists characters to encode that would otherwise stay raw: "é-1.png"
    // becomes "%C3%A9%2D1%2Epng".
    return "attachment; filename=\"" + ascii.toLatin1() + "\"; filename*=UTF-8''" +
           QUrl::toPercentEncoding(fileName, QByteArray(), marks);
}
