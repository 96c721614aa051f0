/*
 * Checks the conversion of Markdown into manuscript pages on three levels. The first test compares
 * the paragraphs of the converted document, the second reads the font, margins and block formats
 * that give the page its grid, and the last saves a whole book as a PDF and has poppler read it
 * back. The expected lengths are in points, with indents stated as multiples of one character's
 * width.
 */
#include "export/Normostrana.h"

#include "PdfOracles.h"

#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Flattens the converted document into one string per text block, so an empty block shows up as an
// empty string and blank lines can be compared too.
QStringList paragraphs(const QString& markdown)
{
    // The document must outlive the loop, since a QTextBlock is only a handle into it.
    const std::unique_ptr<QTextDocument> document = Exporter::normostrana(markdown);
    QStringList result;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        result.append(block.text());
    return result;
}

} // namespace

TEST(Normostrana, MarkdownBecomesTypewriterText)
{
    // Spaces count in these texts. "A", "**" and "B" are joined by single spaces, and the middle
    // line becomes nothing, which leaves the two spaces of "A  B".
    const struct {
        const char* name;
        const char* markdown;
        QStringList paragraphs;
    } cases[] = {
        {"lines join, empty line starts anew", "První\nřádek.\n\nDruhý.", {"První řádek.", "Druhý."}},
        {"marks and links dropped, image labelled",
         "*Ať* __je__ [odkaz](http://x) ![Kočka](k.png)",
         {"Ať je odkaz [Obrázek: Kočka]"}},
        {"heading set off, none above at the start", "# Kapitola\nText", {"Kapitola", "", "Text"}},
        {"heading after text", "Text\n## Dál\nKonec", {"Text", "", "Dál", "", "Konec"}},
        {"bullets become en dashes, numbers stay", "- a\n* b\n+ c\n12. d", {"– a", "– b", "– c", "12. d"}},
        {"dialogue dash line is an item", "- Pojď, řekl.", {"– Pojď, řekl."}},
        {"quote lines each a paragraph", "> Jedna\n> *Dvě*", {"Jedna", "Dvě"}},
        {"section break", "A\n\n***\n\nB", {"A", "* * *", "B"}},
        {"two asterisks join as nothing", "A\n**\nB", {"A  B"}},
        {"spaced asterisks are an item, cleaned", "* * *", {"–  "}},
        {"code keeps its marks, fences vanish", "```\n  *x*  _y_\n```", {"  *x*  _y_"}},
        {"comments removed", "Text {>>poznámka<<} dál.", {"Text dál."}},
        {"front matter dropped", "---\ntitle: Dům\ntags: [a]\n---\nText.", {"Text."}},
        {"footnotes numbered with notes at the end",
         "Věta.[^a] Další.[^b]\n\n[^a]: Prvá.\n[^b]: Druhá.",
         {"Věta.[1] Další.[2]", "", "Poznámky", "", "1. Prvá.", "2. Druhá."}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(paragraphs(QString::fromUtf8(c.markdown)), c.paragraphs) << c.name;
}

TEST(Normostrana, IndentsAndMargins)
{
    const QFont font = Exporter::normFont();
    EXPECT_EQ(font.pointSizeF(), 12);
    const QMarginsF margins = Exporter::normMargins();
    EXPECT_EQ(margins.top(), 61);
    EXPECT_EQ(margins.bottom(), 61);
    // The side margins follow from the width of a character, so exact numbers are expected only
    // when the system has one of these two fonts.
    if (font.family() == QLatin1String("Courier New") || font.family() == QLatin1String("Liberation Mono")) {
        EXPECT_EQ(margins.left(), 81);
        EXPECT_NEAR(margins.right(), 81.5, 0.1);
    }
    const std::unique_ptr<QTextDocument> document = Exporter::normostrana("Odstavec\n\n- položka\n\n> citát");
    const QTextBlock body = document->begin();
    // With the margins above this is (595 - 81 - 81.5 - 0.5) / 60 = 7.2 points a character, so a
    // first-line indent of five characters is 36 points.
    const double cw = (595 - margins.left() - margins.right() - 0.5) / 60;
    EXPECT_NEAR(body.blockFormat().textIndent(), 5 * cw, 0.01);
    EXPECT_EQ(body.blockFormat().lineHeightType(), int(QTextBlockFormat::FixedHeight));
    EXPECT_EQ(body.blockFormat().lineHeight(), 32); // 24 points in 96-dpi pixels
    EXPECT_NEAR(body.next().blockFormat().leftMargin(), 2 * cw, 0.01);
    // The negative indent cancels the left margin on the first line only: the dash stands at the
    // edge and wrapped lines start two characters in, under the item's text.
    EXPECT_NEAR(body.next().blockFormat().textIndent(), -2 * cw, 0.01);
    EXPECT_NEAR(body.next().next().blockFormat().leftMargin(), 5 * cw, 0.01);
}

TEST(Normostrana, BookPdfHasThirtyLinesOfSixtyCharacters)
{
    if (!PdfOracles::available())
        GTEST_SKIP() << "poppler-utils are not installed";
    QString words;
    // Every seventh word is "slovoovo", the others "slovo", so the lines don't all break at the
    // same place.
    for (int i = 0; i < 900; ++i)
        words += QStringLiteral("slovo%1 ").arg(i % 7 == 0 ? QStringLiteral("ovo") : QString());
    Exporter::BookSpec book;
    book.title = QStringLiteral("Rukopis");
    book.author = QStringLiteral("Autorka");
    book.pageBreaks = true;
    book.chapters = {{QStringLiteral("Jedna"), "# Jedna\n\n" + words + "\n\n" + words, std::nullopt}};
    QTemporaryDir dir;
    const QString path = dir.filePath("rukopis.pdf");
    ASSERT_EQ(Exporter::saveNormostranaBookPdf(book, path), std::nullopt);
    const int pages = PdfOracles::pages(path);
    // A page count that could not be read comes back as 0 and stops the test here.
    ASSERT_GE(pages, 4);
    for (int page = 1; page <= pages; ++page) {
        const QString n = QString::number(page);
        const QStringList lines =
            PdfOracles::text(path, {"-layout", "-f", n, "-l", n}).split('\n', Qt::SkipEmptyParts);
        QStringList text;
        for (const QString& line : lines) {
            // Drops blank lines and the page number, which runs one behind the PDF's page: on page
            // 3 the line "2" is left out. Only text lines count towards the thirty.
            if (!line.trimmed().isEmpty() && line.trimmed() != QString::number(page - 1))
                text.append(line);
        }
        EXPECT_LE(text.size(), 30) << "page " << page << qPrintable(text.join("\n"));
        // The -layout option pads lines with spaces for the left margin, hence the trimming before
        // characters are counted.
        for (const QString& line : text)
            EXPECT_LE(line.trimmed().size(), 60) << qPrintable(line);
        if (page == 1)
            EXPECT_TRUE(text.join(' ').contains("RUKOPIS"));
    }
    // The title page has no number, the next page shows 1.
    const QString first = PdfOracles::text(path, {"-f", "1", "-l", "1"});
    EXPECT_FALSE(first.contains(QRegularExpression("^\\s*1\\s*$", QRegularExpression::MultilineOption)));
    const QString second = PdfOracles::text(path, {"-f", "2", "-l", "2"});
    EXPECT_TRUE(second.contains(QRegularExpression("^\\s*1\\s*$", QRegularExpression::MultilineOption)));
    for (const QString& row : PdfOracles::fontRows(path))
        EXPECT_TRUE(PdfOracles::embedded(row)) << qPrintable(row);
}
