#pragma once

#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QTextBlockFormat>

// The measurements of the editor's text view and layout, kept free of widgets so that the
// numbers can be checked without a display. All values are logical pixels (the design's
// points).
namespace EditorGeometry {

// Distance of the writing column from the view's edges.
struct Insets {
    qreal horizontal = 0;
    qreal vertical = 0;
    bool operator==(const Insets&) const = default;
};

// Visible height used when the view has none yet (not shown, not in a scroll area).
constexpr qreal fallbackVisibleHeight = 600;
constexpr qreal minimumHorizontalInset = 28;
constexpr qreal normalVerticalInset = 56;

// Horizontal inset centres a column `columnWidth` wide in a view `viewWidth` wide, never
// closer than 28 to an edge; in typewriter mode the vertical inset is half the visible
// height so that the first and last lines can reach the middle.
Insets insets(qreal viewWidth, qreal visibleHeight, qreal columnWidth, bool typewriter);

// Rounds to the nearest whole point, halves away from zero.
qreal roundPoint(qreal value);

// The open ring drawn on a no-break space: font size × 0.2, at least 3.
qreal ringDiameter(qreal fontSize);
// The square the ring is stroked in: centred on the glyph, half an x-height above the baseline.
QRectF ringRect(qreal glyphMidX, qreal baselineY, qreal xHeight, qreal fontSize);

// The red mark where deleted baseline text used to be: a bar with a small downward head.
struct DeletionMark {
    QRectF bar;
    QPolygonF head;
};
DeletionMark deletionMark(qreal x, qreal fragmentTop, qreal fragmentBottom);

// A titled rule across the column at a composite text's part separator.
struct Divider {
    QLineF left;
    QLineF right;
    QPointF titleOrigin; // top-left corner of the title text
};
// `usedRect` is the separator line's used rectangle in view coordinates; `columnX` the
// column's left edge (the horizontal inset); `titleSize` the measured title.
Divider divider(const QRectF& usedRect, qreal columnX, qreal viewWidth, QSizeF titleSize);

// How tall a paragraph's lines are and how far its paragraphs are apart.
struct ParagraphMetrics {
    qreal lineHeightMultiple = 1.0; // applied to the font's natural line height
    qreal minimumLineHeight = 0;    // 0: no minimum
    qreal maximumLineHeight = 0;    // 0: no maximum
    qreal spacingBefore = 0;
    qreal spacingAfter = 0;
    qreal firstLineIndent = 0;
    bool justify = false;
    // The language whose patterns may break the paragraph's words at line ends; empty: none.
    QString hyphenation;
    bool operator==(const ParagraphMetrics&) const = default;
};

// The metrics a paragraph format asks for: a proportional line height is a multiple, a fixed
// one both the minimum and the maximum, a minimum one the minimum; the margins above and
// below are the paragraph spacing and the text indent the first line's indent. A paragraph that
// hyphenates carries the language to hyphenate in.
ParagraphMetrics paragraphMetrics(const QTextBlockFormat& format);

// The height a line takes: its natural height times the multiple, then held within the
// minimum and maximum line heights.
qreal lineAdvance(qreal naturalHeight, const ParagraphMetrics& paragraph);

} // namespace EditorGeometry
