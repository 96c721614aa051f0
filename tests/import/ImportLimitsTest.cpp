/*
 * Feeds the importers hostile sizes and depths and checks that they stay within bounds: small
 * archives that unpack to megabytes, parts over the size limit, notes within notes, and tens of
 * thousands of nested blocks. Archives are packed here from generated XML and go through the same
 * readers as real documents. Memory is measured in a child process, so one case does not distort
 * the next, and ordinary pages are checked to pass the nesting limit untouched.
 */
#include "export/DocxPackage.h"
#include "import/AttributedMarkdown.h"
#include "import/DocxReader.h"
#include "import/HtmlReader.h"
#include "import/ImportFixtures.h"
#include "import/NestingLimit.h"
#include "import/OdtReader.h"
#include "import/PartStream.h"
#include "import/RichDocumentReader.h"
#include "support/PeakMemory.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>


namespace {

// Repeats whole pieces only. The division rounds down, so the result is at most totalBytes long
// and no tag is cut in half.
QByteArray repeated(const QByteArray& piece, qsizetype totalBytes)
{
    return piece.repeated(totalBytes / piece.size());
}

const QByteArray wordOpen = R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)";
const QByteArray wordClose = "</w:body></w:document>";
const QByteArray odfOpen = R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:text>)";
const QByteArray odfClose = "</office:text></office:body></office:document-content>";

constexpr qsizetype tenMegabytes = 10 * 1024 * 1024;

} // namespace

TEST(ImportLimitsTest, SmallDocumentsHoldingMegabytesOfMarkupImportInBoundedMemory)
{
    // Archives of some tens of kB that unpack to 10 MB of markup: many paragraphs, one paragraph
    // of alternating bold and plain runs, and the same in OpenDocument. Each is imported in a
    // child process whose peak memory is measured.
    struct Case {
        const char* name;
        QString part;
        QByteArray xml;
        const char* extension;
    };
    const QList<Case> cases = {
        {"Word paragraphs", QStringLiteral("word/document.xml"),
         wordOpen + repeated("<w:p><w:r><w:t>Krátký odstavec.</w:t></w:r></w:p>", tenMegabytes) + wordClose,
         "docx"},
        {"Word runs in one paragraph", QStringLiteral("word/document.xml"),
         wordOpen + "<w:p>" +
             repeated("<w:r><w:rPr><w:b/></w:rPr><w:t>a</w:t></w:r><w:r><w:t>b</w:t></w:r>", tenMegabytes) +
             "</w:p>" + wordClose,
         "docx"},
        {"OpenDocument paragraphs", QStringLiteral("content.xml"),
         odfOpen + repeated("<text:p>Krátký odstavec.</text:p>", tenMegabytes) + odfClose, "odt"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocxPackage package;
        package.setPart(c.part, c.xml);
        const std::optional<QByteArray> zipped = package.pack(nullptr, 9);
        ASSERT_TRUE(zipped);
        // Proves that the case is what it claims to be: 10 MB of markup in less than 64 kB, so the
        // size of the file gives no warning of what it holds.
        ASSERT_LT(zipped->size(), 64 * 1024);
        const QString path = dir.filePath(QStringLiteral("dokument.") + QLatin1String(c.extension));
        ImportFixtures::write(path, *zipped);
        qsizetype markdownSize = 0;
        // Reading and conversion both run inside the measured child, so the peak covers the whole
        // way from the archive to Markdown. What the child stores in markdownSize stays in the
        // child; the parent learns the outcome from the returned growth.
        const double growth = PeakMemory::childGrowthMegabytes([&] {
            const std::optional<AttributedText> text = RichDocumentReader::read(path);
            if (!text)
                return false;
            markdownSize = AttributedMarkdown::convert(*text).size();
            // An empty result counts as a failure, or an importer that gave up early would pass
            // with very little memory.
            return markdownSize > 0;
        });
        std::cout << c.name << ": " << zipped->size() / 1024 << " kB archive, " << c.xml.size() / (1024 * 1024)
                  << " MB of XML, peak memory +" << growth << " MB\n";
        EXPECT_GE(growth, 0) << "the import failed or was killed";
        // Allows about sixty times the 10 MB of XML.
        EXPECT_LT(growth, 600);
    }
}

TEST(ImportLimitsTest, APartTooLargeToReadIsRefusedWithItsSize)
{
    // The spaces alone fill the limit and the wrapping tags push the part just over it. Spaces
    // pack well, so the archive itself stays small.
    const QByteArray huge = wordOpen + QByteArray(PartStream::maxPartBytes, ' ') + wordClose;
    // Pairs each format's main part with its reader; both readers share one signature, so the same
    // checks run for each.
    const QList<std::tuple<QString, const char*, std::function<std::optional<AttributedText>(
                                                     const QByteArray&, QString*)>>>
        formats = {{QStringLiteral("word/document.xml"), "docx", DocxReader::read},
                   {QStringLiteral("content.xml"), "odt", OdtReader::read}};
    for (const auto& [part, name, read] : formats) {
        SCOPED_TRACE(name);
        DocxPackage package;
        package.setPart(part, huge);
        const std::optional<QByteArray> zipped = package.pack();
        ASSERT_TRUE(zipped);
        QString error;
        // A refusal gives no text at all, not a shortened one, and the message has to name both
        // the limit and the part.
        EXPECT_FALSE(read(*zipped, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("64 MB"))) << error.toStdString();
        EXPECT_TRUE(error.contains(part)) << error.toStdString();
    }
}

// An office page whose every note holds the reference to the next, thousands deep: the notes
// are read as notes a few levels down and as their text below, without running out of stack
// or reading the page again for every level.
TEST(ImportLimitsTest, OfficeNotesInsideNotesAreReadOnlySoDeep)
{
    const int depth = 5'000;
    // Each round ends the open paragraph with a reference and opens the note it points to inside
    // the note before. For i = 1 that gives a link to #sdfootnote1sym, then the div sdfootnote1
    // with "Pozn1". The divs are closed together only at the end, which makes the nesting 5,000
    // deep.
    QString page = QStringLiteral("<p>Text");
    for (int i = 1; i <= depth; ++i)
        page += QStringLiteral("<a href=\"#sdfootnote%1sym\">%1</a></p><div id=\"sdfootnote%1\"><p>Pozn%1")
                    .arg(i);
    page += QStringLiteral("</p>") + QStringLiteral("</div>").repeated(depth);
    const QString markdown = AttributedMarkdown::convert(HtmlReader::readHtml(page));
    // Only the outermost levels are checked, as these must still be real notes; for the rest it is
    // enough that the call returns.
    EXPECT_TRUE(markdown.startsWith(QStringLiteral("Text[^1]"))) << markdown.left(200).toStdString();
    EXPECT_TRUE(markdown.contains(QStringLiteral("[^1]: Pozn1"))) << markdown.right(600).toStdString();
}

TEST(ImportLimitsTest, DeepHtmlNestingIsCutWhileOrdinaryPagesPassUnchanged)
{
    // 40 000 nested blocks: Qt's reader would spend time on each for each around it.
    const int depth = 40'000;
    const QString deep = QStringLiteral("<div>").repeated(depth) + QStringLiteral("hluboko") +
                         QStringLiteral("</div>").repeated(depth) + QStringLiteral("<p>za</p>");
    const QString cut = HtmlReader::limitNesting(deep);
    // Opening and closing tags past the limit are dropped in equal number, so the markup stays
    // balanced. The innermost text survives, and the paragraph after the blocks still stands
    // outside them.
    EXPECT_EQ(cut.count(QStringLiteral("<div>")), NestingLimit::maxDepth);
    EXPECT_EQ(cut.count(QStringLiteral("</div>")), NestingLimit::maxDepth);
    EXPECT_EQ(AttributedMarkdown::convert(HtmlReader::readHtml(deep)), QStringLiteral("hluboko\n\nza\n"));

    // Pages whose open elements never reach the limit, however many tags they hold.
    const QList<QString> ordinary = {
        QStringLiteral("<p>odstavec").repeated(500),
        QStringLiteral("<ul>") + QStringLiteral("<li>bod").repeated(500) + QStringLiteral("</ul>"),
        QStringLiteral("<table>") + QStringLiteral("<tr><td>a<td>b").repeated(500) + QStringLiteral("</table>"),
        QStringLiteral("<dl>") + QStringLiteral("<dt>a<dd>b").repeated(500) + QStringLiteral("</dl>"),
        QStringLiteral("<div><p>a").repeated(100) + QStringLiteral("</div>").repeated(100),
        QStringLiteral("<br><img src=x><hr/><span class='a>b'>t</span><!-- <div> --><script>'<div>'</script>")
            .repeated(300),
    };
    for (const QString& page : ordinary) {
        SCOPED_TRACE(page.left(40).toStdString());
        // Below the limit the page has to come back character for character, not just with the
        // same meaning.
        EXPECT_EQ(HtmlReader::limitNesting(page), page);
    }
}
