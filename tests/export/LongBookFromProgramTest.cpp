#include "ExportFromProgram.h"

#include "export/Normostrana.h"
#include "export/RichText.h"

#include <QFile>
#include <QRectF>
#include <QSet>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace ExportChecks;

// A book of a few hundred pages, written as a writer writes: chapters of sections under headings
// of every level, paragraphs of every length, lists nested three deep, tables, quotes, code with
// lines wider than any column, notes and pictures. A heading is now and then followed at once by
// a list, a table, a quote or code. Every heading, paragraph, item, cell, quoted paragraph and
// code line carries a mark of its own, every note a mark "N…".
struct LongBook {
    QStringList chapters;
    MarkedText text;
    QSet<QString> headings;
    // The code lines, which no column is wide enough for.
    QStringList code;
    int pictures = 0;
};

LongBook longBook(int chapterCount, int sections)
{
    static const char* const pictures[] = {"široká.png", "vysoká.png", "malá.png"};
    LongBook book;
    int next = 1;
    int nextNote = 1;
    const auto mark = [&] {
        const QString m = QStringLiteral("M%1").arg(next++, 5, 10, QLatin1Char('0'));
        book.text.body << m;
        return m;
    };
    const auto heading = [&](int level) {
        const QString m = mark();
        book.headings.insert(m);
        return QString(level, QLatin1Char('#')) + QStringLiteral(" Oddíl %1\n\n").arg(m);
    };
    const auto prose = [&](int seed, int count) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QLatin1Char(' ') + QString::fromUtf8(proseSentences[(seed + i) % 7]);
        return text;
    };
    for (int c = 0; c < chapterCount; ++c) {
        QString markdown = heading(1);
        QStringList notes;
        for (int s = 0; s < sections; ++s) {
            const int seed = c * sections + s;
            // Levels 2 to 6 in turn, and now and then a heading right below another.
            markdown += heading(2 + seed % 5);
            if (seed % 11 == 5)
                markdown += heading(3 + seed % 4);
            const auto makeBlock = [&] {
                QString block;
                // The marks one by one: the order in which a call's arguments are made is open.
                switch (seed % 6) {
                case 1:
                    for (int item = 0; item < 3; ++item) {
                        block += QStringLiteral("- položka %1 seznamu\n").arg(mark());
                        block += QStringLiteral("  - vnořená %1 položka\n").arg(mark());
                        block += QStringLiteral("    - nejhlubší %1 položka\n").arg(mark());
                    }
                    for (int item = 1; item <= 3; ++item)
                        block += QStringLiteral("\n%1. číslovaná %2 položka").arg(item).arg(mark());
                    break;
                case 2:
                    // Cells no wider than their column's header.
                    block += markedTable({"Místo", "Řeka", "Most", "Brod"}, {"město", "voda", "most", "brod"},
                                         4, mark);
                    break;
                case 3:
                    block += QStringLiteral("> %1%2\n>\n").arg(mark(), prose(seed, 2));
                    block += QStringLiteral("> %1%2").arg(mark(), prose(seed + 3, 1));
                    break;
                case 4: {
                    const QStringList lines = {
                        mark() + QStringLiteral(" Sub Oddil()"),
                        // 110 characters: wider than the column of any paper.
                        mark() +
                            QStringLiteral(
                                " = ThisComponent.getSheets().getByIndex(0).getCellRangeByName(\"A1:K110\")."
                                "setFormula(vzorec)"),
                        mark() + QStringLiteral(
                                     " com.sun.star.sheet.XSpreadsheetDocumentWithALongNameThatKeepsGoingPast"
                                     "EveryMargin"),
                        mark() + QStringLiteral(" End Sub")};
                    book.code += lines;
                    block +=
                        QStringLiteral("```\n") + lines.join(QLatin1Char('\n')) + QStringLiteral("\n```");
                    break;
                }
                default:
                    break;
                }
                return block;
            };
            // A block right below its heading, or after the section's first paragraphs.
            const bool blockFirst = seed % 2 == 0;
            if (blockFirst)
                markdown += makeBlock() + QStringLiteral("\n\n");
            const int paragraphs = 1 + seed % 4;
            for (int p = 0; p < paragraphs; ++p) {
                QString paragraph = mark() + prose(seed + p, 1 + (seed * 3 + p) % 8);
                if (p == 0 && seed % 4 == 3) {
                    const QString note = QStringLiteral("N%1").arg(nextNote++, 5, 10, QLatin1Char('0'));
                    book.text.notes << note;
                    notes << QStringLiteral("[^%1]: Poznámka %2 k oddílu.").arg(notes.size() + 1).arg(note);
                    paragraph += QStringLiteral(" Zde je odkaz[^%1] na poznámku.").arg(notes.size());
                }
                markdown += paragraph + QStringLiteral("\n\n");
            }
            if (!blockFirst)
                markdown += makeBlock() + QStringLiteral("\n\n");
            if (seed % 9 == 8) {
                markdown += QStringLiteral("![Obrázek](.obrazky/%1)\n\n")
                                .arg(QString::fromUtf8(
                                    QUrl::toPercentEncoding(QString::fromUtf8(pictures[book.pictures % 3]))));
                ++book.pictures;
            }
            // Every section ends with a paragraph: a chapter never ends with a heading.
            markdown += mark() + prose(seed + 5, 2) + QStringLiteral("\n\n");
        }
        book.chapters << markdown + notes.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    return book;
}

class LongBookFromProgram : public ExportFromProgram {
protected:
    // The library outlives the test: each book has a folder of its own, removed at the end.
    QString group = QStringLiteral("Kniha o řekách");

    void SetUp() override
    {
        ExportFromProgram::SetUp();
        if (HasFatalFailure())
            return;
        if (!PdfOracles::available())
            GTEST_SKIP() << "poppler-utils are not installed";
    }

    // The chapters as sheets of the group, with the pictures they show; the group chosen in the
    // sidebar.
    void writeBook()
    {
        const QString& name = group;
        picture(name + "/.obrazky/široká.png", 900, 300, "PNG", QColor(200, 40, 40));
        picture(name + "/.obrazky/vysoká.png", 400, 1200, "PNG", QColor(40, 160, 40));
        picture(name + "/.obrazky/malá.png", 120, 90, "PNG", QColor(40, 40, 200));
        for (int c = 0; c < book.chapters.size(); ++c) {
            LibrarySheet* chapter =
                sheet(name + QStringLiteral("/Kapitola %1.md").arg(c + 1, 2, 10, QLatin1Char('0')),
                      book.chapters[c]);
            ASSERT_TRUE(chapter);
            written << chapter;
        }
        app->state().setSidebar(SidebarItem::group(name));
    }

    void TearDown() override
    {
        Settings::instance().remove(QStringLiteral("bookNormostrana"));
        Settings::instance().remove(QStringLiteral("print:") + group);
        if (library)
            QDir(QDir(library->root()).filePath(group)).removeRecursively();
        ExportFromProgram::TearDown();
    }

    QString bookFile(const char* extension) const
    {
        return output.filePath(group + QLatin1Char('.') + QLatin1String(extension));
    }

    // The text area of a page (counted from 0) in points from the paper's top left corner.
    using TextArea = std::function<QRectF(int page)>;

    // The PDF holds every mark in order once, every code line whole and, typeset, its pictures and
    // the marks that continue code lines; no page ends with a heading; every word but the page
    // numbers lies inside the text area. Standard manuscript pages are typed: they wrap code as
    // they wrap text and show a picture by its description.
    void expectPages(const QString& path, const TextArea& area, int atLeast, bool typeset = true)
    {
        ASSERT_TRUE(QFile::exists(path)) << qPrintable(path);
        // Lines as they stand on the page: a table's cells left to right, row by row.
        const QString layout = PdfOracles::text(path, {QStringLiteral("-layout")});
        expectWhole(layout, layout, book.text);
        // Every code line whole: its pieces joined across lines and pages, the continuation marks
        // and the spaces left out.
        const auto compact = [](QString text) {
            text.remove(Exporter::codeContinuation);
            return text.remove(QRegularExpression(QStringLiteral("\\s")));
        };
        if (typeset && installed(QStringLiteral("pdfimages")))
            EXPECT_EQ(pdfPictures(path), book.pictures);
        const QList<PdfPage> pages = pdfPages(path);
        QString joined;
        EXPECT_GE(pages.size(), atLeast);
        QStringList headingEnds;
        QStringList outside;
        for (int p = 0; p < pages.size(); ++p) {
            const QRectF text = area(p);
            double bottom = -1;
            QStringList last;
            for (const PdfWord& word : pages[p].words) {
                // The page number, centred in the bottom margin.
                if (word.yMin >= text.bottom() &&
                    word.text.contains(QRegularExpression(QStringLiteral("^\\d+$"))))
                    continue;
                joined += word.text;
                // Fonts' boxes reach a little above and below the line they stand on.
                constexpr double slack = 3;
                if (word.xMin < text.left() - 1 || word.xMax > text.right() + 1 ||
                    word.yMin < text.top() - slack || word.yMax > text.bottom() + slack)
                    outside << QStringLiteral("p. %1 „%2“ (%3, %4 – %5, %6)")
                                   .arg(p + 1)
                                   .arg(word.text)
                                   .arg(word.xMin)
                                   .arg(word.yMin)
                                   .arg(word.xMax)
                                   .arg(word.yMax);
                if (word.yMin > bottom + 1) {
                    bottom = word.yMin;
                    last.clear();
                }
                if (word.yMin > bottom - 1)
                    last << word.text;
            }
            for (const QString& word : std::as_const(last))
                if (book.headings.contains(word))
                    headingEnds << QStringLiteral("p. %1: %2").arg(p + 1).arg(last.join(u' '));
        }
        joined = compact(joined);
        for (const QString& line : book.code)
            EXPECT_TRUE(joined.contains(compact(line))) << qPrintable(line);
        if (typeset && !book.code.isEmpty())
            EXPECT_TRUE(layout.contains(Exporter::codeContinuation));
        EXPECT_TRUE(headingEnds.isEmpty())
            << headingEnds.size()
            << " pages end with a heading: " << qPrintable(headingEnds.mid(0, 10).join(u'\n'));
        EXPECT_TRUE(outside.isEmpty())
            << outside.size()
            << " words outside the text area: " << qPrintable(outside.mid(0, 10).join(u'\n'));
    }

    void exportAs(const char* format, bool manuscript = false, bool print = false)
    {
        Settings::instance().setValue(QStringLiteral("bookNormostrana"), manuscript);
        alerts.clear();
        exportBookFromDialog(QString::fromLatin1(format), false, print);
        EXPECT_TRUE(alerts.isEmpty() || !alerts.first().warning) << qPrintable(alerts.value(0).message);
    }

    LongBook book = longBook(6, 70);
    QList<LibrarySheet*> written;
};

constexpr double kMM = 72 / 25.4;

TEST_F(LongBookFromProgram, BookPdfHoldsEverythingInsideItsPagesAndNoHeadingEndsOne)
{
    writeBook();
    exportAs("pdf");
    // The style "Kniha": A4 with 21 mm margins, 1.15 × that at the foot.
    const double m = 21 * kMM;
    expectPages(
        bookFile("pdf"), [&](int) { return QRectF(QPointF(m, m), QPointF(595 - m, 842 - 1.15 * m)); }, 300);
}

TEST_F(LongBookFromProgram, PrintReadyPdfHoldsEverythingInsideItsPagesAndNoHeadingEndsOne)
{
    writeBook();
    // The dialog's defaults: A5, 3 mm bleed, 20 mm at the spine and 15 mm outside, chapters on
    // right-hand pages.
    exportAs("pdf", false, true);
    const double b = 3 * kMM;
    const double width = (148 - 20 - 15) * kMM;
    expectPages(
        bookFile("pdf"),
        [&](int page) {
            const double left = b + (page % 2 == 0 ? 20 : 15) * kMM;
            return QRectF(left, b + 18 * kMM, width, (210 - 40) * kMM);
        },
        550);
}

TEST_F(LongBookFromProgram, ManuscriptHoldsEverythingInsideItsPagesAndNoHeadingEndsOne)
{
    writeBook();
    exportAs("pdf", true);
    const QMarginsF margins = Exporter::normMargins();
    expectPages(
        bookFile("pdf"),
        [&](int) {
            return QRectF(QPointF(margins.left(), margins.top()),
                          QPointF(595 - margins.right(), 842 - margins.bottom()));
        },
        380, false);
}

TEST_F(LongBookFromProgram, DocxEpubHtmlMarkdownAndTextHoldEverythingInOrder)
{
    writeBook();
    {
        SCOPED_TRACE("docx");
        exportAs("docx");
        expectWhole(docxText(bookFile("docx"), "word/document.xml"),
                    docxText(bookFile("docx"), "word/footnotes.xml"), book.text);
    }
    {
        SCOPED_TRACE("epub");
        exportAs("epub");
        const QString epub = epubText(bookFile("epub"));
        expectWhole(epub, epub, book.text);
    }
    {
        SCOPED_TRACE("html");
        exportAs("html");
        const QString html = QString::fromUtf8(bytes(bookFile("html")));
        expectWhole(withoutTags(html), withoutTags(html), book.text);
        EXPECT_EQ(html.count(QLatin1String("<img ")), book.pictures);
    }
    {
        SCOPED_TRACE("markdown");
        exportAs("markdown");
        const QString markdown = QString::fromUtf8(bytes(bookFile("md")));
        expectWhole(markdown, markdown, book.text);
        EXPECT_EQ(markdown.count(QLatin1String("![")), book.pictures);
    }
    {
        SCOPED_TRACE("text");
        exportAs("text");
        const QString text = QString::fromUtf8(bytes(bookFile("txt")));
        // Code lines included: only the marks of Markdown go.
        expectWhole(text, text, book.text);
    }
}

// One long sheet of 90 sections under headings of every level, with lines of code of 110
// characters, exported from the editor's export menu as the style's A4 PDF and printed into a
// file, then as the print-ready A5 book of its group: each holds the whole sheet inside its text
// area, the code lines wrapped behind their marks, and no page ends with a heading.
TEST_F(LongBookFromProgram, SheetPdfPrintoutAndA5BookKeepHeadingsAndCodeOnThePage)
{
    group = QStringLiteral("Dlouhý list");
    book = longBook(1, 90);
    writeBook();
    ASSERT_EQ(written.size(), 1);
    LibrarySheet* single = written.first();
    app->state().open(single);
    QApplication::processEvents();
    const double m = 21 * kMM;
    const auto a4 = [&](int) { return QRectF(QPointF(m, m), QPointF(595 - m, 842 - 1.15 * m)); };
    const QString sheetPdf =
        output.filePath(Exporter::suggestedFileName(single->title(), Exporter::Kind::pdf));
    {
        SCOPED_TRACE("sheet PDF");
        QAction* pdf = menuItem(Exporter::label(Exporter::Kind::pdf) + QStringLiteral("…"));
        ASSERT_NE(pdf, nullptr);
        const int before = panels;
        pdf->trigger();
        exportRuns(before);
        expectPages(sheetPdf, a4, 40);
    }
    {
        SCOPED_TRACE("printout");
        const QString printed = output.filePath(QStringLiteral("tisk.pdf"));
        printToFile(printed);
        expectPages(printed, a4, 40);
    }
    {
        SCOPED_TRACE("print-ready A5");
        exportAs("pdf", false, true);
        const double b = 3 * kMM;
        expectPages(
            bookFile("pdf"),
            [&](int page) {
                const double left = b + (page % 2 == 0 ? 20 : 15) * kMM;
                return QRectF(left, b + 18 * kMM, (148 - 20 - 15) * kMM, (210 - 40) * kMM);
            },
            80);
    }
}

} // namespace
