/*
 * Exports the fixture book, saves it and lets independent readers report what they find, so that a
 * mistake shared by the writer and its own unpacking code still shows. Each test first makes sure
 * its program is there and skips if it is not, then compares the reader's account with the known
 * contents of the book. The fixture's run() supplies the output and records a failure when a
 * program breaks down.
 */
#include "DocxFixture.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Outside programs read the fixture book back: python-docx, LibreOffice with pdftotext, pandoc
// and xmllint. A program that is not installed skips its test.

TEST_F(DocxFixture, PythonDocxReadsTheTablePageSizeAndCoreProperties)
{
    const QString path = saved(writeBook(fixtureBook()));
    // The script prints one JSON object. It guards the table lookups, so a document without a
    // table yields a count of 0 and empty strings, which fail as plain comparisons and not as a
    // Python traceback.
    const char* script = R"(
import sys, json, docx
d = docx.Document(sys.argv[1])
s = d.sections[0]
print(json.dumps({"tables": len(d.tables), "header": d.tables[0].cell(0, 0).text if d.tables else "",
  "cell": d.tables[0].cell(1, 1).text if d.tables else "",
  "width": s.page_width.pt, "height": s.page_height.pt,
  "title": d.core_properties.title, "author": d.core_properties.author}))
)";
    // The system's Python, which the Debian package extends (a user's own Python may come first).
    const QString python = QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : "python3";
    // This does not use run(), which would record a failure when the import fails. A missing
    // interpreter also gives a nonzero result here and leads to the skip.
    if (QProcess::execute(python, {"-c", "import docx"}) != 0)
        GTEST_SKIP() << "python3-docx is not installed";
    const std::optional<QString> out = run(python, {QStringLiteral("-c"), QString::fromUtf8(script), path});
    ASSERT_TRUE(out);
    const QJsonObject read = QJsonDocument::fromJson(out->toUtf8()).object();
    EXPECT_EQ(read["tables"].toInt(), 1);
    EXPECT_EQ(read["header"].toString(), "Položka");
    // Czech typography binds the number to its unit.
    EXPECT_EQ(read["cell"].toString(), QString::fromUtf8("35\u00a0Kč"));
    // The page is A4 in points; the half-point tolerance allows for rounding in the units on the
    // way.
    EXPECT_NEAR(read["width"].toDouble(), 595, 0.5);
    EXPECT_NEAR(read["height"].toDouble(), 842, 0.5);
    EXPECT_EQ(read["title"].toString(), "Příliš žluťoučký kůň");
    EXPECT_EQ(read["author"].toString(), "Božena Němcová");
}

TEST_F(DocxFixture, LibreOfficePrintsEveryChapterNoteCellAndTheColophon)
{
    // Both programs are checked before any work, because run() gives the same empty result for a
    // program that is missing and for one that failed.
    if (QStandardPaths::findExecutable("soffice").isEmpty() ||
        QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    const QString path = saved(writeBook(fixtureBook()));
    // A throw-away profile, so the test neither needs nor touches a user's LibreOffice.
    const QString profile = QUrl::fromLocalFile(output.filePath("profile")).toString();
    // LibreOffice names its result after the input, so kniha.docx becomes kniha.pdf in the output
    // folder. It gets four minutes in place of the default two, as the first start also has to
    // create the profile.
    ASSERT_TRUE(run("soffice",
                    {"-env:UserInstallation=" + profile, "--headless", "--norestore", "--convert-to", "pdf",
                     "--outdir", output.path(), path},
                    output.path(), 240000));
    const QString pdf = output.filePath("kniha.pdf");
    std::optional<QString> text = run("pdftotext", {pdf, "-"});
    ASSERT_TRUE(text);
    // pdftotext breaks lines where the page does. Folding each run of white space, no-break spaces
    // included, into one space lets a phrase match even when it was wrapped.
    text = text->simplified();
    for (const char* expected : {"Příliš žluťoučký kůň",
                                 "Božena Němcová",
                                 "První kapitola",
                                 "Šťastný",
                                 "tučný",
                                 "kurzíva",
                                 "hruška",
                                 "Citát z knihy.",
                                 "Druhá kapitola",
                                 "Údolí řeky",
                                 "Poznámka jedna.",
                                 "Poznámka dvě.",
                                 "Poznámka tři.",
                                 "Položka",
                                 "Chléb",
                                 "Máslo",
                                 "© Božena Němcová, 2026",
                                 "ISBN 978-80-7203-717-9",
                                 "Vydal(o) Nakladatelství Úsvit, Brno 2026",
                                 "[obrázek: web]"})
        EXPECT_TRUE(text->contains(QString::fromUtf8(expected))) << expected;
    // Title page, colophon page and two chapters, each on its own page.
    const std::optional<QString> info = run("pdfinfo", {pdf});
    // pdfinfo comes from the same set of tools as pdftotext, so after the check at the top its
    // absence counts as a failure and not as a reason to skip.
    ASSERT_TRUE(info);
    static const QRegularExpression pages("Pages:\\s+(\\d+)");
    // If the pattern does not match, the capture is empty and converts to 0, which fails with
    // pdfinfo's whole output shown.
    EXPECT_EQ(pages.match(*info).captured(1).toInt(), 4) << qPrintable(*info);
}

TEST_F(DocxFixture, PandocReadsTheFootnotesPicturesAndTable)
{
    const QString path = saved(writeBook(fixtureBook()));
    // The JSON form is for counting elements, since each carries its type in a fixed spelling. The
    // Markdown form below is for checking wording and emphasis.
    const std::optional<QString> json = run("pandoc", {path, "-t", "json"});
    if (!json)
        GTEST_SKIP() << "pandoc is not installed";
    const std::optional<QString> markdown = run("pandoc", {path, "-t", "markdown"});
    ASSERT_TRUE(markdown);
    EXPECT_EQ(json->count("\"t\":\"Note\""), 3) << qPrintable(*markdown);
    // Two images and not three: the web picture was exported as text.
    EXPECT_EQ(json->count("\"t\":\"Image\""), 2);
    EXPECT_EQ(json->count("\"t\":\"Table\""), 1);
    EXPECT_EQ(json->count("\"t\":\"BulletList\""), 1);
    EXPECT_EQ(json->count("\"t\":\"BlockQuote\""), 1);
    for (const char* expected : {"Poznámka jedna.", "Poznámka dvě.", "Poznámka tři.", "**tučný**",
                                 "*kurzíva*", "[odkazem](https://example.com)", "# První kapitola", "Chléb"})
        EXPECT_TRUE(markdown->contains(QString::fromUtf8(expected))) << expected;
}

TEST_F(DocxFixture, EveryXmlPartIsWellFormedForXmllint)
{
    if (QStandardPaths::findExecutable("xmllint").isEmpty())
        GTEST_SKIP() << "xmllint is not installed";
    const std::optional<DocxPackage> package = DocxPackage::unpack(writeBook(fixtureBook()));
    ASSERT_TRUE(package);
    int checked = 0;
    for (const QString& name : package->names()) {
        if (!name.endsWith(".xml") && !name.endsWith(".rels"))
            continue;
        // Part names contain slashes, so word/document.xml is saved as word_document.xml and needs
        // no subfolder.
        const QString file = output.filePath(QString(name).replace('/', '_'));
        ExportTestFiles::writeFile(file, package->part(name));
        // xmllint prints nothing for a good file; the result then holds an empty string, which
        // still counts as present. Only a missing result fails.
        EXPECT_TRUE(run("xmllint", {"--noout", file})) << qPrintable(name);
        ++checked;
    }
    // Guards against a loop that passes because it found few parts or none.
    EXPECT_GE(checked, 7);
}

// A list nested in another comes out nested: its items a level deeper, an ordered list inside a
// bullet counting from one under each item; pandoc reads the numbering back as nested lists.
TEST_F(DocxFixture, NestedListsKeepTheirLevels)
{
    // Starts from the fixture book and replaces its chapters. The new list is built in full before
    // it is assigned, so the first chapter's image base can still be read from the old one.
    Exporter::BookSpec book = fixtureBook();
    book.chapters = {{QStringLiteral("Seznam"),
                      QStringLiteral("- jablko\n  1. první\n  2. druhá\n- hruška\n  1. třetí\n     - hluboko\n"),
                      book.chapters[0].baseURL}};
    const QString path = saved(writeBook(book, false));
    const std::optional<QString> markdown = run("pandoc", {path, "-t", "markdown"});
    if (!markdown)
        GTEST_SKIP() << "pandoc is not installed";
    const QStringList lines = markdown->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Finds the first line that ends with the text, so the list marker in front does not matter. A
    // null string means that no line matched.
    auto line = [&](const char* text) {
        const QString wanted = QString::fromUtf8(text);
        for (const QString& l : lines) {
            if (l.trimmed().endsWith(wanted))
                return l;
        }
        return QString();
    };
    // Counts the blanks removed by trimming, which is the indentation as long as the line has none
    // at its end: "    1.  první" gives 4.
    auto indent = [](const QString& l) { return l.size() - l.trimmed().size(); };
    // A line that is not found would also have an indentation of 0, so its presence is settled
    // before the levels are compared.
    ASSERT_FALSE(line("jablko").isEmpty()) << qPrintable(*markdown);
    EXPECT_EQ(indent(line("jablko")), 0);
    EXPECT_GT(indent(line("první")), 0) << qPrintable(*markdown);
    EXPECT_GT(indent(line("hluboko")), indent(line("třetí"))) << qPrintable(*markdown);
    // The second nested list starts again from one.
    EXPECT_TRUE(line("třetí").trimmed().startsWith(QLatin1String("1."))) << qPrintable(*markdown);
}
