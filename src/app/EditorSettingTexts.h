#pragma once

#include <QLocale>
#include <QString>

// How the editor settings' sliders write their values beside them.
namespace EditorSettingTexts {

// Two decimals with the interface's separator: "1,35" in Czech, "1.35" in English.
QString lineSpacing(double value, const QLocale& locale);
// The whole number of points: "17 pt".
QString fontSize(double value);
// The whole number of font widths: "38".
QString lineWidth(double value);

} // namespace EditorSettingTexts
