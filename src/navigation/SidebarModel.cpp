/*
 * Builds the sidebar's tree of sections, groups, smart groups, entities and tags, with a sheet
 * count on the rows below the headings. refresh() counts first, then describes the wanted tree as
 * plain Row values, and finally updates the standing items or, when the tree's shape differs,
 * makes them anew. Items hold only a position in m_items, so the list and the items must be
 * refilled together and in the same order. Edits of single sheets are compared with the marks of
 * the last count and lead to a refresh only when they differ.
 */
#include "navigation/SidebarModel.h"

#include "shell/CommandTable.h"

#include "library/CanonicalText.h"
#include "library/LibraryStore.h"
#include "navigation/GroupStyle.h"
#include "navigation/SheetDrag.h"
#include "platform/Clock.h"
#include "shell/SheetActions.h"

#include <QMimeData>
#include <QTimer>
#include <utility>

namespace {

const QString plainText = QStringLiteral("text/plain");

QString entityKey(EntityKind kind)
{
    return rawValue(kind);
}

} // namespace

SidebarModel::SidebarModel(LibraryStore& library, SheetActions& actions, QObject* parent)
    : QStandardItemModel(parent), m_library(library), m_actions(actions)
{
    m_watch = new LibraryWatch(library, this);
    // The lock state changes the default icon of a group.
    for (auto signal : {&LibraryStore::groupsChanged, &LibraryStore::smartGroupsChanged,
                        &LibraryStore::entitiesRevisionChanged, &LibraryStore::groupStyleRevisionChanged,
                        &LibraryStore::isUnlockedChanged})
        m_watch->follow(&library, signal);
    connect(m_watch, &LibraryWatch::changed, this, &SidebarModel::refresh);
    // Typing changes one sheet, which seldom moves between the counted rows.
    m_watch->reportEditsApart();
    connect(m_watch, &LibraryWatch::sheetEdited, this, &SidebarModel::noteEdit);
    refresh();
}

// What an edit can change about a sheet's counts: the first mark tells whether it is recent, mark
// i + 1 whether smart group i matches. With two smart groups there are three marks. A trashed
// sheet has none, since it counts only as trash. countRows() relies on these positions.
QList<bool> SidebarModel::editableMarks(const LibrarySheet& sheet, const QDateTime& recentSince) const
{
    QList<bool> marks;
    if (sheet.trashed())
        return marks;
    const QDateTime updated = sheet.updatedAt();
    marks << (updated.isValid() && updated > recentSince);
    for (const LibraryStore::SmartGroup& group : m_library.smartGroups())
        marks << group.matches(sheet);
    return marks;
}

void SidebarModel::noteEdit(LibrarySheet* sheet)
{
    // Tested before the insert: the first edit of a batch starts the timer and later ones join it.
    // If refresh() empties the set meanwhile, the timer finds nothing to do.
    if (m_edited.isEmpty())
        QTimer::singleShot(0, this, &SidebarModel::applyEdits);
    m_edited.insert(sheet);
}

void SidebarModel::applyEdits()
{
    // Emptied even when a refresh is pending, which recounts everything; entries left behind would
    // keep noteEdit() from starting a timer again.
    const QSet<LibrarySheet*> edited = std::exchange(m_edited, {});
    if (m_watch->pending())
        return;
    const QDateTime recentSince = SidebarItem::recentSince(Clock::now());
    for (const LibrarySheet* sheet : edited) {
        const auto known = m_marks.constFind(sheet);
        // A sheet unknown to the last count has no marks to compare, so it forces a refresh too.
        // One refresh covers the rest of the batch.
        if (known == m_marks.cend() || *known != editableMarks(*sheet, recentSince)) {
            refresh();
            return;
        }
    }
}

// Counts a single item by listing its sheets. The rows take their numbers from countRows()
// instead, and the two must agree.
int SidebarModel::count(const SidebarItem& item, const LibraryStore& library)
{
    return int(item.sheets(library).size());
}

QList<SidebarModel::Row> SidebarModel::build() const
{
    const LibraryStore& library = m_library;
    QList<Row> sections;

    // A Row without an item is a section heading, which is how update() knows it. The ids below
    // the fixed rows carry a prefix for their kind, so a tag named all gets tag:all and does not
    // clash with the row all.
    Row collection{QStringLiteral("section:library"), tr("Knihovna")};
    collection.children = {
        {QStringLiteral("all"), tr("Všechny listy"), QStringLiteral("doc.on.doc"), {}, SidebarItem::all()},
        {QStringLiteral("favorites"), tr("Oblíbené"), QStringLiteral("star"), {}, SidebarItem::favorites()},
        {QStringLiteral("recent"),
         tr("Posledních 7 dní"),
         QStringLiteral("clock"),
         {},
         SidebarItem::recent()},
        {QStringLiteral("journal"), tr("Deník"), QStringLiteral("book.closed"),
         tr("Zápis na každý den") + CommandTable::shortcutSuffix(CommandTable::Command::journal),
         SidebarItem::group(GroupStyle::journalPath)},
        {QStringLiteral("trash"), tr("Koš"), QStringLiteral("trash"), {}, SidebarItem::trash()},
    };
    sections << collection;

    Row groups{QStringLiteral("section:groups"), tr("Skupiny")};
    for (const LibraryGroup& group : library.groups()) {
        // The journal has its own row above; its sub-groups are not listed.
        if (!CanonicalText::sameText(group.relPath, GroupStyle::journalPath))
            groups.children << groupRow(group);
    }
    sections << groups;

    Row smart{QStringLiteral("section:smart"), tr("Chytré skupiny")};
    for (const LibraryStore::SmartGroup& group : library.smartGroups()) {
        smart.children << Row{QStringLiteral("smart:") + group.id.toString(),
                              group.name,
                              QStringLiteral("line.3.horizontal.decrease.circle"),
                              {},
                              SidebarItem::smart(group.id)};
    }
    sections << smart;

    Row entities{QStringLiteral("section:entities"), tr("Kartotéka")};
    for (EntityKind kind : allEntityKinds) {
        // Stops at the first sheet of this kind outside the trash; a kind without one gets no row.
        const bool occurs =
            std::any_of(library.sheets().cbegin(), library.sheets().cend(),
                        [&](const LibrarySheet* s) { return !s->trashed() && s->entityKind() == kind; });
        if (occurs) {
            entities.children << Row{QStringLiteral("entity:") + entityKey(kind),
                                     plural(kind),
                                     kind == EntityKind::character ? QStringLiteral("person")
                                                                   : QStringLiteral("mappin.and.ellipse"),
                                     {},
                                     SidebarItem::entity(kind)};
        }
    }
    // Unlike the groups and smart groups, this section and the tags disappear when they are empty.
    if (!entities.children.isEmpty())
        sections << entities;

    Row tags{QStringLiteral("section:tags"), tr("Štítky")};
    for (const QString& tag : library.allTags())
        tags.children << Row{
            QStringLiteral("tag:") + tag, tag, QStringLiteral("tag"), {}, SidebarItem::tag(tag)};
    if (!tags.children.isEmpty())
        sections << tags;
    return sections;
}

// Calls itself for the sub-groups, which become child rows in the library's order, to any depth.
// The last value marks the row as one that takes drops and may have a tint.
SidebarModel::Row SidebarModel::groupRow(const LibraryGroup& group) const
{
    const LibraryStore& library = m_library;
    Row row{QStringLiteral("group:") + group.relPath,
            LibraryStore::displayName(group.relPath),
            GroupStyle::groupIcon(library, group.relPath),
            {},
            SidebarItem::group(group.relPath),
            true};
    for (const LibraryGroup& child : group.children)
        row.children << groupRow(child);
    return row;
}

// Lists the rows depth first with their depth, such as 0:section:groups, 1:group:A, 2:group:A/B.
// Equal signatures mean the same tree, so the items can stay. Titles, symbols and counts are left
// out because update() rewrites them in place.
QStringList SidebarModel::signature(const QList<Row>& rows, int depth)
{
    QStringList result;
    for (const Row& row : rows) {
        result << QString::number(depth) + QLatin1Char(':') + row.id;
        result << signature(row.children, depth + 1);
    }
    return result;
}

QStandardItem* SidebarModel::makeItem(const Row& row)
{
    auto* item = new QStandardItem;
    item->setEditable(false);
    // Must come before update(), which allows drops again on group rows. update() in turn comes
    // before the children, so that m_items receives each parent ahead of its children.
    item->setDropEnabled(false);
    update(item, row);
    for (const Row& child : row.children)
        item->appendRow(makeItem(child));
    return item;
}

void SidebarModel::update(QStandardItem* item, const Row& row)
{
    const LibraryStore& library = m_library;
    item->setText(row.title);
    item->setToolTip(row.toolTip);
    item->setData(row.symbol, SymbolRole);
    item->setData(row.groupRow, GroupRowRole);
    // Headings end here: they get no position in m_items and no count, and cannot be selected.
    if (!row.item) {
        item->setData(true, SectionRole);
        item->setSelectable(false);
        return;
    }
    m_items << *row.item;
    // The position holds only until the next refresh, which clears m_items and fills it again.
    item->setData(int(m_items.size() - 1), ItemRole);
    // Groups are counted by path, other rows by item; value() gives 0 where nothing was counted.
    item->setData(row.item->kind() == SidebarItem::Kind::group ? m_groupCounts.value(row.item->text())
                                                               : m_counts.value(*row.item),
                  CountRole);
    std::optional<QColor> tint;
    if (row.groupRow)
        tint = GroupStyle::groupColor(library, row.item->text());
    // An invalid value clears the tint of a group that no longer has a colour.
    item->setData(tint ? QVariant(*tint) : QVariant(), TintRole);
    item->setDropEnabled(row.groupRow);
}

void SidebarModel::countRows()
{
    // As SidebarItem::contains decides, for every kind of row at once.
    const LibraryStore& library = m_library;
    const QList<LibraryStore::SmartGroup>& smartGroups = library.smartGroups();
    const QDateTime recentSince = SidebarItem::recentSince(Clock::now());
    const SidebarItem all = SidebarItem::all();
    const SidebarItem favorites = SidebarItem::favorites();
    const SidebarItem recent = SidebarItem::recent();
    const SidebarItem trash = SidebarItem::trash();
    m_groupCounts.clear();
    m_counts.clear();
    m_marks.clear();
    for (const LibrarySheet* sheet : library.sheets()) {
        if (sheet->trashed()) {
            ++m_counts[trash];
            // Stored although empty, so that an edit of a trashed sheet compares equal and causes
            // no refresh.
            m_marks.insert(sheet, {});
            continue;
        }
        ++m_counts[all];
        if (sheet->favorite())
            ++m_counts[favorites];
        // The reference points into m_marks and holds only until the next insert, so it must not
        // be used beyond this sheet.
        const QList<bool>& marks = *m_marks.insert(sheet, editableMarks(*sheet, recentSince));
        if (marks.at(0))
            ++m_counts[recent];
        const QStringList tags = sheet->tags();
        for (qsizetype i = 0; i < tags.size(); ++i) {
            // Counts a repeated tag once: in a, b, a the third entry is already among the first
            // two. Case matters, so A and a count apart.
            if (!tags.first(i).contains(tags.at(i), Qt::CaseSensitive))
                ++m_counts[SidebarItem::tag(tags.at(i))];
        }
        if (const std::optional<EntityKind> kind = sheet->entityKind())
            ++m_counts[SidebarItem::entity(*kind)];
        for (qsizetype i = 0; i < smartGroups.size(); ++i) {
            if (marks.at(i + 1))
                ++m_counts[SidebarItem::smart(smartGroups.at(i).id)];
        }
        // A group holds the sheets of its folder and of the folders below it.
        const QString folder = SidebarItem::groupOf(sheet->relPath());
        ++m_groupCounts[folder];
        // Adds the sheet to the folders above its own: for A/B/C, slash 3 gives A/B, slash 1 gives
        // A, and -1 ends the loop. Stopping at 0 also keeps the start position from becoming -1,
        // which would search from the end again.
        for (qsizetype slash = folder.lastIndexOf(QLatin1Char('/')); slash > 0;
             slash = folder.lastIndexOf(QLatin1Char('/'), slash - 1))
            ++m_groupCounts[folder.left(slash)];
    }
}

void SidebarModel::refresh()
{
    m_watch->settle();
    m_edited.clear();
    // Must run before the items are filled, since update() copies the counts into them.
    countRows();
    const QList<Row> rows = build();
    const QStringList shape = signature(rows);
    m_items.clear();
    // Keeping the items spares the view a reset, which would lose its expanded rows and its
    // selection.
    if (shape == m_signature && rowCount() == rows.size()) {
        // Same rows: update in place, depth first in the same order as they were made.
        std::function<void(QStandardItem*, const Row&)> walk = [&](QStandardItem* item, const Row& row) {
            update(item, row);
            for (int i = 0; i < row.children.size(); ++i)
                walk(item->child(i), row.children.at(i));
        };
        for (int i = 0; i < rows.size(); ++i)
            walk(item(i), rows.at(i));
    } else {
        m_signature = shape;
        beginResetModel();
        // clear() and appendRow() send signals of their own; blocking them leaves the view a
        // single reset. endResetModel() must run unblocked, or the view would not learn of the new
        // rows.
        blockSignals(true);
        clear();
        for (const Row& row : rows)
            appendRow(makeItem(row));
        blockSignals(false);
        endResetModel();
        emit rebuilt();
    }
}

// Headings and invalid indexes fall back to all sheets; use optionalItemAt() where the difference
// matters.
SidebarItem SidebarModel::itemAt(const QModelIndex& index) const
{
    return optionalItemAt(index).value_or(SidebarItem::all());
}

std::optional<SidebarItem> SidebarModel::optionalItemAt(const QModelIndex& index) const
{
    const QVariant value = index.data(ItemRole);
    if (!value.isValid())
        return std::nullopt;
    const int position = value.toInt();
    // While refresh() refills m_items, a slot may ask for a row whose position is not there yet.
    if (position < 0 || position >= m_items.size())
        return std::nullopt;
    return m_items.at(position);
}

// Searches depth first, so the topmost matching row wins. A heading holds no item and does not
// match, but its children are still searched.
QModelIndex SidebarModel::find(const QModelIndex& parent, const SidebarItem& item) const
{
    for (int row = 0; row < rowCount(parent); ++row) {
        const QModelIndex child = index(row, 0, parent);
        if (optionalItemAt(child) == item)
            return child;
        const QModelIndex below = find(child, item);
        if (below.isValid())
            return below;
    }
    return {};
}

QModelIndex SidebarModel::indexOf(const SidebarItem& item) const
{
    return find(QModelIndex(), item);
}

// Compares the shown, translated title, so callers must pass the text as sectionTitles() returns
// it. An invalid index means that no such section is shown now.
QModelIndex SidebarModel::sectionIndex(const QString& title) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (item(row)->text() == title)
            return index(row, 0);
    }
    return {};
}

QStringList SidebarModel::sectionTitles() const
{
    QStringList titles;
    for (int row = 0; row < rowCount(); ++row)
        titles << item(row)->text();
    return titles;
}

Qt::ItemFlags SidebarModel::flags(const QModelIndex& index) const
{
    // The base model lets the invalid root index take drops. It has no data and so no group-row
    // flag, which means that empty space loses them here along with the headings.
    Qt::ItemFlags result = QStandardItemModel::flags(index);
    if (index.data(GroupRowRole).toBool())
        result |= Qt::ItemIsDropEnabled;
    else
        result &= ~Qt::ItemIsDropEnabled;
    return result;
}

QStringList SidebarModel::mimeTypes() const
{
    return {plainText};
}

Qt::DropActions SidebarModel::supportedDropActions() const
{
    return Qt::MoveAction | Qt::CopyAction;
}

// The row and column are ignored: a drop between two sub-groups counts as a drop on their parent
// group.
bool SidebarModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int,
                                   const QModelIndex& parent) const
{
    return data && data->hasText() && parent.data(GroupRowRole).toBool();
}

bool SidebarModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                const QModelIndex& parent)
{
    // Past this test the parent is a group row, so itemAt() below yields its group and the text is
    // the group's path. The base class is not called, so the drop inserts no items into the model.
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    // Strings that name no sheet are skipped by the move; the drop still counts as taken.
    m_actions.move(SheetDrag::strings(data), itemAt(parent).text());
    return true;
}
