/*
 * Keeps the journal as one JSON file that is read and written whole. begin, update and end each
 * load the list through entries(), change it in memory and hand it to store(), which replaces the
 * file or, for an empty list, removes it. No list is held between calls, so what is on disk is
 * what counts. An operation calls begin before its first step, update to record progress and end
 * when it is finished, all with the same entry, since the id is what joins the calls.
 */
#include "library/StoreJournal.h"

#include "platform/FaultPoint.h"
#include "platform/FolderSync.h"
#include "platform/SystemError.h"
#include "platform/TextFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

namespace {

QString text(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString();
}

// An empty value writes no key; text() gives an empty string for a missing key, so the entry
// decodes to the same value.
void putText(QJsonObject& object, const char* key, const QString& value)
{
    if (!value.isEmpty())
        object.insert(QLatin1String(key), value);
}

QStringList texts(const QJsonObject& object, const char* key)
{
    QStringList list;
    for (const QJsonValue& value : object.value(QLatin1String(key)).toArray())
        list << value.toString();
    return list;
}

void putTexts(QJsonObject& object, const char* key, const QStringList& values)
{
    if (!values.isEmpty())
        object.insert(QLatin1String(key), QJsonArray::fromStringList(values));
}

} // namespace

QJsonObject StoreJournal::Entry::encode() const
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), id);
    object.insert(QStringLiteral("operation"), operation);
    if (!moves.isEmpty()) {
        QJsonArray list;
        for (const Move& move : moves) {
            QJsonObject item{{QStringLiteral("from"), move.from}, {QStringLiteral("to"), move.to}};
            if (move.sheet)
                item.insert(QStringLiteral("sheet"), true);
            // Origin::keep writes no key at all; decode tells the three origins apart by string,
            // null and missing.
            if (move.origin == Move::Origin::set)
                item.insert(QStringLiteral("originalPath"), move.originalPath);
            else if (move.origin == Move::Origin::clear)
                item.insert(QStringLiteral("originalPath"), QJsonValue::Null);
            list.append(item);
        }
        object.insert(QStringLiteral("moves"), list);
    }
    putText(object, "sheet", sheet);
    putText(object, "part", part);
    putText(object, "group", group);
    putText(object, "groupTo", groupTo);
    putText(object, "source", source);
    putTexts(object, "sheets", sheets);
    putTexts(object, "copies", copies);
    putText(object, "digest", QString::fromLatin1(digest));
    if (keepsLocal)
        object.insert(QStringLiteral("keepsLocal"), true);
    if (!meta.isEmpty())
        object.insert(QStringLiteral("meta"), meta);
    if (!digests.isEmpty()) {
        QStringList hex;
        for (const QByteArray& digest : digests)
            hex << QString::fromLatin1(digest);
        putTexts(object, "digests", hex);
    }
    putText(object, "pattern", pattern);
    if (options != 0)
        object.insert(QStringLiteral("options"), options);
    putText(object, "template", templ);
    putTexts(object, "items", items);
    // Stored as a JSON number through double, which is exact for whole numbers up to 2^53. Zero is
    // left out and decodes to 0 again.
    if (done > 0)
        object.insert(QStringLiteral("done"), double(done));
    if (made > 0)
        object.insert(QStringLiteral("made"), double(made));
    return object;
}

std::optional<StoreJournal::Entry> StoreJournal::Entry::decode(const QJsonObject& object)
{
    Entry entry;
    entry.id = text(object, "id");
    entry.operation = text(object, "operation");
    // Without an id, update and end could not find the entry; without an operation, nothing would
    // say what to finish.
    if (entry.id.isEmpty() || entry.operation.isEmpty())
        return std::nullopt;
    for (const QJsonValue& value : object.value(QStringLiteral("moves")).toArray()) {
        const QJsonObject item = value.toObject();
        Move move;
        move.from = text(item, "from");
        move.to = text(item, "to");
        // One move lacking either path rejects the whole entry; dropping just that move would
        // leave a record of a different operation.
        if (move.from.isEmpty() || move.to.isEmpty())
            return std::nullopt;
        move.sheet = item.value(QStringLiteral("sheet")).toBool();
        // A missing key gives an undefined value, which is neither a string nor null, so the move
        // stays at Origin::keep.
        const QJsonValue origin = item.value(QStringLiteral("originalPath"));
        if (origin.isString()) {
            move.origin = Move::Origin::set;
            move.originalPath = origin.toString();
        } else if (origin.isNull()) {
            move.origin = Move::Origin::clear;
        }
        entry.moves.append(move);
    }
    entry.sheet = text(object, "sheet");
    entry.part = text(object, "part");
    entry.group = text(object, "group");
    entry.groupTo = text(object, "groupTo");
    entry.source = text(object, "source");
    entry.sheets = texts(object, "sheets");
    entry.copies = texts(object, "copies");
    entry.digest = text(object, "digest").toLatin1();
    entry.keepsLocal = object.value(QStringLiteral("keepsLocal")).toBool();
    entry.meta = object.value(QStringLiteral("meta")).toObject();
    for (const QString& digest : texts(object, "digests"))
        entry.digests << digest.toLatin1();
    entry.pattern = text(object, "pattern");
    entry.options = object.value(QStringLiteral("options")).toInt();
    entry.templ = text(object, "template");
    entry.items = texts(object, "items");
    entry.done = qsizetype(object.value(QStringLiteral("done")).toDouble());
    entry.made = qsizetype(object.value(QStringLiteral("made")).toDouble());
    return entry;
}

StoreJournal::StoreJournal(const QString& hiddenFolder) : m_folder(hiddenFolder) {}

QString StoreJournal::path() const
{
    return QDir(m_folder).filePath(fileName);
}

// A missing or unreadable file and text that is not the expected JSON both come out as an empty
// list, since Qt's JSON accessors return empty objects and arrays instead of failing.
QList<StoreJournal::Entry> StoreJournal::entries() const
{
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Entry> list;
    const QJsonArray array =
        QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("entries")).toArray();
    for (const QJsonValue& value : array) {
        if (const std::optional<Entry> entry = Entry::decode(value.toObject()))
            list.append(*entry);
    }
    return list;
}

std::optional<QString> StoreJournal::store(const QList<Entry>& entries)
{
    if (entries.isEmpty()) {
        FaultPoint::reach();
        QFile::remove(path());
        // The removal is a change to the folder, so the folder is what gets synced; otherwise a
        // crash could bring back a record whose operation is already over.
        FolderSync::sync(m_folder);
        FaultPoint::reach();
        return std::nullopt;
    }
    QJsonArray array;
    for (const Entry& entry : entries)
        array.append(entry.encode());
    const QByteArray bytes = QJsonDocument(QJsonObject{{QStringLiteral("entries"), array}}).toJson();
    if (const std::optional<QString> error = TextFile::writeAtomically(path(), bytes))
        return error;
    FolderSync::sync(m_folder);
    return std::nullopt;
}

std::optional<QString> StoreJournal::begin(Entry& entry)
{
    // The id is written into the caller's entry, and that entry must be passed to update and end
    // later; a copy taken before begin would match nothing.
    entry.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!QDir(m_folder).exists() && !QDir().mkpath(m_folder))
        return QStringLiteral("%1: %2").arg(m_folder, SystemError::text(errno));
    QList<Entry> list = entries();
    list.append(entry);
    return store(list);
}

std::optional<QString> StoreJournal::update(const Entry& entry)
{
    QList<Entry> list = entries();
    // An entry whose id is not listed changes nothing, and the same list is written again.
    for (Entry& listed : list) {
        if (listed.id == entry.id)
            listed = entry;
    }
    return store(list);
}

void StoreJournal::end(const Entry& entry)
{
    QList<Entry> list = entries();
    list.removeIf([&](const Entry& listed) { return listed.id == entry.id; });
    store(list);
}

QByteArray StoreJournal::digestOf(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The hash reads the file through the device instead of loading it whole. An empty file still
    // gives 64 hex characters, so an empty result means that the file could not be opened.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}
