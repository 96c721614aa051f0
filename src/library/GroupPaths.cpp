#include "library/GroupPaths.h"

namespace GroupPaths {

QString nfc(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C);
}

bool same(const QString& a, const QString& b)
{
    return a == b || nfc(a) == nfc(b);
}

QString parent(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

QString lastComponent(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString join(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

bool isSameOrBelow(const QString& path, const QString& group)
{
    const QString p = nfc(path);
    const QString g = nfc(group);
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
