#pragma once

#include "editor/ThemeColor.h"
#include "export/Exporter.h"

#include <QColor>
#include <QString>
#include <optional>

// The page the preview shows for a sheet: the rendered Markdown with its footnotes linked and
// its pictures inline, in the export style's fonts, the theme's colours and the editor's
// column width, on a transparent background. Pure: the view passes everything in.
namespace PreviewDocument {

struct Colors {
    QColor text;
    QColor secondary;
    QColor link;
};

struct Inputs {
    QString markdown;
    QString title;
    std::optional<Exporter::ImageBase> base;
    Colors colors;
    // Points; the column is `fontSize` × `lineWidth` pixels wide at most.
    double fontSize = 17;
    double lineWidth = 38;
};

// The theme's text and secondary colours under the appearance the theme names (else `system`),
// and the application's accent as the link colour.
Colors colors(const QString& themeId, Appearance system);

// "#RRGGBB" in sRGB; black for a colour that is not valid.
QString css(const QColor& color);

// The preview's rules, which follow the export style's and win where both set a property.
QString styleSheet(const Colors& colors, double fontSize, double lineWidth);

QString page(const Inputs& inputs);

} // namespace PreviewDocument
