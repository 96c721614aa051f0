/*
 * Checks the PDF side of book export: the trim sizes of the print settings, how a book is divided
 * into page sources, and the finished print-ready file. The same two-chapter book, with or without
 * a colophon, feeds most of the tests. Finished files are judged from outside, by the boxes, page
 * counts and text that poppler's tools report and by qpdf's own check, and those tests are skipped
 * when the tools they need are not installed.
 */
#include "export/BookPdf.h"

#include "PdfOracles.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

Exporter::BookSpec book(bool colophon)
{
    Exporter::BookSpec spec;
    spec.title = QStringLiteral("Kniha");
    spec.author = QStringLiteral("Autor");
    spec.pageBreaks = true;
    spec.chapters = {{QStringLiteral("Jedna"), QStringLiteral("# Jedna\n\nPrvní kapitola."), std::nullopt},
                     {QStringLiteral("Dva"), QStringLiteral("# Dva\n\nDruhá kapitola."), std::nullopt}};
    if (colophon) {
        Colophon c;
        c.holder = QStringLiteral("Autor");
        c.year = 2024;
        spec.colophon = c;
    }
    return spec;
}

// The four numbers of a box row of `pdfinfo -box` for page 1.
QList<double> box(const QString& info, const char* name)
{
    const QRegularExpression row(
        QStringLiteral("^%1:\\s+(\\S+)\\s+(\\S+)\\s+(\\S+)\\s+(\\S+)").arg(QString::fromLatin1(name)),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = row.match(info);
    // The result has four numbers in any case: if the row is missing, the captures are empty and
    // convert to 0. Callers can index it without checking, and the size comparisons then fail.
    QList<double> values;
    for (int i = 1; i <= 4; ++i)
        values.append(m.captured(i).toDouble());
    return values;
}

} // namespace

TEST(PrintSpec, TrimTableAndJson)
{
    PrintSpec spec;
    // The default trim is A5, 148 mm wide: 148 * 72 / 25.4 = 419.53 points. The 6x9 trim is in
    // inches, so its width is 6 * 72 = 432.
    EXPECT_NEAR(spec.trimSize().width(), 419.53, 0.01);
    spec.trim = QStringLiteral("6x9");
    EXPECT_NEAR(spec.trimSize().width(), 432, 0.01);
    spec.trim = QStringLiteral("A5");
    EXPECT_NEAR(spec.trimSize().height(), 595.28, 0.01);
    EXPECT_EQ(PrintSpec::fromJson(spec.toJson()), spec);
    EXPECT_EQ(PrintSpec::fromJson(R"({"trim":"a5","bleedMM":3,"innerMM":20,"outerMM":15})"), std::nullopt);
    EXPECT_EQ(PrintSpec::trims().size(), 5);
}

TEST(BookPdf, PageSourcesOfABook)
{
    Exporter::BookSpec spec = book(true);
    // With page breaks each chapter is a source of its own, next to two for the front pages.
    // Without them both chapters share one source, so four become three.
    EXPECT_EQ(Exporter::bookPages(spec).size(), 4u);
    spec.pageBreaks = false;
    EXPECT_EQ(Exporter::bookPages(spec).size(), 3u);
    spec.chapters.clear();
    // A book with no chapters still gets its body source, only an empty one, so the count stays at
    // three.
    const auto pages = Exporter::bookPages(spec);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(pages.back()->isEmpty());
}

TEST(BookPdf, PrintReadyBoxesAndRectoChapters)
{
    if (!PdfOracles::available() || QStandardPaths::findExecutable("qpdf").isEmpty())
        GTEST_SKIP() << "poppler-utils or qpdf are not installed";
    QTemporaryDir dir;
    const struct {
        bool colophon;
        int pages;
        const char* secondPage;
    } cases[] = {{true, 5, ""}, {false, 5, "1"}};
    for (const auto& c : cases) {
        const QString path = dir.filePath(c.colophon ? "s.pdf" : "bez.pdf");
        ASSERT_EQ(Exporter::printPDF(book(c.colophon), PrintSpec(), path), std::nullopt);
        // Starting from -1 means that a check which never ran cannot pass for a success.
        int status = -1;
        PdfOracles::run("qpdf", {"--check", path}, &status);
        EXPECT_EQ(status, 0);
        const QString info = PdfOracles::info(path, {"-box"});
        const QList<double> media = box(info, "MediaBox");
        const QList<double> bleed = box(info, "BleedBox");
        const QList<double> trim = box(info, "TrimBox");
        // The bleed of 3 mm in points, about 8.5. It is added on both sides, so the page is 148 mm
        // plus twice this, or 436.5 points wide. Rounding to whole points explains the tolerance
        // of 0.5 below.
        const double b = 3 * 72 / 25.4;
        // The PDF writer stores the page size in whole points.
        EXPECT_NEAR(media[2], 148 * 72 / 25.4 + 2 * b, 0.5);
        EXPECT_NEAR(media[3], 210 * 72 / 25.4 + 2 * b, 0.5);
        // The bleed reaches the very edge of the page, and the trim box lies one bleed inside it.
        // A box lists left, bottom, right and top, so index 0 is the left edge and index 3 the
        // top.
        EXPECT_EQ(bleed, media);
        EXPECT_NEAR(trim[0], media[0] + b, 0.01);
        EXPECT_NEAR(trim[3], media[3] - b, 0.01);
        EXPECT_EQ(PdfOracles::pages(path), c.pages + (c.colophon ? 0 : 0));
        // The first chapter starts on page 3, the second on the next right-hand page.
        EXPECT_TRUE(
            PdfOracles::text(path, {"-f", "3", "-l", "3"}).contains(QStringLiteral("První kapitola")));
        EXPECT_TRUE(
            PdfOracles::text(path, {"-f", "5", "-l", "5"}).contains(QStringLiteral("Druhá kapitola")));
        EXPECT_EQ(PdfOracles::text(path, {"-f", "2", "-l", "2"}).trimmed().endsWith(c.secondPage), true);
    }
}

TEST(BookPdf, UnwritableDestinationIsAnError)
{
    // The folder does not exist, so the file cannot be created. The failure comes back as a
    // message that names the file without its path.
    EXPECT_EQ(
        Exporter::printPDF(book(false), PrintSpec(), "/nonexistent-folder/kniha.pdf"),
        QStringLiteral("Tiskové PDF „kniha.pdf“ se nepodařilo vytvořit: soubor nebo složka neexistuje."));
}

TEST(BookPdf, PrintReadyWordsAreHyphenatedOnThePageButWholeInTheText)
{
    if (!PdfOracles::available())
        GTEST_SKIP() << "poppler-utils are not installed";
    QString prose;
    // Long words, repeated over many lines, make it practically certain that some line has to end
    // inside a word.
    for (int i = 0; i < 12; ++i)
        prose += QStringLiteral("Nejneobhospodařovávatelnějšími pozemky se zabývala zemědělská družstva, "
                                "která připravovala rozsáhlé vyhodnocování nejrůznějších charakteristických "
                                "vlastností půdy a pravděpodobnosti nepředvídatelných povětrnostních podmínek. ");
    Exporter::BookSpec spec = book(false);
    spec.chapters = {{QStringLiteral("Pole"), QStringLiteral("# Pole\n\n") + prose, std::nullopt}};
    QTemporaryDir dir;
    const QString path = dir.filePath("pole.pdf");
    ASSERT_EQ(Exporter::printPDF(spec, PrintSpec(), path), std::nullopt);

    // The layout mode keeps the lines as they stand on the page, which the search for broken words
    // depends on.
    const QString text = PdfOracles::text(path, {"-layout"});
    // U+00AD is the soft hyphen. Break points must not leak into the text that a reader copies or
    // searches.
    EXPECT_FALSE(text.contains(QChar(0x00AD)));
    // Lines that end inside a word end in a hyphen; joined again they give the word.
    static const QRegularExpression brokenWord(QStringLiteral("(\\p{L}+)-\\s*\\n\\s*(\\p{L}+)"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    QStringList joined;
    for (auto it = brokenWord.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        joined << m.captured(1) + m.captured(2);
    }
    // With no broken word found, the loop below would check nothing and the test would pass
    // without any hyphenation.
    ASSERT_FALSE(joined.isEmpty()) << qPrintable(text.left(2000));
    // A line ending in "pozem-" followed by "ky" gives "pozemky", which must occur in the source
    // prose. A letter lost or doubled at the break would make a word that does not.
    for (const QString& word : std::as_const(joined))
        EXPECT_TRUE(prose.contains(word)) << qPrintable(word);
}
