#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class PagePictures;
class QPagedPaintDevice;
class QPainter;
class QTextDocument;

// Page sources (a title page, a colophon, chapters, or one whole sheet) laid into pages of a
// fixed size, each source starting on a new page, then painted page by page on a PDF writer or a
// printer. Every source is laid out once at the text width; a page is the run of its lines that
// fits the text height, shortened where the page-break rules say so.
class PaginatedDocumentView {
public:
    // Mirrored book margins: the spine is on the left of right-hand pages (even page indices).
    struct Mirror {
        double inner = 0;
        double outer = 0;
        // From this page-source index on, every source starts on a right-hand page.
        int rectoFrom = 0;
    };

    // Where the layout stops; a source that needs more pages fails the job.
    static constexpr int maxPages = 5000;

    PaginatedDocumentView(std::vector<std::unique_ptr<QTextDocument>> pages, QSizeF pageSize,
                          QMarginsF margins, std::optional<Mirror> mirror);
    ~PaginatedDocumentView();
    PaginatedDocumentView(const PaginatedDocumentView&) = delete;
    PaginatedDocumentView& operator=(const PaginatedDocumentView&) = delete;

    // Why the pages do not hold the whole text (a paragraph that could not be laid out, more pages
    // than the limit), or none when they do. Pages that failed must not be printed as a result.
    const std::optional<QString>& failure() const { return m_failure; }

    QSizeF pageSize() const { return m_pageSize; }
    int pageCount() const { return m_pageCount; }
    QMarginsF margins() const { return m_margins; }

    bool pageNumbers = false;
    // Page k + 1 is numbered k + 1 − numberOffset; numbers below 1 are not drawn.
    int numberOffset = 0;
    QFont numberFont;

    // The pages a print job asks for: at least one.
    int pageRange() const;
    // Page n, counted from 1, on the strip of all pages one below the other.
    QRectF rectForPage(int n) const;
    // The text of a page that the layout put there (sources by index, in points from the text
    // area's top); for checks of the layout.
    struct Slice {
        int page = 0;
        int source = 0;
        double from = 0;
        double height = 0;
        // From `from` to the bottom of the page's last line.
        double textHeight = 0;
        double x = 0;
        // Blocks whose first lines are on an earlier page.
        QList<int> continued;
    };
    const QList<Slice>& slices() const { return m_slices; }

    // Every page on the device, which must already be set to the page size; the painter is
    // active on it. Lengths are scaled from points to the device's resolution.
    void paint(QPainter& painter, QPagedPaintDevice& device) const;

    // The body size of a source: the font size that covers most of its characters.
    static double bodySize(const QTextDocument& document);

private:
    void layOut(int source);

    // Draws the sources' pictures; it outlives them.
    std::unique_ptr<PagePictures> m_pictures;
    // Every source lays out in points, whatever screen the program runs on.
    QImage m_points;
    std::vector<std::unique_ptr<QTextDocument>> m_storages;
    QSizeF m_pageSize;
    QMarginsF m_margins;
    std::optional<Mirror> m_mirror;
    int m_pageCount = 0;
    double m_width = 0;
    double m_height = 0;
    QList<Slice> m_slices;
    std::optional<QString> m_failure;
};
