#include "navigation/MenuText.h"

namespace MenuText {

QString literal(const QString& name)
{
    QString result = name;
    return result.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace MenuText
