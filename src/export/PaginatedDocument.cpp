#include "export/PaginatedDocument.h"

#include "export/PageBreak.h"
#include "export/PagePictures.h"
#include "export/RichText.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

// Layout positions are floating-point sums; a line that ends this close to the page edge fits.
constexpr double kFitSlack = 0.01;

// A line with the block it belongs to and its number in that block's layout.
struct LaidLine {
    Exporter::PageLine line;
    int block = 0;
    int index = 0;
};

// The lines of every paragraph, or none when a paragraph has no lines to show: its text would be
// missing from the pages.
std::optional<QList<LaidLine>> linesOf(const QTextDocument& document)
{
    const double inherited = document.defaultFont().pointSizeF();
    QList<LaidLine> lines;
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* text = block.layout();
        if (!text || text->lineCount() == 0)
            return std::nullopt;
        const QRectF rect = layout->blockBoundingRect(block);
        const double origin = rect.top() - text->boundingRect().top();
        const QString content = block.text();
        const bool heading = Exporter::keepsWithNext(block.blockFormat());
        double rest = 0;
        for (int i = 0; i < text->lineCount(); ++i)
            rest += text->lineAt(i).height();
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            rest -= line.height();
            Exporter::PageLine page;
            page.top = origin + line.y();
            page.height = line.height();
            page.start = block.position() + line.textStart();
            page.paragraphStart = block.position();
            page.paragraphEnd = block.position() + block.length();
            // A line's text leaves out the paragraph separator; the last line ends with it.
            page.end = i == text->lineCount() - 1 ? page.paragraphEnd : page.start + line.textLength();
            page.blank = content.mid(line.textStart(), line.textLength()).trimmed().isEmpty();
            page.fontSize = inherited;
            page.heading = heading;
            const QTextBlock::iterator fragments = block.begin();
            for (QTextBlock::iterator it = fragments; !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (fragment.position() + fragment.length() > page.start) {
                    page.fontSize = Exporter::pointSize(fragment.charFormat(), inherited);
                    break;
                }
            }
            page.restHeight = rest;
            lines.append(LaidLine{page, block.blockNumber(), i});
        }
    }
    // Cells of one table row lie side by side; the page cuts across them by height.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const LaidLine& a, const LaidLine& b) { return a.line.top < b.line.top; });
    return lines;
}

// The lines of a block that a page shows, painted one by one: asked to draw a block from a clip
// that starts below its first line, QTextLayout also draws the last line above the clip, which
// the painter's clip hides from sight but not from the PDF's text.
void drawLinesOfBlock(QPainter& painter, const QTextDocument& document, const QTextBlock& block, double from,
                      double to)
{
    const QTextLayout* text = block.layout();
    // The corner of the block's rectangle is where its layout stands on the page, which is where
    // its lines are drawn from; the pages were cut by line tops measured as linesOf() measures
    // them.
    const QRectF rect = document.documentLayout()->blockBoundingRect(block);
    const double measuredTop = rect.top() - text->boundingRect().top();
    const QBrush background = block.blockFormat().background();
    painter.setPen(Qt::black);
    for (int i = 0; i < text->lineCount(); ++i) {
        const QTextLine line = text->lineAt(i);
        const double top = measuredTop + line.y();
        if (top + kFitSlack < from || top + kFitSlack >= to)
            continue;
        if (background.style() != Qt::NoBrush)
            painter.fillRect(QRectF(rect.left(), rect.top() + line.y(), rect.width(), line.height()),
                             background);
        line.draw(&painter, rect.topLeft());
    }
}

QString tooManyPages()
{
    return QCoreApplication::translate("Exporter",
                                       "Text by zabral víc než %1 stran; tolik stran jeden soubor nepojme.")
        .arg(PaginatedDocumentView::maxPages);
}

} // namespace

PaginatedDocumentView::PaginatedDocumentView(std::vector<std::unique_ptr<QTextDocument>> pages,
                                             QSizeF pageSize, QMarginsF margins, std::optional<Mirror> mirror)
    : m_pictures(std::make_unique<PagePictures>()), m_points(1, 1, QImage::Format_RGB32),
      m_storages(std::move(pages)), m_pageSize(pageSize), m_margins(margins), m_mirror(mirror)
{
    m_points.setDotsPerMeterX(int(std::lround(72 / 0.0254)));
    m_points.setDotsPerMeterY(int(std::lround(72 / 0.0254)));
    numberFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    numberFont.setPointSizeF(9);
    m_width = pageSize.width() - margins.left() - margins.right();
    if (m_mirror)
        m_width -= m_mirror->inner + m_mirror->outer;
    m_height = pageSize.height() - margins.top() - margins.bottom();
    for (int i = 0; i < int(m_storages.size()) && !m_failure; ++i)
        layOut(i);
}

PaginatedDocumentView::~PaginatedDocumentView() = default;

double PaginatedDocumentView::bodySize(const QTextDocument& document)
{
    const double inherited = document.defaultFont().pointSizeF();
    QHash<double, qint64> counts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            counts[Exporter::pointSize(it.fragment().charFormat(), inherited)] += it.fragment().length();
    double size = 12;
    qint64 most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // Of two sizes covering as many characters, the smaller one is the body.
        if (it.value() > most || (it.value() == most && it.key() < size)) {
            most = it.value();
            size = it.key();
        }
    }
    return size;
}

void PaginatedDocumentView::layOut(int source)
{
    if (m_pageCount >= maxPages) {
        m_failure = tooManyPages();
        return;
    }
    if (m_mirror && source >= m_mirror->rectoFrom && m_pageCount % 2 == 1)
        ++m_pageCount;
    QTextDocument& document = *m_storages[size_t(source)];
    document.documentLayout()->setPaintDevice(&m_points);
    m_pictures->install(document);
    document.setDocumentMargin(0);
    document.setTextWidth(m_width);
    // Nothing may reach past the column, where the page would cut it off. The line that holds a
    // picture is taller than the picture by the descent of the text beside it.
    Exporter::fitPicturesToArea(document, QSizeF(m_width, 0.9 * m_height));
    Exporter::fitTablesToWidth(document, m_width);
    Exporter::wrapCodeToWidth(document, m_width);
    // Qt lays a document out lazily: a first stretch at once, the rest from timers of the thread's
    // event loop, which an export thread does not run. Without the whole layout the pages would
    // end where that stretch does.
    document.documentLayout()->documentSize();
    const double body = bodySize(document);
    const std::optional<QList<LaidLine>> laidOut = linesOf(document);
    if (!laidOut) {
        m_failure = QCoreApplication::translate(
            "Exporter", "Část textu se nepodařilo rozložit do stránek; soubor by nebyl úplný.");
        return;
    }
    const QList<LaidLine>& laid = *laidOut;
    QList<Exporter::PageLine> lines;
    lines.reserve(laid.size());
    for (const LaidLine& line : laid)
        lines.append(line.line);

    double spaceAbove = std::max(0.0, document.firstBlock().blockFormat().topMargin());
    if (!lines.isEmpty()) {
        double bottom = 0;
        for (const Exporter::PageLine& line : std::as_const(lines))
            bottom = std::max(bottom, line.top + line.height);
        // A source that fits on one page but not below the space it asks above (the colophon,
        // set low for A4, on a smaller page) ends at the page's foot rather than spill onto the
        // next page.
        const double text = bottom - lines[0].top;
        if (text <= m_height + kFitSlack && text + spaceAbove > m_height)
            spaceAbove = std::max(0.0, m_height - text);
    }
    qsizetype first = 0;
    while (true) {
        Slice slice;
        slice.page = m_pageCount;
        slice.source = source;
        slice.x = m_margins.left();
        if (m_mirror)
            slice.x += m_pageCount % 2 == 0 ? m_mirror->inner : m_mirror->outer;
        ++m_pageCount;
        if (first >= lines.size()) {
            slice.height = m_height;
            slice.textHeight = m_height;
            m_slices.append(slice);
            return;
        }
        // Qt sets a source's first paragraph at the top whatever space it asks above itself; the
        // first page keeps that space (the title page's and the colophon's distance from the
        // top) as long as the line still fits. Later pages start with their first line.
        const bool keepsSpaceAbove =
            first == 0 && lines[0].top + lines[0].height + spaceAbove <= m_height + kFitSlack;
        const double from = lines[first].top - (keepsSpaceAbove ? spaceAbove : 0);
        qsizetype end = first + 1;
        while (end < lines.size() && lines[end].top + lines[end].height - from <= m_height + kFitSlack)
            ++end;
        if (end < lines.size()) {
            QList<Exporter::PageLine> page = lines.mid(first, end - first);
            for (Exporter::PageLine& line : page)
                line.top -= from;
            if (const std::optional<double> h = Exporter::pageBreakAdjustment(page, m_height, body)) {
                qsizetype shorter = first;
                while (shorter < end && lines[shorter].top + lines[shorter].height - from <= *h + kFitSlack)
                    ++shorter;
                if (shorter > first)
                    end = shorter;
            }
        }
        slice.from = from;
        slice.textHeight = lines[end - 1].top + lines[end - 1].height - from;
        slice.height = end < lines.size() ? std::min(m_height, lines[end].top - from) : m_height;
        // Lines are in order of height, so a block met here first with a later line has begun on
        // an earlier page.
        QSet<int> seen;
        for (qsizetype i = first; i < end; ++i) {
            if (!seen.contains(laid[i].block) && laid[i].index > 0)
                slice.continued.append(laid[i].block);
            seen.insert(laid[i].block);
        }
        m_slices.append(slice);
        first = end;
        if (first >= lines.size())
            return;
        if (m_pageCount >= maxPages) {
            m_failure = tooManyPages();
            return;
        }
    }
}

int PaginatedDocumentView::pageRange() const
{
    return std::max(1, m_pageCount);
}

QRectF PaginatedDocumentView::rectForPage(int n) const
{
    return QRectF(QPointF(0, (n - 1) * m_pageSize.height()), m_pageSize);
}

void PaginatedDocumentView::paint(QPainter& painter, QPagedPaintDevice& device) const
{
    const double scale = device.logicalDpiX() / 72.0;
    qsizetype next = 0;
    for (int page = 0; page < pageRange(); ++page) {
        if (page > 0)
            device.newPage();
        painter.save();
        painter.scale(scale, scale);
        for (; next < m_slices.size() && m_slices[next].page == page; ++next) {
            const Slice& slice = m_slices[next];
            QTextDocument& document = *m_storages[size_t(slice.source)];
            painter.save();
            painter.translate(slice.x, m_margins.top() - slice.from);
            const QRectF clip(0, slice.from, m_width, slice.height);
            painter.setClipRect(clip);
            QAbstractTextDocumentLayout::PaintContext context;
            // A line that only touches the page edge belongs to the neighbouring page; drawn
            // here it would be clipped from sight but stay in the PDF's text.
            context.clip = QRectF(0, slice.from + kFitSlack, m_width, slice.textHeight - 2 * kFitSlack);
            context.palette.setColor(QPalette::Text, Qt::black);
            for (int number : slice.continued)
                document.findBlockByNumber(number).setVisible(false);
            document.documentLayout()->draw(&painter, context);
            for (int number : slice.continued) {
                QTextBlock block = document.findBlockByNumber(number);
                block.setVisible(true);
                drawLinesOfBlock(painter, document, block, slice.from, slice.from + slice.height);
            }
            painter.restore();
        }
        painter.restore();
        // The number's font is in points of the device itself, so it is drawn unscaled.
        const int n = page + 1 - numberOffset;
        if (pageNumbers && n > 0) {
            painter.setFont(numberFont);
            painter.setPen(QColor(Qt::darkGray));
            const QRectF bottom(0, (m_pageSize.height() - m_margins.bottom()) * scale,
                                m_pageSize.width() * scale, m_margins.bottom() * scale);
            painter.drawText(bottom, Qt::AlignCenter, QString::number(n));
        }
    }
}
