/*
 * Writes books to DOCX and inspects the parts of the resulting package directly, with no outside
 * program. Most tests go through the fixture's writeBook and unpack the bytes again; the picture
 * tests instead put an image mark into an empty document by hand and run the postprocessing on it,
 * so they can supply picture bytes a book would have to load. The marks, written in ⟦ ⟧, stand in
 * the text for footnotes, pictures and tables until real markup replaces them, so one left in the
 * document means a step failed.
 */
#include "DocxFixture.h"

#include "export/DocxMarks.h"
#include "export/DocxWriter.h"

#include <QRegularExpression>

namespace {

// A package that cannot be unpacked gives an empty string. The tests that use this also look for
// text that must be present, so an empty result cannot pass as a good document.
QString part(const QByteArray& docx, const QString& name)
{
    const std::optional<DocxPackage> package = DocxPackage::unpack(docx);
    return package ? QString::fromUtf8(package->part(name)) : QString();
}

} // namespace

TEST_F(DocxFixture, PackageHoldsTheFootnotesPicturesAndTableInPlaceOfTheMarks)
{
    const QByteArray docx = writeBook(fixtureBook());
    const std::optional<DocxPackage> package = DocxPackage::unpack(docx);
    ASSERT_TRUE(package);
    const QString document = QString::fromUtf8(package->part("word/document.xml"));
    EXPECT_FALSE(document.contains(QStringLiteral("⟦")));
    // The fixture book has notes a and b in its first chapter and c in its second, each used once,
    // which makes three references.
    EXPECT_EQ(document.count("<w:footnoteReference "), 3);
    EXPECT_EQ(document.count("<w:tbl>"), 1);
    // 920 × 400 points drawn 460 × 200; 300 × 200 kept.
    EXPECT_TRUE(document.contains("<wp:extent cx=\"5842000\" cy=\"2540000\"/>"));
    // Extents are in EMU, 12700 to the point: 300 × 12700 = 3810000 and 200 × 12700 = 2540000. The
    // wide picture's 460 points give 5842000 in the same way.
    EXPECT_TRUE(document.contains("<wp:extent cx=\"3810000\" cy=\"2540000\"/>"));
    EXPECT_TRUE(document.contains("<wp:docPr id=\"1000\" name=\"Obrázek 1000\" descr=\"Mapa\"/>"));
    EXPECT_TRUE(document.contains("<wp:docPr id=\"1001\" name=\"Obrázek 1001\" descr=\"Foto\"/>"));
    EXPECT_TRUE(document.contains("r:embed=\"rIdVlrImg1\""));
    EXPECT_TRUE(document.contains("r:embed=\"rIdVlrImg2\""));
    // The third picture has a web address for its source, so it becomes a line of text with its
    // alternative text and takes no image number or media part.
    EXPECT_TRUE(document.contains("[obrázek: web]"));
    EXPECT_TRUE(package->has("word/media/image1.png"));
    // The source is named foto.JPG; the stored part and its content type use the lower-case
    // extension.
    EXPECT_TRUE(package->has("word/media/image2.jpg"));

    const QString rels = QString::fromUtf8(package->part("word/_rels/document.xml.rels"));
    EXPECT_TRUE(
        rels.contains("Id=\"rIdVlrImg1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                      "relationships/image\" Target=\"media/image1.png\""));
    EXPECT_TRUE(rels.contains("Target=\"media/image2.jpg\""));
    EXPECT_TRUE(rels.contains("Id=\"rIdVelloraFootnotes\""));
    const QString types = QString::fromUtf8(package->part("[Content_Types].xml"));
    // A content type is declared once for an extension and once for a part name, so the counts
    // must be exactly one: a second entry would make the package invalid.
    EXPECT_EQ(types.count("Extension=\"png\""), 1);
    EXPECT_EQ(types.count("Extension=\"jpg\" ContentType=\"image/jpeg\""), 1);
    EXPECT_EQ(types.count("PartName=\"/word/footnotes.xml\""), 1);
    EXPECT_TRUE(package->checkXml());

    const QString notes = QString::fromUtf8(package->part("word/footnotes.xml"));
    for (const char* text : {"Poznámka jedna.", "Poznámka dvě.", "Poznámka tři."})
        EXPECT_TRUE(notes.contains(QString::fromUtf8(text))) << text;
}

TEST_F(DocxFixture, FootnotesAreNumberedByFirstUseAndRepeatsAreRaisedNumbers)
{
    Exporter::BookSpec book;
    // Note x is used twice and z stands in another chapter, so the numbering has to survive both a
    // repeat and a change of chapter: x is 1, y is 2 and z is 3.
    book.title = "T";
    book.chapters = {{"A", "Jedna[^x] dvě[^y] znovu[^x].\n\n[^x]: X.\n[^y]: Y.", std::nullopt},
                     {"B", "Tři[^z].\n\n[^z]: Z.", std::nullopt}};
    const QString document = part(writeBook(book, false), "word/document.xml");
    static const QRegularExpression reference("<w:footnoteReference w:id=\"(\\d+)\"/>");
    QStringList ids;
    for (auto it = reference.globalMatch(document); it.hasNext();)
        ids << it.next().captured(1);
    // Four uses leave three references. The second use of x is a plain superscript 1, because
    // another reference would make Word count a further note.
    EXPECT_EQ(ids, (QStringList{"1", "2", "3"}));
    EXPECT_TRUE(document.contains("<w:vertAlign w:val=\"superscript\"/></w:rPr><w:t>1</w:t>"));
}

TEST_F(DocxFixture, AFootnoteInsideATableCellBecomesAFootnote)
{
    Exporter::BookSpec book;
    book.title = "T";
    book.chapters = {{"A", "| a | b |\n|---|---|\n| buňka[^n] | x |\n\n[^n]: V tabulce.", std::nullopt}};
    const QByteArray docx = writeBook(book, false);
    const QString document = part(docx, "word/document.xml");
    // A mark inside a cell has to be resolved just like one in running text, so the whole document
    // is searched for leftovers.
    EXPECT_FALSE(document.contains(QStringLiteral("⟦")));
    EXPECT_TRUE(document.contains("<w:footnoteReference w:id=\"1\"/>"));
    EXPECT_TRUE(part(docx, "word/footnotes.xml").contains("V tabulce."));
}

TEST_F(DocxFixture, APictureThatCannotBeStoredLeavesNoDrawingOrRelationship)
{
    DocxPackage package = Exporter::docx({}, "T", "A");
    // The section properties must stay last in the body, so the paragraph with the mark goes in
    // just before them. Mark 1 stands for the first entry of the picture list given to the
    // postprocessing.
    QString document = QString::fromUtf8(package.part("word/document.xml"));
    document.replace("<w:sectPr>",
                     "<w:p>" + DocxMarks::runs(DocxMarks::image(1), QString()) + "</w:p><w:sectPr>");
    package.setPart("word/document.xml", document.toUtf8());
    // A WebP name over bytes that decode as nothing: it cannot be converted.
    Exporter::postprocessDocx(package, {}, {{"x.webp", "not an image", QSizeF(10, 10), "Ztracený"}}, {});
    document = QString::fromUtf8(package.part("word/document.xml"));
    EXPECT_FALSE(document.contains("<w:drawing>"));
    EXPECT_TRUE(document.contains("[obrázek: Ztracený]"));
    // A relationship without its media part, or a content type for a format that was not stored,
    // would leave the package inconsistent, so both must be absent along with the drawing.
    EXPECT_FALSE(package.part("word/_rels/document.xml.rels").contains("rIdVlrImg1"));
    EXPECT_FALSE(package.part("[Content_Types].xml").contains("webp"));

    // A picture Word cannot show, that does decode, is stored as PNG. WebP decodes only through
    // Qt's image-format plugins, which the package depends on.
    static const char webp[] =
        "\x52\x49\x46\x46\x20\x00\x00\x00\x57\x45\x42\x50\x56\x50\x38\x4c\x13\x00\x00\x00"
        "\x2f\x03\x80\x00\x00\x0f\x10\xf3\xbf\xff\xf3\x1f\x0e\xee\xf0\x10\xd1\xff\x30\x00";
    // The first entry carries BMP bytes under a .tiff name, so the name does not match the
    // content. The WebP bytes contain zeros, so their length comes from the array's size, less the
    // terminator that the literal adds.
    const struct {
        const char* name;
        QByteArray bytes;
        QSize size;
        const char* missing;
    } pictures[] = {
        {"x.tiff", ExportTestFiles::imageBytes(8, 8, "BMP"), QSize(8, 8), ""},
        {"x.webp", QByteArray(webp, sizeof webp - 1), QSize(4, 3),
         " (Qt's WebP image plugin is missing: install qt6-image-formats-plugins)"},
    };
    for (const auto& picture : pictures) {
        // Each picture gets a package of its own, so image1.png can only come from the picture
        // being tested.
        DocxPackage converted = Exporter::docx({}, "T", "A");
        document = QString::fromUtf8(converted.part("word/document.xml"));
        document.replace("<w:sectPr>",
                         "<w:p>" + DocxMarks::runs(DocxMarks::image(1), QString()) + "</w:p><w:sectPr>");
        converted.setPart("word/document.xml", document.toUtf8());
        Exporter::postprocessDocx(converted, {}, {{picture.name, picture.bytes, QSizeF(picture.size), "B"}},
                                  {});
        ASSERT_TRUE(converted.has("word/media/image1.png")) << picture.name << picture.missing;
        EXPECT_EQ(QImage::fromData(converted.part("word/media/image1.png"), "PNG").size(), picture.size)
            << picture.name;
        EXPECT_FALSE(converted.part("[Content_Types].xml").contains("webp")) << picture.name;
    }
}

TEST_F(DocxFixture, BrokenXmlFailsThePackingWithAMessage)
{
    DocxPackage package = Exporter::docx({}, "T", "A");
    package.setPart("word/document.xml", "<w:document><w:body></w:document>");
    // The body element is never closed; the message has to name the part, so that the caller can
    // tell which one was bad.
    QString error;
    EXPECT_FALSE(package.pack(&error));
    EXPECT_TRUE(error.contains("word/document.xml")) << qPrintable(error);
}

TEST(DocxPaper, PaperSizesAndMargins)
{
    // Sizes are in points. A name the function does not know, such as Tabloid here, falls back to
    // A4, 595 × 842.
    EXPECT_EQ(Exporter::paperSize("Letter"), QSizeF(612, 792));
    EXPECT_EQ(Exporter::paperSize("A5"), QSizeF(420, 595));
    EXPECT_EQ(Exporter::paperSize("B5"), QSizeF(499, 709));
    EXPECT_EQ(Exporter::paperSize("Tabloid"), QSizeF(595, 842));
    ExportStyle style = ExportStyle::builtins().first();
    style.paper = "Letter";
    // Word measures in twentieths of a point: Letter's 612 × 792 becomes 12240 × 15840. The margin
    // is in millimetres, and 25.4 mm is one inch, 72 points, or 1440.
    style.margin = 25.4;
    const QString document = QString::fromUtf8(Exporter::docx({}, "T", "A", style).part("word/document.xml"));
    EXPECT_TRUE(document.contains("<w:pgSz w:w=\"12240\" w:h=\"15840\"/>"));
    EXPECT_TRUE(document.contains("w:top=\"1440\""));
}
