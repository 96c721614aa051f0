#include "library/GroupPaths.h"

namespace GroupPaths {

bool isSameOrBelow(const QString& path, const QString& group)
{
    const QString p = CanonicalText::nfc(path);
    const QString g = CanonicalText::nfc(group);
    return p == g || p.startsWith(g + QLatin1Char('/'));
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
