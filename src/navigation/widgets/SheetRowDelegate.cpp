/*
 * Paints the rows of a sheet list and answers tooltip requests over them. paint() and helpEvent()
 * first fetch the sheet from the model index. Painting then draws the style's item panel, hands
 * over to the compact or the full layout, and puts the drop bar and the focus ring on top. The
 * layouts measure in pixels from the row's rectangle and keep running offsets as they place
 * things. toolTipParts() computes its rectangles apart from the painting, so margins, font sizes
 * and marker steps stand in both places and have to be changed together.
 */
#include "navigation/widgets/SheetRowDelegate.h"

#include "library/LibraryStore.h"
#include "navigation/SheetListModel.h"
#include "navigation/SheetRowText.h"
#include "navigation/SheetThumbnail.h"
#include "navigation/widgets/GroupIconImage.h"
#include "navigation/widgets/KeyboardFocusRing.h"
#include "navigation/widgets/MiniRing.h"
#include "shell/SidebarItem.h"
#include "text/TextTools.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QToolTip>

namespace {

// Null when the index is invalid or its role holds no LibrarySheet, because qobject_cast turns a
// null or foreign object into null; both callers test for it.
LibrarySheet* sheetOf(const QModelIndex& index)
{
    return qobject_cast<LibrarySheet*>(index.data(SheetListModel::SheetRole).value<QObject*>());
}

// Sizes are given as the design's points, which on a desktop screen of ordinary density are
// pixels: rows keep their fixed heights whatever the font's point-to-pixel ratio.
QFont sized(QFont font, qreal points, QFont::Weight weight = QFont::Normal)
{
    // Rounds to the nearest whole pixel, halves upwards: 13.5 becomes 14, 10.5 becomes 11, and 12
    // stays 12.
    font.setPixelSize(int(std::lround(points)));
    font.setWeight(weight);
    return font;
}

QColor faded(QColor color, float opacity)
{
    color.setAlphaF(opacity);
    return color;
}

// The text laid out in at most `lines` lines, the last one elided.
void drawLines(QPainter& painter, const QRect& rect, const QString& text, const QFont& font, int lines)
{
    // The layout only finds where the lines break; the text is drawn by the painter, with its
    // current font, so the caller must have set the same font there.
    QTextLayout layout(text, font);
    QFontMetrics metrics(font);
    layout.beginLayout();
    int y = 0;
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout.createLine();
        // The text is used up: a short one draws fewer lines and leaves the rest of the rectangle
        // blank.
        if (!line.isValid())
            break;
        line.setLineWidth(rect.width());
        const QString rest = text.mid(line.textStart());
        // For a text that wraps to three lines with two allowed, this holds at i == 1. The whole
        // remainder is then elided, not just this line's part, so that the ellipsis shows there
        // was more.
        if (i == lines - 1 && line.textStart() + line.textLength() < text.size()) {
            painter.drawText(QRect(rect.left(), rect.top() + y, rect.width(), metrics.height()),
                             Qt::AlignLeft, metrics.elidedText(rest, Qt::ElideRight, rect.width()));
        } else {
            painter.drawText(QRect(rect.left(), rect.top() + y, rect.width(), metrics.height()),
                             Qt::AlignLeft, text.mid(line.textStart(), line.textLength()));
        }
        y += metrics.height();
    }
    layout.endLayout();
}

} // namespace

// The library is kept by reference and must outlive the delegate.
SheetRowDelegate::SheetRowDelegate(LibraryStore& library, QObject* parent)
    : QStyledItemDelegate(parent), m_library(library)
{
}

// The height follows from the density alone, which is why option and index go unused. setDensity()
// only stores its value, so the view has to be told to lay its rows out again after a change.
QSize SheetRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // No width of its own: the list gives each row its viewport's width.
    return QSize(1, compact() ? compactHeight : rowHeight);
}

// The group part of the sheet's relative path, resolved by the library; the thumbnail loader
// receives it along with the sheet.
QString SheetRowDelegate::thumbnailBase(const LibrarySheet& sheet) const
{
    return m_library.url(SidebarItem::groupOf(sheet.relPath()));
}

void SheetRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    const LibrarySheet* sheet = sheetOf(index);
    // A row without a sheet is left blank, without even the panel.
    if (!sheet)
        return;
    QStyleOptionViewItem opt = option;
    // Adds the index's own font and brushes to a copy, as the option passed in is const; the
    // layouts below read font and palette from this copy.
    initStyleOption(&opt, index);
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The panel carries the selection and hover background, so it has to come before everything
    // else in the row.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    // The layouts change pen, brush and font without putting them back; this save and the restore
    // at the end return the view's painter as it came.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (compact())
        paintCompact(*painter, opt, *sheet);
    else
        paintFull(*painter, opt, *sheet);
    // The bar is 3 px high and starts 1 px above the row. The target is a persistent index, so it
    // follows its row when others are inserted or removed and turns invalid when the row itself
    // goes.
    if (m_dropTarget.isValid() && m_dropTarget == index) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(opt.palette.color(QPalette::Highlight));
        painter->drawRoundedRect(QRectF(opt.rect.left(), opt.rect.top() - 1, opt.rect.width(), 3), 1.5, 1.5);
    }
    KeyboardFocusRing::paint(*painter, opt);
    painter->restore();
}

// Fills the line from both ends: the status dot at the left, the word count at the right, then the
// symbols stepping leftwards, and last the title in the width that remains.
void SheetRowDelegate::paintCompact(QPainter& painter, const QStyleOptionViewItem& option,
                                    const LibrarySheet& sheet) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    const QRect area = option.rect.adjusted(6, 0, -6, 0);
    const int middle = area.center().y();
    painter.setPen(Qt::NoPen);
    // There is no test for a status here, unlike in paintFull(): statusColor() is also asked for
    // the colour of a sheet without one.
    painter.setBrush(SheetRowText::statusColor(sheet.status()));
    painter.drawEllipse(QRectF(area.left(), middle - 3, 6, 6));

    const QFont numbers = sized(option.font, 10.5);
    const QString words = TextTools::num(sheet.textStats().words);
    int right = area.right() - QFontMetrics(numbers).horizontalAdvance(words);
    painter.setFont(numbers);
    painter.setPen(selected ? palette.color(QPalette::HighlightedText)
                            : faded(palette.color(QPalette::Text), 0.45f));
    painter.drawText(QRect(right, area.top(), area.right() - right, area.height()), Qt::AlignVCenter, words);
    const auto symbol = [&](const QString& name, const QColor& color) {
        // Each symbol takes 16 px, 10 for itself and 6 of gap. With the count starting at 200 the
        // star lands at 184 and the lock at 168; without the star the lock moves up to 184.
        right -= 6 + 10;
        GroupIconImage::paint(painter, QRectF(right, middle - 5, 10, 10), name, color);
    };
    if (sheet.favorite())
        symbol(QStringLiteral("star.fill"), palette.color(QPalette::Highlight));
    const QString lock = SheetRowText::lockSymbol(sheet);
    if (!lock.isEmpty())
        symbol(lock, palette.color(QPalette::PlaceholderText));

    const QFont title = sized(option.font, 13, QFont::Medium);
    // Begins 12 px in, clear of the 6 px dot, and ends 4 px before the leftmost symbol or the
    // count. With area.left() at 6 and right at 168 the title gets 168 - 4 - 6 - 12 = 146 px.
    const QRect titleRect(area.left() + 12, area.top(), right - 4 - area.left() - 12, area.height());
    painter.setFont(title);
    painter.setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter.drawText(titleRect, Qt::AlignVCenter,
                     QFontMetrics(title).elidedText(TextTools::shownTitle(sheet.title()), Qt::ElideRight,
                                                    titleRect.width()));
}

// Works from the top down. The thumbnail comes first because it narrows the block that the other
// parts share; after it each line's top is derived from the font heights of the lines above.
void SheetRowDelegate::paintFull(QPainter& painter, const QStyleOptionViewItem& option,
                                 const LibrarySheet& sheet) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    const QColor text = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    // The faded tones and the accent apply to unselected rows; on the selection all of them give
    // way to the highlighted text colour, which is made to be read on that background.
    const QColor secondary = selected ? text : faded(palette.color(QPalette::Text), 0.65f);
    const QColor tertiary = selected ? text : faded(palette.color(QPalette::Text), 0.45f);
    const QColor accent = selected ? text : palette.color(QPalette::Highlight);
    QRect block = option.rect.adjusted(8, 3, -8, -3);

    if (m_density == QLatin1String("preview")) {
        // Without an image the block keeps its full width, so the text runs on to the row's right
        // margin.
        if (const std::optional<QImage> image =
                SheetThumbnail::instance().image(sheet, thumbnailBase(sheet))) {
            const QRectF square(block.right() - 58, block.top() + 4, 58, 58);
            QPainterPath clip;
            clip.addRoundedRect(square, 7, 7);
            // This inner pair confines the clip to the image; the frame and the text after it must
            // not be cut by it.
            painter.save();
            painter.setClipPath(clip);
            // Fill the square, keeping the proportions; the overflow is cut off.
            const QSizeF size = QSizeF(image->size()).scaled(square.size(), Qt::KeepAspectRatioByExpanding);
            // Centred on the square: a 200 x 100 image is scaled to 116 x 58 and starts 29 px left
            // of the square, so 29 px are lost at either side.
            painter.drawImage(QRectF(square.center().x() - size.width() / 2,
                                     square.center().y() - size.height() / 2, size.width(), size.height()),
                              *image);
            painter.restore();
            painter.setPen(QPen(faded(palette.color(QPalette::Text), 0.08f), 1));
            painter.setBrush(Qt::NoBrush);
            // The inset of half a pixel keeps the whole 1 px stroke inside the square.
            painter.drawRoundedRect(square.adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
            block.setRight(block.right() - 58 - 10);
        }
    }

    // Title line with its markers at the right.
    const QFont titleFont = sized(option.font, 13.5, QFont::DemiBold);
    const QFontMetrics titleMetrics(titleFont);
    int right = block.right();
    const QList<SheetRowText::Marker> markers = SheetRowText::markers(sheet);
    // Goes from the last marker to the first while stepping left, so they read in list order from
    // left to right. Each takes 14 px: two of them move `right` from 200 to 172.
    for (auto marker = markers.crbegin(); marker != markers.crend(); ++marker) {
        right -= 10;
        GroupIconImage::paint(painter,
                              QRectF(right, block.top() + (titleMetrics.height() - 10) / 2.0, 10, 10),
                              marker->symbol, marker->accent ? accent : secondary);
        right -= 4;
    }
    painter.setFont(titleFont);
    painter.setPen(text);
    const QRect titleRect(block.left(), block.top(), right - block.left() - 4, titleMetrics.height());
    painter.drawText(
        titleRect, Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(TextTools::shownTitle(sheet.title()), Qt::ElideRight, titleRect.width()));

    // Preview: two lines always reserved.
    const QFont previewFont = sized(option.font, 12);
    const int previewTop = block.top() + titleMetrics.height() + 4;
    painter.setFont(previewFont);
    painter.setPen(secondary);
    drawLines(painter, QRect(block.left(), previewTop, block.width(), QFontMetrics(previewFont).height() * 2),
              SheetRowText::preview(sheet), previewFont, 2);

    // Meta line.
    const QFont metaFont = sized(option.font, 10.5);
    const QFontMetrics meta(metaFont);
    // Counts both preview lines even when the text fills only one, so the meta line stands at the
    // same height in rows of the same font.
    const int metaTop = previewTop + QFontMetrics(previewFont).height() * 2 + 4;
    const int metaMiddle = metaTop + meta.height() / 2;
    painter.setFont(metaFont);
    int x = block.left();
    // Draws at x and then moves x past the text and a 6 px gap, so the calls have to come in the
    // order of the line.
    const auto textItem = [&](const QString& value, const QColor& color) {
        painter.setPen(color);
        const int width = meta.horizontalAdvance(value);
        painter.drawText(QRect(x, metaTop, width, meta.height()), Qt::AlignVCenter, value);
        x += width + 6;
    };
    // The texts are taken from the front, so their order must be the one metaTexts() uses, with
    // the status first if there is one. takeFirst() needs a non-empty list: at least two texts
    // must come back, and three with a status.
    QStringList texts = SheetRowText::metaTexts(sheet);
    if (sheet.status()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(SheetRowText::statusColor(sheet.status()));
        painter.drawEllipse(QRectF(x, metaMiddle - 3, 6, 6));
        x += 9;
        textItem(texts.takeFirst(), tertiary);
    }
    textItem(texts.takeFirst(), tertiary);
    // Of three texts left before the previous step two remain now, and the first of them gets the
    // person symbol; of two only one remains, and it is drawn below without a symbol.
    if (texts.size() > 1) {
        GroupIconImage::paint(painter, QRectF(x, metaMiddle - 5, 10, 10), QStringLiteral("person"), tertiary);
        x += 13;
        textItem(texts.takeFirst(), tertiary);
    }
    textItem(texts.takeFirst(), tertiary);
    // The ring's place is held free even when the sheet has no goal, so the tags stop at the same
    // edge either way.
    const int ringLeft = block.right() - 11;
    for (const QString& tag : SheetRowText::shownTags(sheet)) {
        const int width = meta.horizontalAdvance(tag) + 10;
        // The first tag that does not fit ends the line; shorter ones after it are not tried, so
        // the tags shown are an unbroken run from the start.
        if (x + width > ringLeft - 6)
            break;
        const QRectF chip(x, metaMiddle - meta.height() / 2.0 - 1, width, meta.height() + 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(faded(palette.color(QPalette::Highlight), 0.13f));
        painter.drawRoundedRect(chip, chip.height() / 2, chip.height() / 2);
        painter.setPen(accent);
        painter.drawText(chip, Qt::AlignCenter, tag);
        x += width + 6;
    }
    if (const std::optional<SheetRowText::Goal> goal = SheetRowText::goal(sheet)) {
        MiniRing::paint(painter, QRectF(ringLeft, metaMiddle - 5.5, 11, 11), goal->progress, 2, accent,
                        palette.color(QPalette::Text));
    }
}

// The order of the parts matters, because helpEvent() takes the first one under the pointer. The
// status comes before the last editor, whose part covers the left half of the same line, and so
// wins where the two overlap.
QList<SheetRowDelegate::Part> SheetRowDelegate::toolTipParts(const QStyleOptionViewItem& option,
                                                             const LibrarySheet& sheet) const
{
    QList<Part> parts;
    if (compact())
        return parts;
    const QRect block = option.rect.adjusted(8, 3, -8, -3);
    const QFontMetrics titleMetrics(sized(option.font, 13.5, QFont::DemiBold));
    int right = block.right();
    const QList<SheetRowText::Marker> markers = SheetRowText::markers(sheet);
    for (auto marker = markers.crbegin(); marker != markers.crend(); ++marker) {
        right -= 10;
        if (!marker->toolTip.isEmpty())
            parts << Part{QRect(right - 2, block.top(), 14, titleMetrics.height()), marker->toolTip};
        // A marker without a tooltip adds no part but still uses up its 14 px, or the parts left
        // of it would shift to the right.
        right -= 4;
    }
    const QFontMetrics preview(sized(option.font, 12));
    const QFontMetrics meta(sized(option.font, 10.5));
    const int metaTop = block.top() + titleMetrics.height() + 4 + preview.height() * 2 + 4;
    if (sheet.status()) {
        parts << Part{
            QRect(block.left(), metaTop, 9 + meta.horizontalAdvance(label(*sheet.status())), meta.height()),
            tr("Stav: ") + label(*sheet.status())};
    }
    if (const std::optional<SheetRowText::Goal> goal = SheetRowText::goal(sheet))
        parts << Part{QRect(block.right() - 13, metaTop, 15, meta.height()), goal->toolTip};
    if (const std::optional<QString> editor = SheetRowText::lastEditor(sheet))
        parts << Part{QRect(block.left(), metaTop, block.width() / 2, meta.height()),
                      tr("Naposledy upravil(a) ") + *editor};
    return parts;
}

bool SheetRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const LibrarySheet* sheet = sheetOf(index);
    if (event->type() == QEvent::ToolTip && sheet) {
        for (const Part& part : toolTipParts(option, *sheet)) {
            // The event's position and the parts are both in the viewport's coordinates, so no
            // mapping is needed.
            if (part.rect.contains(event->pos())) {
                QToolTip::showText(event->globalPos(), part.toolTip, view);
                return true;
            }
        }
        // Between the parts a tooltip still open is taken away. Returning true in both cases keeps
        // the base class from showing a text of the model's own.
        QToolTip::hideText();
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
