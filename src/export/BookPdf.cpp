#include "export/BookPdf.h"

#include "export/DocxBook.h"
#include "export/PaginatedDocument.h"
#include "export/PdfExport.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <limits>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace Exporter {

namespace {

constexpr double kPointsPerMM = 72 / 25.4;

} // namespace

std::vector<std::unique_ptr<QTextDocument>> bookPages(const BookSpec& book)
{
    std::vector<std::unique_ptr<QTextDocument>> pages;
    pages.push_back(titlePage(book));
    if (book.colophon)
        pages.push_back(colophonPage(*book.colophon, book.author));
    if (book.pageBreaks) {
        for (const BookChapter& chapter : book.chapters)
            pages.push_back(chapterPage(chapter));
        return pages;
    }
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

bool setPrintBoxes(const QString& path, double bleed)
{
    try {
        QPDF pdf;
        pdf.processFile(QFile::encodeName(path).constData());
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
            const QPDFObjectHandle::Rectangle media = page.getMediaBox().getArrayAsRectangle();
            const QPDFObjectHandle::Rectangle trim(media.llx + bleed, media.lly + bleed, media.urx - bleed,
                                                   media.ury - bleed);
            QPDFObjectHandle object = page.getObjectHandle();
            object.replaceKey("/BleedBox", QPDFObjectHandle::newFromRectangle(media));
            object.replaceKey("/TrimBox", QPDFObjectHandle::newFromRectangle(trim));
        }
        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        writer.write();
        const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        // The source is read lazily while it is written out, so the new file replaces it whole.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(reinterpret_cast<const char*>(buffer->getBuffer()), qint64(buffer->getSize()));
        return file.commit();
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<QString> printPDF(const BookSpec& book, const PrintSpec& spec, const QString& path)
{
    const double b = spec.bleedMM * kPointsPerMM;
    const QSizeF trim = spec.trimSize();
    const QSizeF paper(trim.width() + 2 * b, trim.height() + 2 * b);
    const int front = book.colophon ? 2 : 1;
    PaginatedDocumentView::Mirror mirror;
    mirror.inner = spec.innerMM * kPointsPerMM;
    mirror.outer = spec.outerMM * kPointsPerMM;
    mirror.rectoFrom = spec.rectoChapters ? front : std::numeric_limits<int>::max();
    PaginatedDocumentView view(bookPages(book), paper,
                               QMarginsF(b, 18 * kPointsPerMM + b, b, 22 * kPointsPerMM + b), mirror);
    view.pageNumbers = true;
    view.numberOffset = front;
    if (writePdf(view, path, book.title))
        return QCoreApplication::translate("Exporter", "Tiskové PDF se nepodařilo vytvořit.");
    // A file that cannot be reopened stays as printed, without the boxes.
    setPrintBoxes(path, b);
    return std::nullopt;
}

} // namespace Exporter
