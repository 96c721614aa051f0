/*
 * Imports documents of many formats and compares the Markdown that comes out with the text
 * expected. A path or raw bytes go through a reader to an AttributedText, then through
 * AttributedMarkdown::convert, so a mismatch can come from either step. Input is made by pandoc
 * and LibreOffice during the run, written out in the tests, or taken from VELLORA_TEST_DATA.
 * Counts of content left out travel in the AttributedText, where Importer::omitted reads them.
 */
#include "import/RichDocumentReader.h"
#include "export/DocxPackage.h"
#include "import/AttributedMarkdown.h"
#include "import/BinaryPlist.h"
#include "import/DocxReader.h"
#include "import/HtmlReader.h"
#include "import/Importer.h"
#include "import/ImportFixtures.h"
#include "import/OdtReader.h"
#include "import/RtfReader.h"
#include "text/MarkdownHtml.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The raw string opens right before the number sign, so the heading is the first line. The last
// paragraph begins with an en dash, as Czech dialogue does, and must come back as a paragraph, not
// as a list item.
const QByteArray reference = R"(# Kapitola první

Text s **tučným** a *kurzívou* a [odkazem](https://example.com/a).

## Podkapitola

- první
- druhá
    - vnořená

1. jedna
2. dvě

– Ahoj, řekl.
)";

// A failed read gives a null string, so callers test isEmpty and take the reason from error. A
// document that converts to nothing looks the same.
QString markdownOf(const QString& path, QString* error = nullptr)
{
    const std::optional<AttributedText> text = RichDocumentReader::read(path, error);
    return text ? AttributedMarkdown::convert(*text) : QString();
}

void expectLine(const QString& markdown, const QString& pattern)
{
    // MultilineOption lets ^ and $ match at line breaks inside the text, so a pattern picks out a
    // line, or several when it contains \n, whatever stands around it.
    const QRegularExpression line(pattern, QRegularExpression::MultilineOption |
                                               QRegularExpression::UseUnicodePropertiesOption);
    EXPECT_TRUE(line.match(markdown).hasMatch()) << pattern.toStdString() << "\nin\n"
                                                 << markdown.toStdString();
}

} // namespace

TEST(RichDocumentReaderTest, DocumentsMadeByOtherToolsImportToTheSameMarkdown)
{
    if (ImportFixtures::pandoc().isEmpty())
        GTEST_SKIP() << "pandoc is not installed; scripts/install-deps installs it";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("reference.md"));
    ImportFixtures::write(source, reference);
    QStringList formats = {QStringLiteral("docx"), QStringLiteral("odt"), QStringLiteral("rtf"),
                           QStringLiteral("html")};
    for (const QString& format : std::as_const(formats)) {
        // run hands back an error text, empty on success. -s asks for a whole document instead of
        // a fragment, and the title goes with it. A title shown as text does no harm, since the
        // checks below look for single lines.
        const QString failure =
            ImportFixtures::run(ImportFixtures::pandoc(),
                                {QStringLiteral("-s"), QStringLiteral("--metadata=title:Reference"), source,
                                 QStringLiteral("-o"), dir.filePath(QStringLiteral("reference.") + format)});
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
    if (!ImportFixtures::libreOffice().isEmpty()) {
        // The .doc is converted from the .docx pandoc has just written, so this must follow the
        // loop above. Its name joins formats after the conversion has succeeded, and the reading
        // loop then treats it like the rest.
        const QString failure = ImportFixtures::convertWithLibreOffice(
            dir.filePath(QStringLiteral("reference.docx")), QStringLiteral("doc"), dir.path());
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        formats.append(QStringLiteral("doc"));
    } else {
        std::cout << "LibreOffice is not installed: the .doc row is left out\n";
    }

    for (const QString& format : std::as_const(formats)) {
        SCOPED_TRACE(format.toStdString());
        QString error;
        const QString markdown = markdownOf(dir.filePath(QStringLiteral("reference.") + format), &error);
        ASSERT_FALSE(markdown.isEmpty()) << error.toStdString();
        expectLine(markdown, QStringLiteral("^# Kapitola první$"));
        // Zero or more asterisks may stand around the word: both ## Podkapitola and ##
        // **Podkapitola** match, so a heading style that carries bold into the text passes too.
        expectLine(markdown, QStringLiteral("^## \\**Podkapitola\\**$"));
        expectLine(markdown, QStringLiteral("^Text s \\*\\*tučným\\*\\* a \\*kurzívou\\* a "
                                            "\\[odkazem\\]\\(https://example.com/a\\)\\.$"));
        expectLine(markdown, QStringLiteral("^- první\\n- druhá\\n *- vnořená\\n"));
        // The converter writes 1. before the second item as well and leaves the counting to
        // Markdown, so 2. dvě would fail.
        expectLine(markdown, QStringLiteral("^1\\. jedna\\n1\\. dvě$"));
        expectLine(markdown, QStringLiteral("\\n\\n– Ahoj, řekl\\.\\n$"));
    }
}

TEST(RichDocumentReaderTest, WordAndOpenDocumentPartsAreReadAsTheWritersMeantThem)
{
    // Tracked changes, a hyperlink field, a link that would run a script, a picture, list levels
    // from the numbering part, a page break, a table, and a heading known only by its style name.
    DocxPackage word;
    // The hyperlink field is spread over runs: begin, the instruction with the address, separate,
    // the shown text máj, end. The reader has to carry the address over to the text after separate
    // and drop the instruction itself.
    word.setPart(QStringLiteral("word/document.xml"), R"(<w:document
 xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><w:body>
<w:p><w:pPr><w:pStyle w:val="Nadpis2"/></w:pPr><w:r><w:t>Kapitola</w:t></w:r></w:p>
<w:p><w:r><w:t xml:space="preserve">Byl </w:t></w:r><w:del><w:r><w:delText>pozdní</w:delText></w:r></w:del><w:ins><w:r>
<w:t>časný</w:t></w:r></w:ins><w:r><w:t xml:space="preserve"> večer, </w:t></w:r><w:r><w:fldChar w:fldCharType="begin"/></w:r>
<w:r><w:instrText xml:space="preserve"> HYPERLINK "https://example.com/maj" </w:instrText></w:r>
<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:rPr><w:i/></w:rPr><w:t>máj</w:t></w:r>
<w:r><w:fldChar w:fldCharType="end"/></w:r><w:r><w:t xml:space="preserve"> a </w:t></w:r>
<w:hyperlink r:id="rId9"><w:r><w:t>past</w:t></w:r></w:hyperlink><w:r><w:drawing/></w:r><w:r><w:t>.</w:t></w:r></w:p>
<w:p><w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val="5"/></w:numPr></w:pPr><w:r><w:t>první</w:t></w:r></w:p>
<w:p><w:pPr><w:numPr><w:ilvl w:val="1"/><w:numId w:val="5"/></w:numPr></w:pPr><w:r><w:t>vnořená</w:t></w:r></w:p>
<w:p><w:r><w:br w:type="page"/></w:r></w:p>
<w:tbl><w:tr><w:tc><w:p><w:r><w:t>buňka</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:rPr><w:b/></w:rPr>
<w:t>tučná</w:t></w:r></w:p></w:tc></w:tr></w:tbl>
<w:p><w:r><w:t>– Ahoj, řekl.</w:t></w:r></w:p>
</w:body></w:document>)");
    // The paragraph refers to the id Nadpis2, and the name heading 2 behind it gives the level.
    // The style is bold as well, yet ## Kapitola is expected without asterisks.
    word.setPart(QStringLiteral("word/styles.xml"), R"(<w:styles
 xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">
<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val="22"/></w:rPr></w:rPrDefault></w:docDefaults>
<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>
<w:style w:type="paragraph" w:styleId="Nadpis2"><w:name w:val="heading 2"/><w:basedOn w:val="Normal"/>
<w:rPr><w:b/></w:rPr></w:style></w:styles>)");
    // The list kind takes two lookups: numId 5 in a paragraph leads to abstractNum 1, whose level
    // 0 is a bullet and level 1 decimal. So první gets a dash and vnořená, at ilvl 1, gets 1.
    // under it.
    word.setPart(QStringLiteral("word/numbering.xml"), R"(<w:numbering
 xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">
<w:abstractNum w:abstractNumId="1"><w:lvl w:ilvl="0"><w:numFmt w:val="bullet"/></w:lvl>
<w:lvl w:ilvl="1"><w:numFmt w:val="decimal"/></w:lvl></w:abstractNum>
<w:num w:numId="5"><w:abstractNumId w:val="1"/></w:num></w:numbering>)");
    // The delimiter x is needed because the target ends in a parenthesis followed by a quote,
    // which would close a plain raw string. The address must be dropped while the word past stays
    // as plain text.
    word.setPart(QStringLiteral("word/_rels/document.xml.rels"), R"x(<Relationships
 xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId9"
 Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink"
 Target="javascript:alert(1)" TargetMode="External"/></Relationships>)x");

    // Collapsed white space and written-out spaces, sizes in percent, a note, an annotation left
    // out, and a numbered list holding a bulleted one.
    DocxPackage openDocument;
    // Velky is a heading by its size of 200 % alone. The line break and spaces inside Velký
    // odstavec shrink to one space, while text:s with a count of 2 gives two.
    openDocument.setPart(QStringLiteral("content.xml"), R"(<office:document-content
 xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0">
<office:automatic-styles>
 <style:style style:name="Velky" style:family="paragraph"><style:text-properties fo:font-size="200%"/></style:style>
 <style:style style:name="T1" style:family="text"><style:text-properties fo:font-weight="bold" fo:font-style="italic"/></style:style>
 <text:list-style style:name="L1"><text:list-level-style-number text:level="1" style:num-format="1"/>
 <text:list-level-style-bullet text:level="2" text:bullet-char="•"/></text:list-style>
</office:automatic-styles>
<office:body><office:text>
<text:p text:style-name="Velky">Velký
   odstavec</text:p>
<text:p>Dvě<text:s text:c="2"/>mezery a <text:span text:style-name="T1">obojí</text:span><text:note><text:note-body>
<text:p>poznámka</text:p></text:note-body></text:note><office:annotation><text:p>komentář</text:p></office:annotation>.</text:p>
<text:list text:style-name="L1"><text:list-item><text:p>jedna</text:p><text:list><text:list-item><text:p>pod</text:p>
</text:list-item></text:list></text:list-item></text:list>
</office:text></office:body></office:document-content>)");

    const std::optional<QByteArray> docx = word.pack();
    const std::optional<QByteArray> odt = openDocument.pack();
    ASSERT_TRUE(docx && odt);
    const std::optional<AttributedText> fromWord = DocxReader::read(*docx);
    const std::optional<AttributedText> fromOpenDocument = OdtReader::read(*odt);
    ASSERT_TRUE(fromWord && fromOpenDocument);
    // The paragraph holding nothing but a page break leaves no empty paragraph behind. The table
    // has a single row, which becomes the Markdown header with the separator line under it.
    EXPECT_EQ(
        AttributedMarkdown::convert(*fromWord),
        QStringLiteral("## Kapitola\n\nByl časný večer, *[máj](https://example.com/maj)* a past.\n\n- první\n"
                       "  1. vnořená\n\n| buňka | **tučná** |\n| --- | --- |\n\n– Ahoj, řekl.\n"));
    // The nested dash is indented by three spaces, the width of 1. and its space; under a dash, as
    // in the Word list above, two are enough.
    EXPECT_EQ(AttributedMarkdown::convert(*fromOpenDocument),
              QStringLiteral("# Velký odstavec\n\nDvě  mezery a ***obojí***[^1].\n\n1. jedna\n   - pod\n\n"
                             "[^1]: poznámka\n"));
}

TEST(RichDocumentReaderTest, RtfListsCodePagesAndUnicodeEscapes)
{
    // As Cocoa (TextEdit, Scrivener) writes lists, and a Czech Word file in code page 1250 with a
    // font in the Eastern European character set.
    const QByteArray cocoa =
        "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2639{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;}"
        "{\\*\\listtable{\\list\\listtemplateid1\\listhybrid{\\listlevel\\levelnfc23\\levelnfcn23"
        "{\\*\\levelmarker \\{disc\\}}{\\leveltext\\leveltemplateid1\\'01\\uc0\\u8226 ;}{\\levelnumbers;}}"
        "{\\listlevel\\levelnfc0\\levelnfcn0{\\*\\levelmarker \\{decimal\\}}{\\leveltext\\'02\\'01.;}"
        "{\\levelnumbers\\'01;}}{\\listname ;}\\listid1}}"
        "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\n"
        "\\pard\\f0\\fs24 \\cf0 Uvod s {\\b silnym} caf\\'e9\\\n"
        "\\pard\\ls1\\ilvl0{\\listtext\t\\uc0\\u8226 \t}jedna\\\n"
        "\\ls1\\ilvl1{\\listtext\t1.\t}vno\\uc0\\u345 en\\'e1\\\n"
        "\\pard Konec{\\field{\\*\\fldinst{HYPERLINK \"https://example.com\"}}{\\fldrslt odkaz}}}";
    const QByteArray czech =
        "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fnil\\fcharset238 Arial;}"
        "{\\f1\\fnil\\fcharset0 Times;}}\\f0 P\\'f8\\'edli\\'9a \\'9elu\\'9dou\\u269?k\\'fd"
        "\\par\\f1 caf\\'e9\\par{\\pict\\pngblip 89504e47}{\\footnote Pozn\\'e1mka}\\page Dal\\'9a\\'ed}";
    const QList<std::pair<QByteArray, QString>> cases = {
        {cocoa,
         QStringLiteral(
             "Uvod s **silnym** café\n\n- jedna\n  1. vnořená\n\nKonec[odkaz](https://example.com)\n")},
        {czech, QStringLiteral("Příliš žluťoučký\n\ncafé\n\n[^1]Další\n\n[^1]: Poznámka\n")},
    };
    for (const auto& [rtf, markdown] : cases) {
        const std::optional<AttributedText> text = RtfReader::read(rtf);
        ASSERT_TRUE(text);
        EXPECT_EQ(AttributedMarkdown::convert(*text), markdown);
    }
    QString error;
    // Bytes without the RTF header are refused with a reason, not taken as plain text.
    EXPECT_FALSE(RtfReader::read("plain text", &error));
    EXPECT_FALSE(error.isEmpty());
}

// The pages hold the same word and differ in their bytes and in who names the charset: a meta tag,
// nobody, or the caller. With nobody to ask, the bytes decide: 9E cannot begin a UTF-8 character,
// so that page falls to Windows-1250.
TEST(RichDocumentReaderTest, HtmlIsReadInTheCharsetItDeclaresElseUtf8ElseWindows1250)
{
    // "žluťoučký" in Windows-1250, then in UTF-8.
    const QByteArray cp1250 = "\x9Elu\x9Dou\xE8k\xFD";
    const QByteArray utf8 = QStringLiteral("žluťoučký").toUtf8();
    const QList<std::pair<QByteArray, QString>> pages = {
        {"<meta charset=\"windows-1250\"><p>" + cp1250 + "</p>", {}},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><p>" + utf8 + "</p>", {}},
        {"<p>" + cp1250 + "</p>", {}},
        {"<p>" + utf8 + "</p>", {}},
        {"<p>" + cp1250 + "</p>", QStringLiteral("windows-1250")},
        {"<p>" + utf8 + "</p>", QStringLiteral("UTF-8")},
    };
    for (const auto& [page, charset] : pages) {
        SCOPED_TRACE(page.toStdString());
        EXPECT_EQ(AttributedMarkdown::convert(HtmlReader::read(page, charset)),
                  QStringLiteral("žluťoučký\n"));
    }
}

TEST(RichDocumentReaderTest, WebArchivesAndRtfdPackagesAreReadFromTheirInsides)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString archive = QStringLiteral(VELLORA_TEST_DATA) + QStringLiteral("/import/clanek.webarchive");
    EXPECT_EQ(markdownOf(archive),
              QStringLiteral("# Článek\n\nText s *důrazem* a [odkazem](https://example.com).\n"));

    const QString rtfd = dir.filePath(QStringLiteral("Poznámky.rtfd"));
    // An rtfd is a folder with its text in TXT.rtf. The heading is told by its look: \fs40 counts
    // half points, so 20 points, against the 12 that RTF assumes for the second line, where no
    // size is set.
    ImportFixtures::write(rtfd + QStringLiteral("/TXT.rtf"),
                          "{\\rtf1\\ansi {\\b\\fs40 Nadpis}\\par Text delsi nez nadpis}");
    EXPECT_EQ(markdownOf(rtfd), QStringLiteral("# Nadpis\n\nText delsi nez nadpis\n"));
}

TEST(RichDocumentReaderTest, DamagedFilesFailWithAReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray archive = [] {
        QFile file(QStringLiteral(VELLORA_TEST_DATA) + QStringLiteral("/import/clanek.webarchive"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // An empty entry in the list below means that no file is written, so without this check an
    // unreadable sample would pass as a missing file and prove nothing about a cut one.
    ASSERT_FALSE(archive.isEmpty());
    // A binary property list ends in a 32-byte trailer that leads to its objects, so losing 40
    // bytes takes away the whole trailer. The other rows are a ZIP signature with no archive
    // behind it, a PNG signature under an .odt name, and a path that does not exist.
    const QList<std::pair<QString, QByteArray>> files = {
        {QStringLiteral("useknuty.webarchive"), archive.left(archive.size() - 40)},
        {QStringLiteral("prazdny.docx"), "PK\x03\x04 not really"},
        {QStringLiteral("obrazek.odt"), "\x89PNG\r\n"},
        {QStringLiteral("chybi.rtfd"), {}},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name.toStdString());
        if (!bytes.isEmpty())
            ImportFixtures::write(dir.filePath(name), bytes);
        QString error;
        EXPECT_FALSE(RichDocumentReader::read(dir.filePath(name), &error));
        EXPECT_FALSE(error.isEmpty());
    }
    // Offsets and references that point outside the list or at themselves.
    QByteArray looping = "bplist00";
    // The length is given because the second byte is zero and would end a C string. A1 is an array
    // of one element, and 00 refers to object 0, the array itself.
    looping += QByteArray("\xA1\x00", 2); // an array holding itself
    // One byte of value 8: the header fills bytes 0 to 7, the array takes 8 and 9, and so this
    // table lands at 10.
    looping += QByteArray(1, 8);          // offset table: object 0 at 8
    // Numbers in the trailer are big-endian, so a small value sits in the last byte of its
    // eight-byte field. Bytes 16 to 23 stay zero and make object 0 the root, which leads straight
    // into the loop.
    QByteArray trailer(32, 0);
    // The width in bytes of an offset table entry, then of a reference inside an array; the data
    // above uses one byte for both.
    trailer[6] = 1;
    trailer[7] = 1;
    trailer[15] = 1;  // one object
    trailer[31] = 10; // table at 10
    // Following the reference without noticing the repetition would recurse without end.
    EXPECT_FALSE(BinaryPlist::parse(looping + trailer));
}

TEST(RichDocumentReaderTest, NotesTablesAndHeadingLevelsComeInFromEveryOfficeFormat)
{
    // One text written by LibreOffice (tests/data/import/poznamky.fodt) as Word, OpenDocument and
    // RTF: two footnotes, a 3×3 table with a pipe and bold text in it, and headings known by
    // their outline levels.
    const QString expected = QStringLiteral(
        "# Kapitola první\n\nHrad stál na skále[^1] a pod ním tekla řeka[^2].\n\n## Obyvatelé\n\n"
        "| Jméno | Rok | Úloha |\n| --- | --- | --- |\n| Vilém | 1350 | pán \\| správce |\n"
        "| Anna | 1352 | **paní** |\n\nKonec kapitoly.\n\n[^1]: Podle kroniky z roku **1348**.\n\n"
        "[^2]: Dnes Ploučnice.\n");
    // The pipe in pán \| správce is expected escaped, as a bare one would open a fourth cell in a
    // row of three. A failed read compares as an empty string, with the reason printed.
    for (const char* format : {"docx", "odt", "rtf"}) {
        SCOPED_TRACE(format);
        QString error;
        EXPECT_EQ(markdownOf(QStringLiteral(VELLORA_TEST_DATA "/import/poznamky.") + QLatin1String(format),
                             &error),
                  expected)
            << error.toStdString();
    }
}

TEST(RichDocumentReaderTest, TablesKeepTheirShapeAndWhatCannotComeInIsCounted)
{
    // A merged cell, an empty cell, a table inside a cell, a comment, a text box, an equation and
    // two pictures in two forms each (a shape and its copy for older readers).
    DocxPackage word;
    // AlternateContent holds the same picture as Choice and as Fallback, so counting both would
    // give four pictures instead of two. The drawing around the text box has no blip and must not
    // count as a third.
    word.setPart(QStringLiteral("word/document.xml"), R"(<w:document
 xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"
 xmlns:m="http://schemas.openxmlformats.org/officeDocument/2006/math"><w:body>
<w:p><w:r><w:t>Před</w:t></w:r><w:r><w:commentReference w:id="1"/></w:r><m:oMath><m:r><m:t>x</m:t></m:r></m:oMath></w:p>
<w:tbl><w:tr><w:tc><w:tcPr><w:gridSpan w:val="2"/></w:tcPr><w:p><w:r><w:t>široká</w:t></w:r></w:p></w:tc>
<w:tc><w:p><w:r><w:t>C</w:t></w:r></w:p></w:tc></w:tr>
<w:tr><w:tc><w:p/></w:tc><w:tc><w:p><w:r><w:t>B</w:t></w:r></w:p><w:tbl><w:tr><w:tc><w:p><w:r><w:t>vnitřní</w:t></w:r></w:p></w:tc></w:tr></w:tbl></w:tc>
<w:tc><w:p><w:r><w:t>první</w:t></w:r></w:p><w:p><w:r><w:t>druhý</w:t></w:r></w:p></w:tc></w:tr></w:tbl>
<w:p><w:r><w:drawing><wp:inline xmlns:wp="x"><w:txbxContent><w:p><w:r><w:t>pole</w:t></w:r></w:p></w:txbxContent></wp:inline></w:drawing></w:r><w:r><w:t>Po</w:t></w:r></w:p>
<w:p><w:r><mc:AlternateContent xmlns:mc="m" xmlns:a="a" xmlns:v="v"><mc:Choice><w:drawing><a:blip/></w:drawing></mc:Choice><mc:Fallback><w:pict><v:imagedata/></w:pict></mc:Fallback></mc:AlternateContent></w:r>
<w:r><mc:AlternateContent xmlns:mc="m" xmlns:a="a" xmlns:v="v"><mc:Choice><w:drawing><a:blip/></w:drawing></mc:Choice><mc:Fallback><w:pict><v:imagedata/></w:pict></mc:Fallback></mc:AlternateContent></w:r></w:p>
</w:body></w:document>)");
    const std::optional<QByteArray> docx = word.pack();
    ASSERT_TRUE(docx);
    const std::optional<AttributedText> text = DocxReader::read(*docx);
    ASSERT_TRUE(text);
    // A gridSpan of 2 becomes the cell plus an empty one, so the first row also has three columns.
    // A Markdown cell holds one line, so the paragraphs první and druhý are joined by a space, as
    // is the inner table's text after B.
    EXPECT_EQ(AttributedMarkdown::convert(*text),
              QStringLiteral("Před\n\n| široká |   | C |\n| --- | --- | --- |\n|   | B vnitřní | první druhý |\n\n"
                             "Po\n"));
    // The nested table is listed although its words came through, since its shape was lost.
    EXPECT_EQ(Importer::omitted(*text),
              QStringLiteral("nepřeneseno: obrázky (2), textová pole (1), rovnice (1), komentáře (1), "
                             "tabulky v tabulkách (jejich text je v buňce) (1)"));
}

TEST(RichDocumentReaderTest, HtmlTablesAndHeadingLevelsComeInAsTheyStand)
{
    EXPECT_EQ(AttributedMarkdown::convert(HtmlReader::readHtml(
                  "<h4>Čtvrtá úroveň</h4><table><tr><td>A</td><td>B</td></tr><tr><td>1</td><td><i>2</i></td>"
                  "</tr></table><p>Potom text delší než nadpis a tabulka.</p>")),
              QStringLiteral("#### Čtvrtá úroveň\n\n| A | B |\n| --- | --- |\n| 1 | *2* |\n\n"
                             "Potom text delší než nadpis a tabulka.\n"));
}

TEST(RichDocumentReaderTest, NumberedListsNestedTwoDeepNotesAndPicturesComeInFromEveryFormat)
{
    // One text written by LibreOffice (tests/data/import/seznam.fodt) as Word, OpenDocument, RTF
    // and HTML: a note, a numbered list nested two deep and a picture.
    const QString list = QStringLiteral("1. první\n1. druhý\n   1. druhý a\n      1. druhý a i\n   1. druhý b\n"
                                        "1. třetí\n");
    for (const char* format : {"docx", "odt", "rtf", "html"}) {
        SCOPED_TRACE(format);
        QString error;
        const std::optional<AttributedText> text = RichDocumentReader::read(
            QStringLiteral(VELLORA_TEST_DATA "/import/seznam.") + QLatin1String(format), &error);
        ASSERT_TRUE(text) << error.toStdString();
        const QString markdown = AttributedMarkdown::convert(*text);
        // Both ends are fixed, while what stands between the list and the note is left open.
        // Sub-items are indented by three spaces a level.
        EXPECT_TRUE(markdown.startsWith(QStringLiteral("Úvod s poznámkou[^1] a dál.\n\n") + list))
            << markdown.toStdString();
        EXPECT_TRUE(markdown.endsWith(QStringLiteral("\n\n[^1]: Text poznámky.\n"))) << markdown.toStdString();
        // The preview nests each item in its parent's list.
        // (Czech typography binds the one-letter words to the next with no-break spaces.)
        const QString html = TextTools::html(markdown, TextTools::FootnoteStyle::linked, QString())
                                 .replace(QChar(0x00A0), u' ');
        // The closing tags matter: druhý b must follow in the same ol as druhý a, before druhý
        // itself closes. A list indented too little would come out flat and fail here.
        EXPECT_TRUE(html.contains(QRegularExpression(
            QStringLiteral("<li>druhý\\s*<ol>\\s*<li>druhý a\\s*<ol>\\s*<li>druhý a i</li>\\s*</ol>\\s*</li>\\s*"
                           "<li>druhý b</li>\\s*</ol>\\s*</li>"))))
            << html.toStdString();
        // The picture is counted once in each format, and kinds with nothing left out are not
        // named.
        EXPECT_EQ(Importer::omitted(*text), QStringLiteral("nepřeneseno: obrázky (1)"));
    }
}
