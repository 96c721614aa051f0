/*
 * Sorts the flat paths into lists by parent folder in one pass, then nests them recursively from
 * the empty path down.
 */
#include "library/GroupTree.h"

#include "library/SheetPaths.h"

#include <QHash>

namespace {

QList<LibraryGroup> childrenOf(const QString& parent, const QHash<QString, QStringList>& byParent)
{
    QList<LibraryGroup> children;
    // A path without children has no entry here, so value() gives an empty list and the recursion
    // ends.
    for (const QString& path : byParent.value(parent))
        children.append(LibraryGroup{path, childrenOf(path, byParent)});
    return children;
}

} // namespace

namespace GroupTree {

QList<LibraryGroup> build(const QStringList& sortedPaths)
{
    QHash<QString, QStringList> byParent;
    for (const QString& path : sortedPaths)
        byParent[SheetPaths::folderOf(path)].append(path);
    return childrenOf(QString(), byParent);
}

} // namespace GroupTree
