/*
 * Equality and hash both recurse through the sub-groups, so trees differ as soon as any descendant
 * or its order does.
 */
#include "library/LibraryGroup.h"

std::optional<QList<LibraryGroup>> LibraryGroup::childrenOrNil() const
{
    if (children.isEmpty())
        return std::nullopt;
    return children;
}

size_t qHash(const LibraryGroup& group, size_t seed)
{
    size_t hash = qHash(group.relPath, seed);
    for (const LibraryGroup& child : group.children)
        hash = qHash(child, hash);
    return hash;
}

bool operator==(const LibraryGroup& a, const LibraryGroup& b)
{
    if (a.relPath != b.relPath || a.children.size() != b.children.size())
        return false;
    // The sizes matched above, so b's range is long enough.
    return std::equal(a.children.cbegin(), a.children.cend(), b.children.cbegin());
}
