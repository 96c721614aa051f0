#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <utility>

class QIODevice;

// An open PDF as research uses it: its pages drawn, the words on them, and the highlights and
// pop-up notes kept in the file as standard annotations. Poppler does the work, in the extras
// module (platform/Extras); PdfModel is written against this.
class PdfDocument {
public:
    // A word's box is in PDF points with the origin at the page's top left.
    struct Word {
        QString text;
        QRectF box;
        bool spaceAfter = true;
    };
    // A highlight (/Highlight, the marked text as its contents) or a pop-up note (/Text). The
    // box is in fractions of the page's size, origin top left; colour and opacity are read only
    // when the mark is added.
    struct Mark {
        QString text;
        QRectF box;
        bool isHighlight = false;
        QColor color;
        double opacity = 1;
    };

    // The module's entry: the document of a file, or none for a file that is not a readable
    // PDF (a locked one included).
    static constexpr char openEntry[] = "openPdf";
    using Open = PdfDocument* (*)(const QString& path);

    virtual ~PdfDocument() = default;

    virtual int pageCount() const = 0;
    // In points; empty for a page that is not there.
    virtual QSizeF pageSize(int page) const = 0;
    virtual QImage render(int page, double dotsPerInch) const = 0;
    virtual QList<Word> words(int page) const = 0;
    // The page's highlights (not the other text marks) and notes.
    virtual QList<Mark> marks(int page) const = 0;
    // Adds marks to pages (page, mark); `takeBackAdded` removes those of the last call again.
    virtual void add(const QList<std::pair<int, Mark>>& marks) = 0;
    virtual void takeBackAdded() = 0;
    // Writes the document with its changes; false when it could not be written.
    virtual bool write(QIODevice* device) = 0;

    // The file's document through the module. None for a file that is not a readable PDF, and
    // none when the module cannot be loaded, with `reason` saying why.
    static std::unique_ptr<PdfDocument> open(const QString& path, QString* reason);
};
