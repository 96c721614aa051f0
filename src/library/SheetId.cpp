/*
 * Makes random UUIDs as upper-case text and checks ids in either letter case.
 */
#include "library/SheetId.h"

#include <QRegularExpression>
#include <QUuid>

namespace SheetId {

bool isValid(const QString& id)
{
    // Unlike `$`, `\z` refuses an id followed by a line feed.
    static const QRegularExpression canonical(
        QStringLiteral("\\A[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\z"),
        QRegularExpression::UseUnicodePropertiesOption);
    return canonical.match(id).hasMatch();
}

QString create()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

} // namespace SheetId
