/*
 * Exports small books to EPUB and checks the result from several sides: the parts in memory, the
 * zip on disk, and the HTML and DOCX books made from the same specification. Tests that look at
 * single parts call Exporter::epubPackage and search the XML as text, while those that need an
 * archive go through write() and hand the path on. expectValid() joins the in-house validator with
 * epubcheck and returns false when the latter is absent, which its callers turn into a skip.
 * pageText() is the strict XML reader for the two tests that feed awkward Markdown. The language
 * test also changes the shared interface setting for each row and removes it at the end.
 */
#include "DocxFixture.h"
#include "ExportTestFiles.h"

#include "export/BookExport.h"
#include "export/Epub.h"
#include "export/EpubValidator.h"

#include "export/DocxBook.h"
#include "platform/InterfaceLanguage.h"
#include "platform/Settings.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// The EPUB fixture: the DOCX fixture's two illustrated chapters with footnotes and a table, a
// third plain one, a PNG cover, a colophon with ISBN, markup characters in the title and no
// author.
class Epub : public DocxFixture {
protected:
    // Starts from fixtureBook() and overrides the fields the EPUB tests look at. The book is
    // returned by value, so a test may alter its copy further, as the cover test does with
    // coverPath. Each call writes the cover into `library` first, so the path in the specification
    // points at a file before an export reads it.
    Exporter::BookSpec epubBook()
    {
        Exporter::BookSpec book = fixtureBook();
        // Quotes, an ampersand and angle brackets together make an unescaped title break the XML.
        // With the author cleared, the metadata has to fall back to a placeholder name while the
        // title page leaves the author out.
        book.title = QStringLiteral("Kůň & \"vůz\" <já>");
        book.author.clear();
        // Appended after the fixture's two chapters, this one becomes OEBPS/c003.xhtml. Its word
        // "Konec" marks the end of the book when the pandoc test checks chapter order.
        book.chapters.append(
            {QStringLiteral("Třetí"), QStringLiteral("# Třetí\n\nKonec {>>komentář<<} knihy.")});
        const QString cover = library.filePath(QStringLiteral("obalka.png"));
        ExportTestFiles::writeFile(cover, ExportTestFiles::imageBytes(160, 256));
        // The last field holds two subjects in one comma-separated string; the package test
        // expects it split and trimmed into two dc:subject elements.
        book.ebook = EbookMeta{cover, QStringLiteral("Anotace & popis"), QStringLiteral("román, historie")};
        return book;
    }

    QString write(const Exporter::BookSpec& book, const QString& name = QStringLiteral("kniha.epub"))
    {
        const QString path = output.filePath(name);
        // The exporter returns an error text, so an empty optional means success. EXPECT is used
        // because gtest's ASSERT macros need a function returning void; after a failure the path
        // is still returned and the caller goes on.
        const std::optional<QString> error = Exporter::epub(book, path);
        EXPECT_FALSE(error) << qPrintable(error.value_or(QString()));
        return path;
    }

    // epubcheck's whole report, or none when it is not installed.
    static std::optional<QString> epubcheck(const QString& path, int* status)
    {
        // The search goes through PATH and gives an empty string when nothing is found. The
        // function then returns before touching *status, so the caller's initial value survives.
        const QString program = QStandardPaths::findExecutable(QStringLiteral("epubcheck"));
        if (program.isEmpty())
            return std::nullopt;
        QProcess process;
        // Merging the channels lets the single readAll() below return standard output and standard
        // error together, whichever one a message was printed to.
        process.setProcessChannelMode(QProcess::MergedChannels);
        // Debian's command is the jar itself, which runs only where the kernel is set up for jars.
        process.start(QStringLiteral("java"),
                      {QStringLiteral("-jar"), QFileInfo(program).canonicalFilePath(), path});
        // The limit is in milliseconds: 180000 gives the Java process three minutes.
        process.waitForFinished(180000);
        *status = process.exitCode();
        return QString::fromUtf8(process.readAll());
    }

    // Whether epubcheck was there to ask; whatever it or the program's own validator reports
    // about the file fails the test.
    static bool expectValid(const QString& path)
    {
        // The streamed message is evaluated only when the expectation fails, so a valid file is
        // validated once and a faulty one a second time to print the findings.
        EXPECT_TRUE(EpubValidator::validate(path).isEmpty())
            << qPrintable(EpubValidator::validate(path).join('\n'));
        // Starting at -1 keeps the status from looking like success unless epubcheck() has stored
        // an exit code in it.
        int status = -1;
        const std::optional<QString> report = epubcheck(path, &status);
        if (!report)
            return false;
        EXPECT_EQ(status, 0) << qPrintable(*report);
        // The report is searched as well as the exit code, so a mention of a warning fails the
        // test even when the status is 0.
        EXPECT_FALSE(report->contains(QLatin1String("WARNING"))) << qPrintable(*report);
        EXPECT_FALSE(report->contains(QLatin1String("ERROR"))) << qPrintable(*report);
        return true;
    }
};

TEST_F(Epub, EpubcheckPassesTheIllustratedBookAndAOneSheetBookWithoutWarnings)
{
    const QString book = write(epubBook());
    // This book sets no author, colophon or ebook data, so it takes the paths for absent values
    // that the illustrated book does not, and still has one footnote to link.
    Exporter::BookSpec one;
    one.title = QStringLiteral("Jeden list");
    one.chapters = {
        {QStringLiteral("Jeden list"), QStringLiteral("# Jeden list\n\nText[^1].\n\n[^1]: Pozn.")}};
    const QString sheet = write(one, QStringLiteral("list.epub"));
    // The in-house validator has already run on the path when the skip is reached, so its findings
    // count as failures even without epubcheck.
    for (const QString& path : {book, sheet}) {
        SCOPED_TRACE(path.toStdString());
        if (!expectValid(path))
            GTEST_SKIP() << "epubcheck is not installed";
    }
}

TEST_F(Epub, MimetypeComesFirstStoredWithoutExtraFieldAndNoFolderEntries)
{
    const QString path = write(epubBook());
    // The -Z1 option prints bare entry names, one per line in archive order, which is what makes
    // the check on the first entry meaningful.
    const std::optional<QString> names = run(QStringLiteral("unzip"), {QStringLiteral("-Z1"), path});
    ASSERT_TRUE(names);
    const QStringList entries = names->split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.first(), QStringLiteral("mimetype"));
    // A zip marks a folder entry by a trailing slash on its name, so looking at the last character
    // is enough.
    for (const QString& entry : entries)
        EXPECT_FALSE(entry.endsWith('/')) << qPrintable(entry);
    // The cover has a name of its own and does not use up an image number: the two chapter
    // illustrations are still img1 and img2. Chapter files are numbered from one and padded to
    // three digits.
    EXPECT_TRUE(entries.contains(QStringLiteral("OEBPS/images/cover.png")));
    EXPECT_TRUE(entries.contains(QStringLiteral("OEBPS/images/img1.png")));
    EXPECT_TRUE(entries.contains(QStringLiteral("OEBPS/images/img2.jpg")));
    EXPECT_TRUE(entries.contains(QStringLiteral("OEBPS/c003.xhtml")));

    // A reader can recognise an EPUB from fixed offsets only if the first entry is stored and has
    // no extra field: the local header takes 30 bytes and the name "mimetype" 8, so the content
    // starts at byte 38. The expected strings include zipinfo's column padding and must match it
    // space for space.
    const std::optional<QString> details =
        run(QStringLiteral("zipinfo"), {QStringLiteral("-v"), path, "mimetype"});
    ASSERT_TRUE(details);
    EXPECT_TRUE(
        details->contains(QLatin1String("compression method:                             none (stored)")))
        << qPrintable(*details);
    EXPECT_TRUE(details->contains(QLatin1String("length of extra field:                          0 bytes")))
        << qPrintable(*details);
}

TEST_F(Epub, PackageNamesTheBookEscapedWithItsIsbnAndUnknownAuthor)
{
    QString error;
    // Builds the parts without packing them, so each can be read directly by its name. On failure
    // the optional is empty and `error` holds the text printed by the assertion.
    const std::optional<DocxPackage> package = Exporter::epubPackage(epubBook(), &error);
    ASSERT_TRUE(package) << qPrintable(error);
    const QString opf = QString::fromUtf8(package->part(QStringLiteral("OEBPS/content.opf")));
    EXPECT_TRUE(opf.contains(QStringLiteral("<dc:title>Kůň &amp; &quot;vůz&quot; &lt;já&gt;</dc:title>")));
    EXPECT_TRUE(opf.contains(QStringLiteral("<dc:creator>Neznámý autor</dc:creator>")));
    EXPECT_TRUE(
        opf.contains(QStringLiteral("<dc:identifier id=\"bookid\">urn:isbn:9788072037179</dc:identifier>")));
    // The line break and four spaces between the elements are part of the match, so a change in
    // the writer's indentation fails here too.
    EXPECT_TRUE(opf.contains(
        QStringLiteral("<dc:subject>román</dc:subject>\n    <dc:subject>historie</dc:subject>")));
    // The literal fixes the reading order: cover, title page, colophon, then chapters. The cover
    // is marked linear="no", which keeps it out of the normal page-by-page flow.
    EXPECT_TRUE(opf.contains(
        QStringLiteral("<spine><itemref idref=\"cover\" linear=\"no\"/><itemref idref=\"title\"/>"
                       "<itemref idref=\"colophon\"/><itemref idref=\"c001\"/>")));
    const QString title = QString::fromUtf8(package->part(QStringLiteral("OEBPS/title.xhtml")));
    // The placeholder author belongs to the metadata alone; the title page must not print it.
    EXPECT_FALSE(title.contains(QLatin1String("class=\"author\"")));
    // Each chapter keeps its own notes, so the same anchor names never meet in one file.
    const QString first = QString::fromUtf8(package->part(QStringLiteral("OEBPS/c001.xhtml")));
    EXPECT_TRUE(first.contains(QLatin1String("<hr/>")));
    // Counting, rather than just searching, also catches a note written twice into the same page.
    EXPECT_EQ(first.count(QLatin1String("id=\"fn-1\"")), 1);
    // The remote picture is a placeholder and adds nothing to the manifest.
    const QString second = QString::fromUtf8(package->part(QStringLiteral("OEBPS/c002.xhtml")));
    EXPECT_TRUE(second.contains(QStringLiteral("<em>[obrázek: web]</em>")));
    // The two matches are the items of img1 and img2. An entry for the remote picture would raise
    // the count to three.
    EXPECT_EQ(opf.count(QLatin1String("<item id=\"img")), 2);
}

TEST_F(Epub, BookWithoutCoverOrColophonHasOnlyTheFixedItems)
{
    // The book has a title and nothing else, not even a chapter, so whatever the package contains
    // comes from the writer itself.
    Exporter::BookSpec book;
    book.title = QStringLiteral("Prázdná");
    QString error;
    const std::optional<DocxPackage> package = Exporter::epubPackage(book, &error);
    ASSERT_TRUE(package);
    const QString opf = QString::fromUtf8(package->part(QStringLiteral("OEBPS/content.opf")));
    // The line holding just four spaces before the closing tag is where optional metadata would
    // appear; matching it proves that nothing was written there.
    EXPECT_TRUE(opf.contains(QRegularExpression(QStringLiteral("Z</meta>\n    \n  </metadata>"))));
    // Without an ISBN the identifier falls back from urn:isbn to urn:uuid.
    EXPECT_TRUE(opf.contains(QStringLiteral("urn:uuid:")));
    EXPECT_TRUE(opf.contains(
        QStringLiteral("<spine><itemref idref=\"title\"/><itemref idref=\"nav\" linear=\"no\"/></spine>")));
    const QString nav = QString::fromUtf8(package->part(QStringLiteral("OEBPS/nav.xhtml")));
    // With no chapters there is no page a bodymatter landmark could point to, so the navigation
    // must leave it out.
    EXPECT_FALSE(nav.contains(QLatin1String("bodymatter")));
    EXPECT_TRUE(EpubValidator::validateBytes(package->pack().value_or(QByteArray())).isEmpty());
}

TEST_F(Epub, CoverThatReadersNeedNotShowIsConvertedAndOneThatIsNoPictureIsRefused)
{
    Exporter::BookSpec book = epubBook();
    const QString bmp = library.filePath(QStringLiteral("obalka.bmp"));
    // BMP is not among the image types EPUB readers must support, so the package has to hold a PNG
    // instead of the original bytes.
    ExportTestFiles::writeFile(bmp, ExportTestFiles::imageBytes(100, 160, "BMP"));
    book.ebook->coverPath = bmp;
    QString error;
    std::optional<DocxPackage> package = Exporter::epubPackage(book, &error);
    ASSERT_TRUE(package) << qPrintable(error);
    EXPECT_TRUE(package->has(QStringLiteral("OEBPS/images/cover.png")));
    // The name alone would not prove a conversion, so the PNG signature is checked as well. The
    // hex escape ends at P, which is not a hex digit, leaving the byte 0x89 followed by "PNG".
    EXPECT_TRUE(package->part(QStringLiteral("OEBPS/images/cover.png")).startsWith("\x89PNG"));

    const QString text = library.filePath(QStringLiteral("obalka.jpg"));
    // The extension claims a JPEG but the bytes are text, so a check of the file name alone would
    // let it through. The error must name the file for the user to find it.
    ExportTestFiles::writeFile(text, "not a picture");
    book.ebook->coverPath = text;
    EXPECT_FALSE(Exporter::epubPackage(book, &error));
    EXPECT_TRUE(error.contains(QLatin1String("obalka.jpg")));
    const QString path = output.filePath(QStringLiteral("stara.epub"));
    // A file already stands at the target path. The failing export must leave it as it was, which
    // reading it back confirms.
    ExportTestFiles::writeFile(path, "older file");
    // Here true means failure, as epub() returns an error text; epubPackage() above is the other
    // way round and returns an empty optional on failure.
    EXPECT_TRUE(Exporter::epub(book, path));
    QFile older(path);
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), QByteArray("older file"));
}

TEST_F(Epub, PandocReadsEveryChapterInOrderFromTheEpubAndTheHtmlBook)
{
    const Exporter::BookSpec book = epubBook();
    const QString path = write(book);
    const QString html = output.filePath(QStringLiteral("kniha.html"));
    // Like epub(), writeBook() returns an error text, so false is the success case.
    ASSERT_FALSE(Exporter::writeBook(book, Exporter::Kind::html, html));
    for (const QString& file : {path, html}) {
        SCOPED_TRACE(file.toStdString());
        const std::optional<QString> text =
            run(QStringLiteral("pandoc"), {file, QStringLiteral("-t"), QStringLiteral("plain")});
        if (!text)
            GTEST_SKIP() << "pandoc is not installed";
        // indexOf() gives -1 for a missing text. Requiring the first position to be at least 0 and
        // each later one to be greater than the one before proves both that all three are present
        // and that they stand in order.
        const qsizetype one = text->indexOf(QStringLiteral("Šťastný"));
        const qsizetype two = text->indexOf(QStringLiteral("Údolí řeky"));
        const qsizetype three = text->indexOf(QStringLiteral("Konec"));
        EXPECT_GE(one, 0);
        EXPECT_GT(two, one);
        EXPECT_GT(three, two);
        EXPECT_TRUE(text->contains(QStringLiteral("Poznámka tři")));
    }
    // Both chapters of the one page have a note 1; the chapter prefix keeps the ids apart.
    QFile page(html);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(page.readAll());
    QSet<QString> ids;
    // The space before id keeps the pattern from matching the tail of a longer attribute name,
    // such as data-id.
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral(" id=\"([^\"]+)\"")).globalMatch(content);
    while (it.hasNext()) {
        const QString id = it.next().captured(1);
        // The lookup must come before the insertion, otherwise each id would find itself.
        EXPECT_FALSE(ids.contains(id)) << qPrintable(id);
        ids.insert(id);
    }
    EXPECT_TRUE(ids.contains(QStringLiteral("c1-fn-1")));
    EXPECT_TRUE(ids.contains(QStringLiteral("c2-fn-1")));
}

// The text a reader shows of a page, or none (with the reader's complaint in `error`) when the
// page is no well-formed XML.
std::optional<QString> pageText(const QByteArray& page, QString* error)
{
    // Collects the character data between tags and drops the tags themselves: <p>a<b>c</b></p>
    // gives "ac". Attribute values, such as link targets, are therefore not part of the result.
    QXmlStreamReader xml(page);
    QString text;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::Characters)
            text += xml.text();
    }
    // atEnd() turns true at an error as well as at the real end, so the loop stops in both cases
    // and only this check tells them apart.
    if (xml.hasError()) {
        *error = xml.errorString();
        return std::nullopt;
    }
    return text;
}

// Sheets whose Markdown once gave chapter pages no XML reader takes: marks of one kind paired
// across the tags another kind had already written, and characters XML cannot hold.
TEST_F(Epub, EveryPageIsWellFormedXmlAndKeepsEveryWordWhateverTheSheetHolds)
{
    // Each row's name goes into the failure trace. The control-character row is joined from QChar
    // values because a NUL inside a plain literal would end the string there.
    const struct {
        const char* name;
        QString markdown;
    } cases[] = {
        {"a heading of underscores", "# Kapitola\n\n#### ______\n\nText pod čarou."},
        {"strong across emphasis", "Slova __jedna *dvě__ tři* čtyři."},
        {"emphasis across strong", "Slova *jedna __dvě* tři__ čtyři."},
        {"strong across code", "Kód `jedna **dvě` tři** čtyři."},
        {"emphasis across a link", "Viz [_jedna dvě](https://example.org) tři_ čtyři."},
        {"code across a link", "Viz [jedna `dvě](https://example.org) tři` čtyři."},
        {"strike across strong", "Slova ~~jedna **dvě~~ tři** čtyři."},
        {"strong across strike", "Slova **jedna ~~dvě** tři~~ čtyři."},
        {"marks in a table cell", "| __a *b__ | c* |\n|---|---|\n| `d **e` | f** |"},
        {"marks in a note", "Text[^1].\n\n[^1]: Pozn __jedna *dvě__ tři*."},
        {"a note referenced twice", "Jedna[^1] a dvě[^1].\n\n[^1]: Poznámka."},
        {"control characters", QStringLiteral("Řádek") + QChar(0) + "jedna" + QChar(0x0C) + "dva" + QChar(1) +
                                   "tři " + QChar(8) + "čtyři" + QChar(0xFFFF) + "."},
        {"entities and angle brackets", "A &nbsp; <b>tučně</b> &amp; &#x41; <br> konec"},
    };
    // Gathers each row's chapter into one book, so the slow epubcheck run at the end happens once
    // and not for each row.
    Exporter::BookSpec all;
    all.title = QStringLiteral("Všechno");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exporter::BookSpec book;
        // The same Markdown is also the book title and the chapter title, so its odd characters
        // reach the metadata, title page and navigation as well as the chapter.
        book.title = c.markdown;
        book.chapters = {{c.markdown, c.markdown, std::nullopt}};
        all.chapters.append(book.chapters.first());
        QString error;
        const std::optional<DocxPackage> package = Exporter::epubPackage(book, &error);
        ASSERT_TRUE(package) << qPrintable(error);
        for (const QString& name : package->names()) {
            // Besides the pages, the OPF is parsed too, since it carries the title. Other parts,
            // such as the style sheet and images, are skipped.
            if (!name.endsWith(QLatin1String(".xhtml")) && !name.endsWith(QLatin1String(".opf")))
                continue;
            const std::optional<QString> text = pageText(package->part(name), &error);
            ASSERT_TRUE(text) << qPrintable(name + ": " + error + "\n" + package->part(name));
            if (name != QLatin1String("OEBPS/c001.xhtml"))
                continue;
            // An id stands once in a page, or readers' links and epubcheck stumble.
            QStringList ids;
            QRegularExpressionMatchIterator idMatches =
                QRegularExpression(QStringLiteral(" id=\"([^\"]+)\""))
                    .globalMatch(QString::fromUtf8(package->part(name)));
            while (idMatches.hasNext())
                ids << idMatches.next().captured(1);
            // A set drops repeats, so equal sizes mean no id occurs twice. The row that refers to
            // one note twice depends on this: its two references need different ids.
            EXPECT_EQ(QSet<QString>(ids.cbegin(), ids.cend()).size(), ids.size())
                << qPrintable(ids.join(' '));
            // The words are runs of letters and digits, so marks and control characters separate
            // them. Link targets are removed first, as they end up in attributes that pageText()
            // does not return. In the entity row "x41" counts as a word, so the page must show the
            // entity as literal text and not decode it.
            QRegularExpressionMatchIterator words =
                QRegularExpression(QStringLiteral("[\\p{L}\\p{N}]+"),
                                   QRegularExpression::UseUnicodePropertiesOption)
                    .globalMatch(QString(c.markdown)
                                     .remove(QRegularExpression(QStringLiteral("\\(https?://[^)]*\\)"))));
            while (words.hasNext()) {
                const QString word = words.next().captured();
                EXPECT_TRUE(text->contains(word)) << qPrintable(word + " in " + *text);
            }
        }
        // pack() is tried for each row as well, so an error there is tied to the row that caused
        // it.
        EXPECT_TRUE(package->pack(&error)) << qPrintable(error);
    }
    if (!expectValid(write(all, QStringLiteral("vse.epub"))))
        GTEST_SKIP() << "epubcheck is not installed";
}

// The same on random Markdown made of the marks every block and inline rule reacts to.
TEST_F(Epub, RandomMarkdownGivesWellFormedPages)
{
    // The pieces are fragments, mostly without their closing partner, so joining them at random
    // yields unclosed, crossed and nested marks. The last two add a form feed and a NUL, which XML
    // 1.0 cannot hold.
    const QStringList pieces = {"#",
                                "# ",
                                "#### ",
                                "- ",
                                "1. ",
                                "> ",
                                "|",
                                "|---|",
                                "```",
                                "[^1]",
                                "[^1]: ",
                                "`",
                                "*",
                                "_",
                                "**",
                                "__",
                                "~~",
                                "[",
                                "](",
                                ")",
                                "![",
                                "a",
                                "b ",
                                " ",
                                "\n",
                                "\n\n",
                                "&",
                                "<",
                                "\"",
                                "{>>",
                                "<<}",
                                "[[x]]",
                                "é",
                                "\t",
                                "---",
                                "https://x.cz",
                                QString(QChar(0x0C)),
                                QString(QChar(0))};
    // The fixed seed gives the same 1500 texts on each run, so a failure can be repeated.
    QRandomGenerator random(17);
    for (int round = 0; round < 1500; ++round) {
        QString markdown;
        // The upper bound is exclusive: a text is made of 1 to 39 pieces.
        for (int i = random.bounded(1, 40); i > 0; --i)
            markdown += pieces[random.bounded(int(pieces.size()))];
        Exporter::BookSpec book;
        book.title = QStringLiteral("Náhoda");
        book.chapters = {{book.title, markdown, std::nullopt}};
        QString error;
        const std::optional<DocxPackage> package = Exporter::epubPackage(book, &error);
        ASSERT_TRUE(package) << qPrintable(error);
        const QByteArray page = package->part(QStringLiteral("OEBPS/c001.xhtml"));
        // The message includes the Markdown and the finished page, so a failing round can be
        // turned into a row of the table above.
        ASSERT_TRUE(pageText(page, &error)) << qPrintable(error + "\n" + markdown + "\n" + page);
    }
}

// The book's own pages and the language it declares follow its text, and the interface
// language when the text does not tell; the DOCX of the same book marks its text the same way.
TEST_F(Epub, ABooksLanguageAndOwnWordsFollowItsText)
{
    // `language` is the short code the EPUB declares and `tag` the form with a region used in the
    // DOCX, for example en and en-US. The last entry of `words` must be the edition line, because
    // the DOCX check at the end of the loop looks for that one alone.
    const struct {
        const char* name;
        const char* interface;
        QString prose;
        const char* language;
        const char* tag;
        QStringList words;
    } cases[] = {
        {"English text under a Czech interface",
         "cs",
         "The river ran quietly past the old mill, and the children watched the boats drift towards the sea.",
         "en",
         "en-US",
         {"<h1>Contents</h1>", ">Start</a>", "<title>Copyright</title>",
          "Published by Harbour Press, Bristol 2026", "1st edition"}},
        {"Slovak text under an English interface",
         "en",
         "Rieka tiekla pokojne popri starom mlyne a deti sledovali lode, ktoré sa pomaly plavili k moru.",
         "sk",
         "sk-SK",
         {"<h1>Obsah</h1>", ">Text</a>", "<title>Tiráž</title>", "Vydal(o) Harbour Press, Bristol 2026",
          "1. vydanie"}},
        {"Czech text under an English interface",
         "en",
         "Řeka tekla tiše kolem starého mlýna a děti sledovaly lodě, které pomalu pluly k moři.",
         "cs",
         "cs-CZ",
         {"<h1>Obsah</h1>", ">Text</a>", "<title>Tiráž</title>", "Vydal(o) Harbour Press, Bristol 2026",
          "1. vydání"}},
        {"no prose: the English interface decides",
         "en",
         "```\nx = 42\n```\n\n1984 – 2026",
         "en",
         "en-US",
         {"<h1>Contents</h1>", "1st edition"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The interface language is set against the text's language in the first three rows, so a
        // writer that simply followed the interface would fail them. The last row has just code
        // and numbers as its body, leaving the interface to decide.
        Settings::instance().setValue(InterfaceLanguage::settingsKey(), QStringList{c.interface});
        Exporter::BookSpec book;
        // Title, author and publisher are English in all rows, yet the Slovak and Czech rows
        // expect their own language, so these names must not sway the result.
        book.title = QStringLiteral("Harbour");
        book.author = QStringLiteral("Ann Lee");
        // No edition is set here, though the expected words include a first edition, so that line
        // comes from the default value.
        Colophon colophon;
        colophon.year = 2026;
        colophon.publisher = QStringLiteral("Harbour Press");
        colophon.place = QStringLiteral("Bristol");
        book.colophon = colophon;
        // Two chapters with the passage twice in each give four copies of it, so the language is
        // judged on more than one sentence.
        for (int chapter = 1; chapter <= 2; ++chapter)
            book.chapters.append({QStringLiteral("%1").arg(chapter),
                                  QStringLiteral("# %1\n\n").arg(chapter) + c.prose + "\n\n" + c.prose,
                                  std::nullopt});
        QString error;
        const std::optional<DocxPackage> epub = Exporter::epubPackage(book, &error);
        ASSERT_TRUE(epub) << qPrintable(error);
        const QString language = QString::fromLatin1(c.language);
        const QString opf = QString::fromUtf8(epub->part(QStringLiteral("OEBPS/content.opf")));
        EXPECT_TRUE(opf.contains("<dc:language>" + language + "</dc:language>")) << qPrintable(opf);
        EXPECT_TRUE(opf.contains("unique-identifier=\"bookid\" xml:lang=\"" + language + "\">"));
        QString pages;
        for (const QString& name : epub->names()) {
            if (!name.endsWith(QLatin1String(".xhtml")))
                continue;
            const QString page = QString::fromUtf8(epub->part(name));
            // Both attributes are required on each page, including the ones the writer makes
            // itself, such as the navigation and colophon.
            EXPECT_TRUE(page.contains("lang=\"" + language + "\" xml:lang=\"" + language + "\""))
                << qPrintable(name);
            pages += page;
        }
        // The pages are searched as one joined text, because the expected words are spread over
        // different pages.
        for (const QString& word : c.words)
            EXPECT_TRUE(pages.contains(word)) << qPrintable(word);

        // The same specification goes through the DOCX writer and is unpacked again, so both
        // formats are compared on identical input.
        const std::optional<DocxPackage> docx = DocxPackage::unpack(writeBook(book));
        ASSERT_TRUE(docx);
        const QString tag = QString::fromLatin1(c.tag);
        EXPECT_TRUE(docx->part(QStringLiteral("word/styles.xml"))
                        .contains("<w:lang w:val=\"" + tag.toUtf8() + "\"/>"));
        EXPECT_TRUE(docx->part(QStringLiteral("docProps/core.xml"))
                        .contains("<dc:language>" + tag.toUtf8() + "</dc:language>"));
        const QString document = QString::fromUtf8(docx->part(QStringLiteral("word/document.xml")));
        EXPECT_TRUE(document.contains(c.words.last())) << qPrintable(c.words.last());
    }
    // The setting is shared through Settings::instance(), so the last row's value would otherwise
    // carry over to tests run afterwards.
    Settings::instance().remove(InterfaceLanguage::settingsKey());
}

} // namespace
