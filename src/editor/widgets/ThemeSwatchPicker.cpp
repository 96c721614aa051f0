/*
 * Fills a grid with one checkable button per theme and paints each button by hand. The grid is
 * emptied and built again when the customThemes setting changes, so the selected id lives in the
 * picker and is applied to the new buttons afterwards. A click passes through setSelection before
 * chosen is emitted, while a call to setSelection from outside emits nothing. Buttons look up
 * their palette by id at each paint and read the window colour around them to settle on dark or
 * light.
 */
#include "editor/widgets/ThemeSwatchPicker.h"

#include "platform/Settings.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr QSizeF swatchSize(58, 42);
constexpr qreal swatchRadius = 7;
constexpr int nameGap = 5;
constexpr int nameSize = 11;

// Scales the alpha the colour already has: 0.5 with a factor of 0.6 gives 0.3.
QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(color.alphaF() * alpha));
    return color;
}

// Shared by sizeHint and paintEvent, so the name is measured in the font it is drawn in.
QFont nameFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(nameSize);
    return font;
}

} // namespace

Appearance surroundingAppearance(const QWidget* widget)
{
    // Lightness runs from 0 to 255: 127 counts as dark, 128 as light.
    return widget->palette().color(QPalette::Window).lightness() < 128 ? Appearance::Dark : Appearance::Light;
}

ThemeSwatchPicker::ThemeSwatchPicker(QWidget* parent) : ThemeSwatchPicker(0, parent) {}

ThemeSwatchPicker::ThemeSwatchPicker(int columns, QWidget* parent) : QWidget(parent), m_columns(columns)
{
    m_row = new QGridLayout(this);
    m_row->setContentsMargins(0, 2, 0, 2);
    m_row->setHorizontalSpacing(12);
    m_row->setVerticalSpacing(8);
    rebuild();
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (key == QLatin1String("customThemes"))
            rebuild();
    });
}

QList<QAbstractButton*> ThemeSwatchPicker::swatches() const
{
    QList<QAbstractButton*> buttons;
    for (int i = 0; i < m_row->count(); ++i) {
        if (auto* button = qobject_cast<QAbstractButton*>(m_row->itemAt(i)->widget()))
            buttons << button;
    }
    return buttons;
}

void ThemeSwatchPicker::setSelection(const QString& id)
{
    m_selection = id;
    // setChecked does not emit clicked, so marking a swatch here never reports a choice. The cast
    // relies on rebuild adding nothing but ThemeSwatchButton to the layout.
    for (QAbstractButton* button : swatches())
        button->setChecked(static_cast<ThemeSwatchButton*>(button)->entry().id == id);
}

void ThemeSwatchPicker::rebuild()
{
    // takeAt hands over the layout item only; the button is a child of the picker and would stay
    // visible if it were not deleted too.
    while (QLayoutItem* item = m_row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    int index = 0;
    int lastColumn = 0;
    for (const Theme::Entry& entry : Theme::themes()) {
        auto* button = new ThemeSwatchButton(entry, this);
        connect(button, &QAbstractButton::clicked, this, [this, id = entry.id] {
            // A checkable button toggles before clicked is emitted, so clicking the marked swatch
            // has just unmarked it; this marks it again and clears the others.
            setSelection(id);
            emit chosen(id);
        });
        // With 3 columns, index 4 lands in row 1, column 1.
        const int row = m_columns > 0 ? index / m_columns : 0;
        const int column = m_columns > 0 ? index % m_columns : index;
        m_row->addWidget(button, row, column, Qt::AlignTop | Qt::AlignHCenter);
        // The layout keeps its stretch factors across rebuilds: when a single row grows from three
        // to four swatches, column 3 must go from 1 back to 0.
        lastColumn = std::max(lastColumn, column);
        ++index;
    }
    // The swatches keep their size; the room left over goes to the end of the rows.
    for (int column = 0; column <= lastColumn + 1; ++column)
        m_row->setColumnStretch(column, column > lastColumn ? 1 : 0);
    // An id whose theme is gone stays stored, so its swatch is marked again if the theme returns.
    setSelection(m_selection);
}

ThemeSwatchButton::ThemeSwatchButton(const Theme::Entry& entry, QWidget* parent)
    : QAbstractButton(parent), m_entry(entry)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    const QString label = tr("Motiv %1").arg(entry.name);
    setToolTip(label);
    setAccessibleName(label);
    // A theme's name is the user's: an "&" in it is text, not a mnemonic taking a key.
    setText(QString(entry.name).replace(u'&', QLatin1String("&&")));
}

Appearance ThemeSwatchButton::themedAppearance() const
{
    return Theme::palette(m_entry.id).effectiveAppearance(surroundingAppearance(this));
}

QSize ThemeSwatchButton::sizeHint() const
{
    const QFontMetrics metrics(nameFont());
    const int width = std::max(int(swatchSize.width()), metrics.horizontalAdvance(m_entry.name));
    return QSize(width + 2, int(swatchSize.height()) + nameGap + metrics.height() + 2);
}

void ThemeSwatchButton::paintEvent(QPaintEvent*)
{
    // This local hides QWidget::palette(), hence the explicit this-> for widget colours below.
    const Theme::Palette palette = Theme::palette(m_entry.id);
    const Appearance scheme = themedAppearance();
    const Appearance outside = surroundingAppearance(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF swatch(QPointF((width() - swatchSize.width()) / 2, 1), swatchSize);
    QPainterPath shape;
    shape.addRoundedRect(swatch, swatchRadius, swatchRadius);
    painter.fillPath(shape, palette.background.resolved(scheme));

    // The heading mark and a sample, then two lines of secondary text.
    QFont serif = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    serif.setFamilies({QStringLiteral("serif")});
    serif.setStyleHint(QFont::Serif);
    serif.setPixelSize(13);
    serif.setWeight(QFont::DemiBold);
    const QFontMetricsF metrics(serif);
    const QPointF origin = swatch.topLeft() + QPointF(7, 7);
    painter.setFont(serif);
    painter.setPen(palette.markup.resolved(scheme));
    // drawText takes the baseline, so the ascent is added to the top edge.
    painter.drawText(QPointF(origin.x(), origin.y() + metrics.ascent()), QStringLiteral("#"));
    painter.setPen(palette.text.resolved(scheme));
    painter.drawText(QPointF(origin.x() + metrics.horizontalAdvance(u'#') + 2, origin.y() + metrics.ascent()),
                     QStringLiteral("Aa"));
    const qreal barsTop = origin.y() + metrics.height() + 3;
    const QColor secondary = palette.secondary.resolved(scheme);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(secondary, 0.6));
    painter.drawRoundedRect(QRectF(origin.x(), barsTop, 34, 2), 1, 1);
    painter.setBrush(withAlpha(secondary, 0.4));
    painter.drawRoundedRect(QRectF(origin.x(), barsTop + 5, 24, 2), 1, 1);

    // The outline must stand out against the window, so it follows the surroundings and not the
    // theme.
    const QColor primary = outside == Appearance::Dark ? QColor(Qt::white) : QColor(Qt::black);
    painter.setBrush(Qt::NoBrush);
    if (isChecked()) {
        painter.setPen(QPen(this->palette().color(QPalette::Highlight), 2));
        // A pen straddles its path: insetting by half its width keeps the whole stroke inside the
        // swatch.
        painter.drawRoundedRect(swatch.adjusted(1, 1, -1, -1), swatchRadius - 1, swatchRadius - 1);
    } else {
        painter.setPen(QPen(withAlpha(primary, 0.12), 1));
        painter.drawRoundedRect(swatch.adjusted(0.5, 0.5, -0.5, -0.5), swatchRadius, swatchRadius);
    }

    painter.setFont(nameFont());
    painter.setPen(isChecked() ? this->palette().color(QPalette::WindowText)
                               : this->palette().color(QPalette::PlaceholderText));
    // The swatch ends at 1 + 42 = 43, so the name starts at 48.
    const QRectF nameRect(0, swatch.bottom() + nameGap, width(), height() - swatch.bottom() - nameGap);
    // Uses the entry's name because text() holds doubled ampersands, which would show here.
    painter.drawText(nameRect, Qt::AlignHCenter | Qt::AlignTop, m_entry.name);
}
