/*
 * Lays a book out as a list of rich-text documents and prints them to a PDF whose paper is larger
 * than the trim size by the bleed on every side. bookPages builds the title page, the colophon
 * page if there is one, and the chapters. printPDF works out the geometry, gives those documents
 * to the paginated view and passes writePrintReady a callback that sets the boxes. Errors come
 * back as translated text, and an empty optional means success.
 */
#include "export/BookPdf.h"

#include "export/BookLanguage.h"
#include "export/DocxBook.h"
#include "export/PaginatedDocument.h"
#include "export/PdfExport.h"
#include "export/PrintBoxes.h"
#include "platform/SystemError.h"
#include "platform/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <functional>
#include <limits>

namespace Exporter {

namespace {

constexpr double kPointsPerMM = 72 / 25.4;

// qpdf reads and rewrites a named file, so the pages are printed into a working file first;
// only the finished PDF goes to the destination, written as every export is.
std::optional<QString> writePrintReady(const PaginatedDocumentView& view, const QString& title,
                                       const QString& path,
                                       const std::function<void(const QString& printed)>& setBoxes)
{
    const auto failed = [&](const QString& reason) {
        return QCoreApplication::translate("Exporter", "Tiskové PDF „%1“ se nepodařilo vytvořit: %2.")
            .arg(QFileInfo(path).fileName(), reason);
    };
    // The real name exists only after open() has replaced the X's; the file is removed when this
    // object goes out of scope, on the error returns too.
    QTemporaryFile printed(QDir::tempPath() + QStringLiteral("/vellora-print-XXXXXX.pdf"));
    if (!printed.open())
        return failed(SystemError::ofFile(printed));
    // setBoxes opens the file by its name, so the buffered bytes must be flushed to it first.
    if (!paintPdf(view, printed, title) || printed.error() != QFileDevice::NoError || !printed.flush())
        return failed(SystemError::ofFile(printed));
    setBoxes(printed.fileName());
    // Read through a second handle opened by name, because setBoxes changes the file by name and
    // not through the handle used for printing.
    QFile finished(printed.fileName());
    if (!finished.open(QIODevice::ReadOnly))
        return failed(SystemError::ofFile(finished));
    if (const std::optional<QString> reason = TextFile::writeThrough(path, finished.readAll()))
        return failed(*reason);
    return std::nullopt;
}

} // namespace

std::vector<std::unique_ptr<QTextDocument>> bookPages(const BookSpec& book)
{
    std::vector<std::unique_ptr<QTextDocument>> pages;
    pages.push_back(titlePage(book));
    if (book.colophon)
        pages.push_back(colophonPage(*book.colophon, book.author, bookLanguage(book)));
    if (book.pageBreaks) {
        for (const BookChapter& chapter : book.chapters)
            pages.push_back(chapterPage(chapter));
        return pages;
    }
    // Without page breaks all chapters share one document. Of the two blocks inserted between
    // chapters the first stays as the empty line and the second receives the next chapter; their
    // default formats keep the previous chapter's formatting from running on.
    auto all = std::make_unique<QTextDocument>();
    QTextCursor end(all.get());
    for (qsizetype i = 0; i < book.chapters.size(); ++i) {
        if (i > 0) {
            end.insertBlock(QTextBlockFormat(), QTextCharFormat());
            end.insertBlock(QTextBlockFormat(), QTextCharFormat());
        }
        const std::unique_ptr<QTextDocument> chapter = chapterPage(book.chapters[i]);
        end.insertFragment(QTextDocumentFragment(chapter.get()));
    }
    pages.push_back(std::move(all));
    return pages;
}

std::optional<QString> printPDF(const BookSpec& book, const PrintSpec& spec, const QString& path)
{
    // The trim size is in points like b: a trim of 420 × 595 with b = 8.5 gives paper of 437 ×
    // 612.
    const double b = spec.bleedMM * kPointsPerMM;
    const QSizeF trim = spec.trimSize();
    const QSizeF paper(trim.width() + 2 * b, trim.height() + 2 * b);
    // Without the module that sets the boxes the file would not be print-ready: nothing is written.
    QString missing;
    const SetPrintBoxes setPrintBoxes = printBoxes(&missing);
    if (!setPrintBoxes)
        return QCoreApplication::translate("Exporter", "Tiskové PDF nelze vytvořit: %1.").arg(missing);
    // The number of documents bookPages puts before the first chapter; the two must change
    // together, since the page numbers and the right-hand chapter starts count from it.
    const int front = book.colophon ? 2 : 1;
    PaginatedDocumentView::Mirror mirror;
    mirror.inner = spec.innerMM * kPointsPerMM;
    mirror.outer = spec.outerMM * kPointsPerMM;
    mirror.rectoFrom = spec.rectoChapters ? front : std::numeric_limits<int>::max();
    // The 18 mm above and 22 mm below are measured from the trim edge, so the bleed is added to
    // them. The side margins hold the bleed alone, as the inner and outer margins come through
    // mirror.
    PaginatedDocumentView view(bookPages(book), paper,
                               QMarginsF(b, 18 * kPointsPerMM + b, b, 22 * kPointsPerMM + b), mirror);
    view.pageNumbers = true;
    view.numberOffset = front;
    if (view.failure())
        return view.failure();
    return writePrintReady(view, book.title, path, [&](const QString& printed) {
        // A file that cannot be reopened stays as printed, without the boxes.
        setPrintBoxes(printed, paper, b);
    });
}

} // namespace Exporter
