/*
 * Turns a book, or a single sheet, into a file of the requested format. Two dispatchers pick a
 * writer by format: some results are built whole in memory and handed to writeBytes, while others,
 * such as the EPUB and PDF writers, are given the path itself. Errors travel back as an optional
 * text, and an empty optional means success. The book's Markdown form is also the source of its
 * plain text export; for it the chapters pass through a chain that drops front matter and comments
 * and then numbers the notes with one counter shared by the whole book.
 */
#include "export/BookExport.h"

#include "export/BookLanguage.h"
#include "export/BookPdf.h"
#include "export/DocxBook.h"
#include "export/DocxWriter.h"
#include "export/Epub.h"
#include "export/ExportImages.h"
#include "export/ExportStyle.h"
#include "export/Normostrana.h"
#include "export/PaginatedDocument.h"
#include "export/PdfExport.h"
#include "platform/TextFile.h"
#include "text/FrontMatter.h"
#include "text/MarkdownHtml.h"
#include "text/PatternSpace.h"
#include "text/PlainDocument.h"
#include "text/TextTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QRegularExpression>
#include <QTextDocument>

namespace Exporter {

namespace {

// A point is 1/72 inch and an inch is 25.4 mm, so a margin of 20 mm becomes about 56.7 points.
constexpr double kPointsPerMM = 72 / 25.4;

std::optional<QString> writeText(const QString& path, const QString& text)
{
    return writeBytes(path, text.toUtf8());
}

// Joins the two ways a packed document can fail into one result: no bytes means the build failed
// and its own error is returned without touching the path; otherwise the outcome of the write is
// returned. The test is for presence, not size.
std::optional<QString> writeBuilt(const QString& path, const std::optional<QByteArray>& bytes,
                                  const QString& buildError)
{
    return bytes ? writeBytes(path, *bytes) : buildError;
}

std::optional<QString> normostranaDocx(const BookSpec& book, const QString& path)
{
    // These pointers own the documents and the list below only borrows them, so they must stay
    // alive until pack has returned.
    const std::vector<std::unique_ptr<QTextDocument>> pages = normostranaPages(book);
    QList<DocxPage> list;
    for (const auto& page : pages)
        list.append(DocxPage{page.get(), true});
    QString error;
    const std::optional<QByteArray> bytes =
        docx(list, book.title, book.author, bookLanguage(book)).pack(&error);
    return writeBuilt(path, bytes, error);
}

std::optional<QString> docxBookFile(const BookSpec& book, bool titlePage, const QString& path)
{
    QString error;
    const std::optional<QByteArray> bytes = docxBook(book, titlePage, &error);
    return writeBuilt(path, bytes, error);
}

// The page of a single sheet: rendered with linked notes and its pictures inline.
QString sheetHTML(const BookSpec& sheet)
{
    // value(0) yields a default chapter when the list is empty, where an index would be out of
    // range.
    const BookChapter chapter = sheet.chapters.value(0);
    const QString body =
        resolveImages(TextTools::html(chapter.markdown, TextTools::FootnoteStyle::linked, QString()),
                      chapter.baseURL, ImageMode::dataURI());
    return TextTools::htmlDocument(chapter.title, body, bookLanguage(sheet));
}

// A line that opens or closes fenced code: up to three spaces, then three backticks or tildes.
QStringView fenceOf(QStringView line)
{
    // The count stops at three spaces, so a fence indented by four leaves a space at the front of
    // the rest and is not recognised. The views returned point at string literals, not into the
    // line, so the caller may keep one while it moves on to later lines. An empty view means the
    // line is no fence.
    qsizetype at = 0;
    while (at < line.size() && at < 3 && line[at] == u' ')
        ++at;
    const QStringView rest = line.mid(at);
    if (rest.startsWith(u"```"))
        return u"```";
    if (rest.startsWith(u"~~~"))
        return u"~~~";
    return {};
}

// The chapter's notes under labels no other chapter of the book uses: every label, wherever the
// chapter names it (reference or definition), becomes the book's next number, in the order the
// chapter first names it. Two chapters that both say "[^1]" would otherwise share one note in
// every reader of the book. Code (fenced blocks, spans) shows its brackets as written.
QString numberedNotes(const QString& markdown, int& lastNumber)
{
    if (!markdown.contains(QLatin1String("[^")))
        return markdown;
    // Labels are looked up per chapter, while lastNumber runs on through the book. If the first
    // chapter names [^a] and then [^1], they become 1 and 2; a [^1] in the second chapter starts
    // from an empty table and becomes 3.
    QHash<QString, int> numbers;
    QString out;
    out.reserve(markdown.size() + 16);
    QStringView fence;
    // Walks line by line, because fences are a matter of whole lines. Here end is where the line's
    // text stops and next is where the following line starts.
    for (qsizetype start = 0; start < markdown.size();) {
        qsizetype end = markdown.indexOf(QLatin1Char('\n'), start);
        // Has to be worked out before end is clipped below: on a last line without a newline, end
        // + 1 would point past the text.
        const qsizetype next = end < 0 ? markdown.size() : end + 1;
        if (end < 0)
            end = markdown.size();
        const QStringView line = QStringView(markdown).mid(start, end - start);
        const QStringView opens = fenceOf(line);
        // Fence lines and everything between them are copied verbatim, newline included. The open
        // fence is remembered by its marker, so a line of tildes inside a backtick block does not
        // close it. A fence that is never closed keeps the rest of the chapter unchanged.
        if (!fence.isEmpty() || !opens.isEmpty()) {
            if (fence.isEmpty())
                fence = opens;
            else if (opens == fence)
                fence = {};
            out += QStringView(markdown).mid(start, next - start);
            start = next;
            continue;
        }
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            // A backslash and the character after it are copied as a pair. That keeps \[^1] from
            // being numbered and an escaped backtick from starting a code span.
            if (c == u'\\' && i + 1 < line.size()) {
                out += c;
                out += line[++i];
                continue;
            }
            if (c == u'`') {
                qsizetype run = i;
                while (run < line.size() && line[run] == u'`')
                    ++run;
                const QStringView ticks = line.mid(i, run - i);
                // The search covers this line alone and starts behind the opening run, so the run
                // cannot match itself.
                const qsizetype close = line.indexOf(ticks, run);
                // An unclosed run is text.
                const qsizetype to = close < 0 ? run : close + ticks.size();
                out += line.mid(i, to - i);
                // One less than the target, since the loop's own increment still follows.
                i = to - 1;
                continue;
            }
            if (c == u'[' && i + 1 < line.size() && line[i + 1] == u'^') {
                qsizetype close = i + 2;
                while (close < line.size() && line[close] != u']' && !TextTools::isPatternSpace(line[close]))
                    ++close;
                // A label needs at least one character and a closing bracket before any space.
                // Text such as [^] or [^a b] fails here and is copied character by character as it
                // stands.
                if (close > i + 2 && close < line.size() && line[close] == u']') {
                    const QString label = line.mid(i + 2, close - i - 2).toString();
                    // The hash creates a missing entry with the value 0, so 0 stands for a label
                    // not yet seen. Holding a reference lets the new number be stored without a
                    // second lookup. A definition that follows its reference finds the same
                    // number.
                    int& number = numbers[label];
                    if (number == 0)
                        number = ++lastNumber;
                    out += QStringLiteral("[^%1]").arg(number);
                    i = close;
                    continue;
                }
            }
            out += c;
        }
        // Adds the newline that the line view left out, or nothing on a last line without one.
        out += QStringView(markdown).mid(end, next - end);
        start = next;
    }
    return out;
}

} // namespace

// The message names the file without its folder. Both values go through a single arg call, so a
// "%2" inside a file name is not taken for the place of the cause.
std::optional<QString> writeBytes(const QString& path, const QByteArray& bytes)
{
    // Written whole or not at all: a failed export leaves the file that was there before.
    if (const std::optional<QString> failed = TextFile::writeThrough(path, bytes))
        return QCoreApplication::translate("Exporter", "Soubor „%1“ nejde uložit: %2")
            .arg(QFileInfo(path).fileName(), *failed);
    return std::nullopt;
}

QString withoutComments(const QString& markdown)
{
    // The lazy match ends at the nearest closing mark, so text between two comments survives, and
    // [\s\S] lets a comment run over several lines. "slovo {>>x<<} a {>>y<<}" becomes "slovo a".
    // An opening mark with no closing one after it stays in the text.
    static const QRegularExpression comment(QStringLiteral("[ \\t]?\\{>>[\\s\\S]*?<<\\}"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    if (!markdown.contains(QLatin1String("{>>")))
        return markdown;
    QString text = markdown;
    return text.remove(comment);
}

QString bookHTML(const BookSpec& book)
{
    using TextTools::escapeHtml;
    // Judged once from all chapters, then used for both the colophon and the page, so the two
    // agree.
    const QString language = bookLanguage(book);
    QString body = QStringLiteral("<section class=\"titlepage\"><h1 class=\"booktitle\">") +
                   escapeHtml(book.title) + QStringLiteral("</h1>");
    if (!book.author.isEmpty())
        body += QStringLiteral("<p class=\"author\">") + escapeHtml(book.author) + QStringLiteral("</p>");
    body += QStringLiteral("</section>\n");
    if (book.colophon)
        body += colophonHTML(*book.colophon, book.author, language) + QLatin1Char('\n');
    for (qsizetype i = 0; i < book.chapters.size(); ++i) {
        const BookChapter& chapter = book.chapters[i];
        // Chapters are rendered separately but share one page. Giving each its own prefix (c1-,
        // c2-) keeps names built from it from clashing between chapters.
        const QString prefix = QStringLiteral("c%1-").arg(i + 1);
        // Pictures are embedded as data URIs, so the page does not depend on image files beside
        // it.
        const QString html =
            resolveImages(TextTools::html(chapter.markdown, TextTools::FootnoteStyle::linked, prefix),
                          chapter.baseURL, ImageMode::dataURI());
        body += book.pageBreaks ? QStringLiteral("<section class=\"chapter newpage\">\n")
                                : QStringLiteral("<section class=\"chapter\">\n");
        body += html + QStringLiteral("\n</section>\n");
    }
    return TextTools::htmlDocument(book.title, body, language);
}

QString bookMarkdown(const BookSpec& book, const std::optional<QString>& folder)
{
    QStringList parts = {QStringLiteral("# ") + book.title};
    if (!book.author.isEmpty())
        parts << QLatin1Char('*') + book.author + QLatin1Char('*');
    // Two spaces before a newline are a hard break in Markdown; without them the colophon's lines
    // would flow together into one paragraph.
    if (book.colophon)
        parts << book.colophon->lines(book.author, bookLanguage(book)).join(QStringLiteral("  \n"));
    // A chapter's front matter describes the sheet, not the book: inside the book a reader would
    // take it for text or for a second header. The book's own header is the lines above.
    int notes = 0;
    for (const BookChapter& chapter : book.chapters) {
        // The order matters: comments go before numbering, so a note named only inside a comment
        // uses up no number. The counter is passed by reference and must live outside the loop for
        // numbers to continue from chapter to chapter.
        QString text = numberedNotes(withoutComments(FrontMatter::body(chapter.markdown)), notes).trimmed();
        if (folder) {
            // A relative path has to climb from the real folder, since ".." leads elsewhere
            // through a symbolic link. canonicalFilePath is empty for a folder that does not
            // exist, and then the folder is used as given.
            const QString canonical = QFileInfo(*folder).canonicalFilePath();
            const QDir place(canonical.isEmpty() ? *folder : canonical);
            text = relinkPictures(text, [&](const QString& source) -> std::optional<QString> {
                const std::optional<QString> picture = libraryPicture(source, chapter.baseURL);
                // A source that resolves to no library picture yields no replacement.
                if (!picture)
                    return std::nullopt;
                return linkSource(place.relativeFilePath(*picture));
            });
        }
        parts << text;
    }
    return parts.join(QStringLiteral("\n\n")) + QLatin1Char('\n');
}

std::optional<QString> saveBookPdf(const BookSpec& book, const QString& path)
{
    const ExportStyle style = ExportStyle::current();
    const double m = style.margin * kPointsPerMM;
    // Margins are in the order left, top, right, bottom. The bottom one is 15 % larger: with 20 mm
    // set, 56.7 points on three sides and about 65.2 below.
    PaginatedDocumentView view(bookPages(book), paperSize(style.paper), QMarginsF(m, m, m, 1.15 * m),
                               std::nullopt);
    view.pageNumbers = style.pageNumbers;
    view.numberOffset = 1;
    QFont numberFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    numberFont.setPointSizeF(9);
    view.numberFont = numberFont;
    // Checked before writing, so a view that failed leaves the target file untouched.
    if (view.failure())
        return view.failure();
    return writePdf(view, path, book.title);
}

std::optional<QString> writeBook(const BookSpec& book, Kind kind, const QString& path)
{
    // Standard pages are tested before print settings, so a book that has both gets standard pages
    // in its PDF. Only the DOCX and PDF branches look at either. Markdown is given the target's
    // folder so that picture links can be made relative to it; plain text is built without one.
    switch (kind) {
    case Kind::docx:
        return book.normostrana ? normostranaDocx(book, path) : docxBookFile(book, true, path);
    case Kind::pdf:
        if (book.normostrana)
            return saveNormostranaBookPdf(book, path);
        if (book.print)
            return printPDF(book, *book.print, path);
        return saveBookPdf(book, path);
    case Kind::epub:
        return epub(book, path);
    case Kind::html:
        return writeText(path, bookHTML(book));
    case Kind::markdown:
        return writeText(path, bookMarkdown(book, QFileInfo(path).absolutePath()));
    case Kind::text:
        return writeText(path, TextTools::plainDocument(bookMarkdown(book)));
    }
    return std::nullopt;
}

std::optional<QString> writeSheet(const BookSpec& sheet, Kind kind, const QString& path)
{
    // Only the first chapter counts for the formats handled from it here, and an empty list gives
    // a default one. Unlike the book, a sheet saved as Markdown keeps its front matter and its own
    // note labels. The normostrana and print choices are not consulted.
    const BookChapter chapter = sheet.chapters.value(0);
    switch (kind) {
    case Kind::docx:
        return docxBookFile(sheet, false, path);
    case Kind::pdf:
        return saveSheetPdf(chapter, path);
    case Kind::epub:
        return epub(sheet, path);
    case Kind::html:
        return writeText(path, sheetHTML(sheet));
    case Kind::markdown:
        return writeText(path, withoutComments(chapter.markdown));
    case Kind::text:
        return writeText(path, TextTools::plainDocument(chapter.markdown));
    }
    return std::nullopt;
}

// The result is ok exactly when the list of problems is empty. The cover flag matters only then:
// it decides whether the text lists the cover among the things checked.
EpubReport epubReport(const QStringList& problems, bool hasCover, const QString& uiLanguage)
{
    if (problems.isEmpty()) {
        return {true, QCoreApplication::translate("Exporter", "E-kniha je v pořádku"),
                hasCover
                    ? QCoreApplication::translate(
                          "Exporter",
                          "Struktura EPUB 3 prošla kontrolou (archiv, balíček, metadata, obsah, "
                          "XHTML, obálka). Pro úplné ověření podle norem můžete soubor ještě projít "
                          "nástrojem EPUBCheck.")
                    : QCoreApplication::translate(
                          "Exporter", "Struktura EPUB 3 prošla kontrolou (archiv, balíček, metadata, obsah, "
                                      "XHTML). Pro úplné ověření podle norem můžete soubor ještě projít "
                                      "nástrojem EPUBCheck.")};
    }
    // The message counts all problems, while the details show at most the first eight: with 12
    // problems it says 12 and lists 8. mid accepts a shorter list as it is.
    const qsizetype n = problems.size();
    const QString word = TextTools::plural(n, uiLanguage, {"problém", "problémy", "problémů"},
                                           {"problém", "problémy", "problémov"}, {"problem", "problems"});
    return {false, QCoreApplication::translate("Exporter", "E-kniha má %1 %2").arg(n).arg(word),
            problems.mid(0, 8).join(QLatin1Char('\n'))};
}

} // namespace Exporter
