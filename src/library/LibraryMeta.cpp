/*
 * Turns the library's metadata between JSON text and typed records, and tests sheets against saved
 * filters. Reading goes through Meta::decode, which hands one shared Reader down to the record
 * decoders; they return a record even after a failure, so a result counts only once reader.ok()
 * has been asked. Writing runs the other way, from Meta::encode through Meta::toJson to the toJson
 * overload of each record. Both directions name their keys by hand, so a new field needs a line in
 * each, and a sheet field also one in filledIn and a decision in isEmpty.
 */
#include "library/LibraryMeta.h"

#include <algorithm>

#include "text/TextTools.h"

#include "library/JsonCoding.h"
#include "library/LibrarySheet.h"
#include "library/SheetId.h"
#include "platform/Clock.h"

#include <QHash>
#include <QJsonDocument>

using namespace JsonCoding;

namespace LibraryRecords {

namespace {

// The array keeps the order of the list, so smart groups come back from decode in the order they
// were written. An empty list gives an empty array, which is not the same as a missing key.
template <typename T, typename Encode> QJsonArray listToJson(const QList<T>& items, Encode encode)
{
    QJsonArray array;
    for (const T& item : items)
        array.append(encode(item));
    return array;
}

// Counts elapsed milliseconds, not calendar days: for days = 7 the limit is 604,800,000 ms, and a
// sheet changed exactly that long ago still passes. A date ahead of the clock gives a negative
// age, which passes for zero or more days.
bool updatedWithin(const QDateTime& updated, qint64 days)
{
    // Without a valid date there is no age to compare, so the sheet counts as not recent.
    if (!updated.isValid())
        return false;
    const double age = double(Clock::now().toMSecsSinceEpoch() - updated.toMSecsSinceEpoch());
    // The product is formed as a double because the number of days can come from the file, and a
    // huge one would overflow 64-bit integers.
    return age <= double(days) * 86400000.0;
}

} // namespace

// Each test below can only reject, so a group with no condition set matches all sheets outside the
// trash.
bool SmartGroup::matches(const LibrarySheet& sheet) const
{
    if (sheet.trashed())
        return false;
    if (text) {
        // A text of nothing but spaces sets no condition. Otherwise both sides go through the same
        // folding before they are compared. Asking for the content builds it if the sheet still
        // holds it as a source.
        const QString wanted = TextTools::trimmedSpaces(*text);
        if (!wanted.isEmpty() &&
            !TextTools::searchFolded(sheet.content()).contains(TextTools::searchFolded(wanted)))
            return false;
    }
    // An empty list has to be skipped here: none_of is true for an empty range and would reject
    // each sheet. Tags are compared exactly, without the folding used for the text: wanted "a" and
    // "b" match a sheet tagged "b" and "c", but not one tagged "B".
    if (tags && !tags->isEmpty()) {
        const QStringList own = sheet.tags();
        if (std::none_of(tags->cbegin(), tags->cend(), [&](const QString& tag) { return own.contains(tag); }))
            return false;
    }
    if (group && !sheet.isIn(*group))
        return false;
    // False means the same as unset; it does not ask for sheets that are not favorites. hasNotes
    // and hasGoal below work the same way.
    if (favoritesOnly.value_or(false) && !sheet.favorite())
        return false;
    if (updatedWithinDays && !updatedWithin(sheet.updatedAt(), *updatedWithinDays))
        return false;
    // The flag is asked first, so the text is searched for the opening mark of a note only when
    // the flag is off.
    if (hasNotes.value_or(false) && !sheet.hasNotes() && !sheet.content().contains(QLatin1String("{>>")))
        return false;
    if (hasGoal.value_or(false) && !sheet.goalKind())
        return false;
    return true;
}

// Leaves out the tags and the three yes/no conditions. Equal groups still hash alike, as a hash
// needs; groups that differ only in those fields share a hash and are told apart by operator==.
size_t qHash(const SmartGroup& group, size_t seed)
{
    return qHashMulti(seed, group.id, group.name, group.text.value_or(QString()),
                      group.group.value_or(QString()), group.updatedWithinDays.value_or(-1));
}

// Two kinds of test are mixed here. For favorite, synopsis, aliases, revision and lockRemoved the
// value counts, so false or an empty text says nothing. For the others presence counts: a status
// set to an empty string still keeps the entry.
bool SheetMeta::isEmpty() const
{
    return !favorite.value_or(false) && !goalKind && !originalPath && !id && !status && !entity &&
           !editedBy && synopsis.value_or(QString()).isEmpty() && aliases.value_or(QStringList()).isEmpty() &&
           !revision.value_or(false) && !lockRemoved.value_or(false);
}

void Meta::removeEmptySheets()
{
    // Looked over without writing first: a record shared with a copy (the one a background
    // write is encoding) is not copied for nothing.
    const auto isEmpty = [](const SheetMeta& entry) { return entry.isEmpty(); };
    // The map's iterators give the bare value, while removeIf passes an entry to be asked for its
    // value(), hence the wrapping lambda.
    if (std::any_of(sheets.cbegin(), sheets.cend(), isEmpty))
        sheets.removeIf([&](const auto& entry) { return isEmpty(entry.value()); });
}

// Only the target must be there; a goal without a deadline or a reminder is complete.
GroupGoal decodeGroupGoal(Reader& reader, const QJsonValue& value)
{
    const QJsonObject object = reader.object(value);
    GroupGoal goal;
    goal.target = reader.required(object, QLatin1String("target"), &Reader::integer);
    goal.deadline = reader.optional(object, QLatin1String("deadline"), &Reader::date);
    goal.reminderMinutes = reader.optional(object, QLatin1String("reminderMinutes"), &Reader::integer);
    return goal;
}

// The id and the name are required. A condition the file does not give stays unset, which
// matches() reads as no restriction.
SmartGroup decodeSmartGroup(Reader& reader, const QJsonValue& value)
{
    const QJsonObject object = reader.object(value);
    SmartGroup group;
    group.id = reader.required(object, QLatin1String("id"), &Reader::uuid);
    group.name = reader.required(object, QLatin1String("name"), &Reader::string);
    group.text = reader.optional(object, QLatin1String("text"), &Reader::string);
    group.tags = reader.optional(object, QLatin1String("tags"), &Reader::stringList);
    group.group = reader.optional(object, QLatin1String("group"), &Reader::string);
    group.favoritesOnly = reader.optional(object, QLatin1String("favoritesOnly"), &Reader::boolean);
    group.updatedWithinDays = reader.optional(object, QLatin1String("updatedWithinDays"), &Reader::integer);
    group.hasNotes = reader.optional(object, QLatin1String("hasNotes"), &Reader::boolean);
    group.hasGoal = reader.optional(object, QLatin1String("hasGoal"), &Reader::boolean);
    return group;
}

// The address may be missing, but a publication without its post id or date fails the whole
// decoding.
Publication decodePublication(Reader& reader, const QJsonValue& value)
{
    const QJsonObject object = reader.object(value);
    Publication publication;
    publication.postID = reader.required(object, QLatin1String("postID"), &Reader::string);
    publication.url = reader.optional(object, QLatin1String("url"), &Reader::string);
    publication.date = reader.required(object, QLatin1String("date"), &Reader::date);
    return publication;
}

// Both parts are optional, so an empty object is accepted and gives an appearance whose isEmpty()
// is true.
GroupAppearance decodeGroupAppearance(Reader& reader, const QJsonValue& value)
{
    const QJsonObject object = reader.object(value);
    GroupAppearance appearance;
    appearance.icon = reader.optional(object, QLatin1String("icon"), &Reader::string);
    appearance.color = reader.optional(object, QLatin1String("color"), &Reader::string);
    return appearance;
}

SheetMeta decodeSheetMeta(Reader& reader, const QJsonValue& value)
{
    const QJsonObject object = reader.object(value);
    SheetMeta sheet;
    sheet.favorite = reader.optional(object, QLatin1String("favorite"), &Reader::boolean);
    sheet.goalKind = reader.optional(object, QLatin1String("goalKind"), &Reader::string);
    sheet.goalTarget = reader.optional(object, QLatin1String("goalTarget"), &Reader::integer);
    sheet.originalPath = reader.optional(object, QLatin1String("originalPath"), &Reader::string);
    sheet.id = reader.optional(object, QLatin1String("id"), &Reader::string);
    // A malformed id is dropped without failing the reader, so the other fields of the entry
    // survive.
    if (sheet.id && !SheetId::isValid(*sheet.id))
        sheet.id.reset();
    sheet.status = reader.optional(object, QLatin1String("status"), &Reader::string);
    sheet.synopsis = reader.optional(object, QLatin1String("synopsis"), &Reader::string);
    sheet.entity = reader.optional(object, QLatin1String("entity"), &Reader::string);
    sheet.aliases = reader.optional(object, QLatin1String("aliases"), &Reader::stringList);
    sheet.revision = reader.optional(object, QLatin1String("revision"), &Reader::boolean);
    sheet.editedBy = reader.optional(object, QLatin1String("editedBy"), &Reader::string);
    sheet.lockRemoved = reader.optional(object, QLatin1String("lockRemoved"), &Reader::boolean);
    return sheet;
}

namespace {

// Merges field by field, not entry by entry: if kept has a goal kind but no target, it keeps its
// kind and takes the target of other.
SheetMeta filledIn(const SheetMeta& kept, const SheetMeta& other)
{
    SheetMeta result = kept;
    const auto fill = [](auto& field, const auto& from) {
        // Presence decides, not the value: a favorite of false in kept stays false even where
        // other says true.
        if (!field)
            field = from;
    };
    fill(result.favorite, other.favorite);
    fill(result.goalKind, other.goalKind);
    fill(result.goalTarget, other.goalTarget);
    fill(result.originalPath, other.originalPath);
    fill(result.id, other.id);
    fill(result.status, other.status);
    fill(result.synopsis, other.synopsis);
    fill(result.entity, other.entity);
    fill(result.aliases, other.aliases);
    fill(result.revision, other.revision);
    fill(result.editedBy, other.editedBy);
    fill(result.lockRemoved, other.lockRemoved);
    return result;
}

} // namespace

// All or nothing: one bad record makes the whole result empty, so a caller never gets a half-read
// Meta.
std::optional<Meta> Meta::decode(const QByteArray& json)
{
    const std::optional<QJsonObject> parsed = JsonCoding::parseObject(json);
    if (!parsed)
        return std::nullopt;
    const QJsonObject& object = *parsed;

    Reader reader;
    Meta meta;
    // One sheet under two spellings of its path (written so by an older version): the entry of
    // the composed spelling wins, the other only fills in what it lacks.
    meta.sheets = CanonicalText::Map<SheetMeta>(
        reader.map<QMap<QString, SheetMeta>>(
            reader.required(object, QLatin1String("sheets"), &Reader::object), decodeSheetMeta),
        filledIn);
    // For this and the optional records below, a missing key leaves the member unset, while an
    // empty object gives an empty map. toJson keeps the two apart when it writes.
    meta.groupOrder =
        reader.optionalRecord(object, QLatin1String("groupOrder"), [](Reader& r, const QJsonValue& v) {
            return r.map<QMap<QString, QStringList>>(
                v, [](Reader& r, const QJsonValue& v) { return r.stringList(v); });
        });
    meta.groupGoals =
        reader.optionalRecord(object, QLatin1String("groupGoals"), [](Reader& r, const QJsonValue& v) {
            return r.map<QMap<QString, GroupGoal>>(v, decodeGroupGoal);
        });
    meta.smartGroups =
        reader.optionalRecord(object, QLatin1String("smartGroups"), [](Reader& r, const QJsonValue& v) {
            QList<SmartGroup> groups;
            // Items are appended even after one has failed; the failure stays with the reader and
            // is noticed at the end.
            for (const QJsonValue& item : r.array(v))
                groups.append(decodeSmartGroup(r, item));
            return groups;
        });
    // Maps nested two deep: the inner one is keyed by publish target, so one outer key can hold a
    // publication for each of several targets.
    meta.publications =
        reader.optionalRecord(object, QLatin1String("publications"), [](Reader& r, const QJsonValue& v) {
            return r.map<QMap<QString, QMap<QString, Publication>>>(v, [](Reader& r, const QJsonValue& v) {
                return r.map<QMap<QString, Publication>>(v, decodePublication);
            });
        });
    meta.lock = reader.optionalRecord(object, QLatin1String("lock"), [](Reader& r, const QJsonValue& v) {
        std::optional<LockInfo> lock = LockInfo::fromJson(v);
        // LockInfo parses itself and does not know the reader, so its failure has to be passed on
        // by hand. The default lock returned then is only there to satisfy the return type: decode
        // gives nothing once the reader has failed. lockPending follows the same pattern.
        if (!lock)
            r.fail();
        return lock.value_or(LockInfo());
    });
    meta.lockPending =
        reader.optionalRecord(object, QLatin1String("lockPending"), [](Reader& r, const QJsonValue& v) {
            std::optional<PendingLock> pending = PendingLock::fromJson(v);
            if (!pending)
                r.fail();
            return pending.value_or(PendingLock());
        });
    meta.lockedGroups = reader.optional(object, QLatin1String("lockedGroups"), &Reader::stringList);
    meta.groupStyles =
        reader.optionalRecord(object, QLatin1String("groupStyles"), [](Reader& r, const QJsonValue& v) {
            return r.map<QMap<QString, GroupAppearance>>(v, decodeGroupAppearance);
        });

    // The single place where failures collected by the reader turn into an empty result; records
    // read after this check would go unverified.
    if (!reader.ok())
        return std::nullopt;
    return meta;
}

// The target is written in all cases, even when 0, because decodeGroupGoal requires the key.
QJsonObject toJson(const GroupGoal& goal)
{
    QJsonObject object;
    object.insert(QLatin1String("target"), goal.target);
    insertOptional(object, QLatin1String("deadline"), goal.deadline);
    insertOptional(object, QLatin1String("reminderMinutes"), goal.reminderMinutes);
    return object;
}

QJsonObject toJson(const SmartGroup& group)
{
    QJsonObject object;
    // The namespace must be spelled out: inside LibraryRecords the overloads for records hide
    // those that JsonCoding offers for plain values.
    object.insert(QLatin1String("id"), JsonCoding::toJson(group.id));
    object.insert(QLatin1String("name"), group.name);
    insertOptional(object, QLatin1String("text"), group.text);
    insertOptional(object, QLatin1String("tags"), group.tags);
    insertOptional(object, QLatin1String("group"), group.group);
    insertOptional(object, QLatin1String("favoritesOnly"), group.favoritesOnly);
    insertOptional(object, QLatin1String("updatedWithinDays"), group.updatedWithinDays);
    insertOptional(object, QLatin1String("hasNotes"), group.hasNotes);
    insertOptional(object, QLatin1String("hasGoal"), group.hasGoal);
    return object;
}

QJsonObject toJson(const Publication& publication)
{
    QJsonObject object;
    object.insert(QLatin1String("postID"), publication.postID);
    insertOptional(object, QLatin1String("url"), publication.url);
    object.insert(QLatin1String("date"), JsonCoding::toJson(publication.date));
    return object;
}

QJsonObject toJson(const GroupAppearance& appearance)
{
    QJsonObject object;
    insertOptional(object, QLatin1String("icon"), appearance.icon);
    insertOptional(object, QLatin1String("color"), appearance.color);
    return object;
}

// The order of the insertions does not show in the file, since QJsonObject keeps its keys sorted.
QJsonObject toJson(const SheetMeta& sheet)
{
    QJsonObject object;
    insertOptional(object, QLatin1String("aliases"), sheet.aliases);
    insertOptional(object, QLatin1String("editedBy"), sheet.editedBy);
    insertOptional(object, QLatin1String("entity"), sheet.entity);
    insertOptional(object, QLatin1String("favorite"), sheet.favorite);
    insertOptional(object, QLatin1String("goalKind"), sheet.goalKind);
    insertOptional(object, QLatin1String("goalTarget"), sheet.goalTarget);
    insertOptional(object, QLatin1String("id"), sheet.id);
    insertOptional(object, QLatin1String("lockRemoved"), sheet.lockRemoved);
    insertOptional(object, QLatin1String("originalPath"), sheet.originalPath);
    insertOptional(object, QLatin1String("revision"), sheet.revision);
    insertOptional(object, QLatin1String("status"), sheet.status);
    insertOptional(object, QLatin1String("synopsis"), sheet.synopsis);
    return object;
}

QJsonObject Meta::toJson() const
{
    // Qualified because a plain toJson in a member function would find Meta::toJson, which takes
    // no argument, and hide the overloads for records.
    const auto encodeRecord = [](const auto& record) { return LibraryRecords::toJson(record); };
    QJsonObject object;
    // Written even when there are no sheets, because decode refuses an object without this key.
    object.insert(QLatin1String("sheets"), mapToJson(sheets, encodeRecord));
    // An unset member leaves its key out, while a set but empty one is written as an empty object
    // or array, so decoding gives back an equal Meta.
    if (groupOrder)
        object.insert(QLatin1String("groupOrder"), mapToJson(*groupOrder, [](const QStringList& names) {
                          return JsonCoding::toJson(names);
                      }));
    if (groupGoals)
        object.insert(QLatin1String("groupGoals"), mapToJson(*groupGoals, encodeRecord));
    if (smartGroups)
        object.insert(QLatin1String("smartGroups"), listToJson(*smartGroups, encodeRecord));
    if (publications)
        object.insert(QLatin1String("publications"), mapToJson(*publications, [&](const auto& byTarget) {
                          return mapToJson(byTarget, encodeRecord);
                      }));
    if (lock)
        object.insert(QLatin1String("lock"), lock->toJson());
    if (lockPending)
        object.insert(QLatin1String("lockPending"), lockPending->toJson());
    insertOptional(object, QLatin1String("lockedGroups"), lockedGroups);
    if (groupStyles)
        object.insert(QLatin1String("groupStyles"), mapToJson(*groupStyles, encodeRecord));
    return object;
}

// Calls the member toJson() for the object, then the one of QJsonDocument for the UTF-8 text.
QByteArray Meta::encode() const
{
    return QJsonDocument(toJson()).toJson(QJsonDocument::Indented);
}

} // namespace LibraryRecords
