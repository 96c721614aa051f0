/*
 * Computes positions and sizes for the editor's page and its drawn marks, purely from the values
 * passed in, with y growing downwards. Apart from the page and mark shapes, paragraphMetrics
 * reduces a block format to plain numbers, and lineAdvance applies them to a line's natural
 * height.
 */
#include "editor/EditorGeometry.h"

#include "editor/MarkdownHighlighter.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace EditorGeometry {

qreal roundPoint(qreal value)
{
    return std::round(value);
}

Insets insets(qreal viewWidth, qreal visibleHeight, qreal columnWidth, bool typewriter)
{
    const qreal height = visibleHeight > 0 ? visibleHeight : fallbackVisibleHeight;
    Insets result;
    // A view 1000 wide with a 700 column gives 150 on each side, unless the minimum is larger. A
    // column wider than the view makes the difference negative, and the minimum then holds.
    result.horizontal = std::max(minimumHorizontalInset, roundPoint((viewWidth - columnWidth) / 2));
    result.vertical = typewriter ? roundPoint(height / 2) : normalVerticalInset;
    return result;
}

qreal ringDiameter(qreal fontSize)
{
    // The floor of 3 applies below size 15: size 12 would give 2.4, size 20 gives 4.
    return std::max<qreal>(3, fontSize * 0.2);
}

QRectF ringRect(qreal glyphMidX, qreal baselineY, qreal xHeight, qreal fontSize)
{
    const qreal d = ringDiameter(fontSize);
    // Half the x-height above the baseline: baseline 100 and x-height 8 put the centre at 96.
    const qreal centreY = baselineY - xHeight * 0.5;
    return QRectF(glyphMidX - d / 2, centreY - d / 2, d, d);
}

DeletionMark deletionMark(qreal x, qreal fragmentTop, qreal fragmentBottom)
{
    const qreal bottom = fragmentBottom - 2;
    DeletionMark mark;
    mark.bar = QRectF(x - 0.75, fragmentTop + 2, 1.5, bottom - (fragmentTop + 2));
    mark.head << QPointF(x - 3.5, fragmentTop + 2) << QPointF(x + 3.5, fragmentTop + 2)
              << QPointF(x, fragmentTop + 6);
    return mark;
}

Divider divider(const QRectF& usedRect, qreal columnX, qreal viewWidth, QSizeF titleSize)
{
    // The half keeps a line one unit thick within a single pixel row at scale 1; a centre of 40.2
    // gives 40.5.
    const qreal y = roundPoint(usedRect.center().y()) + 0.5;
    const qreal x0 = columnX;
    const qreal x1 = viewWidth - columnX;
    const qreal centre = (x0 + x1) / 2;
    const qreal w = titleSize.width();
    Divider result;
    // With a view of 800, a column at 100 and a title 76 wide, the centre is 400, the left line
    // runs from 100 to 350 and the right one from 450 to 700.
    result.left = QLineF(x0, y, centre - w / 2 - 12, y);
    result.right = QLineF(centre + w / 2 + 12, y, x1, y);
    result.titleOrigin = QPointF(centre - w / 2, y - titleSize.height() / 2);
    return result;
}

ParagraphMetrics paragraphMetrics(const QTextBlockFormat& format)
{
    ParagraphMetrics metrics;
    const qreal height = format.lineHeight();
    switch (QTextBlockFormat::LineHeightTypes(format.lineHeightType())) {
    case QTextBlockFormat::ProportionalHeight:
        metrics.lineHeightMultiple = height > 0 ? height / 100.0 : 1.0;
        break;
    case QTextBlockFormat::FixedHeight:
        // Equal bounds make lineAdvance return exactly this height, whatever the natural one is.
        metrics.minimumLineHeight = height;
        metrics.maximumLineHeight = height;
        break;
    case QTextBlockFormat::MinimumHeight:
        metrics.minimumLineHeight = height;
        break;
    default:
        break;
    }
    metrics.spacingBefore = format.topMargin();
    metrics.spacingAfter = format.bottomMargin();
    metrics.firstLineIndent = format.textIndent();
    metrics.justify =
        format.hasProperty(QTextFormat::BlockAlignment) && (format.alignment() & Qt::AlignJustify);
    if (format.doubleProperty(MarkdownHighlighter::HyphenationProperty) > 0)
        metrics.hyphenation = format.stringProperty(MarkdownHighlighter::LanguageProperty);
    return metrics;
}

qreal lineAdvance(qreal naturalHeight, const ParagraphMetrics& paragraph)
{
    // The multiple comes first, then the minimum, then the maximum, so the maximum wins a
    // conflict: 16 times 1.5 is 24, and a maximum of 20 gives 20. A bound of 0 means none.
    qreal height = naturalHeight * (paragraph.lineHeightMultiple > 0 ? paragraph.lineHeightMultiple : 1.0);
    if (paragraph.minimumLineHeight > 0)
        height = std::max(height, paragraph.minimumLineHeight);
    if (paragraph.maximumLineHeight > 0)
        height = std::min(height, paragraph.maximumLineHeight);
    return height;
}

} // namespace EditorGeometry
