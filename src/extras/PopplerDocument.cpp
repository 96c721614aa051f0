/*
 * Opens a PDF with Poppler, reads its page sizes, images, words and marks, and writes it out with
 * marks added. Marks enter the open document through add, write saves it as it then stands, and
 * takeBackAdded removes them again. Between these steps m_added keeps the pages and annotations
 * alive. Pages count from 0.
 */
#include "extras/PopplerDocument.h"

#include <QIODevice>
#include <poppler/qt6/poppler-annotation.h>
#include <poppler/qt6/poppler-qt6.h>
#include <vector>

namespace {

class Document final : public PdfDocument {
public:
    explicit Document(std::unique_ptr<Poppler::Document> document) : m_document(std::move(document)) {}

    int pageCount() const override { return m_document->numPages(); }

    // The size is in points, 72 to the inch; a page number out of range gives an invalid size.
    QSizeF pageSize(int page) const override
    {
        if (page < 0 || page >= pageCount())
            return {};
        const std::unique_ptr<Poppler::Page> p = m_document->page(page);
        return p ? p->pageSizeF() : QSizeF();
    }

    // At 72 dots per inch a point becomes one pixel, so a page 612 points wide is 1224 pixels wide
    // at 144. A page that cannot be had gives a null image.
    QImage render(int page, double dotsPerInch) const override
    {
        const std::unique_ptr<Poppler::Page> p = m_document->page(page);
        if (!p)
            return {};
        m_document->setRenderHint(Poppler::Document::Antialiasing);
        m_document->setRenderHint(Poppler::Document::TextAntialiasing);
        return p->renderToImage(dotsPerInch, dotsPerInch);
    }

    QList<Word> words(int page) const override
    {
        QList<Word> list;
        if (const std::unique_ptr<Poppler::Page> p = m_document->page(page)) {
            // The boxes are in points, and the flag for a following space lets a caller join the
            // words into running text again.
            for (const std::unique_ptr<Poppler::TextBox>& box : p->textList())
                list.append({box->text(), box->boundingBox(), box->hasSpaceAfter()});
        }
        return list;
    }

    // Collects highlights and text notes. Unlike the boxes of words, a mark's box is in fractions
    // of the page from 0 to 1. Colour and opacity are not read from the file: the marks carry an
    // empty colour and an opacity of 1.
    QList<Mark> marks(int page) const override
    {
        QList<Mark> list;
        const std::unique_ptr<Poppler::Page> p = m_document->page(page);
        if (!p)
            return list;
        for (const std::unique_ptr<Poppler::Annotation>& annotation : p->annotations()) {
            const Poppler::Annotation::SubType type = annotation->subType();
            bool highlight = false;
            if (type == Poppler::Annotation::AHighlight) {
                // The subtype has just been checked, which makes the static cast valid.
                const auto* marked = static_cast<const Poppler::HighlightAnnotation*>(annotation.get());
                // Underlines, squiggles and strike-outs share the class but are other marks.
                if (marked->highlightType() != Poppler::HighlightAnnotation::Highlight)
                    continue;
                highlight = true;
            } else if (type != Poppler::Annotation::AText) {
                continue;
            }
            list.append({annotation->contents(), annotation->boundary(), highlight, {}, 1});
        }
        return list;
    }

    void add(const QList<std::pair<int, Mark>>& marks) override
    {
        // Just the newest batch can be taken back: clearing lets go of an earlier one without
        // removing it from its pages.
        m_added.clear();
        for (const auto& [index, mark] : marks) {
            std::unique_ptr<Poppler::Page> page = m_document->page(index);
            if (!page)
                continue;
            std::unique_ptr<Poppler::Annotation> annotation = mark.isHighlight ? highlight(mark) : note(mark);
            // Box and text are set before the page takes the annotation, because addAnnotation
            // creates the PDF object from the properties it finds. Marks for pages that do not
            // exist have been skipped by then.
            annotation->setBoundary(mark.box);
            annotation->setContents(mark.text);
            page->addAnnotation(annotation.get());
            // The page is kept beside its annotation because removing one later goes through its
            // page object.
            m_added.emplace_back(std::move(page), std::move(annotation));
        }
    }

    // Brings the open document back to its state before the last add, so it belongs after write. A
    // second call finds the list empty and does nothing.
    void takeBackAdded() override
    {
        // The page deletes an annotation it removes.
        for (auto& [page, annotation] : m_added)
            page->removeAnnotation(annotation.release());
        m_added.clear();
    }

    bool write(QIODevice* device) override
    {
        const std::unique_ptr<Poppler::PDFConverter> converter = m_document->pdfConverter();
        converter->setOutputDevice(device);
        // Without this option the converter would write the document as it was loaded, leaving out
        // the added marks.
        converter->setPDFOptions(Poppler::PDFConverter::WithChanges);
        return converter->convert();
    }

private:
    static std::unique_ptr<Poppler::Annotation> highlight(const Mark& mark)
    {
        auto made = std::make_unique<Poppler::HighlightAnnotation>();
        made->setHighlightType(Poppler::HighlightAnnotation::Highlight);
        // The corners run around the box from the top left, in the same page fractions as the box
        // itself. The empty braces leave both cap flags false.
        Poppler::HighlightAnnotation::Quad quad{};
        quad.points[0] = mark.box.topLeft();
        quad.points[1] = mark.box.topRight();
        quad.points[2] = mark.box.bottomRight();
        quad.points[3] = mark.box.bottomLeft();
        quad.feather = 0.1;
        made->setHighlightQuads({quad});
        Poppler::Annotation::Style style;
        style.setColor(mark.color);
        style.setOpacity(mark.opacity);
        made->setStyle(style);
        return made;
    }

    // Linked makes an icon on the page that holds the text, in contrast to text written on the
    // page itself. The mark's opacity is used for highlights alone.
    static std::unique_ptr<Poppler::Annotation> note(const Mark& mark)
    {
        auto made = std::make_unique<Poppler::TextAnnotation>(Poppler::TextAnnotation::Linked);
        made->setTextIcon(QStringLiteral("Note"));
        Poppler::Annotation::Style style;
        style.setColor(mark.color);
        made->setStyle(style);
        return made;
    }

    std::unique_ptr<Poppler::Document> m_document;
    // The marks of the last `add`, which go before the document does.
    std::vector<std::pair<std::unique_ptr<Poppler::Page>, std::unique_ptr<Poppler::Annotation>>> m_added;
};

} // namespace

namespace PopplerDocument {

PdfDocument* open(const QString& path)
{
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    // A locked document needs a password, and none can be given here, so it counts as one that did
    // not open. On success the caller owns the returned object.
    if (!document || document->isLocked())
        return nullptr;
    return new Document(std::move(document));
}

} // namespace PopplerDocument
