/*
 * Works out label texts and a sample page from plain style values and keeps no state of its own.
 * previewPage builds one HTML document from the style's sheet, the rules of pageRules and the
 * rendered sample text. The paper and margin set the size of the drawn page, while the available
 * width affects only its zoom, which comes from previewZoom.
 */
#include "export/ExportStylesLogic.h"

#include "export/DocxWriter.h"
#include "export/InstalledFonts.h"
#include "text/MarkdownHtml.h"
#include "text/TextTools.h"

#include <QCoreApplication>
#include <QUuid>
#include <cmath>

namespace ExportStylesLogic {

namespace {

// Eight blocks: a heading, two paragraphs of verse set as prose (the first with a note), a
// quote, a second heading, a list, a closing paragraph and the note.
const QString kSample = QStringLiteral(
    "# Kapitola první\n\n"
    "Byl pozdní večer – první máj – večerní máj – byl lásky čas. Hrdliččin zval ku lásce hlas, kde "
    "borový zaváněl háj.[^1] O lásce šeptal tichý mech; květoucí strom lhal lásky žel.\n\n"
    "Svou lásku slavík růži pěl, růžinu jevil vonný vzdech. Jezero hladké v křovinách temně "
    "se skvělo, zhaslo v dálce.\n\n"
    "> Ach, zpět již nevrátí se více, co s dětstvím krásným jednou prošlo.\n\n"
    "## Noc\n\n"
    "- hvězdy nad jezerem\n- tichý les\n- vzdálený zvon\n\n"
    "A nocí dál a dále se nesl ten hlas, až utichl za horou.\n\n"
    "[^1]: Karel Hynek Mácha, *Máj*, 1836.");

} // namespace

// Searches in the same order as ExportStyle::current(), but in a list the caller hands in, so
// styles not yet stored are found too.
ExportStyle selected(const QList<ExportStyle>& custom, const QString& id)
{
    for (const ExportStyle& style : ExportStyle::builtins()) {
        if (style.id == id)
            return style;
    }
    for (const ExportStyle& style : custom) {
        if (style.id == id)
            return style;
    }
    return ExportStyle::builtins().first();
}

// Starts from the displayed name because displayName() stops translating once `builtin` is false;
// the copy keeps the wording of the language in use now. The new id matters as well: with the old
// one, a lookup would find the built-in original first.
ExportStyle duplicate(const ExportStyle& style)
{
    ExportStyle copy = style;
    copy.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    copy.builtin = false;
    copy.name = style.displayName() + QCoreApplication::translate("ExportStylesWindow", " (vlastní)");
    return copy;
}

QString fontSizeLabel(double size)
{
    return QCoreApplication::translate("ExportStylesWindow", "Velikost %1 b.")
        .arg(TextTools::uiLocale().toString(size, 'g', QLocale::FloatingPointShortest));
}

QString lineHeightLabel(double lineHeight)
{
    return QCoreApplication::translate("ExportStylesWindow", "Řádkování %1")
        .arg(TextTools::uiLocale().toString(lineHeight, 'f', 2));
}

// Rounding matters here: 1.15 * 100 is slightly below 115 in floating point and would be cut to
// 114.
QString headingScaleLabel(double scale)
{
    return QCoreApplication::translate("ExportStylesWindow", "Velikost %1 %").arg(std::lround(scale * 100));
}

QString marginLabel(double margin)
{
    return QCoreApplication::translate("ExportStylesWindow", "Okraje %1 mm").arg(qint64(std::trunc(margin)));
}

// Multiplying by 4/3 turns points into CSS pixels, and the 40 taken off leaves room for the 18px
// body padding on both sides. A page 600 points wide is 800 pixels, so a width of 600 gives 560 /
// 800 = 0.7. The lower bound keeps a width under 40 from giving a negative zoom.
double previewZoom(const ExportStyle& style, double width)
{
    const QSizeF page = Exporter::paperSize(style.paper);
    return std::max(0.2, (width - 40) / (page.width() * 4 / 3));
}

QString pageRules(const ExportStyle& style, double width)
{
    const QSizeF page = Exporter::paperSize(style.paper);
    // Millimetres to points: a margin of 25 gives 70.87, written below as 70pt, with the page
    // number at half of it, 35pt.
    const double m = style.margin * 72 / 25.4;
    return QStringLiteral(
               "body{max-width:none;margin:0;padding:18px;background:transparent}\n"
               ".page{background:#fff;box-shadow:0 1px 6px rgba(0,0,0,.25);width:%1pt;height:%2pt;\n"
               "padding:%3pt;box-sizing:border-box;overflow:hidden;zoom:%4;position:relative}\n"
               ".num{position:absolute;bottom:%5pt;left:0;right:0;text-align:center;font:9pt sans-serif;"
               "color:#777}")
        .arg(qint64(std::lround(page.width())))
        .arg(qint64(std::lround(page.height())))
        .arg(qint64(std::trunc(m)))
        .arg(QString::number(previewZoom(style, width), 'f', 3))
        .arg(qint64(std::trunc(m * 0.5)));
}

QString previewPage(const ExportStyle& style, double width)
{
    // The page rules have to follow the style's sheet: both set `body` with equal specificity, and
    // in the other order the 40em width and outer margins would win.
    return QStringLiteral("<!doctype html><html lang=\"cs\"><head><meta charset=\"utf-8\"><style>") +
           InstalledFonts::resolved(style.css()) + QLatin1Char('\n') + pageRules(style, width) +
           QStringLiteral("</style></head>\n<body><div class=\"page\">") +
           TextTools::html(kSample, TextTools::FootnoteStyle::linked, QString()) +
           (style.pageNumbers ? QStringLiteral("<div class=\"num\">1</div>") : QString()) +
           QStringLiteral("</div></body></html>");
}

} // namespace ExportStylesLogic
