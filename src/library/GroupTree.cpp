#include "library/GroupTree.h"

#include <QHash>

namespace {

QString parentOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

QList<LibraryGroup> childrenOf(const QString& parent, const QHash<QString, QStringList>& byParent)
{
    QList<LibraryGroup> children;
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
        byParent[parentOf(path)].append(path);
    return childrenOf(QString(), byParent);
}

} // namespace GroupTree
