/*
 * Shows the sheets of one library group as cards in a scrolling page, or a placeholder when no
 * group is chosen. Changes of the state, the store or a shown sheet go to scheduleRefresh, which
 * queues one refresh; that reads the group and its sheets anew and hands them to the grid's
 * setGroup. The grid is a single widget: arrange computes one rectangle per sheet plus one for the
 * end tile, and painting, hit tests and drops all use that list, so it must be recomputed whenever
 * the sheets or the width change.
 */
#include "navigation/widgets/BoardView.h"

#include "library/LibraryStore.h"
#include "navigation/BoardLogic.h"
#include "navigation/SheetDrag.h"
#include "navigation/widgets/BoardCard.h"
#include "navigation/widgets/GroupIconImage.h"
#include "navigation/widgets/StatusMenu.h"
#include "platform/Settings.h"
#include "platform/widgets/SymbolIcon.h"
#include "shell/AppState.h"
#include "shell/widgets/ElidedLabel.h"
#include "shell/widgets/EmptyStateView.h"
#include "style/widgets/StyleLook.h"
#include "workspace/widgets/ThemeScheme.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

const QString themeKey = QStringLiteral("editorTheme");
// arrange starts every row at this height, so the end tile keeps it even when alone in a row.
constexpr int endTileMinimumHeight = 150;
constexpr int contentInset = 24;
// Room left of the first column for the drop marker, which stands in the gap before a card.
constexpr int markerRoom = 12;

QString theme()
{
    return Settings::instance().stringValue(themeKey);
}

using StyleLook::scaled;

} // namespace

// ----- the grid of cards

BoardGrid::BoardGrid(AppState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    setAcceptDrops(true);
    setMouseTracking(false);
    // The column count, and with it the height, follows from the width, so the layout has to ask
    // heightForWidth.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Takes over a new list and lays it out at the current width at once, because a list that changes
// without a resize brings no resizeEvent. The guarded pointers turn null when a sheet is
// destroyed; such an entry keeps its place, so the indexes of m_sheets and m_rects still match.
void BoardGrid::setGroup(const QString& group, const QList<LibrarySheet*>& sheets)
{
    m_group = group;
    m_sheets.clear();
    for (LibrarySheet* sheet : sheets)
        m_sheets.append(sheet);
    m_rects = arrange(width());
    updateGeometry();
    update();
}

QList<LibrarySheet*> BoardGrid::sheets() const
{
    QList<LibrarySheet*> result;
    for (const QPointer<LibrarySheet>& sheet : m_sheets) {
        if (sheet)
            result.append(sheet);
    }
    return result;
}

// Fills rows from left to right, with the end tile as one more cell after the last sheet, so the
// list is never empty. With three columns and seven sheets there are eight cells in rows of 3, 3
// and 2, and the end tile is the second cell of the third row. columns.count must be at least 1,
// or the outer loop would not advance.
QList<QRect> BoardGrid::arrange(int width) const
{
    const BoardLogic::Columns columns =
        BoardLogic::columns(std::max(width - markerRoom, BoardLogic::minimumCardWidth));
    QList<QRect> rects;
    int y = 0;
    int index = 0;
    const int count = int(m_sheets.size()) + 1;
    while (index < count) {
        int rowHeight = endTileMinimumHeight;
        const int first = index;
        for (int column = 0; column < columns.count && index < count; ++column, ++index) {
            // The index of the end tile fails the first test and a destroyed sheet the second;
            // both leave the row's height as it is.
            if (index < m_sheets.size() && m_sheets[index])
                rowHeight = std::max(rowHeight,
                                     BoardCard(*m_sheets[index], false, false).height(columns.width, font()));
        }
        // The row's rectangles come only now, since all of them take the height of its tallest
        // card. The third column starts at 12 plus two card widths and two spacings.
        for (int i = first; i < index; ++i) {
            const int column = i - first;
            rects.append(QRect(markerRoom + column * (columns.width + BoardLogic::gridSpacing), y,
                               columns.width, rowHeight));
        }
        y += rowHeight + BoardLogic::gridSpacing;
    }
    return rects;
}

int BoardGrid::heightForWidth(int width) const
{
    const QList<QRect> rects = arrange(width);
    // The last cell lies in the lowest row, and bottom() is one less than top plus height, hence
    // the 1.
    return rects.isEmpty() ? 0 : rects.last().bottom() + 1;
}

QSize BoardGrid::sizeHint() const
{
    return QSize(BoardLogic::minimumCardWidth, heightForWidth(BoardLogic::minimumCardWidth));
}

QRect BoardGrid::cardRect(int index) const
{
    return index >= 0 && index < m_sheets.size() ? m_rects.value(index) : QRect();
}

QRect BoardGrid::endTileRect() const
{
    return m_rects.isEmpty() ? QRect() : m_rects.last();
}

// Returns null between cards, on the end tile and where the sheet has been destroyed, so callers
// have to check the result.
LibrarySheet* BoardGrid::cardAt(const QPoint& point) const
{
    for (int i = 0; i < m_sheets.size() && i < m_rects.size(); ++i) {
        if (m_rects[i].contains(point))
            return m_sheets[i];
    }
    return nullptr;
}

bool BoardGrid::onEndTile(const QPoint& point) const
{
    return endTileRect().contains(point);
}

QString BoardGrid::endTileText() const
{
    return m_endTargeted ? tr("Přesunout na konec") : tr("Nový list");
}

void BoardGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_rects = arrange(width());
}

void BoardGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = ThemeScheme::accent(theme(), this);
    const QUuid selected = m_state.selectedSheetID();
    for (int i = 0; i < m_sheets.size() && i < m_rects.size(); ++i) {
        // The wider region takes in a card whose drop marker, up to 12 pixels left of it, needs
        // painting although the card itself does not.
        if (!m_sheets[i] || !m_rects[i].intersects(event->rect().adjusted(-12, -12, 12, 12)))
            continue;
        const LibrarySheet& sheet = *m_sheets[i];
        BoardCard(sheet, sheet.id() == selected, sheet.id() == m_dropTarget)
            .paint(painter, m_rects[i], palette(), accent);
    }

    // The end tile: a dashed outline around "+" and its text.
    const QRect tile = endTileRect();
    QColor secondary = palette().color(QPalette::PlaceholderText);
    const QColor ink = m_endTargeted ? accent : secondary;
    QColor outline = m_endTargeted ? accent : secondary;
    if (!m_endTargeted)
        outline.setAlphaF(0.4f);
    QPen dashed(outline, 1.5);
    // Dash lengths count in pen widths: 5 / 1.5 times the pen of 1.5 makes dashes of 5 pixels, and
    // the gaps come to 4.
    dashed.setDashPattern({5 / 1.5, 4 / 1.5});
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(tile).adjusted(0.75, 0.75, -0.75, -0.75), BoardCard::radius,
                            BoardCard::radius);
    painter.setPen(ink);
    const QFont plus = scaled(font(), 1.6);
    const QFont callout = scaled(font(), 0.95);
    const int plusHeight = QFontMetrics(plus).height();
    const int textHeight = QFontMetrics(callout).height();
    // Centres sign, space and text as one block: with heights of 28 and 16 it is 28 + 6 + 16 = 50
    // high and starts 25 above the centre.
    const int top = tile.center().y() - (plusHeight + 6 + textHeight) / 2;
    painter.setFont(plus);
    painter.drawText(QRect(tile.left(), top, tile.width(), plusHeight), Qt::AlignCenter, QStringLiteral("+"));
    painter.setFont(callout);
    painter.drawText(QRect(tile.left(), top + plusHeight + 6, tile.width(), textHeight), Qt::AlignCenter,
                     endTileText());
}

bool BoardGrid::event(QEvent* event)
{
    // The cards are no widgets of their own, so the tool tip is looked up by position here;
    // returning true keeps the event from the default handling, which knows only one tip for the
    // whole grid.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (LibrarySheet* sheet = cardAt(help->pos()))
            QToolTip::showText(help->globalPos(), BoardLogic::cardText(*sheet).toolTip, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void BoardGrid::mousePressEvent(QMouseEvent* event)
{
    // Noted for every button, because the release compares it with the end tile and the move
    // measures the drag distance from it.
    m_pressAt = event->pos();
    m_pressed = event->button() == Qt::LeftButton ? cardAt(event->pos()) : nullptr;
    if (m_pressed)
        m_state.setSelectedSheetID(m_pressed->id());
    QWidget::mousePressEvent(event);
}

void BoardGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || !(event->buttons() & Qt::LeftButton) ||
        (event->pos() - m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    LibrarySheet* sheet = m_pressed;
    // Cleared before exec, which runs its own event loop, so one press starts one drag at most.
    // Drops and refreshes can happen inside exec and replace the grid's list; nothing here is used
    // after it.
    m_pressed = nullptr;
    auto* drag = new QDrag(this);
    drag->setMimeData(SheetDrag::mimeData({sheet}));
    drag->exec(Qt::MoveAction);
}

// The end tile counts as clicked only when both press and release lie on it, so a press that ends
// elsewhere makes no sheet.
void BoardGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // A click on the end tile makes a new sheet in this group.
    if (event->button() == Qt::LeftButton && onEndTile(event->pos()) && onEndTile(m_pressAt))
        BoardLogic::newSheet(m_state, m_state, m_state, m_group);
    m_pressed = nullptr;
    QWidget::mouseReleaseEvent(event);
}

void BoardGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (LibrarySheet* sheet = cardAt(event->pos()))
        BoardLogic::open(m_state, m_state, sheet);
}

void BoardGrid::contextMenuEvent(QContextMenuEvent* event)
{
    LibrarySheet* sheet = cardAt(event->pos());
    if (!sheet)
        return;
    // popup returns at once and the menu stays open while other events run, so the actions check a
    // guarded pointer in case the sheet is destroyed meanwhile.
    const QPointer<LibrarySheet> guarded(sheet);
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("Otevřít"), menu, [this, guarded] {
        if (guarded)
            BoardLogic::open(m_state, m_state, guarded);
    });
    menu->addAction(tr("Upravit synopsi…"), menu, [this, guarded] {
        if (guarded)
            emit editSynopsis(guarded);
    });
    menu->addMenu(new StatusMenu(m_state.library(), sheet, menu));
    menu->addSeparator();
    menu->addAction(tr("Přesunout do koše"), menu, [this, guarded] {
        if (guarded)
            m_state.trash(guarded);
    });
    menu->popup(event->globalPos());
}

// Finds what a drop at this point would hit, a card or the end tile, never both. Drag moves arrive
// often, so the grid repaints only when the target changes.
void BoardGrid::hover(const QPoint& point)
{
    LibrarySheet* over = cardAt(point);
    const QUuid target = over ? over->id() : QUuid();
    const bool end = onEndTile(point);
    if (target == m_dropTarget && end == m_endTargeted)
        return;
    m_dropTarget = target;
    m_endTargeted = end;
    update();
}

void BoardGrid::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags that carry text are taken; an entry that is not accepted brings no drag moves
    // here.
    if (!event->mimeData()->hasText())
        return;
    event->acceptProposedAction();
    hover(event->position().toPoint());
}

void BoardGrid::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasText())
        return;
    event->acceptProposedAction();
    hover(event->position().toPoint());
}

void BoardGrid::dragLeaveEvent(QDragLeaveEvent*)
{
    m_dropTarget = QUuid();
    m_endTargeted = false;
    update();
}

// Takes the strings and the position, then clears the highlight itself, since a drop brings no
// dragLeaveEvent. A card and the end tile are handled apart; a drop in the gaps between them
// changes nothing.
void BoardGrid::dropEvent(QDropEvent* event)
{
    const QStringList dropped = SheetDrag::strings(event->mimeData());
    const QPoint at = event->position().toPoint();
    event->acceptProposedAction();
    m_dropTarget = QUuid();
    m_endTargeted = false;
    if (LibrarySheet* target = cardAt(at))
        BoardLogic::dropOnCard(m_state.library(), m_group, dropped, target);
    else if (onEndTile(at))
        BoardLogic::dropAtEnd(m_state.library(), m_group, dropped);
    update();
}

// ----- the synopsis editor

SynopsisEditor::SynopsisEditor(AppState& state, LibrarySheet* sheet, QWidget* parent)
    : QDialog(parent), m_state(state), m_sheet(sheet)
{
    setWindowTitle(tr("Synopse"));
    setFixedWidth(440);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    auto* heading = new QLabel(tr("Synopse: ") + sheet->title(), this);
    heading->setFont(scaled(font(), 1.0, QFont::DemiBold));
    heading->setWordWrap(true);
    column->addWidget(heading);
    m_text = new QPlainTextEdit(this);
    m_text->setTabChangesFocus(true);
    m_text->setMinimumHeight(140);
    m_text->setPlainText(sheet->synopsis());
    column->addWidget(m_text);
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* cancel = new QPushButton(tr("Zrušit"), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(cancel);
    m_save = new QPushButton(tr("Uložit"), this);
    m_save->setDefault(true);
    connect(m_save, &QPushButton::clicked, this, [this] {
        // The sheet is tested at the click, because other events run while the dialog is open;
        // without a sheet the dialog closes and saves nothing.
        if (m_sheet)
            BoardLogic::saveSynopsis(m_state.library(), m_sheet, m_text->toPlainText());
        accept();
    });
    row->addWidget(m_save);
    column->addLayout(row);
}

// ----- the board

BoardView::BoardView(AppState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    m_pages = new QStackedLayout(this);
    m_placeholder = new EmptyStateView(QStringLiteral("rectangle.grid.2x2"), tr("Vyberte skupinu"),
                                       tr("Nástěnka ukazuje listy jedné skupiny jako kartičky."));
    m_pages->addWidget(m_placeholder);

    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // A bar that came and went with the content's height would change the width, and with it the
    // columns and that same height.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    // 12 of the 24 on the left belong to the grid, whose rectangles start at markerRoom; header,
    // heading and tiles add the 12 back so that all begin on one line.
    column->setContentsMargins(contentInset - markerRoom, contentInset, contentInset, contentInset);
    column->setSpacing(16);

    auto* header = new QVBoxLayout;
    header->setContentsMargins(markerRoom, 0, 0, 0);
    header->setSpacing(8);
    auto* titleRow = new QHBoxLayout;
    // A long group name ends in "…" rather than widening the board past its area.
    m_title = new ElidedLabel(content);
    QFont titleFont = scaled(font(), 1.6, QFont::DemiBold);
    titleFont.setFamily(QStringLiteral("serif"));
    titleFont.setStyleHint(QFont::Serif);
    m_title->setFont(titleFont);
    titleRow->addWidget(m_title, 0, Qt::AlignBaseline);
    m_summary = new QLabel(content);
    m_summary->setForegroundRole(QPalette::PlaceholderText);
    titleRow->addWidget(m_summary, 0, Qt::AlignBaseline);
    titleRow->addStretch();
    m_back = new QPushButton(SymbolIcon::icon(QStringLiteral("doc.text"), QStringLiteral("text-x-generic"), this),
                             tr("Zpět do editoru"), content);
    connect(m_back, &QPushButton::clicked, this, [this] { m_state.setShowBoard(false); });
    titleRow->addWidget(m_back);
    header->addLayout(titleRow);
    m_chips = new QHBoxLayout;
    m_chips->setSpacing(6);
    header->addLayout(m_chips);
    auto* help = new QLabel(tr("Přetažením kartiček měníte pořadí v knize. Dvojklik list otevře."), content);
    help->setFont(scaled(font(), 0.85));
    help->setForegroundRole(QPalette::PlaceholderText);
    help->setWordWrap(true);
    header->addWidget(help);
    column->addLayout(header);

    m_grid = new BoardGrid(state, content);
    connect(m_grid, &BoardGrid::editSynopsis, this, &BoardView::editSynopsis);
    column->addWidget(m_grid);

    m_subgroupHeading = new QLabel(tr("PODSKUPINY"), content);
    QFont caption = scaled(font(), 0.85, QFont::DemiBold);
    caption.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    m_subgroupHeading->setFont(caption);
    m_subgroupHeading->setForegroundRole(QPalette::PlaceholderText);
    m_subgroupHeading->setContentsMargins(markerRoom, 8, 0, 0);
    column->addWidget(m_subgroupHeading);
    m_subgroups = new QWidget(content);
    m_subgroupGrid = new QGridLayout(m_subgroups);
    m_subgroupGrid->setContentsMargins(markerRoom, 0, 0, 0);
    m_subgroupGrid->setHorizontalSpacing(BoardLogic::gridSpacing);
    m_subgroupGrid->setVerticalSpacing(12);
    column->addWidget(m_subgroups);
    column->addStretch();
    m_scroll->setWidget(content);
    m_pages->addWidget(m_scroll);

    LibraryStore& library = state.library();
    for (auto signal : {&AppState::sidebarChanged, &AppState::selectedSheetIDChanged})
        connect(&state, signal, this, &BoardView::scheduleRefresh);
    for (auto signal : {&LibraryStore::sheetsChanged, &LibraryStore::orderRevisionChanged})
        connect(&library, signal, this, &BoardView::scheduleRefresh);
    // Settings reports other keys as well; only the theme matters here, and it redraws directly
    // instead of through the queue.
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (key == themeKey)
            refresh();
    });
    refresh();
}

EmptyStateView* BoardView::placeholder() const
{
    return m_pages->currentWidget() == m_placeholder ? m_placeholder : nullptr;
}

void BoardView::scheduleRefresh()
{
    // Several changes of one turn (a move renames, reorders and rescans) draw once.
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    // A timer of zero runs once control is back in the event loop, and having this as its context
    // drops it if the view is destroyed first.
    QTimer::singleShot(0, this, [this] {
        m_refreshPending = false;
        refresh();
    });
}

void BoardView::refresh()
{
    // Direct calls clear the flag too, so a change after them can queue again.
    m_refreshPending = false;
    ThemeScheme::apply(this, theme());
    // The theme's backdrop shows through the scrolling content, edge to edge.
    QPalette backdrop = m_scroll->viewport()->palette();
    backdrop.setColor(QPalette::Window, ThemeScheme::background(theme(), this));
    m_scroll->viewport()->setPalette(backdrop);
    m_scroll->viewport()->setAutoFillBackground(true);
    // Sheets that stay in the group would otherwise gain another connection per signal with each
    // refresh. This comes before the placeholder's early return, so sheets of a group no longer
    // shown do not trigger refreshes.
    for (const auto& connection : std::as_const(m_sheetConnections))
        disconnect(connection);
    m_sheetConnections.clear();

    m_group = m_state.bookGroup();
    if (!m_group) {
        m_pages->setCurrentWidget(m_placeholder);
        update();
        return;
    }
    LibraryStore& library = m_state.library();
    const QList<LibrarySheet*> shown = BoardLogic::shownSheets(library, *m_group);
    for (LibrarySheet* sheet : shown) {
        for (auto signal :
             {&LibrarySheet::contentChanged, &LibrarySheet::statusChanged, &LibrarySheet::synopsisChanged,
              &LibrarySheet::textStatsChanged, &LibrarySheet::favoriteChanged, &LibrarySheet::tagsChanged,
              &LibrarySheet::relPathChanged, &LibrarySheet::trashedChanged, &LibrarySheet::goalKindChanged,
              &LibrarySheet::goalTargetChanged, &LibrarySheet::entityKindChanged})
            m_sheetConnections << connect(sheet, signal, this, &BoardView::scheduleRefresh);
    }

    const BoardLogic::Header header = BoardLogic::header(*m_group, shown);
    m_title->setText(header.title);
    m_summary->setText(header.summary);
    // takeAt hands over the item but not its widget, so both are deleted; for the closing stretch
    // widget() is null and that delete does nothing.
    while (QLayoutItem* item = m_chips->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QFont chipFont = scaled(font(), 0.85, QFont::Medium);
    for (const BoardLogic::Chip& chip : header.chips) {
        const QColor color = BoardLogic::statusColor(chip.status);
        // The status's symbol and its name with the count, in the status's colour on its tint.
        auto* frame = new QFrame;
        frame->setObjectName(QStringLiteral("chip"));
        frame->setProperty("symbol", BoardLogic::statusSymbol(chip.status));
        // The name in the selector keeps the background on the frame, because QLabel is itself a
        // QFrame. The 38 is an alpha out of 255, about 15 percent.
        frame->setStyleSheet(QStringLiteral("QFrame#chip { background: rgba(%1, %2, %3, 38); border-radius: 9px; }"
                                            "QLabel { color: %4; }")
                                 .arg(color.red())
                                 .arg(color.green())
                                 .arg(color.blue())
                                 .arg(color.name()));
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(8, 3, 8, 3);
        row->setSpacing(4);
        auto* symbol = new QLabel(frame);
        const int side = QFontMetrics(chipFont).height() - 2;
        symbol->setPixmap(GroupIconImage::pixmap(BoardLogic::statusSymbol(chip.status), side, color,
                                                 devicePixelRatioF()));
        row->addWidget(symbol);
        auto* text = new QLabel(::label(chip.status) + u' ' + QString::number(chip.count), frame);
        text->setFont(chipFont);
        row->addWidget(text);
        m_chips->addWidget(frame);
    }
    if (header.withoutStatus > 0) {
        auto* none = new QLabel(tr("bez stavu ") + QString::number(header.withoutStatus));
        none->setObjectName(QStringLiteral("withoutStatus"));
        none->setFont(scaled(font(), 0.85));
        none->setForegroundRole(QPalette::PlaceholderText);
        m_chips->addWidget(none);
    }
    m_chips->addStretch();

    m_grid->setGroup(*m_group, shown);

    // Deleting the buttons also takes them out of the grid layout. Zero matches no usable column
    // count, so layoutSubgroups places the new ones afresh.
    qDeleteAll(m_tiles);
    m_tiles.clear();
    m_tileColumns = 0;
    for (const QString& path : library.childGroupPaths(*m_group)) {
        auto* tile = new QPushButton(m_subgroups);
        tile->setFlat(true);
        tile->setCursor(Qt::PointingHandCursor);
        tile->setIcon(SymbolIcon::icon(QStringLiteral("folder"), {}, this));
        tile->setText(path.section(u'/', -1) + QStringLiteral("   ") +
                      BoardLogic::subgroupCountText(BoardLogic::subgroupCount(library, path)));
        tile->setProperty("path", path);
        tile->setStyleSheet(
            QStringLiteral("QPushButton { text-align: left; padding: 12px; border-radius: 10px; "
                           "background: rgba(128, 128, 128, 40); font-weight: 500; color: %1; }")
                .arg(palette().color(QPalette::WindowText).name()));
        // The change of group reaches refresh later, through scheduleRefresh, so this tile is not
        // deleted while its own clicked signal still runs.
        connect(tile, &QPushButton::clicked, this,
                [this, path] { m_state.setSidebar(SidebarItem::group(path)); });
        m_tiles.append(tile);
    }
    m_subgroupHeading->setVisible(!m_tiles.isEmpty());
    m_subgroups->setVisible(!m_tiles.isEmpty());
    layoutSubgroups();
    m_pages->setCurrentWidget(m_scroll);
    update();
}

// Runs after a refresh and on every resize. With the column count unchanged and every tile already
// placed only the widths are set, which spares placing all tiles again at each step of a resize.
void BoardView::layoutSubgroups()
{
    const int width = m_scroll->viewport()->width() - 2 * contentInset;
    const BoardLogic::Columns columns = BoardLogic::columns(std::max(width, BoardLogic::minimumCardWidth));
    if (columns.count == m_tileColumns && m_subgroupGrid->count() == m_tiles.size()) {
        for (QPushButton* tile : std::as_const(m_tiles))
            tile->setFixedWidth(columns.width);
        return;
    }
    m_tileColumns = columns.count;
    for (int i = 0; i < m_tiles.size(); ++i) {
        m_subgroupGrid->removeWidget(m_tiles[i]);
        m_tiles[i]->setFixedWidth(columns.width);
        // Row and column come from the index: with three columns tile 4 goes to row 1, column 1,
        // all counted from zero.
        m_subgroupGrid->addWidget(m_tiles[i], i / columns.count, i % columns.count, Qt::AlignLeft);
    }
    m_subgroupGrid->setColumnStretch(columns.count, 1);
}

QStringList BoardView::chipTexts() const
{
    QStringList texts;
    for (int i = 0; i < m_chips->count(); ++i) {
        if (auto* label = qobject_cast<QLabel*>(m_chips->itemAt(i)->widget()))
            texts.append(label->text());
    }
    return texts;
}

QList<QPushButton*> BoardView::subgroupTiles() const
{
    return m_tiles;
}

void BoardView::editSynopsis(LibrarySheet* sheet)
{
    // At most one editor is open; the earlier one is closed as if cancelled, without saving its
    // text.
    if (m_synopsis)
        m_synopsis->reject();
    auto* editor = new SynopsisEditor(m_state, sheet, this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    m_synopsis = editor;
    editor->open();
}

void BoardView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutSubgroups();
}

void BoardView::paintEvent(QPaintEvent*)
{
    // Fills the view behind both pages with the same colour the viewport gets in refresh.
    QPainter painter(this);
    painter.fillRect(rect(), ThemeScheme::background(theme(), this));
}
