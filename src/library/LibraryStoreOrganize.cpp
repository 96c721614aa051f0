// The store's operations that organise the library: groups, the manual order of sheets,
// tags, smart groups, group goals and entities.

#include "library/EntityNames.h"
#include "library/GroupFolders.h"
#include "library/GroupPaths.h"
#include "library/GroupRekey.h"
#include "library/LibraryStore.h"
#include "library/ManualOrder.h"
#include "platform/FileTags.h"
#include "platform/LocalizedOrder.h"
#include "text/TextTools.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {

const QString inbox = QStringLiteral("Doručené");
const QString journal = QStringLiteral("Deník");

} // namespace

// ----- groups

void LibraryStore::ensureGroup(const QString& groupPath)
{
    if (urlInside(groupPath))
        GroupFolders::createFolder(GroupFolders::located(m_root, groupPath));
}

QStringList LibraryStore::childGroupPaths(const QString& groupPath) const
{
    QStringList children;
    for (const QString& path : m_groupPaths) {
        if (GroupPaths::same(GroupPaths::parent(path), groupPath))
            children.append(path);
    }
    return children;
}

QString LibraryStore::displayName(const QString& groupPath)
{
    if (groupPath == inbox)
        return tr("Doručené");
    if (groupPath == journal)
        return tr("Deník");
    return GroupPaths::lastComponent(groupPath);
}

// ----- manual order

QList<LibrarySheet*> LibraryStore::orderedSheets(const QString& groupPath, bool recursive) const
{
    QList<LibrarySheet*> own;
    for (LibrarySheet* sheet : m_sheets) {
        if (!sheet->trashed() && GroupPaths::same(GroupPaths::parent(sheet->relPath()), groupPath))
            own.append(sheet);
    }
    QList<LibrarySheet*> result = ManualOrder::sorted(own, ManualOrder::listOf(meta().groupOrder, groupPath));
    if (recursive) {
        for (const QString& child : childGroupPaths(groupPath))
            result += orderedSheets(child, true);
    }
    return result;
}

void LibraryStore::saveOrder(const QStringList& fileNames, const QString& groupPath)
{
    changeMeta([&](Meta& meta) {
        ManualOrder::Orders orders = meta.groupOrder.value_or(ManualOrder::Orders());
        if (const auto key = ManualOrder::keyOf(orders, groupPath); key && *key != groupPath)
            orders.remove(*key);
        orders.insert(groupPath, fileNames);
        meta.groupOrder = orders;
    });
    bumpOrderRevision();
}

void LibraryStore::shift(LibrarySheet* sheet, qint64 by)
{
    const QString group = GroupPaths::parent(sheet->relPath());
    QStringList names;
    for (const LibrarySheet* listed : orderedSheets(group, false))
        names.append(GroupPaths::lastComponent(listed->relPath()));
    if (const auto shifted = ManualOrder::shifted(names, GroupPaths::lastComponent(sheet->relPath()), by))
        saveOrder(*shifted, group);
}

void LibraryStore::updateOrder(const QString& fromPath, const QString& toPath)
{
    if (!meta().groupOrder)
        return;
    changeMeta([&](Meta& meta) {
        if (meta.groupOrder)
            ManualOrder::followMove(*meta.groupOrder, fromPath, toPath);
    });
    bumpOrderRevision();
}

// ----- tags

QStringList LibraryStore::allTags() const
{
    QStringList tags;
    QSet<QString> seen;
    for (const LibrarySheet* sheet : m_sheets) {
        if (sheet->trashed())
            continue;
        for (const QString& tag : sheet->tags()) {
            if (!seen.contains(tag)) {
                seen.insert(tag);
                tags.append(tag);
            }
        }
    }
    LocalizedOrder::sort(tags);
    return tags;
}

void LibraryStore::setTags(LibrarySheet* sheet, const QStringList& tags)
{
    QStringList cleaned;
    QSet<QString> taken;
    for (const QString& tag : tags) {
        const QString trimmed = TextTools::trimmedSpaces(tag);
        const QString key = trimmed.toLower();
        if (trimmed.isEmpty() || taken.contains(key))
            continue;
        taken.insert(key);
        cleaned.append(trimmed);
    }
    const FileTags::WriteResult written = FileTags::write(url(sheet->relPath()), cleaned);
    if (!written.ok()) {
        setErrorMessage(FileTags::failureMessage(written));
        return;
    }
    sheet->setTags(cleaned);
}

void LibraryStore::toggleTag(LibrarySheet* sheet, const QString& tag)
{
    QStringList tags = sheet->tags();
    if (tags.contains(tag))
        tags.removeAll(tag);
    else
        tags.append(tag);
    setTags(sheet, tags);
}

// ----- smart groups

void LibraryStore::saveSmartGroup(const SmartGroup& group)
{
    changeMeta([&](Meta& meta) {
        QList<SmartGroup> groups = meta.smartGroups.value_or(QList<SmartGroup>());
        const auto same = std::find_if(groups.begin(), groups.end(),
                                       [&](const SmartGroup& listed) { return listed.id == group.id; });
        if (same != groups.end())
            *same = group;
        else
            groups.append(group);
        meta.smartGroups = groups;
    });
}

void LibraryStore::deleteSmartGroup(const QUuid& id)
{
    changeMeta([&](Meta& meta) {
        if (meta.smartGroups)
            meta.smartGroups->removeIf([&](const SmartGroup& group) { return group.id == id; });
    });
}

// ----- group goals

std::optional<LibraryStore::GroupGoal> LibraryStore::groupGoal(const QString& groupPath) const
{
    if (!meta().groupGoals)
        return std::nullopt;
    const auto key = GroupPaths::keyIn(*meta().groupGoals, groupPath);
    return key ? std::optional(meta().groupGoals->value(*key)) : std::nullopt;
}

QList<std::pair<QString, LibraryStore::GroupGoal>> LibraryStore::allGroupGoals() const
{
    QList<std::pair<QString, GroupGoal>> goals;
    if (meta().groupGoals) {
        for (auto it = meta().groupGoals->cbegin(); it != meta().groupGoals->cend(); ++it)
            goals.append({it.key(), it.value()});
    }
    return goals;
}

void LibraryStore::setGroupGoal(const QString& groupPath, const std::optional<GroupGoal>& goal)
{
    changeMeta([&](Meta& meta) {
        QMap<QString, GroupGoal> goals = meta.groupGoals.value_or(QMap<QString, GroupGoal>());
        if (const auto key = GroupPaths::keyIn(goals, groupPath))
            goals.remove(*key);
        if (goal)
            goals.insert(groupPath, *goal);
        meta.groupGoals = goals.isEmpty() ? std::nullopt : std::optional(goals);
    });
    bumpGoalsRevision();
}

std::optional<LibraryStore::GoalHolder> LibraryStore::nearestGoal(const QString& groupPath) const
{
    for (QString path = groupPath; !path.isEmpty(); path = GroupPaths::parent(path)) {
        if (const auto goal = groupGoal(path))
            return GoalHolder{path, *goal};
    }
    return std::nullopt;
}

qint64 LibraryStore::wordCount(const QString& groupPath) const
{
    qint64 words = 0;
    for (const LibrarySheet* sheet : m_sheets) {
        if (!sheet->trashed() && sheet->isIn(groupPath))
            words += sheet->textStats().words;
    }
    return words;
}

// ----- entities

void LibraryStore::setEntity(LibrarySheet* sheet, std::optional<EntityKind> kind, const QStringList& aliases)
{
    QStringList cleaned;
    for (const QString& alias : aliases) {
        const QString trimmed = TextTools::trimmedSpaces(alias);
        if (!trimmed.isEmpty())
            cleaned.append(trimmed);
    }
    sheet->setEntityKind(kind);
    sheet->setAliases(cleaned);
    updateMeta(sheet, [&](SheetMeta& entry) {
        entry.entity = kind ? std::optional(rawValue(*kind)) : std::nullopt;
        entry.aliases = cleaned.isEmpty() ? std::nullopt : std::optional(cleaned);
    });
    bumpEntitiesRevision();
}

QList<LibrarySheet*> LibraryStore::entities(std::optional<EntityKind> kind) const
{
    QList<LibrarySheet*> cards;
    for (LibrarySheet* sheet : m_sheets) {
        if (!sheet->trashed() && sheet->entityKind() && (!kind || sheet->entityKind() == kind))
            cards.append(sheet);
    }
    std::stable_sort(cards.begin(), cards.end(), [](const LibrarySheet* a, const LibrarySheet* b) {
        return LocalizedOrder::less(a->title(), b->title());
    });
    return cards;
}

QList<LibraryStore::Mention> LibraryStore::occurrences(LibrarySheet* entity) const
{
    const QStringList fragments = EntityNames::patterns(entity->title(), entity->aliases());
    if (fragments.isEmpty())
        return {};
    const QRegularExpression pattern = EntityNames::mentionPattern(fragments);
    if (!pattern.isValid())
        return {};
    QList<Mention> mentions;
    for (LibrarySheet* sheet : m_sheets) {
        if (sheet == entity || sheet->trashed() || sheet->entityKind())
            continue;
        Mention mention{sheet, 0, {}};
        QRegularExpressionMatchIterator matches = pattern.globalMatch(sheet->content());
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            if (mention.count++ == 0)
                mention.first = {int(match.capturedStart()), int(match.capturedLength())};
        }
        if (mention.count > 0)
            mentions.append(mention);
    }
    std::stable_sort(mentions.begin(), mentions.end(), [](const Mention& a, const Mention& b) {
        if (a.count != b.count)
            return a.count > b.count;
        return LocalizedOrder::less(a.sheet->title(), b.sheet->title());
    });
    return mentions;
}
