/*
 * Puts together the sheet list pane, with toolbar, search field, header and a stack that shows
 * either the rows or an empty-state view, and keeps it in step with AppState. The model's signals
 * drive it: one leads to refresh(), which fills the header and picks the page of the stack, the
 * other returns the list to its top. The selection runs both ways: a selected row sets the sheet
 * id in AppState, and a changed id comes back through showSelection(), with m_syncing stopping the
 * echo.
 */
#include "navigation/widgets/SheetListView.h"

#include "library/LibraryStore.h"
#include "navigation/MenuText.h"
#include "navigation/SheetListModel.h"
#include "navigation/SheetThumbnail.h"
#include "navigation/widgets/GroupIconImage.h"
#include "navigation/widgets/ListHeaderView.h"
#include "navigation/widgets/SheetListMenu.h"
#include "navigation/widgets/SheetRowDelegate.h"
#include "navigation/widgets/SheetRows.h"
#include "platform/Settings.h"
#include "shell/AppState.h"
#include "shell/widgets/EmptyStateView.h"

#include <QDragMoveEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString densityKey = QStringLiteral("listDensity");

} // namespace

SheetListView::SheetListView(AppState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    GroupIconImage::registerSymbols();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_model = new SheetListModel(state.library(), state, state, this);
    // Needs the model to exist already, because the toolbar calls this lambda while it is being
    // constructed.
    m_toolbar = new SheetListToolbar(
        state, [this] { return m_model->items().size(); }, this);
    layout->addWidget(m_toolbar);

    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(tr("Hledat v listech"));
    m_search->setClearButtonEnabled(true);
    m_search->setText(state.searchText());
    // textEdited reports only the user's typing, not setText(), so a text taken over from the
    // state is not sent back to it.
    connect(m_search, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_state.setSearchText(text); });
    connect(&state, &AppState::searchTextChanged, this, [this] {
        // While the user types, the state's signal returns with the text the field already has.
        // Setting it again would move the cursor to the end in the middle of an edit.
        if (m_search->text() != m_state.searchText())
            m_search->setText(m_state.searchText());
    });
    layout->addWidget(m_search);

    m_header = new ListHeaderView(this);
    layout->addWidget(m_header);

    m_delegate = new SheetRowDelegate(state.library(), this);
    m_list = new SheetRows(m_delegate, this);
    // Setting a model gives the view a new selection model, so this must come before the
    // connection to selectionChanged further down.
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    // The view measures one row and uses its size for all, so rows must share one height at a
    // given density.
    m_list->setUniformItemSizes(true);
    // Rows take the list's width and elide what does not fit; a sideways scroll would hide
    // their markers at the right edge.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setDragEnabled(true);
    m_list->setAcceptDrops(true);
    m_list->setDragDropMode(QAbstractItemView::DragDrop);
    m_list->setDefaultDropAction(Qt::CopyAction);
    m_list->setDropIndicatorShown(false);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        if (QMenu* menu = contextMenu(m_list->indexAt(point))) {
            // popup() returns at once, so the menu has to outlive this call. Its parent is the
            // whole pane, and without this attribute every menu opened would stay in memory as
            // long as the pane.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(m_list->viewport()->mapToGlobal(point));
        }
    });

    m_stack = new QStackedWidget(this);
    m_stack->addWidget(m_list);
    layout->addWidget(m_stack, 1);

    connect(m_model, &SheetListModel::refreshed, this, &SheetListView::refresh);
    connect(m_model, &SheetListModel::rebuilt, this, &SheetListView::rebuilt);
    // A row's sheet is chosen when the row is selected (a click, the keys), not when it becomes
    // current: a press that starts a drag only makes it current.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SheetListView::selectionChanged);
    connect(&state, &AppState::selectedSheetIDChanged, this, &SheetListView::showSelection);
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (key == densityKey)
            densityChanged();
    });
    // The overload without arguments repaints the whole viewport, whichever thumbnail has become
    // ready.
    connect(&SheetThumbnail::instance(), &SheetThumbnail::ready, m_list->viewport(),
            qOverload<>(&QWidget::update));
    // The signals connected above report only later changes, so the present density, contents and
    // selection are applied once by hand.
    densityChanged();
    refresh();
    showSelection();
}

// The last empty view is kept as a hidden page while rows are shown, so the current page decides,
// not whether the view exists.
EmptyStateView* SheetListView::emptyState() const
{
    return m_stack->currentWidget() == m_empty ? m_empty.data() : nullptr;
}

void SheetListView::densityChanged()
{
    m_delegate->setDensity(Settings::instance().stringValue(densityKey));
    // Rows change their height: the list starts anew, from the top.
    m_list->reset();
    m_list->scrollToTop();
    // reset() has dropped the selection without emitting a signal, so AppState still holds the
    // sheet id and the row can be selected again from it.
    showSelection();
}

// Each section goes directly below the header, so a later one stands above those added earlier:
// adding A and then B gives header, B, A, list.
void SheetListView::addUnderHeader(QWidget* section)
{
    auto* box = static_cast<QVBoxLayout*>(layout());
    box->insertWidget(box->indexOf(m_header) + 1, section);
}

QMenu* SheetListView::contextMenu(const QModelIndex& index)
{
    LibrarySheet* sheet = m_model->sheetAt(index);
    return sheet ? SheetListMenu::menu(m_state, sheet, this) : nullptr;
}

void SheetListView::refresh()
{
    // The toolbar does not learn of a changed row count by itself, and emptying the trash is
    // enabled by that count.
    m_toolbar->refresh();
    const LibraryStore& library = m_state.library();
    const std::optional<SidebarItem> selection = m_state.sidebar();
    const SheetListLogic::Options options = SheetListLogic::Options::fromSettings(m_state);
    ListHeaderView::Values values;
    values.title = SheetListLogic::title(library, selection);
    values.icon = SheetListLogic::headerIcon(library, selection);
    values.tint =
        SheetListLogic::headerTint(library, selection).value_or(palette().color(QPalette::Highlight));
    // The count and the words cover the sheets in the model, while the goal and the plan depend on
    // the sidebar selection alone.
    values.count = m_model->items().size();
    for (const LibrarySheet* sheet : m_model->items())
        values.words += sheet->textStats().words;
    values.goal = SheetListLogic::headerGoal(library, selection);
    values.plan = SheetListLogic::headerPlan(library, selection);
    m_header->setValues(values);
    window()->setWindowTitle(MenuText::windowTitle(values.title));

    if (!m_model->items().isEmpty()) {
        m_stack->setCurrentWidget(m_list);
        return;
    }
    const SheetListLogic::EmptyState empty = SheetListLogic::emptyState(library, selection, options);
    // Joins what the empty view displays, so an unchanged key reuses the view instead of building
    // it again at each refresh. The line breaks keep neighbouring texts apart: "ab" and "c" do not
    // match "a" and "bc".
    const QString key = empty.symbol + QLatin1Char('\n') + empty.title + QLatin1Char('\n') +
                        empty.message.value_or(QString()) + QLatin1Char('\n') +
                        empty.actionTitle.value_or(QString());
    if (!m_empty || key != m_emptyKey) {
        std::function<void()> action;
        if (empty.action == SheetListLogic::EmptyState::Action::newSheet)
            action = [this] { m_state.newSheet(); };
        else if (empty.action == SheetListLogic::EmptyState::Action::clearFilter)
            action = [] { Settings::instance().setValue(QStringLiteral("statusFilter"), QString()); };
        auto* view = new EmptyStateView(empty.symbol, empty.title, empty.message, empty.actionTitle, action);
        if (m_empty) {
            // removeWidget() takes the page out without deleting it. The deletion is deferred
            // because this refresh may have been set off by the old view's own button, which must
            // survive until its click is handled.
            m_stack->removeWidget(m_empty);
            m_empty->deleteLater();
        }
        m_empty = view;
        m_emptyKey = key;
        m_stack->addWidget(view);
    }
    m_stack->setCurrentWidget(m_empty);
}

void SheetListView::rebuilt()
{
    // Scrolling to the top comes first, so that showSelection() can still bring the selected row
    // into view; the other way round it could end up out of sight.
    m_list->scrollToTop();
    showSelection();
}

void SheetListView::selectionChanged()
{
    if (m_syncing)
        return;
    // With nothing selected, value(0) gives an invalid index instead of reading past the end of
    // the list.
    const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
    if (LibrarySheet* sheet = m_model->sheetAt(selected.value(0)))
        m_state.setSelectedSheetID(sheet->id());
}

void SheetListView::showSelection()
{
    const QModelIndex index = m_model->indexOf(m_state.selectedSheetID());
    // The selection model emits its signal during the calls below, so the flag must be set around
    // both branches; selectionChanged() then does not write to the state. A sheet that is not in
    // the list only clears the selection, and its id stays in AppState for when it is listed
    // again.
    m_syncing = true;
    if (index.isValid()) {
        m_list->setCurrentIndex(index);
        m_list->scrollTo(index);
    } else {
        m_list->selectionModel()->clearSelection();
    }
    m_syncing = false;
}
