/*
 * Turns sheets into search items, keeps them in a JSON file and answers term searches from that
 * file. On the writing side `indexable` picks the sheets, `source` copies each one, `item` derives
 * the searchable words and `write` stores the encoded list. On the reading side a Catalog loads
 * the file through `decode`, folds titles and texts once per load, and matches folded terms
 * against them. Its queries begin with `refresh`, so a rewritten file is noticed without any
 * signal from the writer. The JSON keys tie the sides together: one changed in `toJson` must
 * change in `fromJson` too.
 */
#include "system/SearchIndex.h"

#include "library/LibrarySheet.h"
#include "platform/TextFile.h"
#include "text/TextTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>
#include <sys/stat.h>

namespace SearchIndex {

namespace {

const QLatin1String itemsKey("items");

// Takes the part before the last: "a/b/c.md" splits into three parts and gives "b", while "c.md"
// has a single part and gives a null string.
QString folderName(const QString& relPath)
{
    const QStringList parts = relPath.split(QLatin1Char('/'));
    return parts.size() < 2 ? QString() : parts.at(parts.size() - 2);
}

// Dates go out in UTC with milliseconds, so they name the same instant whatever time zone the
// reader runs in.
QJsonObject toJson(const Item& item)
{
    return {{QLatin1String("id"), item.id},
            {QLatin1String("title"), item.title},
            {QLatin1String("preview"), item.preview},
            {QLatin1String("text"), item.text},
            {QLatin1String("keywords"), QJsonArray::fromStringList(item.keywords)},
            {QLatin1String("created"), item.created.toUTC().toString(Qt::ISODateWithMs)},
            {QLatin1String("modified"), item.modified.toUTC().toString(Qt::ISODateWithMs)}};
}

// An entry counts only with a non-empty string id, since the catalog looks items up by it. A value
// that is no object reads as an empty one and fails the same test; other missing fields become
// empty strings, an empty list or invalid dates.
std::optional<Item> fromJson(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const QJsonValue id = object.value(QLatin1String("id"));
    if (!id.isString() || id.toString().isEmpty())
        return std::nullopt;
    Item item;
    item.id = id.toString();
    item.title = object.value(QLatin1String("title")).toString();
    item.preview = object.value(QLatin1String("preview")).toString();
    item.text = object.value(QLatin1String("text")).toString();
    for (const QJsonValue& keyword : object.value(QLatin1String("keywords")).toArray())
        item.keywords << keyword.toString();
    item.created =
        QDateTime::fromString(object.value(QLatin1String("created")).toString(), Qt::ISODateWithMs);
    item.modified =
        QDateTime::fromString(object.value(QLatin1String("modified")).toString(), Qt::ISODateWithMs);
    return item;
}

// Gives "inode:size:seconds.nanoseconds", or nothing when the file cannot be examined. The inode
// helps to tell a replaced file from its predecessor even when size and time agree.
QByteArray fileStamp(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return QByteArray::number(qulonglong(info.st_ino)) + ':' + QByteArray::number(qlonglong(info.st_size)) +
           ':' + QByteArray::number(qlonglong(info.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qlonglong(info.st_mtim.tv_nsec));
}

} // namespace

QString defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/search-index.json");
}

QList<LibrarySheet*> indexable(const QList<LibrarySheet*>& sheets)
{
    QList<LibrarySheet*> result;
    for (LibrarySheet* sheet : sheets) {
        if (!sheet->trashed() && !sheet->encrypted())
            result << sheet;
    }
    return result;
}

// Sorting the lines makes the result independent of the store's order, so merely reordered sheets
// do not count as a change.
QString signature(const QList<LibrarySheet*>& indexable)
{
    QStringList lines;
    lines.reserve(indexable.size());
    for (const LibrarySheet* sheet : indexable) {
        lines << sheet->relPath() + QLatin1Char('|') +
                     QString::number(sheet->updatedAt().toSecsSinceEpoch()) + QLatin1Char('|') +
                     sheet->tags().join(QLatin1Char(','));
    }
    lines.sort();
    return lines.join(QLatin1Char('\n'));
}

Source source(const LibrarySheet& sheet)
{
    return {sheet.relPath(), sheet.title(),     sheet.content(),
            sheet.tags(),    sheet.createdAt(), sheet.updatedAt()};
}

// Works on the copied source alone and touches no sheet, which lets it run on the writer's thread.
Item item(const Source& source)
{
    Item item;
    item.id = source.relPath;
    item.title = source.title;
    item.preview = TextTools::preview(source.content);
    item.text = searchWords(source.content);
    item.keywords << folderName(source.relPath) << QStringLiteral("Vellora") << source.tags;
    item.created = source.created;
    item.modified = source.modified;
    return item;
}

namespace {

// Pieces of a long text are made plain one at a time; they end at a paragraph's end where
// one is near.
constexpr qsizetype pieceLength = 1024 * 1024;

// Returns the end of the piece that begins at `from`, always beyond `from`, so the caller's loop
// advances. A break counts only in the piece's second half: from 0, a blank line at 600000 ends
// the piece at 600002, but one at 500000 lies before 524288 and the next kind of break is tried.
qsizetype pieceEnd(const QString& text, qsizetype from)
{
    const qsizetype hardEnd = from + pieceLength;
    if (hardEnd >= text.size())
        return text.size();
    for (const QLatin1String breakAt : {QLatin1String("\n\n"), QLatin1String("\n"), QLatin1String(" ")}) {
        const qsizetype at = text.lastIndexOf(breakAt, hardEnd);
        if (at > from + pieceLength / 2)
            return at + breakAt.size();
    }
    // Without a usable break the cut is hard, but moves on by one if it would split a surrogate
    // pair.
    return text.at(hardEnd).isLowSurrogate() ? hardEnd + 1 : hardEnd;
}

} // namespace

QString searchWords(const QString& markdown)
{
    // The words never outgrow the text they come from (with a line feed per piece), so with
    // this much room reserved `words` is never moved, and the set can hold views into it.
    const qsizetype room = std::min(maxTextLength, markdown.size() + markdown.size() / (pieceLength / 2) + 2);
    QString words;
    words.reserve(room);
    QSet<QStringView> seen;
    // Appends the words of `plain` not seen before, so "to be or not to be" adds "to be or not".
    // Returns false once a new word does not fit, which ends the whole collection.
    const auto take = [&](const QString& plain) {
        for (qsizetype i = 0; i < plain.size();) {
            while (i < plain.size() && plain.at(i).isSpace())
                ++i;
            const qsizetype start = i;
            while (i < plain.size() && !plain.at(i).isSpace())
                ++i;
            // Only white space was left, so there is no further word.
            if (i == start)
                break;
            const QStringView word = QStringView(plain).mid(start, i - start);
            if (seen.contains(word))
                continue;
            // The 1 stands for the separator and is counted for the first word too. This check
            // also keeps the appends below within the reserved room, on which the views in `seen`
            // depend.
            if (words.size() + 1 + word.size() > room)
                return false;
            if (!words.isEmpty())
                words += QLatin1Char(' ');
            const qsizetype wordAt = words.size();
            words += word;
            // The view must point into `words`, not into `plain`, which is gone once this piece is
            // done.
            seen.insert(QStringView(words).mid(wordAt, word.size()));
        }
        return true;
    };
    for (qsizetype at = 0; at < markdown.size();) {
        const qsizetype end = pieceEnd(markdown, at);
        // Only the text's beginning can be front matter: a later piece that begins with "---"
        // is a rule.
        const QString piece = markdown.mid(at, end - at);
        if (!take(TextTools::plain(at == 0 ? piece : QLatin1Char('\n') + piece)))
            break;
        at = end;
    }
    // Squeezing may move the buffer and leave the views in `seen` dangling, so it has to come
    // after the last lookup.
    words.squeeze();
    return words;
}

QByteArray encode(const QList<Item>& items)
{
    QJsonArray array;
    for (const Item& item : items)
        array.append(toJson(item));
    return QJsonDocument(QJsonObject{{itemsKey, array}}).toJson(QJsonDocument::Compact);
}

// Fails as a whole only when the bytes are not a JSON object with an "items" array; a single bad
// entry is dropped and the others are kept.
std::optional<QList<Item>> decode(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        !document.object().value(itemsKey).isArray())
        return std::nullopt;
    QList<Item> items;
    for (const QJsonValue& value : document.object().value(itemsKey).toArray()) {
        if (std::optional<Item> item = fromJson(value))
            items << *item;
    }
    return items;
}

std::optional<QString> write(const QString& path, const QList<Item>& items)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    // The atomic write keeps the permissions of the file it replaces: an index made for the
    // first time starts as an empty file that only the owner can read, so its text is never
    // readable by others, not even for a moment.
    if (!QFileInfo::exists(path)) {
        QFile empty(path);
        if (!empty.open(QIODevice::WriteOnly) || !empty.setPermissions(ownerOnly))
            return empty.errorString();
    }
    // Narrows an index that already exists before the write, which carries these permissions over
    // to the new file. The result is checked only after the write.
    QFile::setPermissions(path, ownerOnly);
    if (std::optional<QString> failure = TextFile::writeAtomically(path, encode(items)))
        return failure;
    if (!QFile::setPermissions(path, ownerOnly))
        return QStringLiteral("Cannot restrict %1 to its owner").arg(path);
    return std::nullopt;
}

Catalog::Catalog(QString path) : m_path(std::move(path)) {}

// Reloads the entries if the stamp differs from the last one. An empty stamp never counts as
// unchanged, so a file that has disappeared empties the catalog.
void Catalog::refresh()
{
    const QByteArray stamp = fileStamp(m_path);
    if (stamp == m_stamp && !stamp.isEmpty())
        return;
    // Taken before the file is read: if it is replaced in between, the next call sees another
    // stamp and reads again. Content that does not decode is likewise not parsed again until the
    // file changes.
    m_stamp = stamp;
    m_entries.clear();
    m_byId.clear();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const std::optional<QList<Item>> items = decode(file.readAll());
    if (!items)
        return;
    for (const Item& item : *items) {
        // The first item with an id wins. Skipping later ones keeps the positions in `m_byId` in
        // step with `m_entries`.
        if (m_byId.contains(item.id))
            continue;
        m_byId.insert(item.id, m_entries.size());
        m_entries.append(
            {item, TextTools::searchFolded(item.title),
             TextTools::searchFolded(item.keywords.join(QLatin1Char(' ')) + QLatin1Char('\n') + item.text)});
    }
}

// Blank terms are dropped, because an empty string is contained in every text and would match
// everything.
QStringList Catalog::foldedTerms(const QStringList& terms)
{
    QStringList folded;
    for (const QString& term : terms) {
        const QString f = TextTools::searchFolded(term.trimmed());
        if (!f.isEmpty())
            folded << f;
    }
    return folded;
}

// Gives 0 when the title holds every term, 1 when some are found only in the rest, and -1 as soon
// as one is in neither. With the folded title "trip to rome" and "packing" in the rest, the terms
// "rome" and "packing" give 1. No terms at all would give 0, so callers rule that out first.
int Catalog::rank(const Entry& entry, const QStringList& folded)
{
    bool allInTitle = true;
    for (const QString& term : folded) {
        const bool inTitle = entry.foldedTitle.contains(term);
        if (!inTitle && !entry.foldedRest.contains(term))
            return -1;
        allInTitle = allInTitle && inTitle;
    }
    return allInTitle ? 0 : 1;
}

QStringList Catalog::search(const QStringList& terms)
{
    refresh();
    const QStringList folded = foldedTerms(terms);
    if (folded.isEmpty())
        return {};
    QStringList inTitle;
    QStringList elsewhere;
    for (const Entry& entry : std::as_const(m_entries)) {
        const int r = rank(entry, folded);
        if (r == 0)
            inTitle << entry.item.id;
        else if (r == 1)
            elsewhere << entry.item.id;
    }
    return inTitle + elsewhere;
}

// Keeps the order of `ids` and does not sort title matches forward again. Ids that a rewritten
// index no longer holds fall out, and without usable terms nothing remains.
QStringList Catalog::narrow(const QStringList& ids, const QStringList& terms)
{
    refresh();
    const QStringList folded = foldedTerms(terms);
    QStringList result;
    for (const QString& id : ids) {
        const auto at = m_byId.constFind(id);
        if (at != m_byId.constEnd() && !folded.isEmpty() && rank(m_entries.at(*at), folded) >= 0)
            result << id;
    }
    return result;
}

// Returns a copy, so the item stays valid when a later call reloads the entries.
std::optional<Item> Catalog::find(const QString& id)
{
    refresh();
    const auto at = m_byId.constFind(id);
    if (at == m_byId.constEnd())
        return std::nullopt;
    return m_entries.at(*at).item;
}

} // namespace SearchIndex
