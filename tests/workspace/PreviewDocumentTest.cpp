/*
 * Checks the HTML page made for the preview and the rule that decides where a link in it may lead.
 * Colours, text size and line width become a style sheet, and that sheet goes into the page along
 * with the rendered Markdown, its notes and its pictures. No web engine is started here: the
 * results are compared as strings and as decisions.
 */
#include "export/ExportTestFiles.h"

#include "editor/Theme.h"
#include "workspace/PreviewDocument.h"
#include "webengine/PreviewNavigation.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

using PreviewNavigation::Decision;

namespace {

// In the order of use in the style sheet: body text, then quotes, footnotes and the rule ornament,
// then links.
PreviewDocument::Colors someColors()
{
    return {QColor(0x1d, 0x1d, 0x1f), QColor(0x86, 0x86, 0x8b), QColor(0x0a, 0x84, 0xff)};
}

} // namespace

TEST(PreviewDocument, ColoursAreUpperCaseSrgbHex)
{
    EXPECT_EQ(PreviewDocument::css(QColor(0x1d, 0x1d, 0x1f)), "#1D1D1F");
    // Channels are cut, not rounded: 0.5 * 255 = 127.5 gives 7F, and 0.999 * 255 = 254.7 gives FE.
    EXPECT_EQ(PreviewDocument::css(QColor::fromRgbF(0.5, 0.999, 0)), "#7FFE00");
    EXPECT_EQ(PreviewDocument::css(QColor::fromHsv(0, 255, 255)), "#FF0000");
    // An invalid colour still gives valid CSS, namely black.
    EXPECT_EQ(PreviewDocument::css(QColor()), "#000000");
}

TEST(PreviewDocument, DefaultColumnIs646PixelsOf17PixelText)
{
    const QString css = PreviewDocument::styleSheet(someColors(), 17, 38);
    EXPECT_EQ(css, "body{color:#1D1D1F;background:transparent;font-size:17px;max-width:646px;"
                   "margin:56px auto;padding:0 32px}\n"
                   "blockquote,.footnotes{color:#86868B} a{color:#0A84FF} hr:after{color:#86868B}\n"
                   "code{background:rgba(127,127,127,.15)} img{border-radius:6px}");
    // Hand-edited settings may hold anything; the page then keeps the defaults.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(
        PreviewDocument::styleSheet(someColors(), nan, 1e300).contains("font-size:17px;max-width:646px"));
    // The width is taken from the unrounded size: 20.9 * 30.5 = 637.45, cut to 637. Starting from
    // the cut size of 20 would give 610.
    EXPECT_TRUE(
        PreviewDocument::styleSheet(someColors(), 20.9, 30.5).contains("font-size:20px;max-width:637px"));
}

TEST(PreviewDocument, PageCarriesTheNotesThePicturesAndItsRulesAfterTheExportStyle)
{
    QTemporaryDir library;
    ASSERT_TRUE(library.isValid());
    ExportTestFiles::writeFile(library.filePath("Kniha/obr.png"), ExportTestFiles::imageBytes(4, 4));
    PreviewDocument::Inputs inputs;
    // The first picture lies in the sheet's folder and is put inline. The second path climbs out
    // of the library root, so a text with its file name stands in its place.
    inputs.markdown = "# Titul\n\nText[^a] a ![mapa](obr.png) a ![](../../venku.png)\n\n[^a]: Poznámka.";
    inputs.title = "Titul";
    inputs.base = Exporter::ImageBase{library.filePath("Kniha"), library.path()};
    inputs.colors = someColors();
    const QString page = PreviewDocument::page(inputs);

    EXPECT_EQ(page.count("</style>"), 1);
    const qsizetype preview = page.indexOf("body{color:#1D1D1F");
    // Both body rules weigh the same in CSS, so the later one wins. The preview's rules must
    // therefore follow the export style inside the single style element.
    EXPECT_GT(preview, page.indexOf("body{font-family:"));
    EXPECT_LT(preview, page.indexOf("</style>"));
    EXPECT_TRUE(page.contains("href=\"#fn-1\""));
    EXPECT_TRUE(page.contains("<section class=\"footnotes\">"));
    EXPECT_TRUE(page.contains("<img alt=\"mapa\" src=\"data:image/png;base64,"));
    EXPECT_TRUE(page.contains("<em>[obrázek: venku.png]</em>"));
    EXPECT_TRUE(page.contains("Content-Security-Policy"));
}

TEST(PreviewDocument, ThemeColoursFollowTheThemesAppearance)
{
    // The automatic theme follows the system; its text differs between the two.
    EXPECT_NE(PreviewDocument::colors("auto", Appearance::Light).text,
              PreviewDocument::colors("auto", Appearance::Dark).text);
    // The dark half of the accent, so the link colour follows the appearance passed in.
    EXPECT_EQ(PreviewDocument::colors("auto", Appearance::Dark).link, Theme::accent().dark);
}

TEST(PreviewNavigation, OnlyThePageItselfStaysAndWebLinksGoOut)
{
    const QUrl page("vellora-preview:page/3");
    // The click matters for web and mail links alone: the same https address goes out when clicked
    // and is refused otherwise. For the page itself the fragment is disregarded, while another
    // path under its own scheme is refused.
    const struct {
        const char* target;
        bool clicked;
        Decision decision;
    } cases[] = {
        {"vellora-preview:page/3", false, Decision::allow},
        {"vellora-preview:page/3#fn-1", true, Decision::allow},
        {"vellora-preview:page/3#fnref-1", true, Decision::allow},
        {"https://example.com/", true, Decision::openExternally},
        {"http://example.com/", true, Decision::openExternally},
        {"mailto:autor@example.com", true, Decision::openExternally},
        {"https://example.com/", false, Decision::refuse},
        {"javascript:alert(1)", true, Decision::refuse},
        {"file:///etc/passwd", true, Decision::refuse},
        {"data:text/html,<b>x</b>", true, Decision::refuse},
        {"vellora-preview:page/kapitola.md", true, Decision::refuse},
        {"vellora-preview:page/2", false, Decision::refuse},
        {"ftp://example.com/", true, Decision::refuse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(PreviewNavigation::decide(QUrl(c.target), c.clicked, page), c.decision);
    }
    // With no page loaded there is no address to match, so even one of the preview's own scheme is
    // refused.
    EXPECT_EQ(PreviewNavigation::decide(QUrl("vellora-preview:page/1"), false, QUrl()), Decision::refuse);
}
