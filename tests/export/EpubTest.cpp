#include "DocxFixture.h"
#include "ExportTestFiles.h"

#include "export/BookExport.h"
#include "export/Epub.h"
#include "export/EpubValidator.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The EPUB fixture: the DOCX fixture's two illustrated chapters with footnotes and a table, a
// third plain one, a PNG cover, a colophon with ISBN, markup characters in the title and no
// author.
class Epub : public DocxFixture {
protected:
    Exporter::BookSpec epubBook()
    {
        Exporter::BookSpec book = fixtureBook();
        book.title = QStringLiteral("Kůň & \"vůz\" <já>");
        book.author.clear();
        book.chapters.append(
            {QStringLiteral("Třetí"), QStringLiteral("# Třetí\n\nKonec {>>komentář<<} knihy.")});
        const QString cover = library.filePath(QStringLiteral("obalka.png"));
        ExportTestFiles::writeFile(cover, ExportTestFiles::imageBytes(160, 256));
        book.ebook = EbookMeta{cover, QStringLiteral("Anotace & popis"), QStringLiteral("román, historie")};
        return book;
    }

    QString write(const Exporter::BookSpec& book, const QString& name = QStringLiteral("kniha.epub"))
    {
        const QString path = output.filePath(name);
        const std::optional<QString> error = Exporter::epub(book, path);
        EXPECT_FALSE(error) << qPrintable(error.value_or(QString()));
        return path;
    }

    // epubcheck's whole report, or none when it is not installed.
    static std::optional<QString> epubcheck(const QString& path, int* status)
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("epubcheck"));
        if (program.isEmpty())
            return std::nullopt;
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        // Debian's command is the jar itself, which runs only where the kernel is set up for jars.
        process.start(QStringLiteral("java"),
                      {QStringLiteral("-jar"), QFileInfo(program).canonicalFilePath(), path});
        process.waitForFinished(180000);
        *status = process.exitCode();
        return QString::fromUtf8(process.readAll());
    }
};

TEST_F(Epub, EpubcheckPassesTheIllustratedBookAndAOneSheetBookWithoutWarnings)
{
    const QString book = write(epubBook());
    Exporter::BookSpec one;
    one.title = QStringLiteral("Jeden list");
    one.chapters = {
        {QStringLiteral("Jeden list"), QStringLiteral("# Jeden list\n\nText[^1].\n\n[^1]: Pozn.")}};
    const QString sheet = write(one, QStringLiteral("list.epub"));
    for (const QString& path : {book, sheet}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(EpubValidator::validate(path).isEmpty())
            << qPrintable(EpubValidator::validate(path).join('\n'));
        int status = -1;
        const std::optional<QString> report = epubcheck(path, &status);
        if (!report)
            GTEST_SKIP() << "epubcheck is not installed";
        EXPECT_EQ(status, 0) << qPrintable(*report);
        EXPECT_FALSE(report->contains(QLatin1String("WARNING"))) << qPrintable(*report);
        EXPECT_FALSE(report->contains(QLatin1String("ERROR"))) << qPrintable(*report);
    }
}

TEST_F(Epub, MimetypeComesFirstStoredWithoutExtraFieldAndNoFolderEntries)
{
    const QString path = write(epubBook());
    const std::optional<QString> names = run(QStringLiteral("unzip"), {QStringLiteral("-Z1"), path});
    ASSERT_TRUE(names);
    const QStringList entries = names->split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.first(), QStringLiteral("mimetype"));
    for (const QString& entry : entries)
        EXPECT_FALSE(entry.endsWith('/')) << qPrintable(entry);
    EXPECT_TRUE(entries.contains(QStringLiteral("OEBPS/images/cover.png")));
    EXPECT_TRUE(entries.contains(QStringLiteral("OEBPS/images/img1.png")));
    EXPECT_TRUE(entries.contains(QStringLiteral("OEBPS/images/img2.jpg")));
    EXPECT_TRUE(entries.contains(QStringLiteral("OEBPS/c003.xhtml")));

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
    const std::optional<DocxPackage> package = Exporter::epubPackage(epubBook(), &error);
    ASSERT_TRUE(package) << qPrintable(error);
    const QString opf = QString::fromUtf8(package->part(QStringLiteral("OEBPS/content.opf")));
    EXPECT_TRUE(opf.contains(QStringLiteral("<dc:title>Kůň &amp; &quot;vůz&quot; &lt;já&gt;</dc:title>")));
    EXPECT_TRUE(opf.contains(QStringLiteral("<dc:creator>Neznámý autor</dc:creator>")));
    EXPECT_TRUE(
        opf.contains(QStringLiteral("<dc:identifier id=\"bookid\">urn:isbn:9788072037179</dc:identifier>")));
    EXPECT_TRUE(opf.contains(
        QStringLiteral("<dc:subject>román</dc:subject>\n    <dc:subject>historie</dc:subject>")));
    EXPECT_TRUE(opf.contains(
        QStringLiteral("<spine><itemref idref=\"cover\" linear=\"no\"/><itemref idref=\"title\"/>"
                       "<itemref idref=\"colophon\"/><itemref idref=\"c001\"/>")));
    const QString title = QString::fromUtf8(package->part(QStringLiteral("OEBPS/title.xhtml")));
    EXPECT_FALSE(title.contains(QLatin1String("class=\"author\"")));
    // Each chapter keeps its own notes, so the same anchor names never meet in one file.
    const QString first = QString::fromUtf8(package->part(QStringLiteral("OEBPS/c001.xhtml")));
    EXPECT_TRUE(first.contains(QLatin1String("<hr/>")));
    EXPECT_EQ(first.count(QLatin1String("id=\"fn-1\"")), 1);
    // The remote picture is a placeholder and adds nothing to the manifest.
    const QString second = QString::fromUtf8(package->part(QStringLiteral("OEBPS/c002.xhtml")));
    EXPECT_TRUE(second.contains(QStringLiteral("<em>[obrázek: web]</em>")));
    EXPECT_EQ(opf.count(QLatin1String("<item id=\"img")), 2);
}

TEST_F(Epub, BookWithoutCoverOrColophonHasOnlyTheFixedItems)
{
    Exporter::BookSpec book;
    book.title = QStringLiteral("Prázdná");
    QString error;
    const std::optional<DocxPackage> package = Exporter::epubPackage(book, &error);
    ASSERT_TRUE(package);
    const QString opf = QString::fromUtf8(package->part(QStringLiteral("OEBPS/content.opf")));
    EXPECT_TRUE(opf.contains(QRegularExpression(QStringLiteral("Z</meta>\n    \n  </metadata>"))));
    EXPECT_TRUE(opf.contains(QStringLiteral("urn:uuid:")));
    EXPECT_TRUE(opf.contains(
        QStringLiteral("<spine><itemref idref=\"title\"/><itemref idref=\"nav\" linear=\"no\"/></spine>")));
    const QString nav = QString::fromUtf8(package->part(QStringLiteral("OEBPS/nav.xhtml")));
    EXPECT_FALSE(nav.contains(QLatin1String("bodymatter")));
    EXPECT_TRUE(EpubValidator::validateBytes(package->pack().value_or(QByteArray())).isEmpty());
}

TEST_F(Epub, CoverThatReadersNeedNotShowIsConvertedAndOneThatIsNoPictureIsRefused)
{
    Exporter::BookSpec book = epubBook();
    const QString bmp = library.filePath(QStringLiteral("obalka.bmp"));
    ExportTestFiles::writeFile(bmp, ExportTestFiles::imageBytes(100, 160, "BMP"));
    book.ebook->coverPath = bmp;
    QString error;
    std::optional<DocxPackage> package = Exporter::epubPackage(book, &error);
    ASSERT_TRUE(package) << qPrintable(error);
    EXPECT_TRUE(package->has(QStringLiteral("OEBPS/images/cover.png")));
    EXPECT_TRUE(package->part(QStringLiteral("OEBPS/images/cover.png")).startsWith("\x89PNG"));

    const QString text = library.filePath(QStringLiteral("obalka.jpg"));
    ExportTestFiles::writeFile(text, "not a picture");
    book.ebook->coverPath = text;
    EXPECT_FALSE(Exporter::epubPackage(book, &error));
    EXPECT_TRUE(error.contains(QLatin1String("obalka.jpg")));
    const QString path = output.filePath(QStringLiteral("stara.epub"));
    ExportTestFiles::writeFile(path, "older file");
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
    ASSERT_FALSE(Exporter::writeBook(book, Exporter::Kind::html, html));
    for (const QString& file : {path, html}) {
        SCOPED_TRACE(file.toStdString());
        const std::optional<QString> text =
            run(QStringLiteral("pandoc"), {file, QStringLiteral("-t"), QStringLiteral("plain")});
        if (!text)
            GTEST_SKIP() << "pandoc is not installed";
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
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral(" id=\"([^\"]+)\"")).globalMatch(content);
    while (it.hasNext()) {
        const QString id = it.next().captured(1);
        EXPECT_FALSE(ids.contains(id)) << qPrintable(id);
        ids.insert(id);
    }
    EXPECT_TRUE(ids.contains(QStringLiteral("c1-fn-1")));
    EXPECT_TRUE(ids.contains(QStringLiteral("c2-fn-1")));
}

} // namespace
