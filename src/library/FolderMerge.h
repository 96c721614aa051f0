#pragma once

#include <QList>
#include <QSet>
#include <QString>

// Moves everything inside one folder into another, merging with what is there: folders of
// the same name are merged recursively (and removed once empty), and an item whose name is
// taken moves under the first free name "name 2.ext", "name 3.ext", … Only the target's
// metadata file "knihovna.json" wins: the source's stays behind. What could not be moved
// stays in the source, and the merge goes on with the rest.
namespace FolderMerge {

// False when something other than the kept metadata file stayed behind in the source.
bool merge(const QString& source, const QString& target);

// "Kapitola.md" → "Kapitola 2.md"; a name without extension, or a hidden one like ".Koš",
// gets the number at its end.
QString numberedName(const QString& name, int number);

// One move of a planned merge: a path relative to the source and the path relative to the
// target it goes to.
struct Move {
    QString from;
    QString to;
};
// The moves `merge` would make, worked out before any is made, so that they can be recorded
// first and carried on after a crash; folders that exist on both sides are merged item by
// item. Paths (relative to the source) in `left` stay where they are.
QList<Move> plan(const QString& source, const QString& target, const QSet<QString>& left = {});
// One move, also across file systems; false when the target is taken or the move failed.
bool moveItem(const QString& from, const QString& to);
// Removes the empty folders below `folder`, deepest first, and the folder itself when empty.
void removeEmptyFolders(const QString& folder);

} // namespace FolderMerge
