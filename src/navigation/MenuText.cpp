/*
 * Doubles the marks Qt would interpret, working on a copy because replace() changes its string in
 * place.
 */
#include "navigation/MenuText.h"

namespace MenuText {

QString literal(const QString& name)
{
    QString result = name;
    return result.replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString windowTitle(const QString& title)
{
    QString result = title;
    return result.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}

} // namespace MenuText
