/*
 * Turns a sheet into a title and HTML, and sends a post with its pictures to a WordPress, Ghost or
 * Micropub site. `publish` checks the address and the stored secret, builds a `Client` for the
 * target's kind, lets `uploadImages` run that client's upload on the local pictures, and gives the
 * rewritten HTML to its save. The steps are chained futures, so the first error skips the later
 * ones and reaches the caller in the returned future. `testConnection` chooses by the same kinds,
 * but takes its secret from the caller and sends no post.
 */
#include "publishing/Publisher.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QUrl>
#include <memory>

#include "export/ExportImages.h"
#include "library/LibrarySheet.h"
#include "platform/Keychain.h"
#include "publishing/GhostAPI.h"
#include "publishing/MicropubAPI.h"
#include "publishing/WordPressAPI.h"
#include "text/MarkdownHtml.h"
#include "text/TextTools.h"

namespace Publisher {

namespace {

// Free functions have no QObject `tr`, so the context under which translations are looked up is
// named here.
QString tr(const char* text)
{
    return QCoreApplication::translate("Publisher", text);
}

// The body without its first "# " heading when that heading is the sheet's title.
QString withoutTitleHeading(const QString& body, const QString& title, bool frontTitle)
{
    QStringList lines = body.split(QLatin1Char('\n'));
    // Blank lines before the heading are skipped, and the erase below takes them too: "", "#
    // Trip", "Text" with the title "Trip" leaves just "Text".
    const auto first = std::find_if(lines.begin(), lines.end(),
                                    [](const QString& l) { return !TextTools::trimmedSpaces(l).isEmpty(); });
    if (first == lines.end() || !first->startsWith(QLatin1String("# ")))
        return body;
    // Only a title from the front matter can differ from the heading. Without one the heading is
    // removed uncompared.
    if (frontTitle && TextTools::title(*first) != title)
        return body;
    lines.erase(lines.begin(), first + 1);
    return lines.join(QLatin1Char('\n'));
}

// Wraps a message as a failed future, so that a check that fails before any request reaches the
// caller the same way as a network error.
template <class T> QFuture<T> failed(const QString& message)
{
    return QtFuture::makeExceptionalFuture<T>(PublishError(message));
}

// What one kind of site needs of the engine: its picture upload and its save.
struct Client {
    Upload upload;
    std::function<QFuture<PublishResult>(const Post&, const std::optional<QString>&)> save;
};

// Both functions hold their own copy of the API object, so they stay usable after this function
// returns. A PublishError thrown while a client is built passes through to `publish`, which turns
// it into a failed future.
Client client(const PublishTarget& target, const QUrl& base, const QString& secret)
{
    switch (target.kind) {
    case PublishTarget::Kind::wordpress: {
        const WordPressAPI api{base, target.username, secret};
        return {[api](const QString& path) { return api.uploadMedia(path); },
                [api](const Post& post, const std::optional<QString>& id) { return api.savePost(post, id); }};
    }
    case PublishTarget::Kind::ghost: {
        const GhostAPI api(base, secret);
        return {[api](const QString& path) { return api.uploadImage(path); },
                [api](const Post& post, const std::optional<QString>& id) { return api.savePost(post, id); }};
    }
    // Leaves the switch for the Micropub client below, which also gives the function a return on
    // its last path.
    case PublishTarget::Kind::microblog:
        break;
    }
    const MicropubAPI api{base, secret};
    return {[api](const QString& path) { return api.uploadImage(path); },
            [api](const Post& post, const std::optional<QString>& id) { return api.savePost(post, id); }};
}

bool hasPictureExtension(const QString& path)
{
    static const QStringList extensions = {
        QStringLiteral("png"),  QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),
        QStringLiteral("webp"), QStringLiteral("svg"), QStringLiteral("heic")};
    // Only the part after the last dot counts, in any letter case: "Photo.JPG" gives "jpg" and
    // passes, a name without a dot gives an empty suffix and does not.
    return extensions.contains(QFileInfo(path).suffix().toLower());
}

} // namespace

Prepared prepare(const LibrarySheet& sheet)
{
    Prepared prepared;
    prepared.title = sheet.title();
    const QString content = sheet.content();
    prepared.front = FrontMatter::parse(content);
    // Records that the title was set in the front matter, which makes `withoutTitleHeading`
    // compare before it removes a heading.
    const bool frontTitle = prepared.front && prepared.front->string(QStringLiteral("title"));
    const QString body = withoutTitleHeading(FrontMatter::body(content), prepared.title, frontTitle);
    prepared.html = TextTools::html(body, TextTools::FootnoteStyle::linked, QString());
    return prepared;
}

std::optional<QString> uploadablePicture(const QString& source,
                                         const std::optional<Exporter::ImageBase>& base)
{
    const std::optional<QString> path = Exporter::libraryPicture(source, base);
    if (!path || !hasPictureExtension(*path))
        return std::nullopt;
    // Only the picture's head is read here. The exports' size cap does not apply: a site takes
    // a picture of any size or says why not, and a picture left out would be a post published
    // without it.
    QImageReader reader(*path);
    // The format is taken from the file's bytes, not its extension: a PNG named ".jpg" still
    // passes, while a text file named ".png" fails the check below.
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead() || reader.size().isEmpty())
        return std::nullopt;
    return path;
}

QFuture<QString> uploadImages(const QString& html, const std::optional<Exporter::ImageBase>& base,
                              const Upload& upload)
{
    // The files to upload, each once, in the order the text first shows them.
    QStringList files;
    // This first pass only collects: each tag is returned unchanged and the resulting text is
    // dropped. The HTML is rewritten in a second pass, once the addresses are known.
    Exporter::replaceImages(
        html, [&](const QRegularExpressionMatch& tag, const QString&, const QString& source) {
            if (!source.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
                !source.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
                // A picture shown twice is listed once. The upload loop relies on this, because it
                // counts its progress by the number of distinct files.
                if (const auto file = uploadablePicture(source, base); file && !files.contains(*file))
                    files.append(*file);
            }
            return tag.captured(0);
        });

    // Shared between the steps and the final rewrite, which run after this function has returned.
    auto remote = std::make_shared<QHash<QString, QString>>();
    // The function that runs one step refers to itself by a weak pointer. A strong one would make
    // it own itself and never be freed.
    auto next = std::make_shared<std::function<QFuture<void>()>>();
    *next = [files, upload, remote, weakNext = std::weak_ptr(next)]() -> QFuture<void> {
        // The number of addresses is also the index of the next file: with two files, size 0
        // uploads the first, 1 the second, and 2 ends the chain.
        if (remote->size() >= files.size())
            return QtFuture::makeReadyFuture();
        const QString file = files.at(remote->size());
        // The strong pointer goes into the continuation below and keeps the function alive while
        // the upload is pending.
        const auto self = weakNext.lock();
        // Each step returns the future of the step after it, and `unwrap` flattens the nesting
        // into one future. A failed upload skips the continuation, so no further file is sent.
        return upload(file)
            .then([remote, file, self](const QString& address) {
                remote->insert(file, address);
                return (*self)();
            })
            .unwrap();
    };
    // Holds `next` until the last upload is done, and rewrites the HTML only if all of them
    // succeeded.
    return (*next)().then([html, base, remote, next] {
        return Exporter::replaceImages(
            html,
            [&](const QRegularExpressionMatch& tag, const QString& alt, const QString& source) -> QString {
                if (source.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                    source.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
                    return tag.captured(0);
                // The tag is built anew with just its alternative text and address. The address
                // comes from the site, so it is escaped before it goes into the attribute. A
                // picture that was not uploaded in the first pass falls through to the text below.
                if (const auto file = uploadablePicture(source, base); file && remote->contains(*file))
                    return QStringLiteral("<img alt=\"") + alt + QStringLiteral("\" src=\"") +
                           TextTools::escapeHtml(remote->value(*file)) + QStringLiteral("\">");
                return alt.isEmpty() ? QString() : QStringLiteral("<em>[") + alt + QStringLiteral("]</em>");
            });
    });
}

QFuture<PublishResult> publish(const Post& post, const std::optional<Exporter::ImageBase>& imageBase,
                               const PublishTarget& target, const std::optional<QString>& existingID)
{
    const std::optional<QUrl> base = target.baseURL();
    if (!base)
        return failed<PublishResult>(tr("Adresa webu není platná."));
    const std::optional<QString> secret = Keychain::read(target.secretAccount());
    if (!secret || secret->isEmpty())
        return failed<PublishResult>(tr("Chybí heslo nebo klíč. Doplňte ho v Nastavení → Publikování."));
    // Optional because the client is assigned inside the `try` and used after it.
    std::optional<Client> site;
    try {
        site = client(target, *base, *secret);
    } catch (const PublishError& error) {
        return QtFuture::makeExceptionalFuture<PublishResult>(error);
    }
    // The save function is copied into the continuation, since `site` ends with this call while
    // the uploads may still be running.
    return uploadImages(post.html, imageBase, site->upload)
        .then([post, existingID, save = site->save](const QString& html) {
            Post sent = post;
            sent.html = html;
            return save(sent, existingID);
        })
        .unwrap();
}

QFuture<QString> testConnection(const PublishTarget& target, const QString& secret)
{
    const std::optional<QUrl> base = target.baseURL();
    if (!base)
        return failed<QString>(tr("Adresa webu není platná."));
    switch (target.kind) {
    case PublishTarget::Kind::wordpress:
        return WordPressAPI{*base, target.username, secret}.me();
    case PublishTarget::Kind::ghost:
        // An error thrown while the Ghost client is built becomes a failed future, so the caller
        // has one place to handle errors.
        try {
            return GhostAPI(*base, secret).check();
        } catch (const PublishError& error) {
            return QtFuture::makeExceptionalFuture<QString>(error);
        }
    case PublishTarget::Kind::microblog:
        break;
    }
    const QString host = base->host();
    // The content of the reply is not used: that the request succeeded is the check, and the host
    // serves as the name to show.
    return MicropubAPI{*base, secret}.config().then(
        [host](const QJsonObject&) { return host.isEmpty() ? QStringLiteral("Micropub") : host; });
}

} // namespace Publisher
