/*
 * Builds the preview page as one HTML string. Markdown becomes a body, its pictures are resolved,
 * the body is wrapped in a document, and the preview's own rules and content policy are then
 * spliced in at the style and head tags. Colours are resolved beforehand by the caller through
 * `colors` and arrive with the other inputs.
 */
#include "workspace/PreviewDocument.h"

#include "editor/Theme.h"
#include "export/ExportImages.h"
#include "text/MarkdownHtml.h"

#include <cmath>

namespace PreviewDocument {

namespace {

// The page reaches nothing by itself: no script, no remote or local file, only the inline
// pictures and its own style sheet.
const QLatin1String kPolicy("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
                            "img-src data:; style-src 'unsafe-inline'\">");

// Stored settings edited by hand may hold anything; the page then uses the defaults.
double sane(double value, double fallback, double low, double high)
{
    // A value out of range is replaced, not clamped: a font size of 500 becomes 17, not 200.
    return std::isfinite(value) && value >= low && value <= high ? value : fallback;
}

} // namespace

Colors colors(const QString& themeId, Appearance system)
{
    const Theme::Palette palette = Theme::palette(themeId);
    // One appearance serves all three colours, so the link colour follows a theme that fixes its
    // appearance even when the system differs.
    const Appearance appearance = palette.effectiveAppearance(system);
    return {palette.text.resolved(appearance), palette.secondary.resolved(appearance),
            Theme::accent().resolved(appearance)};
}

QString css(const QColor& color)
{
    if (!color.isValid())
        return QStringLiteral("#000000");
    const QColor rgb = color.toRgb();
    auto component = [](double value) {
        // The fraction is cut off, not rounded: 0.5 × 255 = 127.5 gives 127, "7F". Padding keeps
        // two digits, so 5 becomes "05". Alpha is not written.
        return QStringLiteral("%1").arg(int(value * 255), 2, 16, QLatin1Char('0')).toUpper();
    };
    return QLatin1Char('#') + component(rgb.redF()) + component(rgb.greenF()) + component(rgb.blueF());
}

QString styleSheet(const Colors& colors, double fontSize, double lineWidth)
{
    fontSize = sane(fontSize, 17, 1, 200);
    lineWidth = sane(lineWidth, 38, 1, 200);
    const QString text = css(colors.text);
    const QString secondary = css(colors.secondary);
    // The width is computed from the uncut font size: 17.5 and 38 give a font of 17px but a column
    // of 665px.
    return QStringLiteral("body{color:") + text + QStringLiteral(";background:transparent;font-size:") +
           QString::number(int(fontSize)) + QStringLiteral("px;max-width:") +
           QString::number(int(fontSize * lineWidth)) +
           QStringLiteral("px;margin:56px auto;padding:0 32px}\n") +
           QStringLiteral("blockquote,.footnotes{color:") + secondary + QStringLiteral("} a{color:") +
           css(colors.link) + QStringLiteral("} hr:after{color:") + secondary + QStringLiteral("}\n") +
           QStringLiteral("code{background:rgba(127,127,127,.15)} img{border-radius:6px}");
}

QString page(const Inputs& inputs)
{
    QString body = TextTools::html(inputs.markdown, TextTools::FootnoteStyle::linked, QString());
    // The policy admits only `data:` pictures, so any other image source would stay blank on the
    // page.
    body = Exporter::resolveImages(body, inputs.base, Exporter::ImageMode::dataURI());
    QString document = TextTools::htmlDocument(inputs.title, body);
    document.replace(QLatin1String("</style>"), styleSheet(inputs.colors, inputs.fontSize, inputs.lineWidth) +
                                                    QStringLiteral("\n</style>"));
    // A policy in a meta element governs only what follows it, so it goes first in the head.
    document.replace(QLatin1String("<head>"), QLatin1String("<head>") + kPolicy);
    return document;
}

} // namespace PreviewDocument
