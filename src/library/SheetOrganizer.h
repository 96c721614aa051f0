#pragma once

#include "library/LibraryMeta.h"
#include "library/SheetTypes.h"
#include "text/TextRange.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>
#include <utility>

class LibrarySheet;
class LibraryStore;

// How the author organises the library: groups (the folders), the manual order of sheets
// within a group, tags, smart groups, group goals, and entity cards with their mentions.
//
// It keeps no state of its own: the order, smart groups and goals live in the metadata record,
// tags in the sheet files' attributes and the groups on disk, all reached through the store,
// which stays the only writer of the library's files. The store owns one organiser and its
// public organising functions answer through it, so other parts never see this class.
// Failures set the store's error message, as every store operation does.
class SheetOrganizer {
    // The texts the user sees are the store's.
    Q_DECLARE_TR_FUNCTIONS(LibraryStore)

public:
    using GroupGoal = LibraryRecords::GroupGoal;
    using SmartGroup = LibraryRecords::SmartGroup;

    struct GoalHolder {
        QString group; // the path that holds the goal
        GroupGoal goal;
    };
    struct Mention {
        LibrarySheet* sheet = nullptr;
        qint64 count = 0;
        TextRange first; // the first match in the sheet's text
    };

    explicit SheetOrganizer(LibraryStore& store);

    // ----- groups (see LibraryStore for what each does)

    void ensureGroup(const QString& groupPath);
    std::optional<QString> newGroup(const std::optional<QString>& parent);
    QString renameGroup(const QString& groupPath, const QString& typedName);
    void deleteGroup(const QString& groupPath);
    QStringList childGroupPaths(const QString& groupPath) const;
    static QString displayName(const QString& groupPath);

    // ----- manual order

    QList<LibrarySheet*> orderedSheets(const QString& groupPath, bool recursive) const;
    void reorder(LibrarySheet* sheet, LibrarySheet* before, const QString& groupPath);
    void shift(LibrarySheet* sheet, qint64 by);
    void saveOrder(const QStringList& fileNames, const QString& groupPath);

    // ----- tags and smart groups

    QStringList allTags() const;
    void setTags(LibrarySheet* sheet, const QStringList& tags);
    void toggleTag(LibrarySheet* sheet, const QString& tag);
    void saveSmartGroup(const SmartGroup& group);
    void deleteSmartGroup(const QUuid& id);

    // ----- group goals

    std::optional<GroupGoal> groupGoal(const QString& groupPath) const;
    QList<std::pair<QString, GroupGoal>> allGroupGoals() const;
    void setGroupGoal(const QString& groupPath, const std::optional<GroupGoal>& goal);
    std::optional<GoalHolder> nearestGoal(const QString& groupPath) const;
    qint64 wordCount(const QString& groupPath) const;

    // ----- entities

    void setEntity(LibrarySheet* sheet, std::optional<EntityKind> kind, const QStringList& aliases);
    QList<LibrarySheet*> entities(std::optional<EntityKind> kind) const;
    QList<Mention> occurrences(LibrarySheet* entity) const;

private:
    // Where the group lies on disk: its own spelling, else the given one.
    QString spelledOnDisk(const QString& groupPath) const;

    LibraryStore& m_store;
};
