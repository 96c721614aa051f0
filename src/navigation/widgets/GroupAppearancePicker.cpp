/*
 * Builds a column of controls that edit the colour and icon of one group, named by its path.
 * Clicks and typed emoji go through GroupStyle into the library and leave the widgets' look alone.
 * The library's style signal then triggers a refresh, which reads the stored appearance back and
 * redraws tile, swatches and cells. The button lists are filled in palette order, and the refresh
 * pairs buttons with palette entries by index, so both must keep the same order and length.
 */
#include "navigation/widgets/GroupAppearancePicker.h"

#include "library/LibraryStore.h"
#include "navigation/GroupPalette.h"
#include "navigation/GroupStyle.h"
#include "navigation/widgets/GroupIconImage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int cellWidth = 34;
constexpr int cellHeight = 30;

QLabel* caption(const QString& text)
{
    // Created without a parent; the layout it is added to hands it to the picker.
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 0.9);
    label->setFont(font);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QPixmap swatchPixmap(const QColor& color, bool chosen, const QColor& ring)
{
    // The disc spans 4 to 24. The ring's rectangle spans 1 to 27 and its pen is 2 wide, so it
    // covers 0 to 2 at the left edge: it just fits the pixmap and leaves a gap of 2 before the
    // disc.
    const int side = 28;
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(4, 4, 20, 20));
    if (chosen) {
        QColor outline = ring;
        outline.setAlphaF(0.9f);
        painter.setPen(QPen(outline, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(1, 1, 26, 26));
    }
    return pixmap;
}

} // namespace

GroupAppearancePicker::GroupAppearancePicker(LibraryStore& library, const QString& path,
                                             std::function<void()> onDone, QWidget* parent)
    : QWidget(parent), m_library(library), m_path(path), m_onDone(std::move(onDone))
{
    setFixedWidth(370);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->setSpacing(14);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    m_tile = new QLabel;
    m_tile->setFixedSize(40, 40);
    m_tile->setAlignment(Qt::AlignCenter);
    header->addWidget(m_tile);
    // The last part of the path is the group's own name: "A/B" gives "B", and a path without a
    // slash is shown whole.
    auto* name = new QLabel(path.section(QLatin1Char('/'), -1));
    // A name that contains markup is shown as typed instead of being formatted.
    name->setTextFormat(Qt::PlainText);
    QFont headline = name->font();
    headline.setBold(true);
    name->setFont(headline);
    header->addWidget(name);
    header->addStretch();
    m_default = new QPushButton(tr("Výchozí"));
    connect(m_default, &QPushButton::clicked, this,
            [this] { GroupStyle::resetAppearance(m_library, m_path); });
    header->addWidget(m_default);
    layout->addLayout(header);

    layout->addWidget(caption(tr("Barva")));
    auto* colors = new QHBoxLayout;
    colors->setSpacing(8);
    for (const GroupPalette::Swatch& swatch : GroupPalette::colors()) {
        auto* button = new QToolButton;
        button->setAutoRaise(true);
        button->setIconSize(QSize(28, 28));
        button->setToolTip(swatch.name);
        button->setAccessibleName(swatch.name);
        // The id is copied into the handler, which runs long after the loop's reference is gone.
        connect(button, &QToolButton::clicked, this,
                [this, id = swatch.id] { GroupStyle::chooseColor(m_library, m_path, id); });
        colors->addWidget(button);
        m_swatches << button;
    }
    colors->addStretch();
    layout->addLayout(colors);

    layout->addWidget(caption(tr("Ikona")));
    layout->addWidget(grid(GroupPalette::icons(), m_symbols, false));
    layout->addWidget(caption(tr("Emoji")));
    layout->addWidget(grid(GroupPalette::emoji(), m_emoji, true));

    auto* bottom = new QHBoxLayout;
    m_customEmoji = new QLineEdit;
    m_customEmoji->setPlaceholderText(tr("Jiné emoji"));
    m_customEmoji->setFixedWidth(110);
    // Setting the text emits this signal again, so the handler runs a second time with the kept
    // text. Replacing it only when it differs is what lets that end once the kept text comes back
    // unchanged.
    connect(m_customEmoji, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString kept = GroupStyle::typeCustomEmoji(m_library, m_path, text);
        if (kept != text)
            m_customEmoji->setText(kept);
    });
    bottom->addWidget(m_customEmoji);
    bottom->addStretch();
    m_done = new QPushButton(tr("Hotovo"));
    m_done->setDefault(true);
    m_done->setAutoDefault(true);
    connect(m_done, &QPushButton::clicked, this, [this] {
        // An empty function would throw when called, so a picker made without one simply does
        // nothing here.
        if (m_onDone)
            m_onDone();
    });
    bottom->addWidget(m_done);
    layout->addLayout(bottom);

    connect(&m_library, &LibraryStore::groupStyleRevisionChanged, this, &GroupAppearancePicker::refresh);
    // The signal only reports later changes; the first look has to be drawn by hand.
    refresh();
}

// Lays the icons out in rows of nine and appends each button to the caller's list in the same
// order. Index 10, for example, lands in row 1, column 1, counted from zero. Emoji get their text
// here for good, while symbols stay blank until the refresh, because their picture depends on the
// group's tint.
QWidget* GroupAppearancePicker::grid(const QStringList& icons, QList<QToolButton*>& buttons, bool emoji)
{
    auto* holder = new QWidget;
    auto* layout = new QGridLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    for (int i = 0; i < icons.size(); ++i) {
        auto* button = new QToolButton;
        button->setAutoRaise(true);
        button->setFixedSize(cellWidth, cellHeight);
        button->setCheckable(true);
        if (emoji) {
            button->setText(icons.at(i));
            QFont font = button->font();
            font.setPointSize(15);
            button->setFont(font);
        } else {
            button->setIconSize(QSize(18, 18));
            button->setToolTip(icons.at(i));
        }
        connect(button, &QToolButton::clicked, this,
                [this, icon = icons.at(i)] { GroupStyle::chooseIcon(m_library, m_path, icon); });
        layout->addWidget(button, i / 9, i % 9);
        buttons << button;
    }
    return holder;
}

QColor GroupAppearancePicker::tint() const
{
    // A group without a colour of its own borrows the palette's highlight.
    return GroupStyle::groupColor(m_library, m_path).value_or(palette().color(QPalette::Highlight));
}

// Redraws everything from the stored appearance, so a change made elsewhere in the program shows
// here as well.
void GroupAppearancePicker::refresh()
{
    const LibraryStore::GroupAppearance stored = m_library.groupAppearance(m_path);
    const QColor color = tint();
    QColor faint = color;
    faint.setAlphaF(0.14f);
    // The colour is written with its alpha, which the plain form of the name would drop, leaving
    // the tile solid.
    m_tile->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 10px;").arg(faint.name(QColor::HexArgb)));
    m_tile->setPixmap(
        GroupIconImage::pixmap(GroupStyle::groupIcon(m_library, m_path), 24, color, devicePixelRatioF()));
    // With nothing stored there is nothing to reset.
    m_default->setEnabled(!stored.isEmpty());

    const QList<GroupPalette::Swatch>& swatches = GroupPalette::colors();
    for (int i = 0; i < m_swatches.size(); ++i) {
        m_swatches.at(i)->setIcon(swatchPixmap(swatches.at(i).color, stored.color == swatches.at(i).id,
                                               palette().color(QPalette::WindowText)));
    }
    // Symbols are matched against the answer of GroupStyle, whereas the emoji further down are
    // compared with the stored icon directly.
    const QString chosen = GroupStyle::chosenSymbol(m_library, m_path);
    QColor cellBackground = color;
    cellBackground.setAlphaF(0.16f);
    const QString chosenStyle = QStringLiteral("QToolButton { background: %1; border-radius: 7px; }")
                                    .arg(cellBackground.name(QColor::HexArgb));
    for (int i = 0; i < m_symbols.size(); ++i) {
        const QString& name = GroupPalette::icons().at(i);
        const bool selected = name == chosen;
        m_symbols.at(i)->setChecked(selected);
        // Cells that are not chosen get an empty style sheet, or the previous choice would keep
        // its background.
        m_symbols.at(i)->setStyleSheet(selected ? chosenStyle : QString());
        m_symbols.at(i)->setIcon(
            GroupIconImage::icon(name, selected ? color : palette().color(QPalette::PlaceholderText)));
    }
    for (int i = 0; i < m_emoji.size(); ++i) {
        const bool selected = stored.icon == GroupPalette::emoji().at(i);
        m_emoji.at(i)->setChecked(selected);
        m_emoji.at(i)->setStyleSheet(selected ? chosenStyle : QString());
    }
}
