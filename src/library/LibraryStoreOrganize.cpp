// The store's operations that organise the library: groups, the manual order of sheets,
// tags, smart groups, group goals and entities. The organiser does the work.

#include "library/LibraryStore.h"

// ----- groups

void LibraryStore::ensureGroup(const QString& groupPath)
{
    // The path goes to the organiser exactly as given, so the rules on which paths are acceptable
    // have to be looked up there.
    m_organizer.ensureGroup(groupPath);
}

// A parent of nullopt and an empty string reach the organiser as two different values. The result
// can be nullopt too, so test it before using it as a path.
std::optional<QString> LibraryStore::newGroup(const std::optional<QString>& parent)
{
    return m_organizer.newGroup(parent);
}

QString LibraryStore::renameGroup(const QString& groupPath, const QString& typedName)
{
    // The result comes from the organiser and may differ from typedName, so go on with the
    // returned string.
    return m_organizer.renameGroup(groupPath, typedName);
}

void LibraryStore::deleteGroup(const QString& groupPath)
{
    m_organizer.deleteGroup(groupPath);
}

QStringList LibraryStore::childGroupPaths(const QString& groupPath) const
{
    return m_organizer.childGroupPaths(groupPath);
}

QString LibraryStore::displayName(const QString& groupPath)
{
    // Called on the class and not on m_organizer: the answer depends on no organiser instance.
    return SheetOrganizer::displayName(groupPath);
}

// ----- manual order

QList<LibrarySheet*> LibraryStore::orderedSheets(const QString& groupPath, bool recursive) const
{
    // The elements are plain pointers. Code that keeps them across a return to the event loop
    // needs a QPointer guard like the one in whileAlive.
    return m_organizer.orderedSheets(groupPath, recursive);
}

void LibraryStore::saveOrder(const QStringList& fileNames, const QString& groupPath)
{
    m_organizer.saveOrder(fileNames, groupPath);
}

void LibraryStore::reorder(LibrarySheet* sheet, LibrarySheet* before, const QString& groupPath)
{
    // Neither pointer is tested for null here; what a null one means is up to the organiser.
    m_organizer.reorder(sheet, before, groupPath);
}

void LibraryStore::shift(LibrarySheet* sheet, qint64 by)
{
    m_organizer.shift(sheet, by);
}

// ----- tags and smart groups

QStringList LibraryStore::allTags() const
{
    return m_organizer.allTags();
}

void LibraryStore::setTags(LibrarySheet* sheet, const QStringList& tags)
{
    m_organizer.setTags(sheet, tags);
}

void LibraryStore::toggleTag(LibrarySheet* sheet, const QString& tag)
{
    m_organizer.toggleTag(sheet, tag);
}

void LibraryStore::saveSmartGroup(const SmartGroup& group)
{
    m_organizer.saveSmartGroup(group);
}

void LibraryStore::deleteSmartGroup(const QUuid& id)
{
    m_organizer.deleteSmartGroup(id);
}

// ----- group goals

std::optional<LibraryStore::GroupGoal> LibraryStore::groupGoal(const QString& groupPath) const
{
    // The organiser's value is returned without conversion code, so its goal type must stay the
    // same as GroupGoal or convert to it implicitly.
    return m_organizer.groupGoal(groupPath);
}

QList<std::pair<QString, LibraryStore::GroupGoal>> LibraryStore::allGroupGoals() const
{
    return m_organizer.allGroupGoals();
}

void LibraryStore::setGroupGoal(const QString& groupPath, const std::optional<GroupGoal>& goal)
{
    // An empty goal is passed on as it is, which lets one call express both a goal and its
    // absence.
    m_organizer.setGroupGoal(groupPath, goal);
}

std::optional<LibraryStore::GoalHolder> LibraryStore::nearestGoal(const QString& groupPath) const
{
    return m_organizer.nearestGoal(groupPath);
}

qint64 LibraryStore::wordCount(const QString& groupPath) const
{
    return m_organizer.wordCount(groupPath);
}

// ----- entities

void LibraryStore::setEntity(LibrarySheet* sheet, std::optional<EntityKind> kind, const QStringList& aliases)
{
    // The aliases are handed over even when kind is nullopt.
    m_organizer.setEntity(sheet, kind, aliases);
}

QList<LibrarySheet*> LibraryStore::entities(std::optional<EntityKind> kind) const
{
    return m_organizer.entities(kind);
}

QList<LibraryStore::Mention> LibraryStore::occurrences(LibrarySheet* entity) const
{
    return m_organizer.occurrences(entity);
}
