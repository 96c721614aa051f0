#include "library/GroupPaths.h"

namespace GroupPaths {

bool isSameOrBelow(const QString& path, const QString& group)
{
    const QString p = CanonicalText::nfc(path);
    const QString g = CanonicalText::nfc(group);
    // Asked for every sheet when a group is shown: no string is built.
    return p == g || (p.size() > g.size() && p.startsWith(g) && p.at(g.size()) == QLatin1Char('/'));
}

std::optional<QString> rebased(const QString& path, const QString& from, const QString& to)
{
    if (from.isEmpty() || !isSameOrBelow(path, from))
        return std::nullopt;
    // By components: the composed and the decomposed form of a name differ in length.
    QStringList result{to};
    result += path.split(QLatin1Char('/')).mid(from.count(QLatin1Char('/')) + 1);
    return result.join(QLatin1Char('/'));
}

} // namespace GroupPaths
