#pragma once

#include "export/ExportStyle.h"

#include <QList>
#include <QString>

// What the export styles editor computes: the selected style, a copy to edit, the labels of its
// steppers and the sample page of its preview.
namespace ExportStylesLogic {

// The built-in or user style of that id, else the built-in "kniha".
ExportStyle selected(const QList<ExportStyle>& custom, const QString& id);
// A user style made from `style`: a new id and the name with " (vlastní)".
ExportStyle duplicate(const ExportStyle& style);

QString fontSizeLabel(double size);
QString lineHeightLabel(double lineHeight);
QString headingScaleLabel(double scale);
QString marginLabel(double margin);

// The zoom of a page shown in `width` points.
double previewZoom(const ExportStyle& style, double width);
// The rules that draw the page of the preview.
QString pageRules(const ExportStyle& style, double width);
// The sample page in the style, as a complete HTML document.
QString previewPage(const ExportStyle& style, double width);

} // namespace ExportStylesLogic
