/*
 * Decides which sheets a sidebar selection stands for. sheets() reads the clock once and asks
 * contains() about each sheet of the library, so a whole pass is measured against one moment.
 * contains() settles trashed sheets first and then tests by kind, taking the path, name or id from
 * the typed accessors, which give an empty value when the variant holds another type. qHash mixes
 * in the value that equality compares, so equal items hash alike.
 */
#include "shell/SidebarItem.h"

#include "library/GroupPaths.h"
#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "platform/Clock.h"

#include <QHashFunctions>

namespace {

// Seven days, 604800 seconds.
constexpr qint64 recentSeconds = 7 * 24 * 60 * 60;

} // namespace

QString SidebarItem::text() const
{
    const QString* text = std::get_if<QString>(&m_value);
    return text ? *text : QString();
}

QUuid SidebarItem::smartGroupID() const
{
    const QUuid* id = std::get_if<QUuid>(&m_value);
    return id ? *id : QUuid();
}

std::optional<EntityKind> SidebarItem::entityKind() const
{
    if (const EntityKind* kind = std::get_if<EntityKind>(&m_value))
        return *kind;
    return std::nullopt;
}

// "a/b/c.md" gives "a/b"; a path without a slash gives an empty group.
QString SidebarItem::groupOf(const QString& relPath)
{
    const qsizetype slash = relPath.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : relPath.left(slash);
}

bool SidebarItem::isInGroup(const QString& relPath, const QString& groupPath)
{
    const QString folder = groupOf(relPath);
    // The size test keeps at() in range, and the slash test keeps a sibling out: "Work2" starts
    // with "Work" but is not inside it.
    if (folder == groupPath || (folder.size() > groupPath.size() && folder.startsWith(groupPath) &&
                                folder.at(groupPath.size()) == QLatin1Char('/')))
        return true;
    // A folder synced from macOS is spelled decomposed, the group it is chosen by may not be.
    return GroupPaths::isSameOrBelow(folder, groupPath);
}

QDateTime SidebarItem::recentSince(const QDateTime& now)
{
    return now.addSecs(-recentSeconds);
}

bool SidebarItem::contains(const LibrarySheet& sheet, const LibraryStore& library, const QDateTime& now) const
{
    if (m_kind == Kind::trash)
        return sheet.trashed();
    if (sheet.trashed())
        return false;
    // Trashed sheets have been settled above, so the trash case is here only to complete the
    // switch.
    switch (m_kind) {
    case Kind::all:
        return true;
    case Kind::favorites:
        return sheet.favorite();
    case Kind::recent:
        // A sheet changed exactly seven days ago is already out, and one without a valid date is
        // never recent.
        return sheet.updatedAt().isValid() && sheet.updatedAt() > recentSince(now);
    case Kind::trash:
        return false;
    case Kind::group:
        return isInGroup(sheet.relPath(), text());
    case Kind::tag:
        return sheet.tags().contains(text(), Qt::CaseSensitive);
    case Kind::smart:
        for (const LibraryStore::SmartGroup& group : library.smartGroups()) {
            // When no smart group has the id any more, the item holds no sheets.
            if (group.id == smartGroupID())
                return group.matches(sheet);
        }
        return false;
    case Kind::entity:
        return sheet.entityKind() == entityKind();
    }
    return false;
}

QList<LibrarySheet*> SidebarItem::sheets(const LibraryStore& library) const
{
    const QDateTime now = Clock::now();
    QList<LibrarySheet*> result;
    for (LibrarySheet* sheet : library.sheets()) {
        if (contains(*sheet, library, now))
            result.append(sheet);
    }
    return result;
}

size_t qHash(const SidebarItem& item, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, int(item.kind()));
    switch (item.kind()) {
    case SidebarItem::Kind::group:
    case SidebarItem::Kind::tag:
        return combine(seed, item.text());
    case SidebarItem::Kind::smart:
        return combine(seed, item.smartGroupID());
    case SidebarItem::Kind::entity:
        // The optional has a value here: the constructor is private, and entity() pairs this kind
        // with an EntityKind.
        return combine(seed, rawValue(*item.entityKind()));
    default:
        return seed;
    }
}
