/*
 * Works out what a publish starts with and carries it out. `start` takes a sheet through refusal,
 * saving, preparation and sending, and builds the post with `tags` and `excerpt` from the sheet
 * and its front matter. On success its continuation writes the publication record and the last
 * target, which `initialTarget` and the next `start` can pick up again. The other functions depend
 * on their arguments alone.
 */
#include "publishing/PublishRun.h"

#include <QCoreApplication>
#include <QPointer>
#include <QUrl>

#include "export/Exporter.h"
#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "platform/Settings.h"
#include "publishing/Publisher.h"

namespace PublishRun {

namespace {

// Holds the target's id as an upper-case UUID without braces, a form `QUuid::fromString` reads
// back in `initialTarget`.
const QString lastTargetKey = QStringLiteral("lastPublishTarget");

// The first spelling stays: after "Praha", a later "praha" is dropped. This keeps the rule
// `Publisher::Post` sets for its tags.
void appendOnce(QStringList& list, const QString& item)
{
    if (!list.contains(item, Qt::CaseInsensitive))
        list.append(item);
}

} // namespace

std::optional<bool> draftChoice(const std::optional<FrontMatter>& front)
{
    if (!front)
        return std::nullopt;
    const std::optional<QString> value = front->string(QStringLiteral("draft"));
    if (!value)
        return std::nullopt;
    // Lower-casing first lets "Ano" and "TRUE" count as well.
    const QString lower = value->toLower();
    if (lower == QLatin1String("true") || lower == QLatin1String("yes") || lower == QLatin1String("ano"))
        return true;
    if (lower == QLatin1String("false") || lower == QLatin1String("no") || lower == QLatin1String("ne"))
        return false;
    return std::nullopt;
}

// A malformed or missing `lastTarget` parses to a null id, which skips the search. An id whose
// target has since been removed finds no match; both cases fall back to the first target.
std::optional<QUuid> initialTarget(const QList<PublishTarget>& targets, const QString& lastTarget)
{
    const QUuid last = QUuid::fromString(lastTarget);
    if (!last.isNull()) {
        for (const PublishTarget& target : targets) {
            if (target.id == last)
                return last;
        }
    }
    if (targets.isEmpty())
        return std::nullopt;
    return targets.first().id;
}

QStringList tags(const QStringList& sheetTags, bool includeSheetTags, const std::optional<FrontMatter>& front)
{
    QStringList result;
    if (includeSheetTags) {
        for (const QString& tag : sheetTags)
            appendOnce(result, tag);
    }
    if (front) {
        for (const QString& key : {QStringLiteral("tags"), QStringLiteral("categories")}) {
            for (const QString& tag : front->list(key))
                appendOnce(result, tag);
        }
    }
    return result;
}

std::optional<QString> excerpt(const std::optional<FrontMatter>& front)
{
    if (!front)
        return std::nullopt;
    // The order is the precedence. With an empty "description" and "summary: Krátce", the loop
    // passes over the first key and returns "Krátce".
    for (const QString& key :
         {QStringLiteral("description"), QStringLiteral("excerpt"), QStringLiteral("summary")}) {
        // A key left empty reads as an empty list, which is no excerpt.
        if (const auto value = front->string(key); value && *value != QLatin1String("[]"))
            return value;
    }
    return std::nullopt;
}

std::optional<QString> refusal(const LibrarySheet& sheet)
{
    // A sealed sheet holds no text in memory: publishing it would replace the post with nothing.
    if (sheet.sealed())
        return QCoreApplication::translate("PublishRun",
                                           "Zamčený list nelze publikovat. Nejdřív odemkněte zamčené listy.");
    return std::nullopt;
}

QFuture<PublishResult> start(LibraryStore& store, LibrarySheet* sheet, const PublishTarget& target,
                             const Choices& choices)
{
    // Refused before anything is saved or sent; the caller gets the reason through the future, as
    // with any other publishing failure.
    if (const auto refused = refusal(*sheet))
        return QtFuture::makeExceptionalFuture<PublishResult>(PublishError(*refused));
    // The post and the picture folder come from the file as saved, under its final name.
    store.writeWithFinalName(sheet);
    // Must follow the save above, and so must `imageBase` below, because the final name can differ
    // from the one the sheet had before.
    const Publisher::Prepared prepared = Publisher::prepare(*sheet);
    Publisher::Post post;
    post.title = prepared.title;
    post.html = prepared.html;
    post.draft = choices.draft;
    post.tags = tags(sheet->tags(), choices.includeTags, prepared.front);
    post.excerpt = excerpt(prepared.front);
    post.slug = prepared.front ? prepared.front->string(QStringLiteral("slug")) : std::nullopt;
    // Without a record for this sheet and target it stays empty, which asks for a new post; with
    // one, the recorded post is updated.
    std::optional<QString> existing;
    if (const auto record = store.publication(sheet, target.id))
        existing = record->postID;
    const Exporter::ImageBase base = Exporter::imageBase(store, *sheet);

    // The answer comes after `start` has returned, so the lambda holds a copy of the target's id
    // rather than the reference, and guarded pointers that turn null if the library or the sheet
    // is deleted meanwhile.
    return Publisher::publish(post, base, target, existing)
        .then([library = QPointer<LibraryStore>(&store), published = QPointer<LibrarySheet>(sheet),
               id = target.id](const PublishResult& result) {
            // A sheet object can outlive its place in the library, so a live pointer is not
            // enough: the record is written only while the library still lists the sheet. The last
            // target is remembered either way, since the post did go out.
            if (library && published && library->sheets().contains(published.data()))
                library->setPublication(published, id, result.postID, result.url);
            Settings::instance().setValue(lastTargetKey, id.toString(QUuid::WithoutBraces).toUpper());
            return result;
        });
}

std::optional<QUrl> openableLink(const std::optional<QString>& address)
{
    if (!address)
        return std::nullopt;
    // The address may come from a server's answer. Strict parsing and the test for a host turn
    // away "https:" on its own as well as malformed text, and the list of schemes leaves out
    // "file" and the like.
    const QUrl url(*address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    return url;
}

} // namespace PublishRun
