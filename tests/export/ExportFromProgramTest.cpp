#include "ExportFromProgram.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace ExportChecks;

// `sections` sections of a heading, six paragraphs, now and then a note, a table or a list, every
// mark counted on from `next` and `nextNote`.
MarkedText markedText(int sections, int& next, int& nextNote)
{
    MarkedText text;
    const auto mark = [&] {
        const QString m = QStringLiteral("M%1").arg(next++, 5, 10, QLatin1Char('0'));
        text.body << m;
        return m;
    };
    QStringList notes;
    for (int section = 0; section < sections; ++section) {
        text.markdown += QStringLiteral("## Oddíl %1\n\n").arg(mark());
        for (int paragraph = 0; paragraph < 6; ++paragraph) {
            QString prose = mark() + QLatin1Char(' ');
            for (int i = 0; i < 6; ++i)
                prose += QString::fromUtf8(proseSentences[(section + paragraph + i) % 7]) + QLatin1Char(' ');
            if (paragraph == 1 && section % 4 == 0) {
                const QString note = QStringLiteral("N%1").arg(nextNote++, 5, 10, QLatin1Char('0'));
                text.notes << note;
                notes << QStringLiteral("[^%1]: Poznámka %2 k oddílu.").arg(text.notes.size()).arg(note);
                prose += QStringLiteral("Zde je odkaz[^%1] na poznámku. ").arg(text.notes.size());
            }
            text.markdown += prose + mark() + QStringLiteral("\n\n");
        }
        if (section % 10 == 3) {
            const QString table =
                markedTable({"Sloupec", "Sloupec", "Sloupec"}, {"řeka", "most", "brod"}, 3, mark);
            text.markdown += table + QLatin1Char('\n');
        }
        if (section % 10 == 7) {
            for (int item = 0; item < 3; ++item)
                text.markdown += QStringLiteral("- položka %1 seznamu\n").arg(mark());
            text.markdown += QLatin1Char('\n');
        }
    }
    text.markdown += notes.join(QLatin1Char('\n')) + QLatin1Char('\n');
    return text;
}

// Three chapters in two folders, each with its own picture in its folder's ".obrazky" (one name
// with a space, percent-encoded in the link, one with a diacritic), a note "[^1]" each, a table
// and a nested list; the group is chosen in the sidebar and exported from the book export dialog
// in every paged and e-book format, then for the web.
TEST_F(ExportFromProgram, BookFromTheDialogAndForTheWebCarriesEveryPicture)
{
    const QString group = QStringLiteral("Obrazová kniha");
    picture(group + "/.obrazky/mapa kraje.png", 400, 300, "PNG", QColor(200, 40, 40));
    picture(group + "/.obrazky/strom.jpg", 320, 200, "JPEG", QColor(40, 160, 40));
    picture(group + "/Druhý díl/.obrazky/řeka.png", 240, 360, "PNG", QColor(40, 40, 200));
    const auto chapter = [](const QString& title, const QString& image) {
        return QStringLiteral(
                   "# %1\n\nText kapitoly %1[^1].\n\n%2\n\n| Místo | Čas |\n|---|---|\n| Les | ráno |\n\n"
                   "- bod\n  - vnořený bod\n\n[^1]: Poznámka kapitoly %1.\n")
            .arg(title, image);
    };
    ASSERT_TRUE(sheet(group + "/Ráno.md", chapter("Ráno", "![Mapa kraje](.obrazky/mapa%20kraje.png)")));
    ASSERT_TRUE(sheet(group + "/Poledne.md", chapter("Poledne", "![Strom](.obrazky/strom.jpg)")));
    ASSERT_TRUE(sheet(group + "/Druhý díl/Večer.md", chapter("Večer", "![Řeka](.obrazky/%C5%99eka.png)")));

    app->state().setSidebar(SidebarItem::group(group));
    QAction* exportBook = window->commands()->action(CommandTable::Command::exportBook);
    ASSERT_NE(exportBook, nullptr);
    struct Row {
        const char* format;
        bool print;
        const char* file;
    };
    for (const Row& row :
         {Row{"epub", false, "Obrazová kniha.epub"}, Row{"docx", false, "Obrazová kniha.docx"},
          Row{"pdf", false, "Obrazová kniha.pdf"}, Row{"pdf", true, "Obrazová kniha.pdf"}}) {
        SCOPED_TRACE(std::string(row.format) + (row.print ? " print-ready" : ""));
        Settings::instance().setValue(QStringLiteral("bookFormat"), QString::fromLatin1(row.format));
        if (row.print)
            // As the dialog stored it for the group: 6 × 9 in, 5 mm bleed.
            Settings::instance().setValue(QStringLiteral("print:") + group,
                                          QByteArray(R"({"trim":"6x9","bleedMM":5,"innerMM":20,)"
                                                     R"("outerMM":15,"rectoChapters":true})"));
        alerts.clear();
        exportBook->trigger();
        QApplication::processEvents();
        auto* dialog = window->findChild<BookExportDialog*>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->contentsHeader()->text().left(12), QStringLiteral("Obsah – 3 li"));
        const int before = panels;
        dialog->exportButton()->click();
        exportRuns(before);
        const QString path = output.filePath(QString::fromUtf8(row.file));
        ASSERT_TRUE(QFile::exists(path));

        if (QLatin1String(row.format) == QLatin1String("epub")) {
            ASSERT_EQ(alerts.size(), 1);
            EXPECT_FALSE(alerts.first().warning) << qPrintable(alerts.first().message);
            const std::optional<DocxPackage> epub = DocxPackage::unpack(bytes(path));
            ASSERT_TRUE(epub);
            QString xhtml;
            int images = 0;
            for (const QString& name : epub->names()) {
                if (name.endsWith(QLatin1String(".xhtml")))
                    xhtml += QString::fromUtf8(epub->part(name));
                if (name.endsWith(QLatin1String(".png")) || name.endsWith(QLatin1String(".jpg")))
                    ++images;
            }
            EXPECT_EQ(images, 3);
            EXPECT_FALSE(xhtml.contains(QLatin1String("[obrázek:")));
            EXPECT_EQ(xhtml.count(QLatin1String("<img ")), 3);
            for (const char* note :
                 {"Poznámka kapitoly Ráno.", "Poznámka kapitoly Poledne.", "Poznámka kapitoly Večer."})
                EXPECT_TRUE(xhtml.contains(QString::fromUtf8(note))) << note;
            EXPECT_GE(xhtml.count(QLatin1String("<table")), 3);
            const auto [status, report] = epubcheck(path);
            EXPECT_EQ(status, 0) << qPrintable(report);
            EXPECT_FALSE(report.contains(QLatin1String("ERROR"))) << qPrintable(report);
        } else if (QLatin1String(row.format) == QLatin1String("docx")) {
            EXPECT_TRUE(alerts.isEmpty());
            const std::optional<DocxPackage> docx = DocxPackage::unpack(bytes(path));
            ASSERT_TRUE(docx);
            const QString document = QString::fromUtf8(docx->part(QStringLiteral("word/document.xml")));
            EXPECT_FALSE(document.contains(QLatin1String("[obrázek:")));
            EXPECT_EQ(document.count(QLatin1String("<w:drawing>")), 3);
            EXPECT_EQ(document.count(QLatin1String("<w:tbl>")), 3);
            const QString notes = QString::fromUtf8(docx->part(QStringLiteral("word/footnotes.xml")));
            for (const char* note :
                 {"Poznámka kapitoly Ráno.", "Poznámka kapitoly Poledne.", "Poznámka kapitoly Večer."})
                EXPECT_TRUE(notes.contains(QString::fromUtf8(note))) << note;
            const int pictures = docxPictures(path);
            if (pictures != -1)
                EXPECT_EQ(pictures, 3);
        } else {
            EXPECT_TRUE(alerts.isEmpty());
            if (!installed(QStringLiteral("pdfimages")) || !PdfOracles::available())
                continue;
            EXPECT_EQ(pdfPictures(path), 3) << qPrintable(run(QStringLiteral("pdfimages"), {"-list", path}));
            const QString text = PdfOracles::text(path);
            for (const char* note :
                 {"Poznámka kapitoly Ráno.", "Poznámka kapitoly Poledne.", "Poznámka kapitoly Večer."})
                EXPECT_TRUE(text.contains(QString::fromUtf8(note))) << note;
            if (row.print) {
                // The exact page, not one rounded to whole points, with the trim inside it.
                const QString boxes = PdfOracles::info(path, {QStringLiteral("-box")});
                EXPECT_TRUE(boxes.contains(QRegularExpression(
                    QStringLiteral("Page size:\\s+460\\.3[45]\\d* x 676\\.3[45]\\d* pts"))))
                    << qPrintable(boxes);
                EXPECT_TRUE(boxes.contains(QRegularExpression(
                    QStringLiteral("TrimBox:\\s+14\\.17\\s+14\\.17\\s+446\\.17\\s+662\\.17"))))
                    << qPrintable(boxes);
                for (const char* box : {"MediaBox", "BleedBox"})
                    EXPECT_TRUE(boxes.contains(
                        QRegularExpression(QString::fromLatin1(box) +
                                           QStringLiteral(":\\s+0\\.00\\s+0\\.00\\s+460\\.35\\s+676\\.35"))))
                        << box;
                if (installed(QStringLiteral("qpdf"))) {
                    int status = -1;
                    const QString check =
                        run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}, &status);
                    EXPECT_EQ(status, 0) << qPrintable(check);
                }
            }
        }
    }

    // For the web: each sheet a Markdown file, each picture copied and linked.
    alerts.clear();
    QAction* web = window->commands()->action(CommandTable::Command::exportForWeb);
    ASSERT_NE(web, nullptr);
    const int before = panels;
    web->trigger();
    exportRuns(before);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().message, QStringLiteral("Exportováno 3 listy"));
    const QDir images(output.filePath(QStringLiteral("web/images")));
    EXPECT_EQ(images.entryList(QDir::Files).size(), 3) << qPrintable(images.entryList().join(", "));
    QString pages;
    for (const QString& name :
         QDir(output.filePath(QStringLiteral("web"))).entryList({QStringLiteral("*.md")}))
        pages += QString::fromUtf8(bytes(output.filePath(QStringLiteral("web/") + name)));
    for (const char* link :
         {"](/images/mapa%20kraje.png)", "](/images/strom.jpg)", "](/images/%C5%99eka.png)"})
        EXPECT_TRUE(pages.contains(QString::fromUtf8(link))) << link << qPrintable(pages);
}

// A chapter with a table whose header is narrower than its cells, a wide picture in ".obrazky"
// and a small one beside the sheet, in the built-in style "Kniha" (a serif font list that no
// installed family heads): every paged writer keeps the table's words whole, draws each picture
// at its size in points as the DOCX does (narrowed to a narrower column) and stores PNG losslessly, sets the
// text in an embedded serif face, and starts the title page and the colophon where they belong.
TEST_F(ExportFromProgram, PagedBooksSizeTablesPicturesFontsAndFrontPagesAsMeant)
{
    if (!PdfOracles::available() || !installed(QStringLiteral("pdfimages")))
        GTEST_SKIP() << "poppler-utils are not installed";
    const QString group = QStringLiteral("Řeky");
    picture(group + "/.obrazky/široká mapa.png", 920, 400, "PNG", QColor(200, 40, 40));
    picture(group + "/malá.png", 120, 90, "PNG", QColor(40, 40, 200));
    LibrarySheet* rivers =
        sheet(group + "/Toky.md",
              QStringLiteral("# Toky\n\nÚvodní odstavec o řekách.\n\n| A | B | C |\n|---|---|---|\n"
                             "| Vltava | Svratka | Morava |\n\n"
                             "![Mapa](.obrazky/%C5%A1irok%C3%A1%20mapa.png)\n\n"
                             "![Detail](mal%C3%A1.png)\n"));
    ASSERT_TRUE(rivers);
    app->state().setSidebar(SidebarItem::group(group));

    const double bookMargin = 21 * 72 / 25.4;
    const double printTop = (18 + 5) * 72 / 25.4;
    struct Row {
        const char* name;
        bool print;
        double top;
        // The text column's width (6 × 9 in less 20 and 15 mm for print).
        double column;
    };
    for (const Row& row : {Row{"book PDF", false, bookMargin, 595 - 2 * bookMargin},
                           Row{"print-ready PDF", true, printTop, 432 - 35 * 72 / 25.4}}) {
        SCOPED_TRACE(row.name);
        if (row.print)
            Settings::instance().setValue(QStringLiteral("print:") + group,
                                          QByteArray(R"({"trim":"6x9","bleedMM":5,"innerMM":20,)"
                                                     R"("outerMM":15,"rectoChapters":false})"));
        exportBookFromDialog(QStringLiteral("pdf"), true);
        const QString path = output.filePath(group + QStringLiteral(".pdf"));
        ASSERT_TRUE(QFile::exists(path));

        const QString layout = PdfOracles::text(path, {QStringLiteral("-layout")});
        EXPECT_TRUE(layout.contains(QRegularExpression(QStringLiteral("\\bVltava\\s+Svratka\\s+Morava\\b"))))
            << qPrintable(layout);

        const QList<PdfPicture> pictures = pdfPictureRows(path);
        ASSERT_EQ(pictures.size(), 2);
        // The wide picture fills the column that is narrower than its 460 points.
        EXPECT_NEAR(pictures[0].points, std::min(460.0, row.column), 1);
        EXPECT_NEAR(pictures[1].points, 120, 1);
        for (const PdfPicture& drawn : pictures)
            EXPECT_NE(drawn.encoding, QStringLiteral("jpeg"));

        const QStringList fonts = PdfOracles::fontRows(path);
        EXPECT_TRUE(std::any_of(fonts.cbegin(), fonts.cend(), [](const QString& font) {
            return font.contains(QLatin1String("Serif")) && PdfOracles::embedded(font);
        })) << qPrintable(fonts.join('\n'));

        // The title 220 points below the top margin, the colophon 430 points.
        EXPECT_NEAR(firstWordTop(path, 1), row.top + 220, 8);
        EXPECT_NEAR(firstWordTop(path, 2), row.top + 430, 8);
        Settings::instance().remove(QStringLiteral("print:") + group);
    }

    // The DOCX places the same pictures at the same sizes.
    exportBookFromDialog(QStringLiteral("docx"));
    const std::optional<DocxPackage> docx = DocxPackage::unpack(bytes(output.filePath(group + ".docx")));
    ASSERT_TRUE(docx);
    const QString document = QString::fromUtf8(docx->part(QStringLiteral("word/document.xml")));
    EXPECT_TRUE(document.contains(QStringLiteral("<wp:extent cx=\"%1\"").arg(460 * 12700)));
    EXPECT_TRUE(document.contains(QStringLiteral("<wp:extent cx=\"%1\"").arg(120 * 12700)));
}

// The book as standard manuscript pages in Word: 30 lines of 24 points on a page.
TEST_F(ExportFromProgram, ManuscriptPagesInWordHaveTheirTwentyFourPointLines)
{
    const QString group = QStringLiteral("Řeky");
    ASSERT_TRUE(sheet(group + "/Toky.md", QStringLiteral("# Toky\n\nPrvní odstavec.\n\nDruhý odstavec.\n")));
    app->state().setSidebar(SidebarItem::group(group));
    Settings::instance().setValue(QStringLiteral("bookNormostrana"), true);
    exportBookFromDialog(QStringLiteral("docx"));
    const QString path = output.filePath(group + QStringLiteral(".docx"));
    ASSERT_TRUE(QFile::exists(path));
    int status = -1;
    const QString spacing =
        run(QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                              : QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, docx\nfor p in docx.Document(sys.argv[1]).paragraphs:\n"
                            "    s = p.paragraph_format.line_spacing\n"
                            "    print(s.pt if s is not None else None)"),
             path},
            &status);
    if (spacing.contains(QLatin1String("No module named")))
        GTEST_SKIP() << "python3-docx is not installed";
    ASSERT_EQ(status, 0) << qPrintable(spacing);
    const QStringList lines = spacing.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 4) << qPrintable(spacing);
    for (const QString& line : lines)
        EXPECT_EQ(line, QStringLiteral("24.0"));
}

// Chapters from two folders link pictures in their ".obrazky", beside themselves, under names
// with spaces, Czech letters and "(1)"; the Markdown book written outside the library links each
// of them so that pandoc, run where the book is, finds them all. The web export copies the
// pictures beside a sheet too.
TEST_F(ExportFromProgram, MarkdownBookAndWebExportFindEveryPictureFromTheirOwnPlace)
{
    const QString group = QStringLiteral("Řeky");
    picture(group + "/.obrazky/mapa kraje (1).png", 40, 30, "PNG", QColor(200, 40, 40));
    picture(group + "/vedle.png", 40, 30, "PNG", QColor(40, 200, 40));
    picture(group + "/Druhý díl/.obrazky/řeka.png", 40, 30, "PNG", QColor(40, 40, 200));
    ASSERT_TRUE(
        sheet(group + "/Ráno.md", QStringLiteral("# Ráno\n\n![Mapa](.obrazky/mapa%20kraje%20(1).png)\n\n"
                                                 "![Vedle](vedle.png)\n")));
    ASSERT_TRUE(
        sheet(group + "/Druhý díl/Večer.md", QStringLiteral("# Večer\n\n![Řeka](.obrazky/%C5%99eka.png)\n")));
    app->state().setSidebar(SidebarItem::group(group));
    exportBookFromDialog(QStringLiteral("markdown"));
    const QString book = output.filePath(group + QStringLiteral(".md"));
    ASSERT_TRUE(QFile::exists(book));
    const QString markdown = QString::fromUtf8(bytes(book));

    if (installed(QStringLiteral("pandoc"))) {
        const QString report =
            runIn(output.path(), QStringLiteral("pandoc"),
                  {QFileInfo(book).fileName(), QStringLiteral("-o"), QStringLiteral("kniha.docx")});
        EXPECT_FALSE(report.contains(QLatin1String("Could not fetch resource"))) << qPrintable(report);
        const std::optional<DocxPackage> docx = DocxPackage::unpack(bytes(output.filePath("kniha.docx")));
        ASSERT_TRUE(docx);
        int media = 0;
        for (const QString& name : docx->names())
            media += name.startsWith(QLatin1String("word/media/")) ? 1 : 0;
        EXPECT_EQ(media, 3) << qPrintable(markdown);
    }

    const int before = panels;
    window->commands()->action(CommandTable::Command::exportForWeb)->trigger();
    exportRuns(before);
    EXPECT_EQ(QDir(output.filePath(QStringLiteral("web/images"))).entryList(QDir::Files).size(), 3);
}

// One sheet whose picture lies beside it under a name with a space, exported from the editor's
// export menu in each format that carries pictures. (LibreOffice reads the writer's DOCX in the
// writer's own tests; here python-docx suffices to see the picture arrive.)
TEST_F(ExportFromProgram, SheetFromTheExportMenuCarriesItsPictureNotesAndTable)
{
    picture(QStringLiteral("Cesty/foto z cesty.jpg"), 300, 200, "JPEG", QColor(120, 90, 30));
    LibrarySheet* trip = sheet(QStringLiteral("Cesty/Výlet.md"),
                               QStringLiteral("---\ntitle: Výlet\n---\n# Výlet\n\nCesta[^1] a druhá[^2].\n\n"
                                              "![Foto](foto%20z%20cesty.jpg)\n\n| Den | Místo |\n|---|---|\n"
                                              "| 1 | Brno |\n\n1. první\n   - vnořený\n2. druhý\n\n"
                                              "[^1]: První poznámka.\n[^2]: Druhá poznámka.\n"));
    ASSERT_TRUE(trip);
    app->state().open(trip);
    QApplication::processEvents();
    ExportMenu* menu = nullptr;
    for (ExportMenu* candidate : window->findChildren<ExportMenu*>())
        menu = candidate;
    ASSERT_NE(menu, nullptr);
    const auto item = [menu](Exporter::Kind kind) -> QAction* {
        for (QAction* action : menu->actions()) {
            if (action->text() == Exporter::label(kind) + QStringLiteral("…"))
                return action;
        }
        return nullptr;
    };
    for (const Exporter::Kind kind :
         {Exporter::Kind::html, Exporter::Kind::epub, Exporter::Kind::docx, Exporter::Kind::pdf}) {
        SCOPED_TRACE(Exporter::rawValue(kind).toStdString());
        QAction* action = item(kind);
        ASSERT_NE(action, nullptr);
        alerts.clear();
        const int before = panels;
        action->trigger();
        exportRuns(before);
        EXPECT_TRUE(alerts.isEmpty());
        const QString path = output.filePath(Exporter::suggestedFileName(QStringLiteral("Výlet"), kind));
        ASSERT_TRUE(QFile::exists(path));
        switch (kind) {
        case Exporter::Kind::html: {
            const QString html = QString::fromUtf8(bytes(path));
            EXPECT_TRUE(html.contains(QLatin1String("src=\"data:image/jpeg;base64,")));
            EXPECT_TRUE(html.contains(QLatin1String("<table")));
            EXPECT_TRUE(html.contains(QStringLiteral("Druhá poznámka.")));
            break;
        }
        case Exporter::Kind::epub: {
            const auto [status, report] = epubcheck(path);
            EXPECT_EQ(status, 0) << qPrintable(report);
            EXPECT_FALSE(report.contains(QLatin1String("ERROR"))) << qPrintable(report);
            EXPECT_FALSE(QString::fromUtf8(bytes(path)).contains(QLatin1String("[obrázek:")));
            break;
        }
        case Exporter::Kind::docx: {
            const int pictures = docxPictures(path);
            if (pictures != -1)
                EXPECT_EQ(pictures, 1);
            const std::optional<DocxPackage> docx = DocxPackage::unpack(bytes(path));
            ASSERT_TRUE(docx);
            EXPECT_TRUE(QString::fromUtf8(docx->part(QStringLiteral("word/footnotes.xml")))
                            .contains(QStringLiteral("Druhá poznámka.")));
            EXPECT_TRUE(docx->part(QStringLiteral("word/document.xml")).contains("<w:tbl>"));
            break;
        }
        default:
            if (installed(QStringLiteral("pdfimages")))
                EXPECT_EQ(pdfPictures(path), 1);
            break;
        }
    }
}

// A sheet of more than sixty pages, with headings, tables, lists and notes, exported from the
// editor's export menu in every format and printed to a file, then as the middle chapter of a
// book exported from the book export dialog in every format: each output holds every paragraph,
// heading, cell, item and note of its source, in order, once, on no more pages than it needs.
TEST_F(ExportFromProgram, LongTextsKeepEveryParagraphInEveryFormat)
{
    if (!PdfOracles::available())
        GTEST_SKIP() << "poppler-utils are not installed";
    const QString group = QStringLiteral("Dlouhá kniha");
    int next = 1;
    int nextNote = 1;
    const MarkedText opening = markedText(2, next, nextNote);
    const MarkedText middle = markedText(48, next, nextNote);
    const MarkedText closing = markedText(2, next, nextNote);
    ASSERT_TRUE(sheet(group + "/1 Začátek.md", QStringLiteral("# Začátek\n\n") + opening.markdown));
    LibrarySheet* longSheet = sheet(group + "/2 Střed.md", QStringLiteral("# Střed\n\n") + middle.markdown);
    ASSERT_TRUE(longSheet);
    ASSERT_TRUE(sheet(group + "/3 Závěr.md", QStringLiteral("# Závěr\n\n") + closing.markdown));

    const auto expectPdf = [&](const QString& path, const MarkedText& source, int sources, int atLeast) {
        EXPECT_TRUE(QFile::exists(path)) << qPrintable(path);
        // Lines as they stand on the page: a table's cells left to right, row by row.
        const QString text = PdfOracles::text(path, {QStringLiteral("-layout")});
        expectWhole(text, text, source);
        const QList<PdfPage> pages = pdfPages(path);
        EXPECT_GE(pages.size(), atLeast);
        EXPECT_LE(shortPages(pages), sources) << pages.size() << " pages";
        return int(pages.size());
    };

    // The sheet from the editor's export menu.
    app->state().open(longSheet);
    QApplication::processEvents();
    const auto exportSheet = [&](const QString& item) {
        QAction* action = menuItem(item);
        ASSERT_NE(action, nullptr) << qPrintable(item);
        alerts.clear();
        const int before = panels;
        action->trigger();
        exportRuns(before);
        EXPECT_TRUE(alerts.isEmpty()) << qPrintable(alerts.value(0).message);
    };
    const auto sheetFile = [&](Exporter::Kind kind) {
        return output.filePath(Exporter::suggestedFileName(longSheet->title(), kind));
    };
    exportSheet(Exporter::label(Exporter::Kind::pdf) + QStringLiteral("…"));
    const int sheetPages = expectPdf(sheetFile(Exporter::Kind::pdf), middle, 1, 60);
    {
        SCOPED_TRACE("print to file");
        const QString printed = output.filePath(QStringLiteral("tisk.pdf"));
        printToFile(printed);
        EXPECT_EQ(expectPdf(printed, middle, 1, 60), sheetPages);
    }
    {
        SCOPED_TRACE("standard manuscript pages");
        exportSheet(QStringLiteral("Normostrana (PDF)…"));
        expectPdf(sheetFile(Exporter::Kind::pdf), middle, 1, 60);
    }
    exportSheet(Exporter::label(Exporter::Kind::docx) + QStringLiteral("…"));
    expectWhole(docxText(sheetFile(Exporter::Kind::docx), "word/document.xml"),
                docxText(sheetFile(Exporter::Kind::docx), "word/footnotes.xml"), middle);
    exportSheet(Exporter::label(Exporter::Kind::epub) + QStringLiteral("…"));
    const QString sheetEpub = epubText(sheetFile(Exporter::Kind::epub));
    expectWhole(sheetEpub, sheetEpub, middle);
    exportSheet(Exporter::label(Exporter::Kind::html) + QStringLiteral("…"));
    const QString sheetHtml = withoutTags(QString::fromUtf8(bytes(sheetFile(Exporter::Kind::html))));
    expectWhole(sheetHtml, sheetHtml, middle);

    // The book, its chapters in the order the dialog lists them.
    MarkedText whole;
    for (const LibrarySheet* chapter : BookExportLogic::chapters(*library, group, false)) {
        const MarkedText& part = chapter->relPath().contains(QStringLiteral("Začátek")) ? opening
                                 : chapter->relPath().contains(QStringLiteral("Střed")) ? middle
                                                                                        : closing;
        whole.body += part.body;
        whole.notes += part.notes;
    }
    ASSERT_EQ(whole.body.size(), opening.body.size() + middle.body.size() + closing.body.size());
    app->state().setSidebar(SidebarItem::group(group));
    const QString bookPath = output.filePath(group + QStringLiteral(".pdf"));
    struct Row {
        const char* name;
        const char* format;
        bool normostrana;
        bool print;
    };
    for (const Row& row : {Row{"book PDF", "pdf", false, false}, Row{"manuscript PDF", "pdf", true, false},
                           Row{"print-ready PDF", "pdf", false, true}, Row{"DOCX", "docx", false, false},
                           Row{"EPUB", "epub", false, false}, Row{"HTML", "html", false, false}}) {
        SCOPED_TRACE(row.name);
        Settings::instance().setValue(QStringLiteral("bookNormostrana"), row.normostrana);
        alerts.clear();
        const QString format = QString::fromLatin1(row.format);
        exportBookFromDialog(format, false, row.print);
        const QString path = output.filePath(group + QLatin1Char('.') + format);
        if (format == QLatin1String("pdf")) {
            EXPECT_TRUE(alerts.isEmpty()) << qPrintable(alerts.value(0).message);
            // The title page, the chapters and the empty left-hand pages before chapters.
            expectPdf(bookPath, whole, 1 + 3 + 3, 60);
        } else if (format == QLatin1String("docx")) {
            expectWhole(docxText(path, "word/document.xml"), docxText(path, "word/footnotes.xml"), whole);
        } else if (format == QLatin1String("epub")) {
            const QString text = epubText(path);
            expectWhole(text, text, whole);
        } else {
            const QString text = withoutTags(QString::fromUtf8(bytes(path)));
            expectWhole(text, text, whole);
        }
    }
}

// Tables of long Czech words, four and three columns, far wider than the text column: in the
// sheet's PDF on A4 and in the print-ready book on A5 every cell's words are on the page, whole
// once their pieces at a line end are joined, and inside the text column.
TEST_F(ExportFromProgram, WideTablesFitTheTextColumn)
{
    if (!PdfOracles::available())
        GTEST_SKIP() << "poppler-utils are not installed";
    const QStringList words = {"Nejneobhospodařovávatelnějšími",
                               "Zdevětadevadesáteronásobeného",
                               "Nejnepravděpodobnějšími",
                               "Nezpochybnitelnějšími",
                               "Nejzdokonalovatelnějšími",
                               "Přeneobhospodařovávanými",
                               "Nejnespolehlivějšími",
                               "Znevýhodňovanějšími",
                               "Nejroztodivnějšími",
                               "Nejnedůvěryhodnějšími",
                               "Protipovodňovými",
                               "Nejnezapomenutelnějšími",
                               "Nepředvídatelnějšími",
                               "Nejvyprahlejšími",
                               "Rozhodčímisamotnými"};
    QString markdown =
        QStringLiteral("# Tabulky\n\nÚvod k tabulkám.\n\n| %1 | %2 | %3 | %4 |\n|---|---|---|---|\n"
                       "| %5 | %6 | %7 | %8 |\n\nMezi tabulkami.\n\n")
            .arg(words[0], words[1], words[2], words[3], words[4], words[5], words[6], words[7]);
    markdown += QStringLiteral("| %1 | %2 | %3 |\n|---|---|---|\n| %4 | %5 | %6 %7 |\n\nKonec.\n")
                    .arg(words[8], words[9], words[10], words[11], words[12], words[13], words[14]);
    const QString group = QStringLiteral("Široké tabulky");
    LibrarySheet* tables = sheet(group + "/Tabulky.md", markdown);
    ASSERT_TRUE(tables);

    // Each word, made of the pieces on the page (a piece that ends a line ends in a hyphen), and
    // every piece between the text column's edges.
    const auto expectFitted = [&](const QString& path,
                                  const std::function<std::pair<double, double>(int)>& column) {
        const QList<PdfPage> pages = pdfPages(path);
        QList<std::pair<PdfWord, int>> pieces;
        for (int page = 0; page < pages.size(); ++page)
            for (const PdfWord& word : pages[page].words)
                pieces.append({word, page});
        for (const QString& word : words) {
            SCOPED_TRACE(word.toStdString());
            QString rest = word;
            while (!rest.isEmpty()) {
                qsizetype best = -1;
                qsizetype length = 0;
                for (qsizetype i = 0; i < pieces.size(); ++i) {
                    QString piece = pieces[i].first.text;
                    if (piece.endsWith(QLatin1Char('-')) || piece.endsWith(QChar(0x2010)))
                        piece.chop(1);
                    if (!piece.isEmpty() && piece.size() > length && rest.startsWith(piece)) {
                        best = i;
                        length = piece.size();
                    }
                }
                ASSERT_GE(best, 0) << "missing: " << qPrintable(rest);
                const auto [piece, page] = pieces.takeAt(best);
                const auto [left, right] = column(page);
                EXPECT_GE(piece.xMin, left - 1) << qPrintable(piece.text) << " on page " << page + 1;
                EXPECT_LE(piece.xMax, right + 1) << qPrintable(piece.text) << " on page " << page + 1;
                rest = rest.mid(length);
            }
        }
    };

    app->state().open(tables);
    QApplication::processEvents();
    {
        SCOPED_TRACE("sheet PDF, A4");
        QAction* pdf = menuItem(Exporter::label(Exporter::Kind::pdf) + QStringLiteral("…"));
        ASSERT_NE(pdf, nullptr);
        const int before = panels;
        pdf->trigger();
        exportRuns(before);
        const double margin = 21 * 72 / 25.4;
        expectFitted(output.filePath(Exporter::suggestedFileName(tables->title(), Exporter::Kind::pdf)),
                     [&](int) { return std::pair(margin, 595 - margin); });
    }
    {
        SCOPED_TRACE("print-ready book, A5");
        app->state().setSidebar(SidebarItem::group(group));
        exportBookFromDialog(QStringLiteral("pdf"), false, true);
        // The dialog's defaults: A5, 3 mm bleed, 20 mm at the spine and 15 mm outside.
        const double mm = 72 / 25.4;
        const double text = (148 - 20 - 15) * mm;
        expectFitted(output.filePath(group + QStringLiteral(".pdf")), [&](int page) {
            const double left = 3 * mm + (page % 2 == 0 ? 20 : 15) * mm;
            return std::pair(left, left + text);
        });
    }
}

// The print-ready book with a full colophon (publisher, place, ISBN, a note of two lines), in the
// dialog's defaults and on every trim size it offers: the title on page 1, the whole colophon on
// page 2, the first chapter on page 3.
TEST_F(ExportFromProgram, PrintReadyColophonStaysOnItsPageOnEveryTrim)
{
    if (!PdfOracles::available())
        GTEST_SKIP() << "poppler-utils are not installed";
    const QString group = QStringLiteral("Tiráž");
    ASSERT_TRUE(
        sheet(group + "/1 Prameny.md", QStringLiteral("# Prameny\n\nPrvní kapitola začíná u pramene.\n")));
    ASSERT_TRUE(sheet(group + "/2 Soutok.md", QStringLiteral("# Soutok\n\nDruhá kapitola.\n")));
    Colophon colophon;
    colophon.holder = QStringLiteral("Jana Nováková");
    colophon.year = 2026;
    colophon.publisher = QStringLiteral("Nakladatelství U Řeky");
    colophon.place = QStringLiteral("Brno");
    colophon.edition = 2;
    colophon.isbn = QStringLiteral("978-80-7363-999-1");
    colophon.note = QStringLiteral("Obálku navrhla Eva Malá.\nSazba písmem Libertine.");
    Colophon::save(colophon, group);
    app->state().setSidebar(SidebarItem::group(group));

    for (const PrintSpec::Trim& trim : PrintSpec::trims()) {
        SCOPED_TRACE(trim.id.toStdString());
        PrintSpec spec;
        spec.trim = trim.id;
        Settings::instance().setValue(QStringLiteral("print:") + group, spec.toJson());
        alerts.clear();
        exportBookFromDialog(QStringLiteral("pdf"), true, true);
        EXPECT_TRUE(alerts.isEmpty());
        const QString path = output.filePath(group + QStringLiteral(".pdf"));
        const auto page = [&](int n) {
            return PdfOracles::text(path, {"-f", QString::number(n), "-l", QString::number(n)}).simplified();
        };
        EXPECT_TRUE(page(1).contains(group)) << qPrintable(page(1));
        const QString second = page(2);
        for (const QString& line : colophon.lines(QString(), QStringLiteral("cs")))
            EXPECT_TRUE(second.contains(line.simplified()))
                << qPrintable(line) << " in " << qPrintable(second);
        EXPECT_FALSE(second.contains(QStringLiteral("kapitola")));
        EXPECT_TRUE(page(3).contains(QStringLiteral("První kapitola začíná u pramene.")))
            << qPrintable(page(3));
        EXPECT_TRUE(page(5).contains(QStringLiteral("Druhá kapitola."))) << qPrintable(page(5));
    }
}

// In the style "Kniha A5", which indents first lines and centres its headings at 0.9 of their
// size: the paragraph after a heading of any level starts at the margin in the PDF and has no
// first-line indent in the DOCX; the paragraph after it is indented in both. The PDF's headings
// have the sizes of the style sheet, as the DOCX's heading styles do: h1 to h3 1.7, 1.3 and 1.1
// times h4, which is 0.9 of the text's size.
TEST_F(ExportFromProgram, ParagraphAfterAHeadingStartsFlush)
{
    if (!PdfOracles::available())
        GTEST_SKIP() << "poppler-utils are not installed";
    Settings::instance().setValue(QStringLiteral("exportStyle"), QStringLiteral("a5"));
    QString markdown =
        QStringLiteral("Pstart úvodní odstavec bez nadpisu nad sebou.\n\nPsecond druhý odstavec.\n\n");
    for (int level = 1; level <= 4; ++level)
        markdown +=
            QStringLiteral("%1 Nadpis úrovně %2\n\nPafter%2 odstavec hned pod nadpisem, dost dlouhý na "
                           "dva řádky textu, aby bylo vidět odsazení.\n\nPnext%2 další odstavec téhož "
                           "oddílu.\n\n")
                .arg(QString(level, QLatin1Char('#')))
                .arg(level);
    LibrarySheet* indents = sheet(QStringLiteral("Odsazení.md"), markdown);
    ASSERT_TRUE(indents);
    app->state().open(indents);
    QApplication::processEvents();
    for (const Exporter::Kind kind : {Exporter::Kind::pdf, Exporter::Kind::docx}) {
        SCOPED_TRACE(Exporter::rawValue(kind).toStdString());
        QAction* action = menuItem(Exporter::label(kind) + QStringLiteral("…"));
        ASSERT_NE(action, nullptr);
        const int before = panels;
        action->trigger();
        exportRuns(before);
        const QString path = output.filePath(Exporter::suggestedFileName(indents->title(), kind));
        if (kind == Exporter::Kind::pdf) {
            QHash<QString, double> starts;
            QList<double> headingWidths;

            for (const PdfPage& page : pdfPages(path))
                for (const PdfWord& word : page.words) {
                    if (word.text.startsWith(QLatin1Char('P')))
                        starts.insert(word.text, word.xMin);
                    if (word.text == QLatin1String("Nadpis"))
                        headingWidths << word.xMax - word.xMin;
                }
            ASSERT_EQ(headingWidths.size(), 4);
            // The same word in the same face: its width goes with its size, which the page's
            // 72 dots per inch set in whole pixels (h4: 9.45 points, 9 pixels).
            const double h4 = std::round(10.5 * 0.9);
            for (int level = 1; level <= 3; ++level)
                EXPECT_NEAR(headingWidths[level - 1] / headingWidths[3],
                            std::round(10.5 * 0.9 * std::array{1.7, 1.3, 1.1}[size_t(level - 1)]) / h4, 0.02)
                    << level;
            const double margin = 15 * 72 / 25.4;
            const double indent = 1.5 * 10.5;
            EXPECT_NEAR(starts.value(QStringLiteral("Pstart"), -1), margin, 1);
            EXPECT_NEAR(starts.value(QStringLiteral("Psecond"), -1), margin + indent, 1);
            for (int level = 1; level <= 4; ++level) {
                EXPECT_NEAR(starts.value(QStringLiteral("Pafter%1").arg(level), -1), margin, 1) << level;
                EXPECT_NEAR(starts.value(QStringLiteral("Pnext%1").arg(level), -1), margin + indent, 1)
                    << level;
            }
        } else {
            const std::optional<DocxPackage> docx = DocxPackage::unpack(bytes(path));
            ASSERT_TRUE(docx);
            const QString document = QString::fromUtf8(docx->part(QStringLiteral("word/document.xml")));
            static const QRegularExpression paragraph(QStringLiteral("<w:p[ >].*?</w:p>"),
                                                      QRegularExpression::DotMatchesEverythingOption);
            QHash<QString, bool> indented;
            for (auto it = paragraph.globalMatch(document); it.hasNext();) {
                const QString p = it.next().captured(0);
                const QString first = withoutTags(p).simplified().section(QLatin1Char(' '), 0, 0);
                if (first.startsWith(QLatin1Char('P')))
                    indented.insert(first, p.contains(QLatin1String("w:firstLine=")));
            }
            ASSERT_EQ(indented.size(), 10) << qPrintable(document.left(3000));
            EXPECT_FALSE(indented.value(QStringLiteral("Pstart")));
            EXPECT_TRUE(indented.value(QStringLiteral("Psecond")));
            for (int level = 1; level <= 4; ++level) {
                EXPECT_FALSE(indented.value(QStringLiteral("Pafter%1").arg(level))) << level;
                EXPECT_TRUE(indented.value(QStringLiteral("Pnext%1").arg(level))) << level;
            }
        }
    }
}

} // namespace
