/*
 * Exports small Czech books and sheets and checks the results, partly as returned strings and
 * partly as files written to a temporary directory and read back. Several tests start from the
 * same two-chapter book and change their own copy of it. Where the first bytes of a file say too
 * little, the DOCX is unpacked, page sizes are read from the PDF, the EPUB goes through the
 * validator and the Markdown through pandoc if it is installed. One test passes its paper size
 * through the shared Settings object instead of the book, so the value must be in place before the
 * export and gone again for later tests.
 */
#include "ExportTestFiles.h"
#include "PdfOracles.h"

#include "export/BookExport.h"
#include "export/DocxPackage.h"
#include "export/EpubValidator.h"
#include "platform/Settings.h"
#include "text/TextTools.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty bytes, so a missing export fails a startsWith or
// contains check instead of stopping the run.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first chapter carries both an inline comment and a footnote, so one book shows whether a
// format drops the former and keeps the latter. It is returned by value, and callers may change it
// freely.
Exporter::BookSpec twoChapters()
{
    Exporter::BookSpec book;
    book.title = QStringLiteral("Kniha");
    book.author = QStringLiteral("Autorka");
    book.chapters = {
        {QStringLiteral("Jedna"), QStringLiteral("# Jedna\n\nSlovo {>>komentář<<} dál[^1].\n\n[^1]: Pozn.")},
        {QStringLiteral("Dvě"), QStringLiteral("# Dvě\n\nText.")}};
    return book;
}

TEST(BookExport, EachFormatAndOptionGoesToItsWriter)
{
    QTemporaryDir dir;
    // One export: the options to set on the book and the bytes its file must begin with. The name
    // also serves as the file name, and the checks after the loop open files by it, so a renamed
    // row needs the same change there.
    struct Row {
        const char* name;
        Exporter::Kind kind;
        bool normostrana;
        bool print;
        QByteArray starts;
    };
    const QList<Row> rows = {
        {"docx", Exporter::Kind::docx, false, false, "PK"},
        {"normostrana docx", Exporter::Kind::docx, true, false, "PK"},
        {"pdf", Exporter::Kind::pdf, false, false, "%PDF"},
        {"normostrana pdf wins over print", Exporter::Kind::pdf, true, true, "%PDF"},
        {"print pdf", Exporter::Kind::pdf, false, true, "%PDF"},
        {"epub", Exporter::Kind::epub, false, false, "PK\x03\x04"},
        {"html", Exporter::Kind::html, false, false, "<!"},
        {"markdown", Exporter::Kind::markdown, false, false, "# Kniha\n\n*Autorka*\n\n# Jedna\n\nSlovo dál"},
        {"text", Exporter::Kind::text, false, false, "Kniha"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Exporter::BookSpec book = twoChapters();
        book.normostrana = row.normostrana;
        // The print settings stay unset unless the row asks for them, because their mere presence
        // selects the print-ready PDF. With normostrana set as well, the standard pages win, which
        // the A4 size checked below proves.
        if (row.print)
            book.print = PrintSpec();
        const QString path = dir.filePath(QString::fromLatin1(row.name));
        const std::optional<QString> error = Exporter::writeBook(book, row.kind, path);
        // The error text is dereferenced only when the assertion fails, that is, when there is
        // one. Stopping here also keeps the later checks from reading a file that was not written.
        ASSERT_FALSE(error) << qPrintable(*error);
        EXPECT_TRUE(readAll(path).startsWith(row.starts)) << readAll(path).left(60).toStdString();
    }
    // Standard pages are Courier text; the print-ready PDF is larger than its trim by the bleed.
    const QString docx = QString::fromUtf8(DocxPackage::unpack(readAll(dir.filePath("normostrana docx")))
                                               ->part(QStringLiteral("word/document.xml")));
    // Either font name will do.
    EXPECT_TRUE(docx.contains(QLatin1String("Courier")) || docx.contains(QLatin1String("Liberation Mono")));
    // Its headings are bold lines of the text's size: Word keeps them with the text below them.
    int seen = 0;
    // Cutting at the closing tag leaves one paragraph in each piece. The heading is recognised by
    // a run that is exactly "Jedna", the body by a run that begins with "Slovo"; keepNext must be
    // present in the first and absent from the second.
    for (const QString& paragraph : docx.split(QStringLiteral("</w:p>"))) {
        const bool heading = paragraph.contains(QLatin1String(">Jedna<"));
        if (heading || paragraph.contains(QLatin1String(">Slovo"))) {
            ++seen;
            EXPECT_EQ(paragraph.contains(QLatin1String("<w:keepNext/>")), heading) << qPrintable(paragraph);
        }
    }
    // Without this count the loop would pass even if neither paragraph had been found.
    EXPECT_EQ(seen, 2);
    // 595 x 842 points is A4. The default print trim is A5 with 3 mm of bleed on each side, so its
    // page is 154 x 216 mm, about 437 x 612 points.
    EXPECT_FALSE(PdfOracles::info(dir.filePath("print pdf")).contains(QLatin1String("595 x 842")));
    EXPECT_TRUE(PdfOracles::info(dir.filePath("normostrana pdf wins over print"))
                    .contains(QLatin1String("595 x 842")));
    EXPECT_TRUE(EpubValidator::validate(dir.filePath("epub")).isEmpty());
}

TEST(BookExport, BookPdfTakesThePaperOfTheExportStyle)
{
    QTemporaryDir dir;
    // The style is looked up in the shared settings during the export, so it has to be set before
    // writeBook.
    Settings::instance().setValue(QStringLiteral("exportStyle"), QStringLiteral("a5"));
    const QString path = dir.filePath(QStringLiteral("a5.pdf"));
    ASSERT_FALSE(Exporter::writeBook(twoChapters(), Exporter::Kind::pdf, path));
    Settings::instance().remove(QStringLiteral("exportStyle"));
    // A5 is 148 x 210 mm, which is 419.5 x 595.3 points. The book has no print settings, so no
    // bleed is added to the page.
    EXPECT_TRUE(PdfOracles::info(path).contains(QLatin1String("420 x 595")))
        << qPrintable(PdfOracles::info(path));
}

TEST(BookExport, MarkdownBookDropsCommentsAndKeepsAnEmptyPartForAnEmptyChapter)
{
    Exporter::BookSpec book = twoChapters();
    book.author.clear();
    // This chapter holds nothing but a comment, so its text is empty once the comment is gone.
    book.chapters.insert(1, {QStringLiteral("Jen komentář"), QStringLiteral("{>>nic<<}")});
    // Parts are separated by a blank line, and the empty chapter still counts as a part. That
    // gives four line breaks in a row between the note and "# Dvě". With no author, the title is
    // followed directly by the first chapter, and the book ends in a single line break.
    EXPECT_EQ(Exporter::bookMarkdown(book),
              QStringLiteral("# Kniha\n\n# Jedna\n\nSlovo dál[^1].\n\n[^1]: Pozn.\n\n\n\n# Dvě\n\nText.\n"));
    Exporter::BookSpec empty;
    empty.title = QStringLiteral("Nic");
    EXPECT_EQ(Exporter::bookMarkdown(empty), QStringLiteral("# Nic\n"));
}

// Two chapters that both say "[^1]" and carry front matter of their own, as sheets do.
TEST(BookExport, MarkdownBookNumbersNotesThroughTheBookAndLeavesChapterFrontMatterOut)
{
    Exporter::BookSpec book;
    book.title = QStringLiteral("Kniha");
    book.chapters = {
        {QStringLiteral("Jaro"),
         QStringLiteral(
             "---\ntitle: Jaro\ntags: [a, b]\n---\n# Jaro\n\nPrvní[^1], v kódu `[^1]` a \\[^1].\n\n"
             "[^1]: Poznamka-jara.\n")},
        {QStringLiteral("Léto"),
         QStringLiteral("---\ntitle: Léto\n---\n\n# Léto\n\nDruhá[^1], třetí[^dalsi].\n\n```\n[^1]\n```\n\n"
                        "[^1]: Poznamka-leta.\n[^dalsi]: Dalsi-leta.\n")}};
    const QString markdown = Exporter::bookMarkdown(book);
    // Notes are renumbered in book order: the first chapter keeps 1, while in the second [^1]
    // becomes 2 and [^dalsi] becomes 3, in references and definitions alike. The [^1] in a code
    // span, after a backslash or inside a fence is literal text and must stay as it is.
    EXPECT_EQ(markdown,
              QStringLiteral("# Kniha\n\n# Jaro\n\nPrvní[^1], v kódu `[^1]` a \\[^1].\n\n"
                             "[^1]: Poznamka-jara.\n\n# Léto\n\nDruhá[^2], třetí[^3].\n\n```\n[^1]\n```"
                             "\n\n[^2]: Poznamka-leta.\n[^3]: Dalsi-leta.\n"));
    // The plain-text book has no fences of front matter either.
    EXPECT_FALSE(TextTools::plain(markdown).contains(QLatin1String("title:")));

    // The exact comparison above has already run, so a machine without pandoc loses only the
    // second opinion.
    if (QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty())
        GTEST_SKIP() << "pandoc is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kniha.md"));
    ASSERT_FALSE(Exporter::writeBook(book, Exporter::Kind::markdown, path));
    QProcess pandoc;
    // The -s switch makes the native output include the document's metadata, which the last check
    // of this test needs.
    pandoc.start(QStringLiteral("pandoc"),
                 {QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("markdown"),
                  QStringLiteral("-t"), QStringLiteral("native"), path});
    ASSERT_TRUE(pandoc.waitForFinished(60000));
    const QString warnings = QString::fromUtf8(pandoc.readAllStandardError());
    const QString native = QString::fromUtf8(pandoc.readAllStandardOutput());
    // Pandoc reports a note key defined twice as a warning, so empty error output also confirms
    // that the numbers do not clash between chapters.
    EXPECT_TRUE(warnings.isEmpty()) << qPrintable(warnings);
    // Each note stands where its chapter refers to it: before the next chapter's heading.
    const qsizetype spring = native.indexOf(QLatin1String("Poznamka-jara"));
    // The heading's identifier is matched only up to its first letter, because the accented letter
    // after it may be written as an escape.
    const qsizetype summerHeading = native.indexOf(QLatin1String("Header 1 ( \"l"));
    const qsizetype summer = native.indexOf(QLatin1String("Poznamka-leta"));
    // A text that is not found has index -1, which would pass as lying before everything else.
    // Once this one is known to be present, a missing heading or later note fails the comparisons
    // below.
    ASSERT_GE(spring, 0) << qPrintable(native);
    EXPECT_LT(spring, summerHeading);
    EXPECT_LT(summerHeading, summer);
    EXPECT_LT(summer, native.indexOf(QLatin1String("Dalsi-leta")));
    EXPECT_TRUE(native.contains(QLatin1String("unMeta = fromList []")))
        << "a chapter's front matter became metadata";
}

TEST(BookExport, HtmlBookWithoutAuthorOrPageBreaksHasPlainChapterSections)
{
    Exporter::BookSpec book = twoChapters();
    book.author.clear();
    const QString html = Exporter::bookHTML(book);
    EXPECT_FALSE(html.contains(QLatin1String("class=\"author\"")));
    // The closing quote right after "chapter" matters: a section that also has the newpage class
    // does not match, so this counts only sections without a page break.
    EXPECT_EQ(html.count(QLatin1String("<section class=\"chapter\">")), 2);
    book.pageBreaks = true;
    EXPECT_EQ(Exporter::bookHTML(book).count(QLatin1String("<section class=\"chapter newpage\">")), 2);
}

TEST(BookExport, SingleSheetTextFormatsLoseTheirComments)
{
    QTemporaryDir dir;
    Exporter::BookSpec sheet;
    sheet.title = QStringLiteral("List");
    // One comment opens the text and the other spans a line break. Removing the second must leave
    // a single space, giving "Slovo slovo." and not a double gap.
    sheet.chapters = {
        {QStringLiteral("List"),
         QStringLiteral(
             "{>>na začátku<<}Slovo {>>a\nna více řádcích<<} slovo.\n\n![web](https://x.cz/a.png)")}};
    struct Row {
        Exporter::Kind kind;
        const char* expected;
    };
    for (const Row& row :
         {Row{Exporter::Kind::markdown, "Slovo slovo.\n\n![web](https://x.cz/a.png)"},
          Row{Exporter::Kind::text, "Slovo slovo."}, Row{Exporter::Kind::html, "<p>Slovo slovo.</p>"}}) {
        SCOPED_TRACE(Exporter::rawValue(row.kind).toStdString());
        // The kind's raw value becomes the file name, and the check after the loop relies on
        // "html" being one of them.
        const QString path = dir.filePath(Exporter::rawValue(row.kind));
        ASSERT_FALSE(Exporter::writeSheet(sheet, row.kind, path));
        const QString written = QString::fromUtf8(readAll(path));
        EXPECT_TRUE(written.contains(QString::fromUtf8(row.expected))) << qPrintable(written);
        EXPECT_FALSE(written.contains(QStringLiteral("komentář")));
    }
    // The remote picture keeps its address in the HTML.
    EXPECT_TRUE(QString::fromUtf8(readAll(dir.filePath("html")))
                    .contains(QLatin1String("src=\"https://x.cz/a.png\"")));
}

TEST(BookExport, PlainTextKeepsCodeLinesAndHeadingNumbersAndDropsOnlyTheMarks)
{
    QTemporaryDir dir;
    const QString markdown =
        QStringLiteral("# 6. Styly a šablony\n\nText s **tučným** slovem.\n\n"
                       "```basic\nSub Main\n  x = a_b * 2 ' [^1]\nEnd Sub\n```\n\n"
                       "## 6.1 Podkapitola\n\n- bod\n1. první\n\n```\nposlední *blok*\n```");
    // Code lines keep their indent, underscore, asterisks and [^1], while the same kinds of marks
    // vanish from prose. Numbers in headings are part of the text and stay; list bullets and the
    // "1." of a list item go.
    const QString text = QStringLiteral(
        "6. Styly a šablony\n\nText s tučným slovem.\n\nSub Main\n  x = a_b * 2 ' [^1]\nEnd Sub\n"
        "\n6.1 Podkapitola\n\nbod\nprvní\n\nposlední *blok*\n");
    Exporter::BookSpec sheet;
    sheet.title = QStringLiteral("Styly");
    sheet.chapters = {{sheet.title, markdown, std::nullopt}};
    const QString sheetPath = dir.filePath(QStringLiteral("list.txt"));
    ASSERT_FALSE(Exporter::writeSheet(sheet, Exporter::Kind::text, sheetPath));
    EXPECT_EQ(QString::fromUtf8(readAll(sheetPath)), text);
    sheet.chapters.append({QStringLiteral("Dál"), QStringLiteral("# 7. Tisk\n\nKonec."), std::nullopt});
    const QString bookPath = dir.filePath(QStringLiteral("kniha.txt"));
    ASSERT_FALSE(Exporter::writeBook(sheet, Exporter::Kind::text, bookPath));
    // As a book, the same spec gains its title on top and a blank line between chapters. The sheet
    // text already ends in one line break, so adding one more makes that blank line.
    EXPECT_EQ(QString::fromUtf8(readAll(bookPath)), "Styly\n\n" + text + "\n7. Tisk\n\nKonec.\n");
}

TEST(BookExport, EpubReportCountsEveryProblemAndListsTheFirstEight)
{
    QStringList twelve;
    for (int i = 1; i <= 12; ++i)
        twelve << QStringLiteral("Problém %1").arg(i);
    struct Row {
        qsizetype count;
        const char* language;
        const char* message;
    };
    // The counts cover the Czech and Slovak plural forms, with one form for 1, another for 2 to 4
    // and a third from 5 up, and the simpler English pair.
    const QList<Row> rows = {{12, "cs", "E-kniha má 12 problémů"}, {1, "sk", "E-kniha má 1 problém"},
                             {3, "cs", "E-kniha má 3 problémy"},   {5, "sk", "E-kniha má 5 problémov"},
                             {2, "en", "E-kniha má 2 problems"},   {1, "en", "E-kniha má 1 problem"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        const Exporter::EpubReport report =
            Exporter::epubReport(twelve.mid(0, row.count), false, row.language);
        EXPECT_FALSE(report.ok);
        EXPECT_EQ(report.message, QString::fromUtf8(row.message));
        // The message gives the full count but the details stop at eight lines: for 12 problems
        // they run from "Problém 1" to "Problém 8".
        EXPECT_EQ(report.details, twelve.mid(0, std::min<qsizetype>(row.count, 8)).join('\n'));
    }
    // With no problems the report is ok, and the flag decides whether the details mention the
    // cover ("obálka").
    const Exporter::EpubReport fine = Exporter::epubReport({}, true, QStringLiteral("cs"));
    EXPECT_TRUE(fine.ok);
    EXPECT_EQ(fine.message, QStringLiteral("E-kniha je v pořádku"));
    EXPECT_TRUE(fine.details.contains(QStringLiteral("XHTML, obálka)")));
    EXPECT_FALSE(
        Exporter::epubReport({}, false, QStringLiteral("cs")).details.contains(QStringLiteral("obálka")));
}

} // namespace
