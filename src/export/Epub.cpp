/*
 * Builds a whole EPUB in memory and saves it as one file. epubPackage fills a Builder step by
 * step: the fixed parts, the title page, an optional cover and colophon, then the chapters, while
 * manifest, spine and table of contents grow as strings alongside the parts. The navigation page
 * and the package document quote those strings, so they can only be written after the chapters.
 * epub runs that assembly, packs the result and writes it out, passing on the first error text it
 * meets.
 */
#include "export/Epub.h"

#include "export/BookLanguage.h"
#include "export/DocxMarks.h"
#include "export/ExportImages.h"
#include "export/ExportStyle.h"
#include "platform/Clock.h"
#include "platform/TextFile.h"
#include "text/MarkdownHtml.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

namespace Exporter {

namespace {

using TextTools::escapeHtml;

// Folder of the book's own files inside the archive. The links in the manifest and the pages are
// relative to it, so they are written without this prefix, while part names passed to the package
// need it.
const QString kOebps = QStringLiteral("OEBPS/");

// A page of the book, in the book's language. A sheet may still hold characters XML cannot
// (a form feed, a NUL from an older import), which browsers shrug off but readers stop at.
QString page(const QString& title, const QString& body, const QString& language)
{
    // The title is plain text and is escaped here, so callers must not escape it first. The body
    // is finished markup and goes in as it is, apart from the character filter; its callers escape
    // whatever text they put into it.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE html>\n"
               "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\" "
               "lang=\"") +
           language + QStringLiteral("\" xml:lang=\"") + language +
           QStringLiteral("\">\n<head><meta charset=\"utf-8\"/><title>") + DocxMarks::escape(title) +
           QStringLiteral("</title><link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\"/></head>\n"
                          "<body>\n") +
           DocxMarks::xmlCharacters(body) + QStringLiteral("\n</body>\n</html>");
}

// The full-path has to match the name under which epubPackage stores the package document, kOebps
// plus "content.opf". A reader starts from this file, so changing one without the other leaves the
// book unopenable.
const QString kContainer = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
    "  <rootfiles><rootfile full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/>"
    "</rootfiles>\n"
    "</container>");

// Prefers the ISBN from the colophon and otherwise makes up a random UUID. Without an ISBN each
// call gives a different value, so two exports of the same book carry different identifiers.
QString identifier(const BookSpec& book)
{
    if (book.colophon) {
        QString digits;
        for (const QChar c : book.colophon->isbn) {
            // Hyphens and spaces are dropped, so "80-123-456-X" becomes "80123456X". Only a
            // capital X is kept as a check character.
            if (c.isDigit() || c == u'X')
                digits += c;
        }
        // An ISBN field with nothing usable in it counts as no ISBN and falls through to the UUID.
        if (!digits.isEmpty())
            return QStringLiteral("urn:isbn:") + digits;
    }
    return QStringLiteral("urn:uuid:") + QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

// Strips spaces and tabs only. Line breaks at the ends survive, unlike with QString::trimmed.
QString trimmedSpaces(const QString& text)
{
    // start and end bound the half-open range that is kept. For a text of nothing but blanks start
    // runs up to end, the second loop does not run, and the result is empty.
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && (text[start] == u' ' || text[start] == u'\t'))
        ++start;
    while (end > start && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.mid(start, end - start);
}

// Everything the package collects while the pages are made.
struct Builder {
    // Held by reference, so the book must outlive the builder.
    const BookSpec& book;
    // "cs", "sk" or "en", and the book's own words in it.
    QString language;
    BookWords words;
    DocxPackage package;
    QString manifest;
    QString spine;
    QString toc;
    // Runs across all chapters rather than restarting in each, because the pictures share one
    // folder and one set of manifest ids.
    int imageCount = 0;

    void add(const QString& name, const QString& text) { package.setPart(name, text.toUtf8()); }

    // The chapter's pictures copied into the package; anything that cannot be read from inside
    // the library shows as its placeholder.
    QString pictures(const QString& html, const BookChapter& chapter)
    {
        return replaceImages(
            html, [&](const QRegularExpressionMatch&, const QString& alt, const QString& source) -> QString {
                // A path comes back only when the chapter has a base, which is what allows
                // chapter.baseURL to be dereferenced in the next statement.
                const std::optional<QString> path = imageURL(source, chapter.baseURL);
                const std::optional<LocalImage> image =
                    path ? localImage(*path, chapter.baseURL->root) : std::optional<LocalImage>();
                // The extension and media type below come from this result and not from the source
                // name, since the picture may have been converted to PNG on the way.
                const std::optional<CoreImage> core =
                    image ? coreImage(image->bytes) : std::optional<CoreImage>();
                if (!core)
                    return imagePlaceholder(alt);
                // Raised only once the picture is usable, so placeholders leave no gaps in the
                // numbering. A picture used twice is stored twice, under two numbers.
                ++imageCount;
                const QString name = QStringLiteral("img%1.%2").arg(imageCount).arg(core->extension);
                package.setPart(kOebps + QStringLiteral("images/") + name, core->bytes);
                manifest += QStringLiteral("<item id=\"img%1\" href=\"images/%2\" media-type=\"%3\"/>\n")
                                .arg(imageCount)
                                .arg(name, core->mimeType);
                // alt was cut out of HTML and is still escaped, so it goes back unchanged. The tag
                // is left open in the HTML manner; chapter() closes it afterwards.
                return QStringLiteral("<img alt=\"") + alt + QStringLiteral("\" src=\"images/") + name +
                       QStringLiteral("\">");
            });
    }

    // Turns one sheet into a page and records it in the manifest, the spine and the contents.
    // Reading order is simply the order of these calls. The number must be unique in the book, as
    // the file name and the manifest id both derive from it.
    void chapter(int number, const BookChapter& chapter)
    {
        static const QRegularExpression imgEnd(QStringLiteral("(<img [^>]*?)\\s*/?>"),
                                               QRegularExpression::UseUnicodePropertiesOption);
        const QString name = epubChapterName(number);
        // Pictures are handled before the tags are closed for XML: replaceImages recognises only
        // tags that end in a quote and ">", and would pass over those ending in "/>".
        QString html =
            pictures(TextTools::html(chapter.markdown, TextTools::FootnoteStyle::linked, QString()), chapter);
        html.replace(QStringLiteral("<hr>"), QStringLiteral("<hr/>"));
        // Takes in an optional slash already there, so both <img src="a"> and <img src="a" /> end
        // up as <img src="a"/>, never with two slashes.
        html.replace(imgEnd, QStringLiteral("\\1/>"));
        add(kOebps + name + QStringLiteral(".xhtml"), page(chapter.title, html, language));
        manifest +=
            QStringLiteral("<item id=\"%1\" href=\"%1.xhtml\" media-type=\"application/xhtml+xml\"/>\n")
                .arg(name);
        spine += QStringLiteral("<itemref idref=\"%1\"/>").arg(name);
        toc += QStringLiteral("<li><a href=\"%1.xhtml\">").arg(name) + DocxMarks::escape(chapter.title) +
               QStringLiteral("</a></li>\n");
    }

    // Returns the inside of the metadata element. The argument says whether a cover has really
    // been packed, not merely whether the book names one.
    QString metadata(bool cover) const
    {
        const QString author = book.author.isEmpty() ? words.unknownAuthor : book.author;
        // The id "bookid" is what the unique-identifier attribute of the package element refers
        // to. The time is converted to UTC first, because the Z appended by hand declares it as
        // such.
        QString xml = QStringLiteral("    <dc:identifier id=\"bookid\">") + identifier(book) +
                      QStringLiteral("</dc:identifier>\n    <dc:title>") + escapeHtml(book.title) +
                      QStringLiteral("</dc:title>\n    <dc:creator>") + escapeHtml(author) +
                      QStringLiteral("</dc:creator>\n    <dc:language>") + language +
                      QStringLiteral("</dc:language>\n    <meta property=\"dcterms:modified\">") +
                      Clock::now().toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
                      QStringLiteral("Z</meta>\n    ");
        // The older way of naming the cover, next to the manifest property. Its content must equal
        // the id given to the picture's manifest item in epubPackage.
        if (cover)
            xml += QStringLiteral("<meta name=\"cover\" content=\"cover-image\"/>");
        // Takes the name without its dc: prefix and the value as plain text, which it escapes.
        // Elements appear in the order of the calls.
        auto element = [&xml](const QString& name, const QString& value) {
            xml += QStringLiteral("\n    <dc:") + name + QLatin1Char('>') + escapeHtml(value) +
                   QStringLiteral("</dc:") + name + QLatin1Char('>');
        };
        if (book.colophon) {
            const QString publisher = trimmedSpaces(book.colophon->publisher);
            if (!publisher.isEmpty())
                element(QStringLiteral("publisher"), publisher);
            element(QStringLiteral("date"), QString::number(book.colophon->year));
        }
        if (book.ebook) {
            const QString description = book.ebook->description.trimmed();
            if (!description.isEmpty())
                element(QStringLiteral("description"), description);
            // Each subject gets an element of its own rather than one joined list.
            for (const QString& subject : book.ebook->subjectList())
                element(QStringLiteral("subject"), subject);
        }
        if (book.colophon) {
            // A colophon without a holder credits the author; with neither there is no rights
            // element at all. An author "A. B." and the year 2020 give "© A. B., 2020".
            const QString holder = book.colophon->holder.isEmpty() ? book.author : book.colophon->holder;
            if (!holder.isEmpty())
                element(QStringLiteral("rights"), QStringLiteral("© ") + holder + QStringLiteral(", ") +
                                                      QString::number(book.colophon->year));
        }
        return xml;
    }
};

} // namespace

// Three digits is a minimum width and not a limit, so 7 gives "c007" and 1000 gives "c1000". The
// leading letter matters because the name also serves as an XML id, which may not begin with a
// digit.
QString epubChapterName(int number)
{
    return QStringLiteral("c") + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

// Parts are added in the order they should have in the archive, while manifest and spine entries
// are gathered until the package document can be written. The only failure is a cover that exists
// but cannot be used.
std::optional<DocxPackage> epubPackage(const BookSpec& book, QString* error)
{
    const QString language = bookLanguage(book);
    // The values follow the order of Builder's fields: book, language, words, then an empty
    // package, manifest, spine and contents. A field inserted among them shifts the rest;
    // imageCount keeps its own default.
    Builder b{book, language, bookWords(language), {}, {}, {}, {}};
    // Has to be the first part added, and stored without compression, so that a reader can
    // recognise the format from fixed positions at the start of the file. firstEntryProblems in
    // the validator checks both.
    b.package.setPart(QStringLiteral("mimetype"), QByteArrayLiteral("application/epub+zip"));
    b.package.setStored(QStringLiteral("mimetype"));
    b.add(QStringLiteral("META-INF/container.xml"), kContainer);
    b.add(kOebps + QStringLiteral("style.css"), ExportStyle::current().css());

    // The book's title is escaped here because it becomes markup, but is handed to page() raw for
    // the head, where it is escaped again separately.
    QString title = QStringLiteral("<section class=\"titlepage\"><h1 class=\"booktitle\">") +
                    escapeHtml(book.title) + QStringLiteral("</h1>");
    if (!book.author.isEmpty())
        title += QStringLiteral("<p class=\"author\">") + escapeHtml(book.author) + QStringLiteral("</p>");
    b.add(kOebps + QStringLiteral("title.xhtml"),
          page(book.title, title + QStringLiteral("</section>"), language));

    // A cover readers need not show (WebP, TIFF…) is converted; one that does not decode at all
    // would give a package that fails validation, so the export stops with a message instead.
    bool cover = false;
    // A cover path that leads to no file counts as having no cover, and the export goes on. Only a
    // file that is there but unusable stops it.
    if (book.ebook && book.ebook->coverPath && QFileInfo(*book.ebook->coverPath).isFile()) {
        QFile file(*book.ebook->coverPath);
        // The size is compared before reading, so a file over the limit is refused without being
        // loaded.
        const std::optional<CoreImage> core = file.open(QIODevice::ReadOnly) && file.size() <= maxImageBytes
                                                  ? coreImage(file.readAll())
                                                  : std::optional<CoreImage>();
        if (!core) {
            if (error)
                *error = QCoreApplication::translate("Exporter",
                                                     "Obálku „%1“ nejde použít: není to obrázek JPG ani PNG.")
                             .arg(QFileInfo(*book.ebook->coverPath).fileName());
            return std::nullopt;
        }
        cover = true;
        const QString name = QStringLiteral("cover.") + core->extension;
        b.package.setPart(kOebps + QStringLiteral("images/") + name, core->bytes);
        // Two entries: the picture itself, under the id the metadata refers to, and the page that
        // shows it, under the id the spine uses.
        b.manifest +=
            QStringLiteral("<item id=\"cover-image\" href=\"images/%1\" media-type=\"%2\" "
                           "properties=\"cover-image\"/>\n"
                           "<item id=\"cover\" href=\"cover.xhtml\" media-type=\"application/xhtml+xml\"/>\n")
                .arg(name, core->mimeType);
        b.add(kOebps + QStringLiteral("cover.xhtml"),
              page(b.words.cover,
                   QStringLiteral("<section epub:type=\"cover\" class=\"cover\"><img src=\"images/") + name +
                       QStringLiteral("\" alt=\"") + escapeHtml(book.title) +
                       QStringLiteral("\"/></section>"),
                   language));
        b.spine += QStringLiteral("<itemref idref=\"cover\" linear=\"no\"/>");
    }
    // The title page's manifest entry sits in the fixed text of the package document below, so
    // only the spine is extended here.
    b.spine += QStringLiteral("<itemref idref=\"title\"/>");
    if (book.colophon) {
        b.add(kOebps + QStringLiteral("colophon.xhtml"),
              page(b.words.colophon, colophonHTML(*book.colophon, book.author, language), language));
        b.manifest += QStringLiteral(
            "<item id=\"colophon\" href=\"colophon.xhtml\" media-type=\"application/xhtml+xml\"/>\n");
        b.spine += QStringLiteral("<itemref idref=\"colophon\"/>");
    }
    // Chapters are numbered from 1, which makes the first one c001, the name the landmark below
    // links to.
    for (qsizetype i = 0; i < book.chapters.size(); ++i)
        b.chapter(int(i + 1), book.chapters[i]);

    const QString& contents = b.words.contents;
    // b.toc is complete only after the chapter loop, so the navigation cannot be built earlier.
    QString nav = QStringLiteral("<nav epub:type=\"toc\" id=\"toc\"><h1>") + contents +
                  QStringLiteral("</h1><ol>\n") + b.toc +
                  QStringLiteral("</ol></nav>\n<nav epub:type=\"landmarks\" hidden=\"hidden\"><ol>");
    if (cover)
        nav += QStringLiteral("<li><a epub:type=\"cover\" href=\"cover.xhtml\">") + b.words.cover +
               QStringLiteral("</a></li>");
    nav += QStringLiteral("<li><a epub:type=\"toc\" href=\"nav.xhtml\">") + contents +
           QStringLiteral("</a></li>");
    // With no chapters there is no c001.xhtml, and the link would lead nowhere.
    if (!book.chapters.isEmpty())
        nav += QStringLiteral("<li><a epub:type=\"bodymatter\" href=\"c001.xhtml\">") + b.words.start +
               QStringLiteral("</a></li>");
    b.add(kOebps + QStringLiteral("nav.xhtml"),
          page(contents, nav + QStringLiteral("</ol></nav>"), language));
    // The landmarks point at the contents page, and a link may lead only to a page of the spine:
    // the page joins it out of the reading order.
    b.spine += QStringLiteral("<itemref idref=\"nav\" linear=\"no\"/>");

    // Written last, since metadata needs to know about the cover and manifest and spine must hold
    // every entry by now.
    const QString opf =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\" unique-identifier=\"bookid\" "
            "xml:lang=\"") +
        language + QStringLiteral("\">\n  <metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n") +
        DocxMarks::xmlCharacters(b.metadata(cover)) +
        QStringLiteral(
            "\n  </metadata>\n  <manifest>\n"
            "    <item id=\"nav\" href=\"nav.xhtml\" media-type=\"application/xhtml+xml\" "
            "properties=\"nav\"/>\n"
            "    <item id=\"css\" href=\"style.css\" media-type=\"text/css\"/>\n"
            "    <item id=\"title\" href=\"title.xhtml\" media-type=\"application/xhtml+xml\"/>\n") +
        b.manifest + QStringLiteral("  </manifest>\n  <spine>") + b.spine +
        QStringLiteral("</spine>\n</package>");
    b.add(kOebps + QStringLiteral("content.opf"), opf);
    // The move is needed because a member of a local object is not moved by a plain return;
    // without it the package with all its pictures would be copied.
    return std::move(b.package);
}

// The result reads the other way round from epubPackage: a value means failure and carries the
// message, an empty optional means the file was written.
std::optional<QString> epub(const BookSpec& book, const QString& path)
{
    QString error;
    const std::optional<DocxPackage> package = epubPackage(book, &error);
    if (!package)
        return error;
    // Text compresses far better at the highest level, and pictures are stored compressed anyway.
    const std::optional<QByteArray> bytes = package->pack(&error, 9);
    if (!bytes)
        return error;
    // Written whole or not at all, so a failed export leaves an older file at the destination.
    if (const std::optional<QString> failed = TextFile::writeThrough(path, *bytes))
        return QCoreApplication::translate("Exporter", "E-knihu nejde uložit do „%1“: %2")
            .arg(QFileInfo(path).fileName(), *failed);
    return std::nullopt;
}

} // namespace Exporter
