#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

// Moves everything inside one folder into another, merging with what is there: folders of
// the same name (under canonical equivalence: a name synced from macOS arrives decomposed)
// are merged, and an item whose name is taken moves under the first free name "name 2.ext",
// "name 3.ext", … A sync tool's conflict copy goes with its sheet under the sheet's new name.
//
// The moves are worked out first (`plan`), so that they can be recorded and carried on after
// a crash, and then made in rounds: what crosses to another file system is copied beside its
// destination under a hidden name and synced (`stage`), every item then takes its name by a
// rename (`place`), and only then are the copied originals removed (`removeCopied`). A full
// disk therefore stops the move while the target is still as it was.
namespace FolderMerge {

// "Kapitola.md" → "Kapitola 2.md"; a name without extension, or a hidden one like ".Koš",
// gets the number at its end.
QString numberedName(const QString& name, int number);

// One move of a planned merge: a path relative to the source and the path relative to the
// target it goes to.
struct Move {
    QString from;
    QString to;
};

struct Rules {
    // Paths (relative to the source) that stay where they are.
    QSet<QString> left;
    // Sheet ids the target already uses, each with the id that the moved sheet's own data
    // (versions, notes, authorship, revision baseline) takes instead.
    QHash<QString, QString> newIds;
};

// The moves a merge makes; folders that exist on both sides are merged item by item.
QList<Move> plan(const QString& source, const QString& target, const Rules& rules = {});

// The sheet ids that name data in a library's hidden folder.
QSet<QString> idsIn(const QString& hiddenFolder);

// Where the copy of move number `index` waits beside its destination until it is whole.
// `tag` tells one merge's copies from another's.
QString stagingPath(const QString& target, const Move& move, const QString& tag, qsizetype index);
// Copies every item that crosses to another file system to its staging path, synced.
// On failure nothing copied is left, and the system's reason comes back.
std::optional<QString> stage(const QString& source, const QString& target, const QList<Move>& moves,
                             const QString& tag);
// Removes the staged copies that are left.
void unstage(const QString& target, const QList<Move>& moves, const QString& tag);
// Gives every item its name in the target: a staged copy by its rename, anything else moved
// by a rename. On failure everything placed goes back, and the system's reason comes back.
std::optional<QString> place(const QString& source, const QString& target, const QList<Move>& moves,
                             const QString& tag);
// After a crash: places what is not placed yet, copying what crosses file systems first.
void carryOn(const QString& source, const QString& target, const QList<Move>& moves, const QString& tag);
// Removes the originals of the items that were copied across file systems and are whole in
// the target; false when one of them could not be removed.
bool removeCopied(const QString& source, const QString& target, const QList<Move>& moves, const QString& tag);

// Removes the empty folders below `folder`, deepest first, and the folder itself when empty.
void removeEmptyFolders(const QString& folder);

} // namespace FolderMerge
