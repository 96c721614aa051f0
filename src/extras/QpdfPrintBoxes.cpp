/*
 * Gives each page of a PDF exact print boxes and rewrites the file under the same path. A page's
 * content and annotations are first moved to fit the exact paper, then the boxes are replaced. The
 * result is built in memory and takes the old file's place at commit. When qpdf throws, as on a
 * damaged file, the answer is false and the old file stays.
 */
#include "extras/QpdfPrintBoxes.h"

#include <QFile>
#include <QSaveFile>
// Nothing here uses qpdf's old PointerHolder.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace QpdfPrintBoxes {

bool set(const QString& path, QSizeF paper, double bleed)
{
    try {
        QPDF pdf;
        pdf.processFile(QFile::encodeName(path).constData());
        const QPDFObjectHandle::Rectangle exact(0, 0, paper.width(), paper.height());
        // The paper includes the bleed on all four sides, in points: 612 × 792 with a bleed of 9
        // trims to the corners 9, 9 and 603, 783.
        const QPDFObjectHandle::Rectangle trim(bleed, bleed, paper.width() - bleed, paper.height() - bleed);
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
            // The page was printed on whole points, its top edge where the exact page's is: the
            // content moves with that edge, so nothing shifts against the trim.
            const QPDFObjectHandle::Rectangle media = page.getMediaBox().getArrayAsRectangle();
            // PDF coordinates start at the bottom left, so equal top edges need a vertical shift:
            // a page printed 842 high for an exact 841.89 moves by -0.11.
            const double dx = -media.llx;
            const double dy = paper.height() - media.ury;
            if (dx != 0 || dy != 0) {
                const std::string shift = "q 1 0 0 1 " + QPDFObjectHandle::newReal(dx, 6).unparse() + ' ' +
                                          QPDFObjectHandle::newReal(dy, 6).unparse() + " cm\n";
                // The saved and restored graphics state encloses the old content, so the shift
                // ends with it. The line breaks keep the added operators apart from the page's
                // own.
                page.addPageContents(QPDFObjectHandle::newStream(&pdf, shift), true);
                page.addPageContents(QPDFObjectHandle::newStream(&pdf, "\nQ\n"), false);
                // Annotations such as links lie outside the page content and do not follow its
                // shift, so their rectangles move by the same amounts.
                for (QPDFAnnotationObjectHelper& annotation : page.getAnnotations()) {
                    const QPDFObjectHandle::Rectangle r = annotation.getRect();
                    annotation.getObjectHandle().replaceKey(
                        "/Rect", QPDFObjectHandle::newFromRectangle(QPDFObjectHandle::Rectangle(
                                     r.llx + dx, r.lly + dy, r.urx + dx, r.ury + dy)));
                }
            }
            QPDFObjectHandle object = page.getObjectHandle();
            object.replaceKey("/MediaBox", QPDFObjectHandle::newFromRectangle(exact));
            // Without a crop box the media box applies; an old one could still cut the page to its
            // former size.
            object.removeKey("/CropBox");
            object.replaceKey("/BleedBox", QPDFObjectHandle::newFromRectangle(exact));
            object.replaceKey("/TrimBox", QPDFObjectHandle::newFromRectangle(trim));
        }
        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        writer.write();
        const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        // The source is read lazily while it is written out, so the new file replaces it whole.
        QSaveFile file(path);
        const qint64 size = qint64(buffer->getSize());
        // Leaving before commit makes QSaveFile drop its temporary file, so a short write never
        // reaches the path.
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char*>(buffer->getBuffer()), size) != size || !file.flush())
            return false;
        return file.commit();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace QpdfPrintBoxes
