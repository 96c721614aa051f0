/*
 * Turns slider values into label text; only the line spacing depends on a locale.
 */
#include "app/EditorSettingTexts.h"

namespace EditorSettingTexts {

QString lineSpacing(double value, const QLocale& locale)
{
    return locale.toString(value, 'f', 2);
}

QString fontSize(double value)
{
    // The cast drops the fraction instead of rounding: 17.9 gives "17 pt".
    return QString::number(int(value)) + QStringLiteral(" pt");
}

QString lineWidth(double value)
{
    return QString::number(int(value));
}

} // namespace EditorSettingTexts
