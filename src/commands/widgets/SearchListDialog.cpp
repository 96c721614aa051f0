/*
 * Lays out a modal search dialog: a field above a list, with an optional empty page and footer. A
 * changed text calls evaluate, whose implementation hands its rows to showRows; that resets the
 * model, picks the page and restores the highlight. The keyboard focus stays in the field, and an
 * event filter turns its arrow, Return and Escape keys into list actions. m_index holds the
 * highlight, since the view's own selection does not survive a model reset. The delegate draws
 * each row from the model's roles.
 */
#include "commands/widgets/SearchListDialog.h"

#include "navigation/widgets/GroupIconImage.h"
#include "platform/widgets/SymbolIcon.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int symbolWidth = 20;
constexpr int rowPaddingX = 10;
// Used by both paint and sizeHint, which must agree on it or the text no longer fits the row.
constexpr int rowPaddingY = 6;
constexpr int rowRadius = 7;

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The colour applies only to symbols GroupIconImage draws; a themed icon is requested by name
// alone.
QIcon symbolIcon(const QString& name, const QColor& color)
{
    if (GroupIconImage::hasSymbol(name))
        return GroupIconImage::icon(name, color);
    const QIcon themed = SymbolIcon::icon(name);
    // A name nobody draws still shows a symbol, not an empty frame.
    return themed.isNull() ? GroupIconImage::icon(QStringLiteral("ellipsis.circle"), color) : themed;
}

} // namespace

// The rows as they were computed, handed to the view in one reset: a keystroke costs one
// layout of the listed rows, not one per row inserted.
class SearchListDialog::RowsModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(QList<Row> rows)
    {
        // The reset makes the view forget its selection and current row, so showRows has to call
        // showIndex afterwards.
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // The list is flat: a valid parent is a row, and rows have no children.
        return parent.isValid() ? 0 : int(m_rows.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rows.size())
            return {};
        const Row& row = m_rows.at(index.row());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return row.title;
        case Qt::ToolTipRole:
            // Paint shortens long titles and subtitles, so the tooltip gives both in full.
            return row.subtitle.isEmpty() ? row.title : row.title + QLatin1Char('\n') + row.subtitle;
        case SubtitleRole:
            return row.subtitle;
        case TrailingRole:
            return row.trailing;
        case IconNameRole:
            return row.icon;
        case StrongRole:
            return row.strong;
        case TintedIconRole:
            return row.tintedIcon;
        default:
            return {};
        }
    }

private:
    QList<Row> m_rows;
};

SearchListDialog::SearchListDialog(const QString& symbol, const QString& placeholder, QWidget* parent)
    : QDialog(parent)
{
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* searchRow = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(searchRow);
    rowLayout->setContentsMargins(14, 14, 14, 14);
    rowLayout->setSpacing(10);
    auto* icon = new QLabel(searchRow);
    icon->setPixmap(symbolIcon(symbol, palette().color(QPalette::Highlight)).pixmap(18, 18));
    rowLayout->addWidget(icon);
    m_field = new QLineEdit(searchRow);
    m_field->setFrame(false);
    m_field->setPlaceholderText(placeholder);
    QFont larger = m_field->font();
    larger.setPointSizeF(larger.pointSizeF() * 1.25);
    m_field->setFont(larger);
    rowLayout->addWidget(m_field, 1);
    layout->addWidget(searchRow);
    layout->addWidget(divider(this));

    m_stack = new QStackedWidget(this);
    m_list = new QListView(m_stack);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSpacing(1);
    // Rows with a subtitle are taller than rows without one, so the view must ask for each height.
    m_list->setUniformItemSizes(false);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // A click must not take the focus from the field, where the event filter listens for the keys.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setItemDelegate(new SearchRowDelegate(m_list));
    m_model = new RowsModel(this);
    m_list->setModel(m_model);
    // The list has to be page 0 of the stack, as showRows selects pages by number.
    m_stack->addWidget(m_list);
    layout->addWidget(m_stack, 1);

    m_field->installEventFilter(this);
    connect(m_field, &QLineEdit::textChanged, this, [this] { evaluate(true); });
    // A click runs the row clicked, without moving the highlight first.
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) { activate(index.row()); });
}

int SearchListDialog::count() const
{
    return m_model->rowCount();
}

// The first widget passed becomes page 1, the one showRows switches to; the stack takes ownership
// of it.
void SearchListDialog::setEmptyState(QWidget* empty)
{
    m_stack->addWidget(empty);
}

void SearchListDialog::setFooter(QWidget* footer)
{
    layout()->addWidget(divider(this));
    layout()->addWidget(footer);
}

// With queryChanged false the highlight keeps its row number, even past the end: at index 7 with 3
// rows nothing is highlighted, and Down then gives min(8, 2) = 2.
void SearchListDialog::showRows(const QList<Row>& rows, bool queryChanged, bool complete)
{
    m_model->setRows(rows);
    if (queryChanged)
        m_index = 0;
    // Page 1 needs three things: no rows, no more rows to come, and an empty page that was set.
    // Otherwise the list shows, even when blank.
    m_stack->setCurrentIndex(rows.isEmpty() && complete && m_stack->count() > 1 ? 1 : 0);
    showIndex();
}

void SearchListDialog::moveIndex(int to)
{
    m_index = to;
    showIndex();
}

// An index outside the rows clears the selection but leaves m_index as it is, so a list that grows
// again can bring the highlight back.
void SearchListDialog::showIndex()
{
    QItemSelectionModel* selection = m_list->selectionModel();
    if (m_index >= 0 && m_index < count()) {
        const QModelIndex current = m_model->index(m_index, 0);
        selection->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
        m_list->scrollTo(current);
    } else {
        selection->clearSelection();
    }
}

// Returning true keeps a key from the field; all other keys go on to it and edit the text.
bool SearchListDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_field || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Down:
        // Stops at the last row without wrapping: with 5 rows, index 4 gives min(5, 4) = 4. For an
        // empty list the inner max turns -1 into 0.
        moveIndex(std::min(m_index + 1, std::max(count() - 1, 0)));
        return true;
    case Qt::Key_Up:
        moveIndex(std::max(m_index - 1, 0));
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_index >= 0 && m_index < count())
            activate(m_index);
        // Consumed even when there is no row to run, so Return never travels on to the dialog's
        // default button handling.
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void SearchListDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_field->setFocus(Qt::OtherFocusReason);
}

// Works inwards from both edges: the icon takes the left, the trailing text the right, and title
// and subtitle share what remains. The painter is shared between rows, hence the save and restore
// around it.
void SearchRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette& colors = option.palette;
    const QColor accent = colors.color(QPalette::Highlight);
    if (selected) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(accent);
        painter->drawRoundedRect(QRectF(option.rect).adjusted(6, 0, -6, 0), rowRadius, rowRadius);
    }
    const QColor primary = selected ? QColor(Qt::white) : colors.color(QPalette::Text);
    QColor secondary = selected ? QColor(255, 255, 255, 217) : colors.color(QPalette::PlaceholderText);

    // The first 6 pixels on each side match the inset of the highlight, and the padding comes on
    // top: in a row starting at x = 0 the content starts at 16.
    const QRect inner = option.rect.adjusted(6 + rowPaddingX, rowPaddingY, -6 - rowPaddingX, -rowPaddingY);
    const QString iconName = index.data(SearchListDialog::IconNameRole).toString();
    const QColor iconColor = selected                                                ? QColor(Qt::white)
                             : index.data(SearchListDialog::TintedIconRole).toBool() ? accent
                                                                                     : secondary;
    int textLeft = inner.left();
    if (!iconName.isEmpty()) {
        const QRect iconRect(inner.left(), inner.top(), symbolWidth, inner.height());
        symbolIcon(iconName, iconColor).paint(painter, iconRect.adjusted(2, 0, -2, 0), Qt::AlignCenter);
        // QRect::right() is left + width - 1, so with an icon from 16 the text starts at 35 + 10 =
        // 45. Without an icon it starts at 16.
        textLeft = iconRect.right() + 10;
    }

    QFont titleFont = option.font;
    if (index.data(SearchListDialog::StrongRole).toBool())
        titleFont.setWeight(QFont::Medium);
    QFont smallFont = option.font;
    smallFont.setPointSizeF(option.font.pointSizeF() * 0.85);

    int right = inner.right();
    const QString trailing = index.data(SearchListDialog::TrailingRole).toString();
    if (!trailing.isEmpty()) {
        painter->setFont(smallFont);
        painter->setPen(secondary);
        const int width = QFontMetrics(smallFont).horizontalAdvance(trailing);
        painter->drawText(QRect(right - width, inner.top(), width, inner.height()),
                          Qt::AlignVCenter | Qt::AlignRight, trailing);
        // The width is taken off before the title is measured: with right at 543 and a trailing
        // text 60 wide, the title must end by 473.
        right -= width + 10;
    }
    // In a very narrow row the right edge can fall left of the text, and the width must not turn
    // negative.
    const int textWidth = std::max(0, right - textLeft);
    const QString subtitle = index.data(SearchListDialog::SubtitleRole).toString();
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics smallMetrics(smallFont);
    const int textHeight = titleMetrics.height() + (subtitle.isEmpty() ? 0 : 1 + smallMetrics.height());
    // Centres title and subtitle as one block; heights of 16 and 13 with the 1 pixel gap make 30.
    int y = inner.top() + (inner.height() - textHeight) / 2;
    painter->setFont(titleFont);
    painter->setPen(primary);
    painter->drawText(
        QRect(textLeft, y, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textWidth));
    if (!subtitle.isEmpty()) {
        y += titleMetrics.height() + 1;
        painter->setFont(smallFont);
        painter->setPen(secondary);
        painter->drawText(QRect(textLeft, y, textWidth, smallMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          smallMetrics.elidedText(subtitle, Qt::ElideRight, textWidth));
    }
    painter->restore();
}

// Mirrors the fonts and the gap in paint. Lines of 16 and 13 give 30 + 12 = 42; a lone title of 16
// is raised to 18, giving 30. The width is left at 0, as paint fits the text to the rectangle it
// receives.
QSize SearchRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QFont smallFont = option.font;
    smallFont.setPointSizeF(option.font.pointSizeF() * 0.85);
    int height = QFontMetrics(option.font).height();
    if (!index.data(SearchListDialog::SubtitleRole).toString().isEmpty())
        height += 1 + QFontMetrics(smallFont).height();
    return QSize(0, std::max(height, 18) + 2 * rowPaddingY);
}
