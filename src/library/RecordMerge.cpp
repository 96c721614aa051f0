/*
 * Merges two records value by value against an optional common base and builds a new result,
 * leaving the inputs unchanged. `meta` and `stats` are the entry points: they split the records
 * into maps, lists and fields until `pick` chooses one of two values or `count` combines two
 * numbers. The base travels down as a pointer, and its two kinds of nothing must stay apart: a
 * null pointer means the past is unknown, a pointer to an absent value means the value was known
 * not to be there. Lists with ids pass through maps, which lose their order, so it is rebuilt from
 * the two sides afterwards.
 */
#include "library/RecordMerge.h"

#include <QSet>
#include <algorithm>

namespace RecordMerge {

namespace {

using namespace LibraryRecords;

// One value of both sides. `base` is null when nothing is known of before, else it points at
// the value as it was (absent or not).
template <typename T>
std::optional<T> pick(const std::optional<T>* base, const std::optional<T>& current,
                      const std::optional<T>& other, Newer newer)
{
    // Also covers both sides absent, and both having made the same change: neither is a conflict.
    if (current == other)
        return current;
    // The side equal to the base did not change, so the other one stands, even when it is absent.
    // With base 3, current 3 and other 5 the result is 5; with base 3, current absent and other 3
    // the value stays removed.
    if (base) {
        if (*base == current)
            return other;
        if (*base == other)
            return current;
    }
    // Both sides changed it, or nothing says which did. A side without the value removed it
    // only when it was there before; otherwise the other side added it.
    if ((!current || !other) && !(base && base->has_value()))
        return current ? current : other;
    // Left are two different values, or a removal against a change. With base 3, current absent
    // and other 5, `Newer::other` gives 5 and `Newer::current` keeps the removal.
    return newer == Newer::other ? other : current;
}

// Key by key; `merge` gets the three optional values (the base's null when unknown) and
// gives the result, absent to leave the key out.
template <typename Key, typename Value, typename Merge>
QMap<Key, Value> mergeMap(const QMap<Key, Value>* base, const QMap<Key, Value>& current,
                          const QMap<Key, Value>& other, Merge merge)
{
    // The union of both sides' keys. A key found only in the base is not visited: both sides
    // removed it, so it stays out of the result.
    QList<Key> keys = current.keys();
    for (auto it = other.keyBegin(); it != other.keyEnd(); ++it) {
        if (!current.contains(*it))
            keys.append(*it);
    }
    QMap<Key, Value> result;
    for (const Key& key : std::as_const(keys)) {
        const auto find = [&](const QMap<Key, Value>& map) {
            const auto found = map.constFind(key);
            return found == map.cend() ? std::optional<Value>() : std::optional<Value>(*found);
        };
        // When there is a base without this key, `before` stays empty but its address is still
        // passed on, which tells `merge` that the key is new rather than of unknown past.
        std::optional<Value> before;
        if (base)
            before = find(*base);
        // The condition tests whether there is a value, not what it is: a merged 0 or false is
        // still inserted.
        if (const std::optional<Value> merged = merge(base ? &before : nullptr, find(current), find(other)))
            result.insert(key, *merged);
    }
    return result;
}

// For values merged as a whole: when both sides changed the same key, one side's value is taken
// and the other's is dropped, without looking inside.
template <typename Key, typename Value>
QMap<Key, Value> mergeMap(const QMap<Key, Value>* base, const QMap<Key, Value>& current,
                          const QMap<Key, Value>& other, Newer newer)
{
    return mergeMap(
        base, current, other,
        [newer](const std::optional<Value>* before, const std::optional<Value>& mine,
                const std::optional<Value>& theirs) { return pick(before, mine, theirs, newer); });
}

// An absent map reads as an empty one; the result is absent only when both sides had none.
template <typename Map, typename MergeMaps>
std::optional<Map> mergeOptionalMap(const std::optional<Map>* base, const std::optional<Map>& current,
                                    const std::optional<Map>& other, MergeMaps merge)
{
    // A base whose map is absent becomes an empty map but still counts as a known base, so entries
    // of either side are additions. The local must outlive the call below, which receives its
    // address.
    const Map before = base ? base->value_or(Map()) : Map();
    Map result = merge(base ? &before : nullptr, current.value_or(Map()), other.value_or(Map()));
    // A map that either side had stays present even when the merge empties it. With base {a},
    // current {a} and other {}, the result is an empty map, not an absent one.
    if (result.isEmpty() && !current && !other)
        return std::nullopt;
    return result;
}

template <typename Map>
std::optional<Map> mergeOptionalMap(const std::optional<Map>* base, const std::optional<Map>& current,
                                    const std::optional<Map>& other, Newer newer)
{
    return mergeOptionalMap(base, current, other,
                            [newer](const Map* before, const Map& mine, const Map& theirs) {
                                return mergeMap(before, mine, theirs, newer);
                            });
}

template <typename T, typename Field>
void mergeField(T& result, const T* base, const T& current, const T& other, Field field, Newer newer)
{
    // Points into the base rather than copying the field, and passes null on when there is no
    // base. The fields must be optionals, since `pick` reads an absent one as not set.
    result.*field = pick(base ? &(base->*field) : nullptr, current.*field, other.*field, newer);
}

// The result starts blank, so a field added to SheetMeta needs its own line here; without it every
// merge would drop that field.
SheetMeta mergeEntry(const SheetMeta* base, const SheetMeta& current, const SheetMeta& other, Newer newer)
{
    SheetMeta result;
    mergeField(result, base, current, other, &SheetMeta::favorite, newer);
    mergeField(result, base, current, other, &SheetMeta::goalKind, newer);
    mergeField(result, base, current, other, &SheetMeta::goalTarget, newer);
    mergeField(result, base, current, other, &SheetMeta::originalPath, newer);
    mergeField(result, base, current, other, &SheetMeta::id, newer);
    mergeField(result, base, current, other, &SheetMeta::status, newer);
    mergeField(result, base, current, other, &SheetMeta::synopsis, newer);
    mergeField(result, base, current, other, &SheetMeta::entity, newer);
    mergeField(result, base, current, other, &SheetMeta::aliases, newer);
    mergeField(result, base, current, other, &SheetMeta::revision, newer);
    mergeField(result, base, current, other, &SheetMeta::editedBy, newer);
    mergeField(result, base, current, other, &SheetMeta::lockRemoved, newer);
    return result;
}

// Sets and lists keyed by an id become maps for the merge, and back.
QMap<QString, bool> asSet(const std::optional<QStringList>& list)
{
    // Only the presence of a key carries meaning; the value is true throughout. Repeated items
    // collapse into one.
    QMap<QString, bool> set;
    for (const QString& item : list.value_or(QStringList()))
        set.insert(item, true);
    return set;
}

QMap<QUuid, SmartGroup> byId(const std::optional<QList<SmartGroup>>& groups)
{
    // Where a list repeats an id, the last group with it replaces the earlier ones.
    QMap<QUuid, SmartGroup> map;
    for (const SmartGroup& group : groups.value_or(QList<SmartGroup>()))
        map.insert(group.id, group);
    return map;
}

std::optional<QList<SmartGroup>> mergeSmartGroups(const std::optional<QList<SmartGroup>>* base,
                                                  const std::optional<QList<SmartGroup>>& current,
                                                  const std::optional<QList<SmartGroup>>& other, Newer newer)
{
    // Built even without a base, but then unused: the merge gets null instead, so that an unknown
    // past is not mistaken for an empty one.
    const QMap<QUuid, SmartGroup> before = base ? byId(*base) : QMap<QUuid, SmartGroup>();
    const QMap<QUuid, SmartGroup> merged =
        mergeMap(base ? &before : nullptr, byId(current), byId(other), newer);
    if (merged.isEmpty() && !current && !other)
        return std::nullopt;
    // The current side's order, then what only the other side has, in its order.
    QList<SmartGroup> result;
    for (const QList<SmartGroup>& side :
         {current.value_or(QList<SmartGroup>()), other.value_or(QList<SmartGroup>())}) {
        for (const SmartGroup& group : side) {
            // The content comes from the merged map, not from the list being walked, so a group
            // placed by the current side's order may carry the other side's changes. An id missing
            // from the map was removed by the merge.
            const auto found = merged.constFind(group.id);
            if (found != merged.cend() && std::none_of(result.cbegin(), result.cend(),
                                                       [&](const SmartGroup& g) { return g.id == group.id; }))
                result.append(*found);
        }
    }
    return result;
}

std::optional<QStringList> mergeLockedGroups(const std::optional<QStringList>* base,
                                             const std::optional<QStringList>& current,
                                             const std::optional<QStringList>& other, Newer newer)
{
    const QMap<QString, bool> before = base ? asSet(*base) : QMap<QString, bool>();
    // With only present or absent to compare, two sides that differ cannot both differ from a
    // known base, so `newer` decides nothing here. With base [A, B], current [A] and other [A, B,
    // C], B is removed and C added, giving [A, C]. Without a base the result is the union.
    const QMap<QString, bool> merged =
        mergeMap(base ? &before : nullptr, asSet(current), asSet(other), newer);
    if (merged.isEmpty() && !current && !other)
        return std::nullopt;
    QStringList result;
    for (const QStringList& side : {current.value_or(QStringList()), other.value_or(QStringList())}) {
        for (const QString& group : side) {
            if (merged.contains(group) && !result.contains(group))
                result.append(group);
        }
    }
    return result;
}

// ----- statistics

qint64 count(const qint64* base, qint64 current, qint64 other)
{
    // The base is contained in both numbers, so it is taken off once. With base 100, current 150
    // and other 130 the result is 180: 100 plus growths of 50 and 30. Without a base the same two
    // numbers give 150.
    if (base)
        return current + other - *base;
    return std::max(current, other);
}

QMap<QString, qint64> mergeCounts(const QMap<QString, qint64>* base, const QMap<QString, qint64>& current,
                                  const QMap<QString, qint64>& other)
{
    return mergeMap(base, current, other,
                    [](const std::optional<qint64>* before, const std::optional<qint64>& mine,
                       const std::optional<qint64>& theirs) -> std::optional<qint64> {
                        // A key missing from the base or from a side counts as 0. A key new on
                        // both sides, with 40 and 25 over a known base, gives 65. The merge
                        // returns a number for each key it visits, so a key that one side lost
                        // stays, if only with 0.
                        const qint64 was = before ? before->value_or(0) : 0;
                        return count(before ? &was : nullptr, mine.value_or(0), theirs.value_or(0));
                    });
}

std::optional<QList<qint64>> mergeHours(const std::optional<QList<qint64>>* base,
                                        const std::optional<QList<qint64>>& current,
                                        const std::optional<QList<qint64>>& other)
{
    if (!current && !other)
        return std::nullopt;
    const QList<qint64> mine = current.value_or(QList<qint64>());
    const QList<qint64> theirs = other.value_or(QList<qint64>());
    const QList<qint64> before = base ? base->value_or(QList<qint64>()) : QList<qint64>();
    // As long as the longer side; positions a shorter list lacks read as 0. With before [3], mine
    // [5, 2] and theirs [4] the result is [6, 2]: 5 + 4 - 3, then 2 + 0 - 0.
    QList<qint64> result(std::max(mine.size(), theirs.size()), 0);
    for (qsizetype i = 0; i < result.size(); ++i) {
        const qint64 was = before.value(i, 0);
        result[i] = count(base ? &was : nullptr, mine.value(i, 0), theirs.value(i, 0));
    }
    return result;
}

// Takes no base: the result is the union of both sides, so a sprint that only one side lacks is
// kept, whether it was removed there or added on the other.
std::optional<QList<SprintRecord>> mergeSprints(const std::optional<QList<SprintRecord>>& current,
                                                const std::optional<QList<SprintRecord>>& other)
{
    if (!current && !other)
        return std::nullopt;
    QList<SprintRecord> result = current.value_or(QList<SprintRecord>());
    for (const SprintRecord& sprint : other.value_or(QList<SprintRecord>())) {
        // Compares whole records, so a sprint known to both sides is not listed twice, while two
        // that differ in any compared part are both kept.
        if (!result.contains(sprint))
            result.append(sprint);
    }
    // Must come before the cut below, which takes the surplus from the front and relies on the
    // oldest being there. Being stable, it leaves sprints of equal date in their order, the
    // current side's first.
    std::stable_sort(result.begin(), result.end(),
                     [](const SprintRecord& a, const SprintRecord& b) { return a.date < b.date; });
    if (result.size() > WritingStats::maxSprints)
        result.remove(0, result.size() - WritingStats::maxSprints);
    return result;
}

} // namespace

LibraryRecords::Meta meta(const Meta* base, const Meta& current, const Meta& other, Newer newer)
{
    Meta result;
    // An entry is not picked whole but goes through `mergeEntry`, so the two sides may each supply
    // some of its fields.
    const QMap<QString, SheetMeta> sheets =
        mergeMap(base ? static_cast<const QMap<QString, SheetMeta>*>(&base->sheets) : nullptr, current.sheets,
                 other.sheets,
                 [newer](const std::optional<SheetMeta>* before, const std::optional<SheetMeta>& mine,
                         const std::optional<SheetMeta>& theirs) -> std::optional<SheetMeta> {
                     // A missing entry reads as a blank one. If one side deleted an entry and the
                     // other left it as in the base, each field resolves to absent and a blank
                     // entry remains.
                     const SheetMeta was = before ? before->value_or(SheetMeta()) : SheetMeta();
                     return mergeEntry(before ? &was : nullptr, mine.value_or(SheetMeta()),
                                       theirs.value_or(SheetMeta()), newer);
                 });
    result.sheets = CanonicalText::Map<SheetMeta>(sheets);
    // Needed because the merge above returns an entry for each path it visits: this is what
    // finally drops the sheets whose fields all came out absent.
    result.removeEmptySheets();

    // Gives the address of one member inside the base, or null without a base, so each merge below
    // sees the same known or unknown past.
    const auto field = [&](auto member) { return base ? &(base->*member) : nullptr; };
    result.groupOrder =
        mergeOptionalMap(field(&Meta::groupOrder), current.groupOrder, other.groupOrder, newer);
    result.groupGoals =
        mergeOptionalMap(field(&Meta::groupGoals), current.groupGoals, other.groupGoals, newer);
    result.groupStyles =
        mergeOptionalMap(field(&Meta::groupStyles), current.groupStyles, other.groupStyles, newer);
    using Publications = QMap<QString, QMap<QString, Publication>>;
    result.publications = mergeOptionalMap(
        field(&Meta::publications), current.publications, other.publications,
        [newer](const Publications* before, const Publications& mine, const Publications& theirs) {
            // Two levels deep: the outer keys are walked here and each inner map is merged key by
            // key, so publications that the two sides added under one outer key both survive. An
            // outer key that either side has stays, with an empty map if everything under it was
            // removed.
            return mergeMap(before, mine, theirs,
                            [newer](const std::optional<QMap<QString, Publication>>* was,
                                    const std::optional<QMap<QString, Publication>>& a,
                                    const std::optional<QMap<QString, Publication>>& b) {
                                return mergeOptionalMap(was, a, b, newer);
                            });
        });
    result.smartGroups =
        mergeSmartGroups(field(&Meta::smartGroups), current.smartGroups, other.smartGroups, newer);
    result.lockedGroups =
        mergeLockedGroups(field(&Meta::lockedGroups), current.lockedGroups, other.lockedGroups, newer);
    // Taken whole from one side, so the result cannot mix parts of two different locks.
    // `lockPending` is decided separately.
    result.lock = pick(field(&Meta::lock), current.lock, other.lock, newer);
    result.lockPending = pick(field(&Meta::lockPending), current.lockPending, other.lockPending, newer);
    return result;
}

WritingStats stats(const WritingStats* base, const WritingStats& current, const WritingStats& other,
                   Newer newer)
{
    WritingStats result;
    result.days = mergeCounts(base ? &base->days : nullptr, current.days, other.days);
    // Kept outside the block so that its address stays valid for the call. A base without minutes
    // counts as one with none, so all minutes on either side are growth.
    const QMap<QString, qint64> minutesBefore =
        base ? base->minutes.value_or(QMap<QString, qint64>()) : QMap<QString, qint64>();
    // Minutes stay absent when neither side recorded them, instead of becoming an empty map.
    if (current.minutes || other.minutes) {
        result.minutes =
            mergeCounts(base ? &minutesBefore : nullptr, current.minutes.value_or(QMap<QString, qint64>()),
                        other.minutes.value_or(QMap<QString, qint64>()));
    }
    result.hourWords = mergeHours(base ? &base->hourWords : nullptr, current.hourWords, other.hourWords);
    result.hourMinutes =
        mergeHours(base ? &base->hourMinutes : nullptr, current.hourMinutes, other.hourMinutes);
    result.sprints = mergeSprints(current.sprints, other.sprints);
    // A setting rather than a count, so it is picked, not added up; it is the one value here that
    // `newer` can decide.
    result.dailyGoal = pick(base ? &base->dailyGoal : nullptr, current.dailyGoal, other.dailyGoal, newer);
    return result;
}

} // namespace RecordMerge
