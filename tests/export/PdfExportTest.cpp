/*
 * Covers the way from Markdown to a PDF file and the paging beneath it. The PdfExport tests build
 * a view with sheetPages, write it with writePdf and read the file back with poppler for paper
 * size, fonts, text and positions. The PaginatedDocument tests hand documents straight to
 * PaginatedDocumentView and look at its slices, page counts and failure, so they need no external
 * tools. The view takes over the documents it is given, which is why each view gets a freshly
 * filled vector.
 */
#include "export/PdfExport.h"
#include "export/RichText.h"

#include "PdfOracles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

Exporter::BookChapter sheet(const QString& markdown)
{
    return {QStringLiteral("List"), markdown, std::nullopt};
}

// Changes only the paper of the first built-in style, so that tests with different papers share
// all other settings.
ExportStyle stylePaper(const char* paper)
{
    ExportStyle style = ExportStyle::builtins().first();
    style.paper = QString::fromUtf8(paper);
    return style;
}

// insertText starts a new block at each line feed, so every line of the text becomes a paragraph.
// An empty string still gives a document with one empty block.
std::unique_ptr<QTextDocument> plainText(const QString& text)
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor(document.get()).insertText(text);
    return document;
}

} // namespace

TEST(PdfExport, PaperSizesAndEmbeddedFonts)
{
    if (!PdfOracles::available())
        GTEST_SKIP() << "poppler-utils are not installed";
    QTemporaryDir dir;
    // The sizes are matched as part of pdfinfo's output, which may add the paper's name after
    // them. Folio is expected to come out in the size of A4.
    const struct {
        const char* paper;
        const char* size;
    } cases[] = {{"A4", "595 x 842 pts"},
                 {"A5", "420 x 595 pts"},
                 {"Letter", "612 x 792 pts"},
                 {"Folio", "595 x 842 pts"}};
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.paper) + ".pdf");
        // Heading, emphasis and code call for different faces, so more than the body font is put
        // to the embedding check.
        const auto view =
            Exporter::sheetPages(sheet("# Nadpis\n\nText s *důrazem* a `kódem`."), stylePaper(c.paper), true);
        ASSERT_EQ(Exporter::writePdf(*view, path, "List"), std::nullopt);
        EXPECT_TRUE(PdfOracles::info(path).contains(QString::fromUtf8(c.size))) << c.paper;
        const QStringList fonts = PdfOracles::fontRows(path);
        // Without this check an empty font list would pass, as the loop below would have nothing
        // to look at.
        EXPECT_FALSE(fonts.isEmpty()) << c.paper;
        for (const QString& row : fonts)
            EXPECT_TRUE(PdfOracles::embedded(row)) << qPrintable(row);
    }
}

// A paragraph longer than a page (a quote, so that its lines are indented): each of its words is
// in the PDF's text once, on one page, the pages' words come in order, and the lines on later
// pages start where those on the first do.
TEST(PdfExport, ParagraphAcrossPagesIsInTheTextOnce)
{
    if (!PdfOracles::available())
        GTEST_SKIP() << "poppler-utils are not installed";
    // Numbered words are all different, so a lost, repeated or misplaced one can't hide behind its
    // neighbours.
    QStringList words;
    for (int i = 0; i < 2500; ++i)
        words << QStringLiteral("w%1").arg(i);
    QTemporaryDir dir;
    const QString path = dir.filePath("dlouhy.pdf");
    const auto view = Exporter::sheetPages(sheet("> " + words.join(' ')), stylePaper("A5"), false);
    ASSERT_EQ(Exporter::writePdf(*view, path, "List"), std::nullopt);
    const int pages = PdfOracles::pages(path);
    // Three pages make sure that at least one page both begins and ends inside the paragraph.
    ASSERT_GE(pages, 3);
    const QStringList read = PdfOracles::text(path).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    // Comparing whole lists checks presence, order and single occurrence at once. It also allows
    // no other text on the pages, not even a page number.
    EXPECT_EQ(read, words);
    static const QRegularExpression left(QStringLiteral("<word xMin=\"([0-9.]+)\""));
    QList<double> edges;
    for (int page = 1; page <= pages; ++page) {
        const QString n = QString::number(page);
        // Starts above any real coordinate, so the smallest xMin on the page wins. A page without
        // words would keep 1e9 and fail the comparison below.
        double edge = 1e9;
        for (auto it = left.globalMatch(PdfOracles::text(path, {"-bbox", "-f", n, "-l", n})); it.hasNext();)
            edge = std::min(edge, it.next().captured(1).toDouble());
        edges << edge;
    }
    // The list counts from 0, so edges[page] belongs to page + 1 and the first page is the
    // reference for all later ones.
    for (int page = 1; page < pages; ++page)
        EXPECT_NEAR(edges[page], edges[0], 0.5) << "page " << page + 1;
}

// Four hundred short paragraphs, no table: Qt lays out a long document a stretch at a time, and
// every paragraph must still reach the pages, in order, once.
TEST(PdfExport, ManyShortParagraphsAreAllOnThePages)
{
    if (!PdfOracles::available())
        GTEST_SKIP() << "poppler-utils are not installed";
    QStringList paragraphs;
    QStringList marks;
    for (int i = 0; i < 400; ++i) {
        // Padded to three digits, as in M007, so that the pattern below finds every mark in the
        // same form.
        marks << QStringLiteral("M%1").arg(i, 3, 10, QLatin1Char('0'));
        paragraphs << marks.last() +
                          QStringLiteral(" krátký odstavec o několika slovech, jak je píše deník.");
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("odstavce.pdf");
    // The blank line between them keeps Markdown from joining the texts into one paragraph.
    const auto view = Exporter::sheetPages(sheet(paragraphs.join("\n\n")), stylePaper("A4"), true);
    // A view that ran into its page limit holds only part of the text, so this is settled before
    // the file is written.
    ASSERT_FALSE(view->failure());
    ASSERT_EQ(Exporter::writePdf(*view, path, "List"), std::nullopt);
    QStringList read;
    static const QRegularExpression mark(QStringLiteral("\\bM\\d{3}\\b"));
    for (auto it = mark.globalMatch(PdfOracles::text(path)); it.hasNext();)
        read << it.next().captured(0);
    EXPECT_EQ(read, marks);
    // Ten pages for 400 paragraphs allows at most 40 a page on average, so the text can't have
    // been squeezed onto a few pages.
    EXPECT_GE(PdfOracles::pages(path), 10);
}

TEST(PdfExport, FrontMatterAndBackLinksStayOffThePage)
{
    if (!PdfOracles::available())
        GTEST_SKIP() << "poppler-utils are not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath("list.pdf");
    const auto view = Exporter::sheetPages(
        sheet("---\ntitle: Tajný titul\ntags: [a]\n---\nText s poznámkou.[^1]\n\n[^1]: Poznámka pod čarou."),
        stylePaper("A4"), true);
    ASSERT_EQ(Exporter::writePdf(*view, path, "List"), std::nullopt);
    const QString text = PdfOracles::text(path);
    EXPECT_FALSE(text.contains("title:"));
    // The value is looked for as well as the key, since a title printed without its "title:" would
    // slip past the check above.
    EXPECT_FALSE(text.contains(QStringLiteral("Tajný")));
    EXPECT_TRUE(text.contains(QStringLiteral("Poznámka pod čarou.")));
    EXPECT_FALSE(text.contains(QStringLiteral("↩")));
}

TEST(PdfExport, UnwritableFolderIsAnError)
{
    QTemporaryDir dir;
    const QString locked = dir.filePath("zamceno");
    QDir().mkpath(locked);
    // Reading and entering stay allowed but writing does not, so no file can be created in the
    // folder.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    const auto view = Exporter::sheetPages(sheet("Text"), stylePaper("A4"), true);
    // Root, for one, can write here regardless. The probe finds that out by trying, because the
    // error could then not be provoked.
    if (QFile(locked + "/probe").open(QIODevice::WriteOnly))
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    const std::optional<QString> error = Exporter::writePdf(*view, locked + "/list.pdf", "List");
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains("list.pdf"));
    // A failed export must not leave an empty or partial file behind.
    EXPECT_FALSE(QFile::exists(locked + "/list.pdf"));
}

TEST(PaginatedDocument, SourcesPagesAndNumbers)
{
    // A source of 100 lines of 20 points on 200-point pages, each page a source apart.
    QString lines;
    for (int i = 0; i < 100; ++i)
        lines += QStringLiteral("Řádek %1\n").arg(i);
    std::vector<std::unique_ptr<QTextDocument>> pages;
    pages.push_back(plainText("Titul"));
    pages.push_back(plainText(QString()));
    // Trimming removes the last line feed, which would otherwise add an empty paragraph.
    pages.push_back(plainText(lines.trimmed()));
    PaginatedDocumentView::Mirror mirror{30, 10, 1};
    PaginatedDocumentView view(std::move(pages), QSizeF(300, 300), QMarginsF(5, 50, 5, 50), mirror);
    ASSERT_GE(view.slices().size(), 4);
    // The empty source is one empty page, and each source starts on an odd page number.
    EXPECT_EQ(view.slices()[0].page, 0);
    // Slices count pages from 0, so the pages 0, 2 and 4 carry the odd numbers 1, 3 and 5. Pages 1
    // and 3 are skipped and have no slice.
    EXPECT_EQ(view.slices()[1].page, 2);
    EXPECT_EQ(view.slices()[2].page, 4);
    // Right-hand pages have the spine on the left.
    EXPECT_EQ(view.slices()[0].x, 35);
    double covered = 0;
    for (const auto& slice : view.slices())
        if (slice.source == 2)
            covered += slice.height;
    EXPECT_GT(covered, 0);
    // rectForPage counts from 1, unlike the slices. Pages are stacked without gaps, so the third
    // begins at (3 - 1) × 300 = 600.
    EXPECT_EQ(view.rectForPage(3), QRectF(0, 600, 300, 300));
}

TEST(PaginatedDocument, APageEndingWithAParagraphEndKeepsItsLastLine)
{
    // Pages of 200 points of text; `full` one-line paragraphs fill one exactly.
    const QSizeF size(300, 300);
    const QMarginsF margins(5, 50, 5, 50);
    std::vector<std::unique_ptr<QTextDocument>> one;
    one.push_back(plainText("Řádek"));
    // The height of a line depends on the fonts installed, so it is measured from a document of
    // one line instead of being written down.
    const double line =
        PaginatedDocumentView(std::move(one), size, margins, std::nullopt).slices()[0].textHeight;
    ASSERT_GT(line, 0);
    // Rounded down to whole lines: at 16 points a line, 200 / 16 = 12.5 gives 12.
    const int full = int(200 / line);
    QString longParagraph;
    for (int i = 0; i < 60; ++i)
        longParagraph += QStringLiteral("slovo ");
    const struct {
        const char* name;
        QString last;
        int linesOnFirstPage;
    } cases[] = {
        {"a one-line paragraph at the page end stays", QStringLiteral("Poslední"), full},
        {"the lone first line of a longer paragraph moves on", longParagraph.trimmed(), full - 1},
    };
    for (const auto& c : cases) {
        QString text;
        // Writes one paragraph fewer than fit, 11 of 12 in that example, so that the first line of
        // c.last lands on the page's last free line.
        for (int i = 1; i < full; ++i)
            text += QStringLiteral("Řádek %1\n").arg(i);
        std::vector<std::unique_ptr<QTextDocument>> pages;
        // The extra paragraph forces a second page, without which there would be no break to
        // check.
        pages.push_back(plainText(text + c.last + QStringLiteral("\nDalší strana")));
        const PaginatedDocumentView view(std::move(pages), size, margins, std::nullopt);
        ASSERT_GE(view.slices().size(), 2) << c.name;
        EXPECT_NEAR(view.slices()[0].textHeight, c.linesOnFirstPage * line, 0.5) << c.name;
    }
}

TEST(PaginatedDocument, NoSourcesStillPrintOnePage)
{
    // Without sources there are no pages to count, yet the range reported for printing must not
    // drop below one.
    PaginatedDocumentView view({}, QSizeF(300, 300), QMarginsF(), std::nullopt);
    EXPECT_EQ(view.pageCount(), 0);
    EXPECT_EQ(view.pageRange(), 1);
}

// Text beyond the page limit fails the job instead of printing short. The source is a page-high
// paragraph per page, so that it lays out quickly.
TEST(PaginatedDocument, TextBeyondThePageLimitFailsTheJob)
{
    auto tall = std::make_unique<QTextDocument>();
    QTextCursor cursor(tall.get());
    QTextBlockFormat pageHigh;
    pageHigh.setTopMargin(Exporter::formatLength(280));
    // The loop runs to maxPages inclusive and so writes one paragraph more than there may be
    // pages.
    for (int i = 0; i <= PaginatedDocumentView::maxPages; ++i) {
        // A new document already has its first block, so blocks are inserted only from the second
        // paragraph on.
        if (i > 0)
            cursor.insertBlock(pageHigh);
        cursor.insertText(QStringLiteral("Strana"));
    }
    std::vector<std::unique_ptr<QTextDocument>> pages;
    pages.push_back(std::move(tall));
    const PaginatedDocumentView view(std::move(pages), QSizeF(300, 300), QMarginsF(), std::nullopt);
    ASSERT_TRUE(view.failure());
    EXPECT_TRUE(view.failure()->contains(QString::number(PaginatedDocumentView::maxPages)));
    // The count stops at the limit, so only failure() tells that text was left over.
    EXPECT_EQ(view.pageCount(), PaginatedDocumentView::maxPages);

    std::vector<std::unique_ptr<QTextDocument>> fits;
    fits.push_back(plainText("Krátký text"));
    EXPECT_FALSE(
        PaginatedDocumentView(std::move(fits), QSizeF(300, 300), QMarginsF(), std::nullopt).failure());
}
