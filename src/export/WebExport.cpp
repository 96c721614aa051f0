/*
 * Writes library sheets as Markdown files with YAML front matter for a website, one "<slug>.md"
 * per sheet, with their pictures in an "images" folder beside them. writeForWeb first fixes the
 * slugs of the whole list and maps the titles to them, because a wiki link may point to a sheet
 * that comes later. Each sheet then passes through webText, which builds the text, and
 * copyPictures, which changes the picture links in it, before it is written. Errors travel back as
 * a message, and an empty optional means success.
 */
#include "export/WebExport.h"

#include "export/BookExport.h"
#include "export/ExportImages.h"
#include "library/LibrarySheet.h"
#include "platform/SystemError.h"
#include "platform/TextFile.h"
#include "text/FrontMatter.h"
#include "text/TextTools.h"
#include "text/WikiLinks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace Exporter {

namespace {

QString quoted(const QString& text)
{
    // Backslashes first, so the escapes of the quotes are not escaped again: any title stays
    // one valid YAML string.
    QString escaped = text;
    // For example, a\b "c" becomes "a\\b \"c\"", outer quotes included.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

bool hasKey(const QList<FrontMatter::Entry>& entries, const QString& key)
{
    return std::any_of(entries.cbegin(), entries.cend(),
                       [&](const FrontMatter::Entry& e) { return e.key == key; });
}

// A "slug" from front matter names a file: anything that could name another folder is made a
// plain slug first.
QString safeSlug(const QString& slug)
{
    // A slug such as "my-post" passes unchanged, while "../post" or ".post" goes through slugify.
    const bool unsafe = slug.contains(QLatin1Char('/')) || slug.contains(QLatin1Char('\\')) ||
                        slug.contains(QLatin1String("..")) || slug.contains(QChar(0)) ||
                        slug.startsWith(QLatin1Char('.'));
    return unsafe ? FrontMatter::slugify(slug) : slug;
}

// Drops the heading that repeats the sheet's title, along with the blank lines around it, since
// the title is already in the front matter. Only the first line that is not blank is looked at,
// and it must be a level-one heading with exactly this title; otherwise the body comes back
// untouched, leading blank lines included.
QString withoutRepeatedTitle(const QString& body, const QString& title)
{
    QStringList lines = body.split(QLatin1Char('\n'));
    qsizetype first = 0;
    while (first < lines.size() && TextTools::trimmedSpaces(lines[first]).isEmpty())
        ++first;
    if (first == lines.size() || !lines[first].startsWith(QLatin1String("# ")) ||
        TextTools::title(lines[first]) != title)
        return body;
    lines.remove(0, first + 1);
    while (!lines.isEmpty() && TextTools::trimmedSpaces(lines.first()).isEmpty())
        lines.removeFirst();
    return lines.join(QLatin1Char('\n'));
}

// Turns wiki links into Markdown links to "/slug/". A link whose target is not among the exported
// sheets becomes plain text: its label if it has one, else the target.
QString resolvedLinks(QString body, const QHash<QString, QString>& linkMap)
{
    QList<QRegularExpressionMatch> matches;
    QRegularExpressionMatchIterator it = WikiLinks::regex().globalMatch(body);
    while (it.hasNext())
        matches << it.next();
    // Replaced from the last match to the first: a replacement changes the length of the text, and
    // going backwards keeps the positions of the matches still to come valid.
    for (auto m = matches.crbegin(); m != matches.crend(); ++m) {
        const QString target = m->captured(1);
        const QString shown = m->hasCaptured(2) ? m->captured(2) : target;
        const QString slug = linkMap.value(titleKey(target));
        body.replace(m->capturedStart(), m->capturedLength(),
                     slug.isEmpty()
                         ? shown
                         : QLatin1Char('[') + shown + QStringLiteral("](/") + slug + QStringLiteral("/)"));
    }
    return body;
}

// Whether the file holds the same bytes as the picture.
bool sameFile(const QString& path, const QString& picture)
{
    QFile a(path);
    QFile b(picture);
    // Sizes are compared first, so files of different length are never read. A file that cannot be
    // opened counts as different.
    if (a.size() != b.size() || !a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    return a.readAll() == b.readAll();
}

QString failure(const QString& name, const QString& reason)
{
    // Both values go into one arg call, so a "%2" inside a file name is not taken for the place of
    // the reason.
    return QCoreApplication::translate("Exporter", "Soubor „%1“ nejde uložit: %2").arg(name, reason);
}

// Copies the pictures of the library that the sheet links (in its ".obrazky" folder, beside it or
// anywhere else in the library) into "images" and points the links there.
std::optional<QString> copyPictures(QString& body, const WebSheet& sheet, const QString& folder, int* copied)
{
    if (!sheet.base)
        return std::nullopt;
    std::optional<QString> error;
    body = relinkPictures(body, [&](const QString& source) -> std::optional<QString> {
        const std::optional<QString> picture = libraryPicture(source, sheet.base);
        // After the first error the remaining pictures are passed over, so the error returned is
        // the first one.
        if (!picture || error)
            return std::nullopt;
        const QString images = folder + QStringLiteral("/images");
        if (!QDir().mkpath(images)) {
            error = failure(QStringLiteral("images"),
                            QCoreApplication::translate("Exporter", "složku nejde vytvořit"));
            return std::nullopt;
        }
        // Two different pictures of one name (from two folders) get two names.
        const QFileInfo info(*picture);
        QString name = info.fileName();
        // The search ends at a free name or at a file with the same bytes, so exporting again
        // reuses the earlier copy. If "photo.png" is taken by another picture, "photo-2.png" is
        // tried next, then "photo-3.png".
        for (int n = 2; QFileInfo::exists(images + QLatin1Char('/') + name) &&
                        !sameFile(images + QLatin1Char('/') + name, *picture);
             ++n)
            name = info.completeBaseName() + QStringLiteral("-%1").arg(n) +
                   (info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix());
        const QString target = images + QLatin1Char('/') + name;
        if (!QFileInfo::exists(target)) {
            // Copied as every export writes: whole or not at all, the cause said in the
            // interface language.
            QFile file(*picture);
            if (!file.open(QIODevice::ReadOnly)) {
                error = failure(name, SystemError::ofFile(file));
                return std::nullopt;
            }
            if (const std::optional<QString> failed = TextFile::writeThrough(target, file.readAll())) {
                error = failure(name, *failed);
                return std::nullopt;
            }
            // Counts files written; a picture already in the folder is linked but not counted.
            ++*copied;
        }
        // The link starts at the site's root because each page has a path of its own. Encoding
        // turns "a b.png" into "a%20b.png" and also covers parentheses, which could end a Markdown
        // link early.
        return QStringLiteral("/images/") + QString::fromUtf8(QUrl::toPercentEncoding(name));
    });
    return error;
}

} // namespace

// Reads all that the export needs from the store here, so the later steps work on the WebSheet
// alone.
WebSheet WebSheet::of(const LibraryStore& store, const LibrarySheet& sheet)
{
    return {sheet.title(), sheet.content(), sheet.createdAt(), sheet.tags(), imageBase(store, sheet)};
}

// The form in which titles and link targets are compared; both sides must go through it. No-break
// spaces, letter case, outer spaces and composed or decomposed accents make no difference.
QString titleKey(const QString& title)
{
    QString key = title;
    key.replace(QChar(0x00A0), QLatin1Char(' '));
    return TextTools::trimmedSpaces(key).toLower().normalized(QString::NormalizationForm_C);
}

// Returns one slug per sheet in the order of the list, which writeForWeb relies on when it pairs
// them by index.
QStringList webSlugs(const QList<WebSheet>& sheets)
{
    QSet<QString> used;
    QStringList slugs;
    for (const WebSheet& sheet : sheets) {
        const std::optional<FrontMatter> front = FrontMatter::parse(sheet.content);
        const std::optional<QString> given = front ? front->string(QStringLiteral("slug")) : std::nullopt;
        QString slug = given ? safeSlug(*given) : FrontMatter::slugify(sheet.title);
        if (slug.isEmpty())
            slug = FrontMatter::slugify(sheet.title);
        // A slug already taken is replaced by one made from the title, with a number from 2 up.
        // Three sheets whose title gives "intro" become "intro", "intro-2" and "intro-3"; a taken
        // front matter slug also moves straight to the title's slug with "-2".
        for (int n = 2; used.contains(slug); ++n)
            slug = FrontMatter::slugify(sheet.title) + QStringLiteral("-%1").arg(n);
        used.insert(slug);
        slugs << slug;
    }
    return slugs;
}

// Entries the sheet already has in its front matter win; title, date, tags and draft are filled in
// only where they are missing.
QString webText(const WebSheet& sheet, const QHash<QString, QString>& linkMap)
{
    const std::optional<FrontMatter> front = FrontMatter::parse(sheet.content);
    QList<FrontMatter::Entry> entries = front ? front->entries : QList<FrontMatter::Entry>();
    QString body = withoutComments(FrontMatter::body(sheet.content));
    body = resolvedLinks(withoutRepeatedTitle(body, sheet.title), linkMap);

    if (!hasKey(entries, QStringLiteral("title")))
        entries.prepend({QStringLiteral("title"), quoted(sheet.title)});
    // The C locale keeps the date in plain digits whatever the user's language. The day is the
    // local one: 23:30 UTC on 1 May gives 2 May in a zone two hours ahead.
    if (!hasKey(entries, QStringLiteral("date")))
        entries.append({QStringLiteral("date"), QLocale::c().toString(sheet.createdAt.toLocalTime().date(),
                                                                      QStringLiteral("yyyy-MM-dd"))});
    const bool listed = front && (!front->list(QStringLiteral("tags")).isEmpty() ||
                                  !front->list(QStringLiteral("categories")).isEmpty());
    // The library's tags step in only if the front matter lists neither tags nor categories. An
    // empty "tags" entry is removed first, or the key would appear twice.
    if (!listed && !sheet.tags.isEmpty()) {
        entries.removeIf([](const FrontMatter::Entry& e) { return e.key == QLatin1String("tags"); });
        QStringList tags;
        for (const QString& tag : sheet.tags)
            tags << quoted(tag);
        entries.append(
            {QStringLiteral("tags"), QLatin1Char('[') + tags.join(QStringLiteral(", ")) + QLatin1Char(']')});
    }
    if (!hasKey(entries, QStringLiteral("draft")))
        entries.append({QStringLiteral("draft"), QStringLiteral("false")});
    return FrontMatter::render(entries) + body.trimmed() + QLatin1Char('\n');
}

// Stops at the first failure and returns its message; files written before it stay in the folder.
std::optional<QString> writeForWeb(const QList<WebSheet>& sheets, const QString& folder,
                                   WebExportCount* count)
{
    const QStringList slugs = webSlugs(sheets);
    QHash<QString, QString> linkMap;
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        const QString key = titleKey(sheets[i].title);
        // Where two sheets share a title, links lead to the first of them.
        if (!linkMap.contains(key))
            linkMap.insert(key, slugs[i]);
    }
    WebExportCount done;
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        QString text = webText(sheets[i], linkMap);
        // Pictures come before the text, because copying them rewrites the links in the text about
        // to be saved.
        if (const std::optional<QString> error = copyPictures(text, sheets[i], folder, &done.images)) {
            if (count)
                *count = done;
            return error;
        }
        const QString path = QDir(folder).filePath(slugs[i] + QStringLiteral(".md"));
        // The slug is one safe name already; the canonical check guards against anything missed.
        const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
        // Symbolic links are resolved on both sides, so a folder reached through one still
        // matches. A folder that does not exist has an empty canonical path and ends the export.
        if (canonicalFolder.isEmpty() ||
            QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath() != canonicalFolder)
            return failure(QFileInfo(path).fileName(),
                           QCoreApplication::translate("Exporter", "leží mimo zvolenou složku"));
        if (const std::optional<QString> error = TextFile::writeThrough(path, text.toUtf8())) {
            if (count)
                *count = done;
            return failure(QFileInfo(path).fileName(), *error);
        }
        ++done.files;
    }
    if (count)
        *count = done;
    return std::nullopt;
}

} // namespace Exporter
