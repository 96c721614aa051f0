#pragma once

#include "library/CanonicalText.h"
#include "lock/LockInfo.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QStringList>
#include <QUuid>
#include <optional>

namespace JsonCoding {
class Reader;
}

class LibrarySheet;

// The records of `.vellora/knihovna.json` and their exact JSON coding. `LibraryStore`
// exposes them under its own name (`LibraryStore::Meta` and so on).
namespace LibraryRecords {

using LockInfo = ::LockInfo;
using PendingLock = ::PendingLock;

struct GroupGoal {
    qint64 target = 0;
    std::optional<QDateTime> deadline;
    std::optional<qint64> reminderMinutes;

    bool operator==(const GroupGoal&) const = default;
};

struct SmartGroup {
    QUuid id;
    QString name;
    std::optional<QString> text;
    std::optional<QStringList> tags;
    std::optional<QString> group;
    std::optional<bool> favoritesOnly;
    std::optional<qint64> updatedWithinDays;
    std::optional<bool> hasNotes;
    std::optional<bool> hasGoal;

    bool operator==(const SmartGroup&) const = default;
    // Every condition that is set holds; of the tags any one is enough. Nothing in the trash
    // matches.
    bool matches(const LibrarySheet& sheet) const;
};

size_t qHash(const SmartGroup& group, size_t seed = 0);

struct Publication {
    QString postID;
    std::optional<QString> url;
    QDateTime date;

    bool operator==(const Publication&) const = default;
};

// The look of a group in the sidebar: a symbol name or emoji and a colour swatch id.
struct GroupAppearance {
    std::optional<QString> icon;
    std::optional<QString> color;

    bool operator==(const GroupAppearance&) const = default;
    bool isEmpty() const { return !icon && !color; }
};

struct SheetMeta {
    std::optional<bool> favorite;
    std::optional<QString> goalKind;
    std::optional<qint64> goalTarget;
    std::optional<QString> originalPath;
    // Only ever a UUID text: it names folders under `.vellora`, so anything else read from
    // the file is dropped as if absent.
    std::optional<QString> id;
    std::optional<QString> status;
    std::optional<QString> synopsis;
    std::optional<QString> entity;
    std::optional<QStringList> aliases;
    std::optional<bool> revision;
    std::optional<QString> editedBy;
    // The author removed the sheet's lock while its group is locked: it stays plain there,
    // unlike a plain file a sync tool brings into the group, which is sealed.
    std::optional<bool> lockRemoved;

    bool operator==(const SheetMeta&) const = default;
    // An entry that says nothing worth keeping; a lone goal target does not count.
    bool isEmpty() const;
};

// Keys are sheet paths, group paths, sheet ids and publish-target ids.
struct Meta {
    // Keyed by the composed sheet path: a path spelled in another form finds its entry.
    CanonicalText::Map<SheetMeta> sheets;
    std::optional<QMap<QString, QStringList>> groupOrder;
    std::optional<QMap<QString, GroupGoal>> groupGoals;
    std::optional<QList<SmartGroup>> smartGroups;
    std::optional<QMap<QString, QMap<QString, Publication>>> publications;
    std::optional<LockInfo> lock;
    std::optional<PendingLock> lockPending;
    std::optional<QStringList> lockedGroups;
    std::optional<QMap<QString, GroupAppearance>> groupStyles;

    bool operator==(const Meta&) const = default;

    // Nothing for text that is not JSON, lacks a required key or holds a wrong type anywhere.
    static std::optional<Meta> decode(const QByteArray& json);
    // Pretty-printed with sorted keys.
    QByteArray encode() const;
    QJsonObject toJson() const;

    void removeEmptySheets();
};

// Coding of the single records, for the files and peers that embed them.
GroupGoal decodeGroupGoal(JsonCoding::Reader& reader, const QJsonValue& value);
SmartGroup decodeSmartGroup(JsonCoding::Reader& reader, const QJsonValue& value);
Publication decodePublication(JsonCoding::Reader& reader, const QJsonValue& value);
GroupAppearance decodeGroupAppearance(JsonCoding::Reader& reader, const QJsonValue& value);
SheetMeta decodeSheetMeta(JsonCoding::Reader& reader, const QJsonValue& value);

QJsonObject toJson(const GroupGoal& goal);
QJsonObject toJson(const SmartGroup& group);
QJsonObject toJson(const Publication& publication);
QJsonObject toJson(const GroupAppearance& appearance);
QJsonObject toJson(const SheetMeta& sheet);

} // namespace LibraryRecords

using GroupAppearance = LibraryRecords::GroupAppearance;
