#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// One node of the group tree: a group folder's root-relative path ("/" separators, no
// leading or trailing "/") and its sub-groups in display order.
struct LibraryGroup {
    QString relPath;
    QList<LibraryGroup> children;

    // Nothing for a leaf, so outline views show no disclosure arrow on it.
    std::optional<QList<LibraryGroup>> childrenOrNil() const;
};

bool operator==(const LibraryGroup& a, const LibraryGroup& b);
size_t qHash(const LibraryGroup& group, size_t seed = 0);
