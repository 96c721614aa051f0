/*
 * Checks how HTML becomes a QTextDocument fit for printing. Exporter::attributed builds the
 * document with its table widths, pictures and list levels, while applyStyleParagraphs and
 * fitPicturesToArea change an existing document in place, so several tests read values before and
 * after the call. The helpers find blocks, tables and pictures by walking the document from its
 * first block. What they return refers to the document or is copied from it, so the document has
 * to stay alive while blocks and tables are used.
 */
#include "ExportTestFiles.h"

#include "export/ExportImages.h"
#include "export/RichText.h"
#include "text/MarkdownHtml.h"

#include <QAbstractTextDocumentLayout>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <cmath>
#include <gtest/gtest.h>

using namespace ExportTestFiles;

namespace {

// Matches the whole text of a block and returns the first hit, so the texts in a test must differ.
// A miss is reported but doesn't stop the test, which goes on with an invalid block.
QTextBlock blockWithText(const QTextDocument& document, const QString& text)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text() == text)
            return block;
    }
    ADD_FAILURE() << "no block " << qPrintable(text);
    return {};
}

// A cursor at a block's start knows the table around it, so the first block inside a cell finds
// the table. The table belongs to the document and must not be deleted.
QTextTable* firstTable(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (QTextTable* table = QTextCursor(block).currentTable())
            return table;
    }
    return nullptr;
}

// An image sits in the text as a fragment with an image format. The formats are copies in document
// order, so a list taken earlier does not follow later changes.
QList<QTextImageFormat> pictures(const QTextDocument& document)
{
    QList<QTextImageFormat> found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                found << it.fragment().charFormat().toImageFormat();
        }
    }
    return found;
}

ExportStyle indentedStyle()
{
    ExportStyle style = ExportStyle::builtins().first();
    style.indent = true;
    style.lineHeight = 1.5;
    return style;
}

} // namespace

TEST(RichText, TableColumnsGetFixedWidthsOfTheirWidestCell)
{
    // Thirty repeats make the text far wider than the 224 points a column may have, so the limit
    // is what gets tested.
    const QString longCell = QStringLiteral("dlouhé slovo ").repeated(30).trimmed();
    const auto document = Exporter::attributed(
        "<table><tr><th>a</th><th style=\"text-align:right\">x</th></tr>"
        "<tr><td>" +
            longCell + "</td><td style=\"text-align:right\">yy</td></tr></table><p>Za tabulkou</p><p>Dál</p>",
        "T");
    QTextTable* table = firstTable(*document);
    ASSERT_TRUE(table);
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 2);
    EXPECT_EQ(widths[0].type(), QTextLength::FixedLength);
    EXPECT_EQ(widths[1].type(), QTextLength::FixedLength);
    // Laid out on the page, the text of a cell has its column's widest text rounded up to a
    // whole point plus 4 points, at most 224 points, beside the cell's own padding and borders
    // (which Qt measures to a fraction of a point).
    document->setTextWidth(1000);
    const auto textWidth = [&](const QString& text) {
        const QTextBlock block = blockWithText(*document, text);
        // Qt lays out a document lazily. Asking for the rectangle makes it lay out as far as this
        // block, and without that the block might have no line to read.
        document->documentLayout()->blockBoundingRect(block);
        // This is the room the line was given, not the width of its letters, which is why "x" and
        // "yy" must agree in the same column.
        return block.layout()->lineAt(0).width();
    };
    EXPECT_NEAR(textWidth(longCell), 224, 0.5);
    const double shortColumn = textWidth("yy");
    EXPECT_NEAR(textWidth("x"), shortColumn, 0.05);
    EXPECT_GT(shortColumn, 4);
    EXPECT_LT(shortColumn, 30);

    // Only the paragraph right after the table gets the extra space above, and the one after it
    // must not.
    EXPECT_GE(blockWithText(*document, "Za tabulkou").blockFormat().topMargin(), 10);
    EXPECT_LT(blockWithText(*document, "Dál").blockFormat().topMargin(), 10);
}

TEST(RichText, PicturesWiderThanTheColumnAreScaledDown)
{
    QTemporaryDir library;
    ASSERT_TRUE(library.isValid());
    writeFile(library.filePath("siroky.png"), imageBytes(920, 600));
    writeFile(library.filePath("uzky.png"), imageBytes(200, 100));
    const Exporter::ImageBase base{library.path(), library.path()};
    // A resolver allowing wide pictures leaves the column's limit to the rich text.
    const QString html = Exporter::resolveImages(
        "<p><img alt=\"s\" src=\"siroky.png\"></p><p><img alt=\"u\" src=\"uzky.png\"></p>"
        "<p><img alt=\"v\" src=\"/etc/hostname\"></p>",
        base, Exporter::ImageMode::fileURL(2000));
    const auto document = Exporter::attributed(html, "T");
    const QList<QTextImageFormat> images = pictures(*document);
    // Three images go in and two come out: the one whose path lies outside the library does not
    // become a picture.
    ASSERT_EQ(images.size(), 2);
    // 920 points are cut to the column's 460, and the height is halved with them from 600 to 300.
    // The second picture is below the limit and keeps its size.
    EXPECT_EQ(images[0].width(), 460);
    EXPECT_EQ(images[0].height(), 300);
    EXPECT_EQ(images[1].width(), 200);
    EXPECT_EQ(images[1].height(), 100);
    EXPECT_FALSE(document->resource(QTextDocument::ImageResource, QUrl(images[0].name())).isNull());

    // On a page of 300 × 200 points of text a picture as wide keeps its proportions, and one
    // taller than the page fits it too.
    Exporter::fitPicturesToArea(*document, QSizeF(300, 200));
    const QList<QTextImageFormat> fitted = pictures(*document);
    EXPECT_EQ(fitted[0].width(), 300);
    // Width decides here: 460 × 300 scaled by 300 / 460 is about 195.7 points high, which fits
    // into 200.
    EXPECT_DOUBLE_EQ(fitted[0].height(), 300 * 300 / 460.0);
    EXPECT_EQ(fitted[1].width(), 200);
    EXPECT_EQ(fitted[1].height(), 100);
    // The second call starts from the sizes the first one left. Now height decides: 195.7 points
    // shrink to 50, and the width falls from 300 to about 76.7.
    Exporter::fitPicturesToArea(*document, QSizeF(300, 50));
    EXPECT_DOUBLE_EQ(pictures(*document)[0].height(), 50);
    EXPECT_DOUBLE_EQ(pictures(*document)[0].width(), 300 * 50 / (300 * 300 / 460.0));
    EXPECT_DOUBLE_EQ(pictures(*document)[1].height(), 50);
}

TEST(RichText, PicturesNotSizedByTheResolverAreNeverRead)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    // The file really exists and can be read, so an empty resource can't be explained by a missing
    // file. A plain QTextDocument would load a local file by itself when asked for it.
    writeFile(outside.filePath("tajne.png"), imageBytes(50, 50));
    const QString url = QUrl::fromLocalFile(outside.filePath("tajne.png")).toString();
    const auto document = Exporter::attributed("<p><img src=\"" + url + "\"></p><p>a</p>", "T");
    // Holds whether the picture was dropped or kept without its data. Either way the file's
    // content must not reach the document.
    for (const QTextImageFormat& image : pictures(*document))
        EXPECT_TRUE(document->resource(QTextDocument::ImageResource, QUrl(image.name())).isNull());
}

TEST(RichText, FirstLineIndentsFollowHeadingsAndSpaceGoesBeforeLaterHeadings)
{
    QTextDocument document;
    document.setHtml("<h1>Nadpis</h1><p>první</p><p>druhý</p><p>třetí</p><h2>Další</h2><h3>Hned</h3>"
                     "<p>po nadpisu</p><ul><li>položka</li></ul><blockquote><p>citát</p></blockquote>"
                     "<p align=\"center\">střed</p>");
    const double body = document.defaultFont().pointSizeF();
    // Looks the block up anew on each call, so it gives the margin of the moment.
    auto top = [&](const char* text) { return blockWithText(document, text).blockFormat().topMargin(); };
    // Has to be read before the style is applied, since these are the margins from the HTML that
    // the checks below compare with.
    const double title = top("Nadpis"), next = top("Další"), third = top("Hned");
    Exporter::applyStyleParagraphs(document, indentedStyle());

    // A paragraph right after a heading starts flush, and one that follows another paragraph is
    // indented by one and a half times the body size.
    const struct {
        const char* text;
        double indent;
    } paragraphs[] = {{"první", 0}, {"druhý", 1.5 * body}, {"třetí", 1.5 * body}, {"po nadpisu", 0}};
    for (const auto& p : paragraphs) {
        SCOPED_TRACE(p.text);
        const QTextBlockFormat format = blockWithText(document, p.text).blockFormat();
        EXPECT_DOUBLE_EQ(format.textIndent(), p.indent);
        EXPECT_EQ(format.bottomMargin(), 0);
        EXPECT_EQ(format.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
        // The style's line height of 1.5 arrives as 125 percent, because Qt's proportional height
        // multiplies the font's own line spacing.
        EXPECT_DOUBLE_EQ(format.lineHeight(), 125);
    }
    // The first heading starts the text and the third follows another one: neither gets space.
    EXPECT_EQ(top("Nadpis"), title);
    // The space is a minimum: a larger margin from the HTML stays, a smaller one is raised to 1.2
    // times the body size.
    EXPECT_EQ(top("Další"), std::max(next, 1.2 * body));
    EXPECT_EQ(top("Hned"), third);
    // Lists, quotes and centred paragraphs keep what the HTML gave them.
    for (const char* kept : {"položka", "citát", "střed"}) {
        SCOPED_TRACE(kept);
        const QTextBlockFormat format = blockWithText(document, kept).blockFormat();
        EXPECT_EQ(format.lineHeightType(), int(QTextBlockFormat::SingleHeight));
        EXPECT_EQ(format.textIndent(), 0);
    }
}

// The PDF and print pages read the renderer's nested lists as lists a level deeper.
TEST(RichText, NestedListsComeOutIndentedALevelDeeper)
{
    const auto document = Exporter::attributed(
        TextTools::html(QStringLiteral("- ovoce\n  1. jablko\n     - zelené\n- zelenina")),
        QStringLiteral("Seznam"));
    // An item with a list inside it ends in the space its line feed became; the laid-out copy
    // may hold soft hyphens.
    auto item = [&](const char* text) {
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            // text() returns a copy, so taking out the soft hyphens leaves the document as it is.
            if (block.text().remove(Exporter::softHyphen).trimmed() == QString::fromUtf8(text))
                return block;
        }
        ADD_FAILURE() << "no item " << text;
        return QTextBlock();
    };
    auto level = [&](const char* text) {
        const QTextList* list = item(text).textList();
        // Items of the outermost list have level 1, so 0 marks a block that is in no list and
        // fails every comparison below.
        return list ? list->format().indent() : 0;
    };
    EXPECT_EQ(level("ovoce"), 1);
    EXPECT_EQ(level("jablko"), 2);
    EXPECT_EQ(level("zelené"), 3);
    // The last item must come back to the outer level after two nested lists.
    EXPECT_EQ(level("zelenina"), 1);
    const QTextList* ordered = item("jablko").textList();
    ASSERT_TRUE(ordered);
    EXPECT_EQ(ordered->format().style(), QTextListFormat::ListDecimal);
}

TEST(RichText, OnlyParagraphsMoreThanOnePointLargerAreHeadings)
{
    QTextDocument document;
    // Most paragraphs here are 12 points, which sets the limit at 13. The one of exactly 13 is
    // still text, the one of 13.5 is a heading.
    document.setHtml("<p style=\"font-size:12pt\">tělo textu je delší než ostatní</p>"
                     "<p style=\"font-size:13pt\">o bod větší</p><p style=\"font-size:12pt\">další</p>"
                     "<p style=\"font-size:13.5pt\">nadpis</p><p style=\"font-size:12pt\">po nadpisu</p>");
    Exporter::applyStyleParagraphs(document, indentedStyle());
    // Follows the 13-point paragraph, so its indent of 1.5 × 12 = 18 points shows that this one
    // was not taken for a heading.
    EXPECT_DOUBLE_EQ(blockWithText(document, "další").blockFormat().textIndent(), 18);
    EXPECT_EQ(blockWithText(document, "po nadpisu").blockFormat().textIndent(), 0);
    EXPECT_EQ(blockWithText(document, "nadpis").blockFormat().lineHeightType(),
              int(QTextBlockFormat::SingleHeight));
}

TEST(RichText, TrailingEmptyParagraphsAndBreaksAreRemoved)
{
    const auto document = Exporter::attributed("<p>Konec</p><p></p><p><br></p><p></p>", "T");
    // The laid-out copy may carry soft hyphens; the words are what counts.
    EXPECT_EQ(document->toRawText().remove(Exporter::softHyphen), "Konec");
    const auto afterBreak = Exporter::attributed("<p>Řádek<br></p>", "T");
    EXPECT_EQ(afterBreak->toRawText().remove(Exporter::softHyphen), "Řádek");
}

TEST(RichText, DocumentLaysOutInPoints)
{
    // The constants above and the sizes of the image resolver are points on every screen.
    const auto document = Exporter::attributed("<p>x</p>", "T");
    // At 72 dots per inch one layout unit is one point. At 96, text of 12 points would measure 16
    // units and the limits in points would no longer fit.
    EXPECT_EQ(document->documentLayout()->paintDevice()->logicalDpiY(), 72);
}
