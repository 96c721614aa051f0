/*
 * Lays out a symbol, a title and optional parts in an inner column, which this view places by hand
 * because it has no layout of its own. The column's height depends on its width through the
 * wrapped labels, so placeColumn() fixes the width first and then asks for the height. It runs
 * when the view is resized and when the column's content changes. The size hints are answered from
 * the same column, so the container reserves the height the placement will use.
 */
#include "shell/widgets/EmptyStateView.h"
#include "platform/widgets/SymbolIcon.h"

#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int symbolSize = 34;
constexpr int spacing = 10;
constexpr int margin = 24;
// The margins lie inside this width, so the text gets at most 280 - 2 * 24 = 232.
constexpr int maxWidth = 280;

} // namespace

EmptyStateView::EmptyStateView(const QString& symbol, const QString& title,
                               const std::optional<QString>& message,
                               const std::optional<QString>& actionTitle, std::function<void()> action,
                               QWidget* parent)
    : QWidget(parent), m_symbolName(symbol)
{
    auto* column = m_column = new QWidget(this);
    // Layout requests of the column go to the column, not to this view, so they have to be watched
    // there.
    column->installEventFilter(this);

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);

    m_symbol = new QLabel(column);
    m_symbol->setAlignment(Qt::AlignCenter);
    m_symbol->setContentsMargins(0, 0, 0, 4);
    // Needs m_symbol, which it fills.
    paintSymbol();
    layout->addWidget(m_symbol);

    // Titles and messages may quote what the user typed or named.
    m_title = new QLabel(title, column);
    m_title->setTextFormat(Qt::PlainText);
    QFont titleFont(QStringLiteral("serif"));
    titleFont.setStyleHint(QFont::Serif);
    titleFont.setPointSizeF(17);
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    layout->addWidget(m_title);

    if (message) {
        m_message = new QLabel(*message, column);
        m_message->setTextFormat(Qt::PlainText);
        m_message->setAlignment(Qt::AlignCenter);
        m_message->setWordWrap(true);
        // A role instead of a fixed colour lets the text follow a palette change by itself.
        m_message->setForegroundRole(QPalette::PlaceholderText);
        layout->addWidget(m_message);
    }

    // An empty std::function counts as no action; calling it would throw.
    if (actionTitle && action) {
        m_button = new QPushButton(*actionTitle, column);
        connect(m_button, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
        layout->addSpacing(4);
        layout->addWidget(m_button, 0, Qt::AlignHCenter);
    }
}

void EmptyStateView::paintSymbol()
{
    const QIcon icon = SymbolIcon::icon(m_symbolName);
    if (icon.isNull()) {
        m_symbol->clear();
        return;
    }
    // A single-coloured symbol in the accent colour, as the desktop's icon may be in colour.
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap = icon.pixmap(QSize(symbolSize, symbolSize), ratio);
    QColor accent = palette().color(QPalette::Highlight);
    accent.setAlphaF(0.8);
    QPainter painter(&pixmap);
    // SourceIn keeps the icon's transparency and replaces its colour, so the filled rectangle
    // takes the icon's shape.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), accent);
    // The painter must let go of the pixmap before it is handed on.
    painter.end();
    m_symbol->setPixmap(pixmap);
}

int EmptyStateView::columnWidth(int width) const
{
    return std::min(width, maxWidth);
}

QSize EmptyStateView::sizeHint() const
{
    return QSize(maxWidth, m_column->heightForWidth(maxWidth));
}

QSize EmptyStateView::minimumSizeHint() const
{
    return m_column->minimumSizeHint();
}

int EmptyStateView::heightForWidth(int width) const
{
    // Width beyond the maximum no longer changes the height, as the column stops widening there.
    return m_column->heightForWidth(columnWidth(width));
}

// The column is at most 280 wide, as tall as its wrapped text needs, and centred in whatever
// space the container gives; a layout with alignment would cut the wrapped text short.
void EmptyStateView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeColumn();
}

bool EmptyStateView::eventFilter(QObject* watched, QEvent* event)
{
    // A title set later ("Žádné výsledky pro „…“") may take more lines than the one before.
    if (watched == m_column && event->type() == QEvent::LayoutRequest) {
        placeColumn();
        // Placing the column changes only its own geometry; this tells the container that the
        // view's height may differ too.
        updateGeometry();
    }
    // The event is passed on, so the column's own layout still handles it.
    return QWidget::eventFilter(watched, event);
}

void EmptyStateView::placeColumn()
{
    const int width = columnWidth(this->width());
    const int height = m_column->heightForWidth(width);
    // In a view 400 wide the column is 280 wide and starts at 60. When the text is taller than the
    // view, it starts at 0, so the symbol and title stay visible and the end is cut.
    m_column->setGeometry((this->width() - width) / 2, std::max(0, (this->height() - height) / 2), width,
                          height);
}

void EmptyStateView::changeEvent(QEvent* event)
{
    // The accent colour is painted into the pixmap, so a new palette needs a new pixmap.
    if (event->type() == QEvent::PaletteChange)
        paintSymbol();
    QWidget::changeEvent(event);
}
