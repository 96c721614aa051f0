/*
 * Draws the outline of a sheet as a column of clickable rows fed by an OutlineRailModel. A change
 * of the headings goes through rebuildRows(), which replaces the rows only when a level or text
 * differs; a move of the caret goes through markCurrent(), which only moves the mark. The content
 * opacity is kept in the rail and handed on to labels and rows, so the hover fade animates a
 * single property. New rows must get the opacity and the mark again, since they start with
 * neither.
 */
#include "workspace/widgets/OutlineRail.h"

#include "workspace/OutlineRailModel.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Equals the initial value of m_contentOpacity in the header; the two belong together, because the
// first rows are built from that field before the constructor sets the opacity.
constexpr qreal restingOpacity = 0.75;

QFont rowFont(int level)
{
    QFont font;
    font.setPointSizeF(level == 1 ? 12 : 11.5);
    font.setWeight(level == 1 ? QFont::DemiBold : QFont::Normal);
    return font;
}

} // namespace

OutlineRow::OutlineRow(int level, const QString& text, QWidget* parent)
    : QAbstractButton(parent), m_level(level)
{
    setText(text);
    setToolTip(text);
    setFont(rowFont(level));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void OutlineRow::setCurrent(bool current, const QColor& tint)
{
    // The tint is compared too: after a change of theme the current row stays the same but its bar
    // needs the new colour. Other calls cost no repaint.
    if (m_current == current && m_tint == tint)
        return;
    m_current = current;
    m_tint = tint;
    update();
}

void OutlineRow::setOpacity(qreal opacity)
{
    m_opacity = opacity;
    update();
}

QSize OutlineRow::sizeHint() const
{
    // Mirrors paintEvent(): the indent, 8 pixels for bar and gap, then the text. A level 3 row
    // starts its text at 20 + 8 = 28. The height leaves 3 pixels above and below the taller of the
    // bar (14) and the font, so a font 17 high gives 23.
    return {indent() + 8 + fontMetrics().horizontalAdvance(text()), std::max(14, fontMetrics().height()) + 6};
}

void OutlineRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    // Centred in the row: with a height of 23 the bar starts at 4.5 and ends at 18.5.
    const QRectF bar(indent(), (height() - 14) / 2.0, 2, 14);
    if (m_current) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_tint);
        painter.drawRoundedRect(bar, 1, 1);
    }
    QColor color = palette().color(QPalette::WindowText);
    // This multiplies with the painter's opacity: at rest a row that is not current shows at 0.75
    // * 0.6 = 0.45 of full strength, under the pointer at 0.6.
    if (!m_current)
        color.setAlphaF(0.6f);
    painter.setPen(color);
    const QRect textRect = rect().adjusted(indent() + 8, 0, 0, 0);
    // The rail has a fixed width and no horizontal scrolling, so a long heading is cut with an
    // ellipsis; the tooltip holds the whole text.
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
}

OutlineRail::OutlineRail(LibrarySheet* sheet, const QColor& tint, QWidget* parent)
    : QWidget(parent), m_model(new OutlineRailModel(sheet, this)), m_tint(tint)
{
    setFixedWidth(railWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 70, 8, 0);
    layout->setSpacing(0);

    auto* title = m_title = new QLabel(tr("OSNOVA"), this);
    QFont titleFont;
    titleFont.setPointSizeF(9.5);
    titleFont.setWeight(QFont::DemiBold);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    title->setFont(titleFont);
    layout->addWidget(title);
    layout->addSpacing(8);

    m_hint = new QLabel(tr("Nadpisy (# Nadpis) se ukážou tady."), this);
    m_hint->setWordWrap(true);
    QFont caption;
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    m_hint->setFont(caption);
    layout->addWidget(m_hint);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    m_list = new QWidget(scroll);
    m_list->setAutoFillBackground(false);
    m_rows = new QVBoxLayout(m_list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(1);
    // The stretch stays last and pushes the rows to the top. rebuildRows() inserts by index in
    // front of it, and rows() passes over it because it holds no widget.
    m_rows->addStretch(1);
    scroll->setWidget(m_list);
    // The scroll area fills what it holds; the rail lies on the theme's background.
    m_list->setAutoFillBackground(false);
    layout->addWidget(scroll, 1);

    connect(m_model, &OutlineRailModel::headingsChanged, this, &OutlineRail::rebuildRows);
    connect(m_model, &OutlineRailModel::caretChanged, this, &OutlineRail::markCurrent);
    rebuildRows();
    // The rows made just above already have this opacity; the call is needed for the title and the
    // hint, which get their colours here for the first time.
    setContentOpacity(restingOpacity);
}

void OutlineRail::setContentOpacity(qreal opacity)
{
    m_contentOpacity = opacity;
    for (QLabel* label : {m_title, m_hint}) {
        QPalette palette = label->palette();
        // Taken from the rail's palette and not from the label's, which already holds the faded
        // colour; otherwise each step of a fade would multiply the last one. A placeholder alpha
        // of 0.5 gives 0.375 at rest however often this runs.
        QColor color = this->palette().color(QPalette::PlaceholderText);
        color.setAlphaF(float(color.alphaF() * opacity));
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
        label->setForegroundRole(QPalette::WindowText);
    }
    for (QAbstractButton* row : rows())
        static_cast<OutlineRow*>(row)->setOpacity(opacity);
}

void OutlineRail::setTint(const QColor& tint)
{
    m_tint = tint;
    markCurrent();
}

// Reads the rows back from the layout, which is the only record of them. The static casts to
// OutlineRow elsewhere hold because rebuildRows() puts no other kind of button there.
QList<QAbstractButton*> OutlineRail::rows() const
{
    QList<QAbstractButton*> rows;
    for (int i = 0; i < m_rows->count(); ++i) {
        if (auto* row = qobject_cast<QAbstractButton*>(m_rows->itemAt(i)->widget()))
            rows.append(row);
    }
    return rows;
}

void OutlineRail::rebuildRows()
{
    const QList<Heading>& headings = m_model->headings();
    const QList<QAbstractButton*> existing = rows();
    // Offsets move with every edit above a heading; the rows change only with the headings.
    bool same = existing.size() == headings.size();
    for (int i = 0; same && i < headings.size(); ++i) {
        auto* row = static_cast<OutlineRow*>(existing[i]);
        same = row->level() == headings[i].level && row->text() == headings[i].text;
    }
    if (!same) {
        // Deleted at once and not later: a deleted widget leaves its layout, so the inserts below
        // start from a layout with only the stretch in it.
        qDeleteAll(existing);
        for (int i = 0; i < headings.size(); ++i) {
            auto* row = new OutlineRow(headings[i].level, headings[i].text, m_list);
            row->setOpacity(m_contentOpacity);
            row->setContentsMargins(row->indent(), 3, 0, 3);
            // The row remembers its position in the list, not a text offset, so it stays right
            // when an edit shifts the offsets and the rows are kept.
            connect(row, &QAbstractButton::clicked, m_model, [this, i] { m_model->activate(i); });
            m_rows->insertWidget(i, row);
        }
    }
    m_hint->setVisible(headings.isEmpty());
    // Needed on both paths: new rows carry no mark, and kept rows may have another current heading
    // by now.
    markCurrent();
}

void OutlineRail::markCurrent()
{
    const std::optional<int> current = m_model->currentIndex();
    const QList<QAbstractButton*> all = rows();
    // Without a current heading the empty optional equals no index, so the mark is cleared from
    // every row.
    for (int i = 0; i < all.size(); ++i)
        static_cast<OutlineRow*>(all[i])->setCurrent(current == i, m_tint);
}

void OutlineRail::fadeTo(qreal opacity)
{
    // No start value is set, so the fade begins at the opacity of the moment: a pointer that
    // leaves at 0.9 fades from 0.9 to 0.75 without a jump. The animation deletes itself when it
    // stops.
    auto* fade = new QPropertyAnimation(this, "contentOpacity", this);
    fade->setDuration(150);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    fade->setEndValue(opacity);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void OutlineRail::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    fadeTo(1.0);
}

void OutlineRail::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    fadeTo(restingOpacity);
}

void OutlineRail::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The labels' colours are made from the rail's: a new scheme makes them anew.
    if (event->type() == QEvent::PaletteChange)
        setContentOpacity(m_contentOpacity);
}
