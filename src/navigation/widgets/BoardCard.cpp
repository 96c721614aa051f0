/*
 * Lays out and paints one sheet as a rounded card, measuring and drawing with the same helpers.
 * height wraps title and body through clampedLines and bounds the sum; paint wraps them again
 * inside the rectangle it is given and fits the body into what is left above the footer. The texts
 * come from BoardLogic::cardText. height has to get the same base font that the painter carries,
 * or measured and painted lines differ.
 */
#include "navigation/widgets/BoardCard.h"

#include "library/LibrarySheet.h"
#include "navigation/BoardLogic.h"
#include "navigation/widgets/GroupIconImage.h"
#include "text/TextTools.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QTextLayout>

namespace {

constexpr int strip = 5;
constexpr int padding = 12;
constexpr int gap = 6;

// Measuring and drawing both step by this line spacing, so the rows counted in height take the
// same room in paint.
int lineHeight(const QFont& font)
{
    return QFontMetrics(font).lineSpacing();
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

// Keeps a reference to the sheet, so the card must not outlive it; the grid makes one as a
// temporary for each use.
BoardCard::BoardCard(const LibrarySheet& sheet, bool selected, bool dropTargeted)
    : m_sheet(sheet), m_selected(selected), m_dropTargeted(dropTargeted)
{
}

QFont BoardCard::titleFont(const QFont& base)
{
    QFont font(base);
    font.setFamily(QStringLiteral("serif"));
    font.setStyleHint(QFont::Serif);
    font.setWeight(QFont::DemiBold);
    font.setPointSizeF(base.pointSizeF() * 1.1);
    return font;
}

QFont BoardCard::textFont(const QFont& base, bool synopsis)
{
    QFont font(base);
    font.setPointSizeF(base.pointSizeF() * 0.95);
    font.setItalic(!synopsis);
    return font;
}

QFont BoardCard::footerFont(const QFont& base)
{
    QFont font(base);
    font.setPointSizeF(base.pointSizeF() * 0.8);
    return font;
}

// Breaks the text with QTextLayout until it ends or maximum lines exist. A maximum of 0 gives an
// empty list, which paint relies on when no body line fits.
QStringList BoardCard::clampedLines(const QString& text, const QFont& font, int width, int maximum)
{
    QStringList lines;
    const QString flat = text;
    QTextLayout layout(flat, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qsizetype consumed = 0;
    while (lines.size() < maximum) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The line is broken only once it has a width, so its start and length may be read only
        // after this.
        line.setLineWidth(width);
        lines.append(flat.mid(line.textStart(), line.textLength()).trimmed());
        consumed = line.textStart() + line.textLength();
    }
    layout.endLayout();
    // consumed reaches to the end of the last line kept: with 60 of 100 characters placed, the
    // remaining 40 bring the ellipsis. The test for an empty list guards last() when maximum is 0.
    if (consumed < flat.size() && !lines.isEmpty()) {
        // The rest of the text is cut; the last line says so.
        const QFontMetrics metrics(font);
        // The ellipsis is appended first, so elidedText shortens the line only when both together
        // are too wide; the check below covers a result with another ending.
        lines.last() = metrics.elidedText(lines.last() + QStringLiteral(" …"), Qt::ElideRight, width);
        if (!lines.last().endsWith(QChar(0x2026)))
            lines.last() += QChar(0x2026);
    }
    return lines;
}

int BoardCard::height(int width, const QFont& base) const
{
    const BoardLogic::CardText text = BoardLogic::cardText(m_sheet);
    const int inner = width - 2 * padding;
    const int title =
        int(clampedLines(TextTools::shownTitle(m_sheet.title()), titleFont(base), inner, 2).size()) *
        lineHeight(titleFont(base));
    const QFont body = textFont(base, text.synopsis);
    const int lines = int(clampedLines(text.text, body, inner, BoardLogic::maximumLines(text)).size());
    // With two title lines of 20, four body lines of 16 and a footer of 13 this is 5 + 12 + 40 + 6
    // + 64 + 6 + 13 + 12 = 158, between the bounds. A larger sum is cut to 190, and paint then
    // shows fewer body lines.
    const int wanted = strip + padding + title + gap + lines * lineHeight(body) + gap +
                       lineHeight(footerFont(base)) + padding;
    return std::clamp(wanted, minimumHeight, maximumHeight);
}

void BoardCard::paint(QPainter& painter, const QRect& rect, const QPalette& palette,
                      const QColor& accent) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = palette.color(QPalette::Text);
    const QColor secondary = palette.color(QPalette::PlaceholderText);
    const BoardLogic::CardText text = BoardLogic::cardText(m_sheet);

    // Shadow, card and the strip clipped to the card's shape.
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect), radius, radius);
    painter.fillPath(shape.translated(0, 1), QColor(0, 0, 0, 20));
    painter.fillPath(shape, palette.color(QPalette::Base));
    // This second save confines the clip to the card's content. Its restore comes before the
    // outline and the drop marker, because the marker lies outside the card and would be clipped
    // away.
    painter.save();
    painter.setClipPath(shape);
    const std::optional<SheetStatus> status = m_sheet.status();
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), strip),
                     status ? BoardLogic::statusColor(*status) : withAlpha(secondary, 0.25));

    const QRect inner = rect.adjusted(padding, strip + padding, -padding, -padding);
    int y = inner.top();
    const QFont base = painter.font();

    // Title row: entity marker, title, favourite star.
    int left = inner.left();
    int right = inner.right();
    const QFont footer = footerFont(base);
    if (const std::optional<EntityKind> kind = m_sheet.entityKind()) {
        painter.setFont(footer);
        painter.setPen(secondary);
        // The sidebar's symbols of a character and a place, drawn, so no font has to carry them.
        const QString marker =
            *kind == EntityKind::character ? QStringLiteral("person") : QStringLiteral("mappin.and.ellipse");
        const int side = std::min(14, lineHeight(footer));
        GroupIconImage::paint(painter, QRectF(left, y + (lineHeight(footer) - side) / 2.0, side, side),
                              marker, secondary);
        left += 18;
    }
    if (m_sheet.favorite()) {
        painter.setFont(footer);
        painter.setPen(accent);
        painter.drawText(QRect(right - 12, y, 12, lineHeight(footer)), Qt::AlignRight | Qt::AlignTop,
                         QStringLiteral("★"));
        right -= 16;
    }
    const QFont title = titleFont(base);
    painter.setFont(title);
    painter.setPen(primary);
    for (const QString& line : clampedLines(TextTools::shownTitle(m_sheet.title()), title, right - left, 2)) {
        painter.drawText(QRect(left, y, right - left, lineHeight(title)), Qt::AlignLeft | Qt::AlignVCenter,
                         line);
        y += lineHeight(title);
    }
    y += gap;

    // The synopsis, or the beginning of the text.
    const QFont body = textFont(base, text.synopsis);
    painter.setFont(body);
    painter.setPen(text.synopsis ? withAlpha(primary, 0.85) : withAlpha(secondary, 0.75));
    // The footer is placed from the bottom first, because the room for the body depends on it:
    // with footerTop 150, y 70 and lines of 16, (150 - 6 + 1 - 70) / 16 gives 4 lines.
    const int footerTop = inner.bottom() - lineHeight(footer);
    // Only as many lines as the card has room for, the last one ending in an ellipsis when
    // the text goes on: a line is never cut off mid-word.
    const int fitting = std::max(0, (footerTop - gap + 1 - y) / lineHeight(body));
    for (const QString& line :
         clampedLines(text.text, body, inner.width(), std::min(BoardLogic::maximumLines(text), fitting))) {
        painter.drawText(QRect(inner.left(), y, inner.width(), lineHeight(body)),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight(body);
    }

    // Footer: status, words, goal bar, tags.
    painter.setFont(footer);
    const QFontMetrics metrics(footer);
    // x runs along the footer: each part drawn moves it on by its own width and 8 of space, and
    // the tags get the remainder.
    int x = inner.left();
    const QRect row(inner.left(), footerTop, inner.width(), lineHeight(footer));
    if (status) {
        painter.setPen(BoardLogic::statusColor(*status));
        painter.drawText(QRect(x, row.top(), row.width(), row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         text.statusLabel);
        x += metrics.horizontalAdvance(text.statusLabel) + 8;
    }
    painter.setPen(secondary);
    painter.drawText(QRect(x, row.top(), row.width(), row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     text.words);
    x += metrics.horizontalAdvance(text.words) + 8;
    if (text.goalProgress) {
        const QRectF bar(x, row.center().y() - 2, 44, 4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(secondary, 0.25));
        painter.drawRoundedRect(bar, 2, 2);
        painter.setBrush(accent);
        painter.drawRoundedRect(QRectF(bar.left(), bar.top(), bar.width() * *text.goalProgress, bar.height()),
                                2, 2);
        x += 52;
    }
    if (!text.tags.isEmpty()) {
        painter.setPen(secondary);
        const int space = row.right() - x;
        if (space > 12)
            painter.drawText(QRect(x, row.top(), space, row.height()), Qt::AlignRight | Qt::AlignVCenter,
                             metrics.elidedText(text.tags, Qt::ElideRight, space));
    }
    painter.restore();

    // Outline, and the drop marker in the gap before the card.
    painter.setBrush(Qt::NoBrush);
    if (m_selected)
        painter.setPen(QPen(accent, 2));
    else
        painter.setPen(QPen(withAlpha(primary, 0.08), 1));
    // Half the pen's width, 1 for the pen of 2 and 0.5 for the pen of 1, so the stroke stays
    // inside the rectangle.
    const qreal inset = m_selected ? 1 : 0.5;
    painter.drawRoundedRect(QRectF(rect).adjusted(inset, inset, -inset, -inset), radius, radius);
    if (m_dropTargeted) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        // Covers 12 to 8 pixels left of the card, outside rect, so the caller has to leave that
        // room and repaint it.
        painter.drawRoundedRect(QRectF(rect.left() - 10 - 2, rect.top() + 8, 4, rect.height() - 16), 2, 2);
    }
    painter.restore();
}
