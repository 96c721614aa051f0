/*
 * Carries a group's new path through the library metadata, with GroupPaths::rebased deciding for
 * each stored path whether it is affected. Sheet entries are rekeyed from the list of loaded
 * paths, which must still be the old ones, while the other records are searched in full. The
 * result reports which optional records are present, even if none of their paths changed.
 */
#include "library/GroupRekey.h"

#include "library/GroupPaths.h"

namespace GroupRekey {

namespace {

// Keys under `from` move below `to`; a moved entry wins over one already kept there.
template <typename T> void rekeyMap(QMap<QString, T>& map, const QString& from, const QString& to)
{
    // Two separate maps leave the iterated one untouched and let moved entries be applied last.
    QMap<QString, T> kept;
    QMap<QString, T> moved;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (const auto key = GroupPaths::rebased(it.key(), from, to))
            moved.insert(*key, it.value());
        else
            kept.insert(it.key(), it.value());
    }
    if (moved.isEmpty())
        return;
    // Inserting a map replaces the values of equal keys. With "A" renamed to "B", the value from
    // "A/x" ends up under "B/x" even if that key was there before.
    kept.insert(moved);
    map = kept;
}

} // namespace

Touched apply(LibraryRecords::Meta& meta, const QStringList& loadedSheetPaths, const QString& from,
              const QString& to)
{
    for (const QString& path : loadedSheetPaths) {
        const auto moved = GroupPaths::rebased(path, from, to);
        // Without the check for an entry, take() would return a default one and a sheet without
        // metadata would gain an empty record.
        if (!moved || !meta.sheets.contains(path))
            continue;
        meta.sheets.insert(*moved, meta.sheets.take(path));
    }
    // Goes through all entries, loaded or not, since a former path may lie in the group while the
    // entry's own key does not.
    for (LibraryRecords::SheetMeta& entry : meta.sheets) {
        if (!entry.originalPath)
            continue;
        if (const auto moved = GroupPaths::rebased(*entry.originalPath, from, to))
            entry.originalPath = moved;
    }
    if (meta.groupOrder)
        rekeyMap(*meta.groupOrder, from, to);
    Touched touched;
    if (meta.smartGroups) {
        touched.smartGroups = true;
        for (LibraryRecords::SmartGroup& group : *meta.smartGroups) {
            if (!group.group)
                continue;
            if (const auto moved = GroupPaths::rebased(*group.group, from, to))
                group.group = moved;
        }
    }
    if (meta.groupStyles) {
        touched.groupStyles = true;
        rekeyMap(*meta.groupStyles, from, to);
    }
    if (meta.lockedGroups) {
        for (QString& locked : *meta.lockedGroups)
            locked = GroupPaths::rebased(locked, from, to).value_or(locked);
    }
    if (meta.groupGoals) {
        touched.groupGoals = true;
        rekeyMap(*meta.groupGoals, from, to);
    }
    return touched;
}

} // namespace GroupRekey
