/*
 * Builds a book as a DOCX package, and makes the title and colophon pages that the PDF book uses
 * too. Each chapter goes from Markdown to HTML, where footnote references, tables and pictures
 * give way to text marks while their contents gather in collections shared by the whole book. The
 * marked HTML becomes a rich-text document, and docx writes all the documents into one package.
 * postprocessDocx then works the collected contents in, editor marks follow if asked for, and the
 * package is packed.
 */
#include "export/DocxBook.h"

#include "export/BookExport.h"
#include "export/BookLanguage.h"
#include "export/DocxMarks.h"
#include "export/DocxWriter.h"
#include "export/ExportImages.h"
#include "export/RichText.h"
#include "text/MarkdownHtml.h"
#include "text/TextTools.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

namespace Exporter {

namespace {

// "⟦FNn⟧" of chapter c becomes "⟦FNc.n⟧".
QString keyedFootnotes(const QString& html, int chapter)
{
    static const QRegularExpression mark(QStringLiteral("⟦FN(\\d+)⟧"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    if (!html.contains(QStringLiteral("⟦FN")))
        return html;
    QString out;
    // The end of the part of html already handled. The text between two matches is copied
    // unchanged, and the tail after the last match is added below the loop.
    qsizetype copied = 0;
    QRegularExpressionMatchIterator it = mark.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(html).mid(copied, m.capturedStart() - copied);
        // Rendering numbers the notes of every chapter from 1, so the chapter is needed to keep
        // them apart: "⟦FN3⟧" in chapter 2 becomes "⟦FN2.3⟧", the key docxBook files the note
        // under.
        out += DocxMarks::footnote(QString::number(chapter) + QLatin1Char('.') + m.captured(1));
        copied = m.capturedEnd();
    }
    out += QStringView(html).mid(copied);
    return out;
}

// Pictures inside the library become "⟦IMGn⟧" and join the list; the rest their placeholder.
QString takePictures(const QString& html, const std::optional<ImageBase>& base, QList<DocxImage>& images)
{
    QString out;
    qsizetype copied = 0;
    QRegularExpressionMatchIterator it = imgRegex().globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(html).mid(copied, m.capturedStart() - copied);
        copied = m.capturedEnd();
        const QString alt = m.captured(1);
        // The address comes from an HTML attribute, so its entities are undone before it is
        // resolved. base is dereferenced on the next line only when a path came back, which relies
        // on imageURL giving none without a base.
        const std::optional<QString> path = imageURL(unescapeHtml(m.captured(2)), base);
        std::optional<LocalImage> image = path ? localImage(*path, base->root) : std::nullopt;
        if (!image) {
            // alt goes back into the HTML and therefore stays escaped here, while the image record
            // below takes it unescaped.
            out += imagePlaceholder(alt);
            continue;
        }
        images.append(
            {QFileInfo(image->path).fileName(), std::move(image->bytes), image->points, unescapeHtml(alt)});
        // The number is the list's size after the append, so marks count from 1, and they stay
        // unique across chapters because the list is shared by the whole book.
        out += DocxMarks::image(int(images.size()));
    }
    if (copied == 0)
        return html;
    out += QStringView(html).mid(copied);
    return out;
}

QFont systemFont(double points)
{
    // A default QFont is the application's font; only its size is changed.
    QFont font;
    font.setPointSizeF(points);
    return font;
}

} // namespace

std::unique_ptr<QTextDocument> titlePage(const BookSpec& book)
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextBlockFormat title = centred;
    title.setTopMargin(220);
    title.setBottomMargin(18);
    QFont titleFont(QStringLiteral("serif"));
    titleFont.setStyleHint(QFont::Serif);
    titleFont.setPointSizeF(32);
    titleFont.setWeight(QFont::DemiBold);
    QTextCharFormat titleFormat;
    titleFormat.setFont(titleFont);
    // The colour is set because text without one is drawn in the palette's text colour, which may
    // be light on a dark desktop.
    titleFormat.setForeground(Qt::black);
    // A new document already holds one empty block. The title formats that block instead of
    // inserting another, which would leave an empty line above it.
    cursor.setBlockFormat(title);
    cursor.insertText(book.title, titleFormat);
    if (!book.author.isEmpty()) {
        QFont authorFont = systemFont(16);
        authorFont.setItalic(true);
        QTextCharFormat authorFormat;
        authorFormat.setFont(authorFont);
        authorFormat.setForeground(Qt::darkGray);
        cursor.insertBlock(centred);
        cursor.insertText(book.author, authorFormat);
    }
    return document;
}

std::unique_ptr<QTextDocument> colophonPage(const Colophon& colophon, const QString& author,
                                            const QString& language)
{
    auto document = std::make_unique<QTextDocument>();
    const QStringList lines = colophon.lines(author, language);
    QTextCursor cursor(document.get());
    QTextBlockFormat plain;
    plain.setLineHeight(2, QTextBlockFormat::LineDistanceHeight);
    QTextBlockFormat first = plain;
    // Only the first line has the large margin that pushes the text down the page. It takes the
    // document's existing empty block, and each later line inserts its own.
    first.setTopMargin(430);
    QTextCharFormat small;
    small.setFont(systemFont(9));
    small.setForeground(Qt::darkGray);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == 0)
            cursor.setBlockFormat(first);
        else
            cursor.insertBlock(plain);
        cursor.insertText(lines[i], small);
    }
    return document;
}

std::optional<QByteArray> docxBook(const BookSpec& book, bool withTitlePage, QString* error,
                                   const EditorMarks* editorMarks)
{
    QHash<QString, QString> notes;
    QList<DocxImage> images;
    QList<DocxTable> tables;
    std::vector<std::unique_ptr<QTextDocument>> documents;
    QList<DocxPage> pages;
    const QString language = bookLanguage(book);

    if (withTitlePage) {
        documents.push_back(titlePage(book));
        // pages keeps bare pointers to documents that the vector owns. The vector may grow without
        // moving the documents themselves, but it has to outlive the call to docx.
        pages.append({documents.back().get(), true});
        if (book.colophon) {
            documents.push_back(colophonPage(*book.colophon, book.author, language));
            pages.append({documents.back().get(), true});
        }
    }
    for (qsizetype i = 0; i < book.chapters.size(); ++i) {
        const BookChapter& chapter = book.chapters[i];
        const int c = int(i + 1);
        const TextTools::ExtractedFootnotes extracted =
            TextTools::extractFootnotes(withoutComments(chapter.markdown));
        // The keys follow the order of the notes, counted from 1: the third note of chapter 2 is
        // stored under "2.3".
        for (qsizetype n = 0; n < extracted.notes.size(); ++n)
            notes.insert(QStringLiteral("%1.%2").arg(c).arg(n + 1),
                         TextTools::plain(extracted.notes[n]).trimmed());
        QString html = TextTools::html(chapter.markdown, TextTools::FootnoteStyle::markers, QString());
        // Footnotes are keyed before the tables are taken out, so a reference inside a cell
        // already carries its chapter number. Pictures are taken last, from the HTML that extract
        // gives back.
        html = keyedFootnotes(html, c);
        html = DocxTable::extract(html, tables);
        html = takePictures(html, chapter.baseURL, images);
        documents.push_back(attributedText(html, chapter.title));
        // Without page breaks the chapters run on after an empty line.
        pages.append({documents.back().get(), book.pageBreaks || i == 0});
    }

    DocxPackage package = docx(pages, book.title, book.author, language);
    if (!notes.isEmpty() || !images.isEmpty() || !tables.isEmpty())
        postprocessDocx(package, notes, images, tables);
    // Applied after the collected contents are in place, so this step sees the completed package.
    if (editorMarks)
        applyEditorMarks(package, *editorMarks);
    return package.pack(error);
}

} // namespace Exporter
