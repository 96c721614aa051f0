/*
 * Lays out the pages of a PDF in one column, paints them from a cache of rendered images and turns
 * a mouse drag into a word selection in the model. fitWidth() sets the scale and the page tops
 * that painting and hit testing both rely on, so it has to run before either and again when the
 * width changes. toWidget() is the one mapping from page to widget coordinates, shared by pages,
 * words and selection.
 */
#include "research/widgets/PdfPagesWidget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

PdfPagesWidget::PdfPagesWidget(PdfModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setCursor(Qt::IBeamCursor);
    connect(&model, &PdfModel::selectionChanged, this, qOverload<>(&QWidget::update));
    // A new mark changes how its page looks.
    connect(&model, &PdfModel::notesChanged, this, [this] {
        // Drops all rendered pages; paintEvent() renders those in view again.
        m_images.clear();
        update();
    });
    // A provisional width, so that the scale and the page tops are valid before the real width is
    // known.
    fitWidth(600);
}

void PdfPagesWidget::fitWidth(int width)
{
    double widest = 0;
    for (int page = 0; page < m_model.pageCount(); ++page)
        widest = std::max(widest, m_model.pageSize(page).width());
    // All pages share the scale of the widest: at width 600 and a page of 595 points it is 584 /
    // 595, about 0.98. The floor of 0.1 keeps it positive when the widget is narrower than its
    // margins.
    const double scale = widest > 0 ? std::max(0.1, double(width - 2 * pageGap) / widest) : 1;
    m_tops.clear();
    double top = pageGap;
    for (int page = 0; page < m_model.pageCount(); ++page) {
        m_tops.append(top);
        top += m_model.pageSize(page).height() * scale + pageGap;
    }
    // Images fit one scale only; at an unchanged scale they are kept.
    if (scale != m_scale)
        m_images.clear();
    m_scale = scale;
    setFixedSize(width, int(std::ceil(top)));
    update();
}

QSize PdfPagesWidget::sizeHint() const
{
    return size();
}

double PdfPagesWidget::pageTop(int page) const
{
    return m_tops.value(page, 0);
}

QRectF PdfPagesWidget::toWidget(int page, const QRectF& rect) const
{
    // Pages narrower than the widest are centred.
    const double left = (width() - m_model.pageSize(page).width() * m_scale) / 2;
    return QRectF(left + rect.x() * m_scale, pageTop(page) + rect.y() * m_scale, rect.width() * m_scale,
                  rect.height() * m_scale);
}

int PdfPagesWidget::pageAt(double y) const
{
    // Finds the last page that starts at or above y, so a gap belongs to the page before it, and a
    // point above the first page gives 0. An empty document gives 0 too, which is why wordAt()
    // checks the count first.
    int page = 0;
    for (int i = 0; i < m_tops.size(); ++i) {
        if (m_tops[i] <= y)
            page = i;
    }
    return page;
}

std::optional<PdfModel::TextPosition> PdfPagesWidget::wordAt(QPointF point) const
{
    if (m_model.pageCount() == 0)
        return std::nullopt;
    const int page = pageAt(point.y());
    const QList<PdfModel::Word>& words = m_model.words(page);
    if (words.isEmpty())
        return std::nullopt;
    // The word under the point, else the last word that starts before it in reading order.
    int best = 0;
    for (int i = 0; i < words.size(); ++i) {
        const QRectF box = toWidget(page, words[i].box);
        if (box.contains(point))
            return PdfModel::TextPosition{page, i};
        // A word starts before the point if it ends above it, or if it is on the point's line and
        // begins to its left.
        if (box.top() <= point.y() && (box.bottom() < point.y() || box.left() <= point.x()))
            best = i;
    }
    return PdfModel::TextPosition{page, best};
}

void PdfPagesWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    for (int page = 0; page < m_model.pageCount(); ++page) {
        const QRectF frame = toWidget(page, QRectF(QPointF(0, 0), m_model.pageSize(page)));
        if (!frame.intersects(event->rect()))
            continue;
        auto image = m_images.find(page);
        if (image == m_images.end()) {
            // At a pixel ratio of 2 the image has twice the pixels each way; setting the ratio on
            // it draws it at the logical page size.
            QImage rendered = m_model.render(page, m_scale * ratio);
            rendered.setDevicePixelRatio(ratio);
            image = m_images.insert(page, rendered);
        }
        painter.fillRect(frame, Qt::white);
        painter.drawImage(frame.topLeft(), *image);
    }
    QColor selection = palette().color(QPalette::Highlight);
    selection.setAlphaF(0.35f);
    for (const PdfModel::Line& line : m_model.selectionLines())
        painter.fillRect(toWidget(line.page, line.box), selection);
}

void PdfPagesWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_model.setCurrentPage(pageAt(event->position().y()));
    // On a page without words the anchor is empty, and the drag then selects nothing.
    m_anchor = wordAt(event->position());
    m_model.setSelection(std::nullopt);
}

void PdfPagesWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_anchor || !(event->buttons() & Qt::LeftButton))
        return;
    // The anchor stays first even when the pointer moves back before it.
    if (const std::optional<PdfModel::TextPosition> at = wordAt(event->position()))
        m_model.setSelection(PdfModel::Selection{*m_anchor, *at});
}
