#pragma once

#include "library/SheetTypes.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>
#include <variant>

class LibrarySheet;
class LibraryStore;

// What the sidebar selects: one of four fixed collections, a group (with its sub-groups), a
// tag, a smart group or a kind of entity. It carries no sheets; the sheets it stands for are
// computed from the library each time they are asked for.
class SidebarItem {
public:
    // In this order: the position feeds the hash.
    enum class Kind { all, favorites, recent, trash, group, tag, smart, entity };

    static SidebarItem all() { return SidebarItem(Kind::all, std::monostate{}); }
    static SidebarItem favorites() { return SidebarItem(Kind::favorites, std::monostate{}); }
    static SidebarItem recent() { return SidebarItem(Kind::recent, std::monostate{}); }
    static SidebarItem trash() { return SidebarItem(Kind::trash, std::monostate{}); }
    static SidebarItem group(const QString& path) { return SidebarItem(Kind::group, path); }
    static SidebarItem tag(const QString& name) { return SidebarItem(Kind::tag, name); }
    static SidebarItem smart(const QUuid& id) { return SidebarItem(Kind::smart, id); }
    static SidebarItem entity(EntityKind kind) { return SidebarItem(Kind::entity, kind); }

    Kind kind() const { return m_kind; }
    // The group path or tag name; empty for the other kinds.
    QString text() const;
    QUuid smartGroupID() const;
    std::optional<EntityKind> entityKind() const;

    bool operator==(const SidebarItem& other) const = default;

    // Whether the sheet belongs to the item at the moment `now` (which only `recent` reads).
    bool contains(const LibrarySheet& sheet, const LibraryStore& library, const QDateTime& now) const;
    // The last change after which a sheet is recent at the moment `now`.
    static QDateTime recentSince(const QDateTime& now);
    // The library's sheets that belong to the item, in the library's order, as of `Clock::now()`.
    QList<LibrarySheet*> sheets(const LibraryStore& library) const;

    // A sheet's group is its relative path without the file name.
    static QString groupOf(const QString& relPath);
    // True when the folder is the group itself or lies inside it.
    static bool isInGroup(const QString& relPath, const QString& groupPath);

private:
    using Value = std::variant<std::monostate, QString, QUuid, EntityKind>;
    SidebarItem(Kind kind, Value value) : m_kind(kind), m_value(std::move(value)) {}

    Kind m_kind;
    Value m_value;
};

size_t qHash(const SidebarItem& item, size_t seed = 0);
