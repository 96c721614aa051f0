#pragma once

#include "research/PdfModel.h"

#include <QHash>
#include <QImage>
#include <QWidget>
#include <optional>

// The pages of a research PDF one under another, scaled to the available width, with text
// selection by dragging over the words. Pages are rendered when first drawn and again after
// a mark changes them.
class PdfPagesWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int pageGap = 8;

    explicit PdfPagesWidget(PdfModel& model, QWidget* parent = nullptr);

    // Fits the pages to this width; the height follows.
    void fitWidth(int width);
    double scale() const { return m_scale; }
    // Where a rectangle of a page (points, origin top left) lies in this widget.
    QRectF toWidget(int page, const QRectF& rect) const;
    // The word under a point of this widget, if any; else the nearest word before it on its page.
    std::optional<PdfModel::TextPosition> wordAt(QPointF point) const;
    // The page under a widget's y coordinate.
    int pageAt(double y) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    double pageTop(int page) const;

    PdfModel& m_model;
    double m_scale = 1;
    QList<double> m_tops;
    QHash<int, QImage> m_images;
    std::optional<PdfModel::TextPosition> m_anchor;
};
