/*
 * Joins and cuts texts at one fixed joiner, whose length offsets has to count exactly as join
 * inserts it.
 */
#include "workspace/CompositeText.h"

namespace CompositeText {

QString join(const QStringList& parts)
{
    return parts.join(joiner);
}

QStringList split(const QString& text)
{
    return text.split(joiner, Qt::KeepEmptyParts);
}

QList<qsizetype> offsets(const QStringList& parts)
{
    QList<qsizetype> result;
    result.reserve(parts.size());
    qsizetype at = 0;
    for (const QString& part : parts) {
        // Texts of 2 and 4 units begin at 0 and 5, as 2 + 3 is 5.
        result.append(at);
        at += part.size() + joinerLength;
    }
    return result;
}

bool holdsSeparator(const QString& text)
{
    return text.contains(separatorChar);
}

} // namespace CompositeText
