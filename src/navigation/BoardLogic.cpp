/*
 * Works out what a group's board displays and applies its drops and clicks to the library, the
 * selection and the panels. Nothing is kept here between calls: results come from the arguments,
 * and changes go to the store, the settings or the shell's objects. Both drops follow one path:
 * freeze() saves the order on screen, droppedIDs() reads the payload, and reorder() then moves the
 * matching sheets within that saved order.
 */
#include "navigation/BoardLogic.h"

#include "library/LibraryStore.h"
#include "library/SheetPaths.h"
#include "navigation/SheetDrag.h"
#include "navigation/SheetRowText.h"
#include "platform/Settings.h"
#include "shell/Panels.h"
#include "shell/Selection.h"
#include "shell/SheetActions.h"
#include "text/TextTools.h"

#include <QCoreApplication>
#include <QSet>

namespace BoardLogic {

namespace {

// Free functions have no tr() of their own, so the texts are looked up under the context
// "BoardLogic".
QString tr(const char* text)
{
    return QCoreApplication::translate("BoardLogic", text);
}

// The set loses the drag's order and its duplicates. Callers walk the store's sheets and test
// against it, so an id the library does not list has no effect.
QSet<QUuid> droppedIDs(const QStringList& dropped)
{
    const QList<QUuid> ids = SheetDrag::ids(dropped);
    return QSet<QUuid>(ids.begin(), ids.end());
}

} // namespace

Header header(const QString& group, const QList<LibrarySheet*>& shown)
{
    Header result;
    result.title = LibraryStore::displayName(group);
    qint64 words = 0;
    // Indexed by the status's numeric value, so the enumerators must run from 0 without gaps, as
    // many as allSheetStatuses holds.
    qint64 counts[allSheetStatuses.size()] = {};
    for (const LibrarySheet* sheet : shown) {
        words += sheet->textStats().words;
        if (const std::optional<SheetStatus> status = sheet->status())
            ++counts[size_t(*status)];
        else
            ++result.withoutStatus;
    }
    result.summary = QString::number(shown.size()) + u' ' + TextTools::sheets(shown.size()) + tr(" · ") +
                     TextTools::num(words) + u' ' + TextTools::words(words);
    for (SheetStatus status : allSheetStatuses) {
        if (counts[size_t(status)] > 0)
            result.chips.append({status, counts[size_t(status)]});
    }
    // With 5 sheets and no status among them, 5 becomes 0; with 2 of 5 lacking one, the 2 stays.
    // An empty group has 0 already.
    if (result.withoutStatus == shown.size())
        result.withoutStatus = 0;
    return result;
}

QString statusSymbol(SheetStatus status)
{
    switch (status) {
    case SheetStatus::idea:
        return QStringLiteral("lightbulb");
    case SheetStatus::draft:
        return QStringLiteral("pencil");
    case SheetStatus::revision:
        return QStringLiteral("arrow.triangle.2.circlepath");
    case SheetStatus::editing:
        return QStringLiteral("person.2");
    case SheetStatus::done:
        return QStringLiteral("checkmark.circle");
    }
    // Reached only by a value outside the enumerators. Leaving out a default lets the compiler
    // warn when a new status has no symbol.
    return {};
}

QColor statusColor(SheetStatus status)
{
    return SheetRowText::statusColor(status);
}

Columns columns(int width, int spacing)
{
    Columns result;
    // A row of n cards has n - 1 gaps, so one extra spacing is added before dividing. For width
    // 900 and spacing 16, 916 / 226 gives 4 columns, each (900 - 48) / 4 = 213 wide. A width of
    // 435 fits only one, which is cut to 280.
    result.count = std::max(1, (width + spacing) / (minimumCardWidth + spacing));
    result.width = std::min(maximumCardWidth, (width - spacing * (result.count - 1)) / result.count);
    // A board not yet laid out may pass 0, which still yields one column of width 1.
    result.width = std::max(result.width, 1);
    return result;
}

qint64 subgroupCount(const LibraryStore& library, const QString& path)
{
    // The slash keeps out siblings that merely begin alike: "A" counts "A/B" but not "AB".
    const QString below = path + u'/';
    qint64 count = 0;
    for (const LibrarySheet* sheet : library.sheets()) {
        if (sheet->trashed())
            continue;
        const QString folder = SheetPaths::folderOf(sheet->relPath());
        if (folder == path || folder.startsWith(below))
            ++count;
    }
    return count;
}

QString subgroupCountText(qint64 count)
{
    return QString::number(count) + u' ' + TextTools::sheets(count);
}

CardText cardText(const LibrarySheet& sheet)
{
    CardText result;
    if (!sheet.synopsis().isEmpty()) {
        result.text = sheet.synopsis();
        result.synopsis = true;
        result.toolTip = sheet.synopsis();
    } else {
        result.text = TextTools::preview(sheet.content());
        if (result.text.isEmpty())
            result.text = tr("Prázdný list");
        result.toolTip = sheet.title();
    }
    if (const std::optional<SheetStatus> status = sheet.status())
        result.statusLabel = label(*status);
    result.words = TextTools::num(sheet.textStats().words) + tr(" sl.");
    // Progress of 1.5 is reported as 1.0; without a goal the value stays unset.
    if (const std::optional<SheetRowText::Goal> goal = SheetRowText::goal(sheet))
        result.goalProgress = std::min(goal->progress, 1.0);
    result.tags = SheetRowText::shownTags(sheet).join(QStringLiteral(", "));
    return result;
}

int maximumLines(const CardText& text)
{
    return text.synopsis ? 6 : 5;
}

QList<LibrarySheet*> shownSheets(const LibraryStore& library, const QString& group)
{
    return library.orderedSheets(group, false);
}

// File names are enough because the group is passed beside them. The order is saved before the
// setting switches to manual, so a list reacting to the switch finds it in place.
void freeze(LibraryStore& library, const QString& group, const QList<LibrarySheet*>& shown)
{
    QStringList names;
    for (const LibrarySheet* sheet : shown)
        names.append(SheetPaths::fileNameOf(sheet->relPath()));
    library.saveOrder(names, group);
    Settings::instance().setValue(QStringLiteral("sortBy"), QStringLiteral("manual"));
}

// Without a target the order is still frozen, but no sheet moves.
void dropOnCard(LibraryStore& library, const QString& group, const QStringList& dropped, LibrarySheet* target)
{
    freeze(library, group, shownSheets(library, group));
    if (!target)
        return;
    const QSet<QUuid> ids = droppedIDs(dropped);
    // The store's order, not the drag's: several sheets land before the card as they stand in
    // the library.
    for (LibrarySheet* sheet : library.sheets()) {
        // Each sheet goes directly before the target, so A and then B dropped on T give A T, then
        // A B T. The target itself is skipped, as it cannot stand before itself.
        if (ids.contains(sheet->id()) && sheet != target)
            library.reorder(sheet, target, group);
    }
}

void dropAtEnd(LibraryStore& library, const QString& group, const QStringList& dropped)
{
    freeze(library, group, shownSheets(library, group));
    const QSet<QUuid> ids = droppedIDs(dropped);
    QList<LibrarySheet*> moved;
    for (LibrarySheet* sheet : library.sheets()) {
        // The folder must equal the group exactly, so sheets from its subgroups are left alone
        // too.
        if (ids.contains(sheet->id()) && SheetPaths::folderOf(sheet->relPath()) == group)
            moved.append(sheet);
    }
    // A null target means the end. Each sheet lands behind the one moved before it, which keeps
    // their store order.
    for (LibrarySheet* sheet : moved)
        library.reorder(sheet, nullptr, group);
}

// The sheet must not be null, as its id is read unchecked.
void open(Selection& selection, Panels& panels, LibrarySheet* sheet)
{
    selection.setSelectedSheetID(sheet->id());
    panels.setShowBoard(false);
}

void newSheet(Selection& selection, SheetActions& actions, Panels& panels, const QString& group)
{
    // The sidebar first: the new sheet is made in the group the sidebar shows.
    selection.setSidebar(SidebarItem::group(group));
    actions.newSheet();
    panels.setShowBoard(false);
}

void saveSynopsis(LibraryStore& library, LibrarySheet* sheet, const QString& text)
{
    // Text of blanks alone becomes empty here, and cardText() then falls back to the preview.
    library.setSynopsis(sheet, text.trimmed());
}

} // namespace BoardLogic
