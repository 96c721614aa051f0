#pragma once

#include "library/CanonicalText.h"

#include <QString>
#include <QStringList>
#include <optional>

// Root-relative group and sheet paths as plain strings ("/" separators, no leading or trailing
// "/"). Comparisons follow canonical equivalence, so a folder name synced from a system that
// stores decomposed accents still names the same group.
namespace GroupPaths {

// `path` is `group` itself or lies below it; "Románky" is not below "Román".
bool isSameOrBelow(const QString& path, const QString& group);
// For a path equal to or below `from`: the same path under `to`, the rest kept as it is.
std::optional<QString> rebased(const QString& path, const QString& from, const QString& to);

// The key of a path-keyed map that names `path`: the path itself, else an equivalent
// spelling.
template <typename Map> std::optional<QString> keyIn(const Map& map, const QString& path)
{
    if (map.contains(path))
        return path;
    for (auto it = map.keyBegin(); it != map.keyEnd(); ++it) {
        if (CanonicalText::sameText(*it, path))
            return *it;
    }
    return std::nullopt;
}

} // namespace GroupPaths
