/*
 * Keeps a row list of sheet pointers in step with the library, the selection and the settings, and
 * lets the rows be dragged and reordered. Broad changes lead to refresh(), which recomputes the
 * whole list and picks the mildest model signal that describes the difference. Edits of single
 * sheets gather in m_edited until applyEdits() settles them on a later turn of the event loop; it
 * falls back to refresh() when a sheet joins, leaves or moves. Both paths share m_folded, so a
 * search reuses folded texts.
 */
#include "navigation/SheetListModel.h"

#include "library/LibraryStore.h"
#include "library/WritingLog.h"
#include "navigation/SheetDrag.h"
#include "platform/Settings.h"
#include "shell/Selection.h"
#include "shell/SheetActions.h"
#include "text/TextTools.h"

#include <QMimeData>
#include <QSet>
#include <QTimer>
#include <utility>

SheetListModel::SheetListModel(LibraryStore& library, Selection& selection, SheetActions& actions,
                               QObject* parent)
    : QAbstractListModel(parent), m_library(library), m_selection(selection), m_actions(actions)
{
    m_watch = new LibraryWatch(library, this);
    for (auto signal : {&LibraryStore::smartGroupsChanged, &LibraryStore::orderRevisionChanged,
                        &LibraryStore::goalsRevisionChanged, &LibraryStore::groupStyleRevisionChanged,
                        &LibraryStore::groupsChanged})
        m_watch->follow(&library, signal);
    for (Selection::Part part : {Selection::Part::sidebar, Selection::Part::searchText})
        selection.followSelection(part, m_watch, [watch = m_watch] { watch->schedule(); });
    // Every setting: the list reads several, and a change of any other is rare.
    m_watch->follow(&Settings::instance(), &Settings::changed);
    connect(m_watch, &LibraryWatch::changed, this, &SheetListModel::refresh);
    // A keystroke changes one sheet: its row, and the header once its statistics arrive.
    m_watch->reportEditsApart();
    connect(m_watch, &LibraryWatch::sheetEdited, this, &SheetListModel::noteEdit);
    // The header's plan counts today's words.
    connect(&library.writingLog(), &WritingLog::writingChanged, this, &SheetListModel::noteHeader);
    // The store deletes sheets it no longer lists soon after: the rows must let go at once.
    connect(&library, &LibraryStore::sheetsChanged, this, &SheetListModel::refresh);
    // The first fill; without it the list would stay empty until something changed.
    refresh();
}

// Null for an invalid index or a row past the end, so callers must test the result.
LibrarySheet* SheetListModel::sheetAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= m_items.size())
        return nullptr;
    return m_items.at(index.row());
}

QModelIndex SheetListModel::indexOf(const QUuid& id) const
{
    for (int row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row)->id() == id)
            return index(row);
    }
    return {};
}

bool SheetListModel::reorderable() const
{
    return m_selection.sidebar() && m_selection.sidebar()->kind() == SidebarItem::Kind::group;
}

// Text statistics feed the header too, so that field goes through noteHeader(), which schedules
// the same applyEdits(). m_editsScheduled keeps it to one timer however many edits arrive in a
// turn.
void SheetListModel::noteEdit(LibrarySheet* sheet, LibrarySheet::Field field)
{
    m_edited.insert(sheet);
    if (field == LibrarySheet::Field::textStats)
        noteHeader();
    else if (!m_editsScheduled) {
        m_editsScheduled = true;
        QTimer::singleShot(0, this, &SheetListModel::applyEdits);
    }
}

void SheetListModel::noteHeader()
{
    m_headerStale = true;
    if (!m_editsScheduled) {
        m_editsScheduled = true;
        QTimer::singleShot(0, this, &SheetListModel::applyEdits);
    }
}

void SheetListModel::applyEdits()
{
    // Cleared first, so that an edit noted while the signals below run can schedule another turn.
    m_editsScheduled = false;
    // A full refresh is on its way (or ran since): it covers the edits.
    if (m_watch->pending() || (m_edited.isEmpty() && !m_headerStale))
        return;
    const QSet<LibrarySheet*> edited = std::exchange(m_edited, {});
    const SheetListLogic::Options options = SheetListLogic::Options::fromSettings(m_selection);
    QList<int> rows;
    for (LibrarySheet* sheet : edited) {
        const int row = int(m_items.indexOf(sheet));
        const bool listed = SheetListLogic::lists(*sheet, m_library, m_selection, options, &m_folded);
        // Membership changed when exactly one of `listed` and `row >= 0` holds. A sheet absent
        // before and after gives false and -1 and needs nothing more; a listed one must also still
        // fit between its neighbours.
        if (listed != (row >= 0) ||
            (row >= 0 && !SheetListLogic::keepsPlace(m_items, row, m_library, m_selection, options))) {
            refresh();
            return;
        }
        if (row >= 0)
            rows << row;
    }
    // Sent only after every edited sheet has passed, so that a fallback to refresh() never follows
    // half of the row signals.
    for (int row : std::as_const(rows))
        emit dataChanged(index(row), index(row));
    if (std::exchange(m_headerStale, false))
        emit refreshed();
}

void SheetListModel::refresh()
{
    m_watch->settle();
    // The recomputation below covers the gathered edits, and their pointers must not outlive the
    // sheets.
    m_edited.clear();
    m_headerStale = false;
    const QList<LibrarySheet*> next = SheetListLogic::items(
        m_library, m_selection, SheetListLogic::Options::fromSettings(m_selection), &m_folded);
    // Pruned against the whole library, not the listed sheets, so that folded texts are still
    // there when a narrow search widens.
    m_folded.keepOnly(m_library.sheets());
    // The same pointers in the same order say nothing about the sheets' fields, so all rows are
    // reported as changed.
    if (next == m_items) {
        if (!m_items.isEmpty())
            emit dataChanged(index(0), index(int(m_items.size()) - 1));
    } else if (next.size() == m_items.size() && QSet<LibrarySheet*>(next.cbegin(), next.cend()) ==
                                                    QSet<LibrarySheet*>(m_items.cbegin(), m_items.cend())) {
        // Only the order changed: the view keeps its place and selection.
        emit layoutAboutToBeChanged();
        // Each old row is looked up through m_items, so this must run before m_items is replaced.
        // With A, B, C becoming C, A, B, a persistent index on A moves from row 0 to row 1.
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        for (const QModelIndex& old : before)
            after << index(int(next.indexOf(m_items.at(old.row()))));
        m_items = next;
        changePersistentIndexList(before, after);
        emit layoutChanged();
    } else {
        // Sheets joined or left, so the view's persistent indexes are dropped by the reset;
        // rebuilt() follows once the new rows can be read.
        beginResetModel();
        m_items = next;
        endResetModel();
        emit rebuilt();
    }
    emit refreshed();
}

int SheetListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant SheetListModel::data(const QModelIndex& index, int role) const
{
    LibrarySheet* sheet = sheetAt(index);
    if (!sheet)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return TextTools::shownTitle(sheet->title());
    case SheetRole:
        return QVariant::fromValue(static_cast<QObject*>(sheet));
    default:
        return {};
    }
}

Qt::ItemFlags SheetListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractListModel::flags(index);
    if (index.isValid())
        result |= Qt::ItemIsDragEnabled;
    // Withheld outside a group, so that views do not offer rows as targets there.
    if (index.isValid() && reorderable())
        result |= Qt::ItemIsDropEnabled;
    return result;
}

QStringList SheetListModel::mimeTypes() const
{
    return {QStringLiteral("text/plain")};
}

QMimeData* SheetListModel::mimeData(const QModelIndexList& indexes) const
{
    QList<LibrarySheet*> sheets;
    for (const QModelIndex& index : indexes) {
        if (LibrarySheet* sheet = sheetAt(index))
            sheets << sheet;
    }
    // With a null result, Qt's item views start no drag.
    return sheets.isEmpty() ? nullptr : SheetDrag::mimeData(sheets);
}

Qt::DropActions SheetListModel::supportedDragActions() const
{
    return Qt::MoveAction | Qt::CopyAction;
}

Qt::DropActions SheetListModel::supportedDropActions() const
{
    return Qt::MoveAction | Qt::CopyAction;
}

// Qt reports a drop on a row by a valid parent, and a drop between rows by `row` with an invalid
// parent. In the second case the sheet at `row` is the one to insert before; past the last row,
// where `row` equals the size, there is no target and the drop is refused.
LibrarySheet* SheetListModel::dropTarget(int row, const QModelIndex& parent) const
{
    if (parent.isValid())
        return sheetAt(parent);
    if (row >= 0 && row < m_items.size())
        return m_items.at(row);
    return nullptr;
}

bool SheetListModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int row, int,
                                     const QModelIndex& parent) const
{
    return data && data->hasText() && reorderable() && dropTarget(row, parent);
}

bool SheetListModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                  const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    // No rows are moved here: a new order arrives through the signals followed in the constructor.
    m_actions.reorder(SheetDrag::strings(data), dropTarget(row, parent));
    return true;
}
