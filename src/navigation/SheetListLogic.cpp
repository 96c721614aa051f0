/*
 * Decides what the sheet list shows: which sheets, in what order, under which header, and which
 * message when it is empty. The sidebar selection picks the candidates, then the status filter and
 * the search narrow them, and sorting comes last. A view can rebuild with items() or, after one
 * sheet changed, ask lists() and keepsPlace() whether its row may stay, so these must agree with
 * items() on filters and order. FoldedTexts keeps folded sheet texts between searches; apart from
 * it, results follow from the arguments, the settings and the clock.
 */
#include "navigation/SheetListLogic.h"

#include "library/LibraryStore.h"
#include "navigation/GroupStyle.h"
#include "navigation/NavigationActions.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "shell/CommandTable.h"
#include "shell/Selection.h"
#include "shell/SheetListOrder.h"
#include "text/TextTools.h"

#include <QCollator>
#include <QCoreApplication>
#include <QLocale>
#include <QSet>
#include <cmath>

namespace SheetListLogic {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("SheetListLogic", text);
}

bool isGroup(const std::optional<SidebarItem>& selection)
{
    // Guards the callers below, which read selection->text() only after this has returned true.
    return selection && selection->kind() == SidebarItem::Kind::group;
}

std::optional<QString> smartGroupName(const LibraryStore& library, const QUuid& id)
{
    for (const LibraryStore::SmartGroup& group : library.smartGroups()) {
        if (group.id == id)
            return group.name;
    }
    return std::nullopt;
}

QString entitySymbol(EntityKind kind)
{
    return kind == EntityKind::character ? QStringLiteral("person") : QStringLiteral("mappin.and.ellipse");
}

} // namespace

Options Options::fromSettings(const Selection& selection)
{
    const Settings& settings = Settings::instance();
    Options options;
    // Options are a snapshot: a later change of a setting or of the search text needs a new one.
    options.sortBy = NavigationActions::sortKey();
    options.statusFilter = settings.stringValue(QStringLiteral("statusFilter"));
    options.searchText = selection.searchText();
    return options;
}

QString query(const QString& searchText)
{
    // The filter and the empty state both go through this trimming, so a search of spaces alone
    // counts as no search in both.
    return TextTools::trimmedSpaces(searchText);
}

const QString& FoldedTexts::content(const LibrarySheet& sheet)
{
    const QString text = sheet.content();
    Entry& entry = m_entries[&sheet];
    // Compares buffer addresses instead of characters. The entry holds a shared copy of the text,
    // so that buffer cannot be freed and reused for another text, and an edit of the sheet's
    // string has to detach to a new one. Same address and size therefore mean the same text. A
    // null folded text marks an entry that was just created.
    if (entry.content.constData() != text.constData() || entry.content.size() != text.size() ||
        entry.folded.isNull()) {
        entry.content = text;
        entry.folded = TextTools::searchFolded(text);
    }
    // The reference points into the cache entry, so use it before another call adds or removes
    // entries.
    return entry.folded;
}

void FoldedTexts::keepOnly(const QList<LibrarySheet*>& sheets)
{
    if (m_entries.isEmpty())
        return;
    // The keys are compared as addresses and not dereferenced, so entries of sheets already
    // deleted can be dropped here. Without this step the cache would go on holding their texts.
    const QSet<const LibrarySheet*> alive(sheets.cbegin(), sheets.cend());
    m_entries.removeIf([&](const auto& item) { return !alive.contains(item.key()); });
}

bool matchesQuery(const LibrarySheet& sheet, const QString& foldedQuery)
{
    // Folds the text anew on each call; to test many sheets, pass a shared FoldedTexts.
    FoldedTexts texts;
    return matchesQuery(sheet, foldedQuery, texts);
}

bool matchesQuery(const LibrarySheet& sheet, const QString& foldedQuery, FoldedTexts& texts)
{
    // The query must already be folded, since it is compared with folded text as it stands. An
    // empty one matches every sheet.
    if (foldedQuery.isEmpty())
        return true;
    if (texts.content(sheet).contains(foldedQuery))
        return true;
    // Tags are folded on each call, and only when the text did not match.
    for (const QString& tag : sheet.tags()) {
        if (TextTools::searchFolded(tag).contains(foldedQuery))
            return true;
    }
    return false;
}

bool passesStatusFilter(const LibrarySheet& sheet, const QString& statusFilter)
{
    // "bez" selects sheets without a status. A value that names no status falls through to the end
    // and lets every sheet pass.
    if (statusFilter == QLatin1String("bez"))
        return !sheet.status();
    if (const std::optional<SheetStatus> status = sheetStatusFromRaw(statusFilter))
        return sheet.status() == status;
    return true;
}

QList<LibrarySheet*> items(const LibraryStore& library, const Selection& selection, const Options& options,
                           FoldedTexts* texts)
{
    FoldedTexts once;
    // Without a cache from the caller, a temporary one serves this call alone.
    FoldedTexts& folds = texts ? *texts : once;
    const SidebarItem shown = selection.sidebar().value_or(SidebarItem::all());
    // Folded once before the loop, not again for each sheet.
    const QString wanted = TextTools::searchFolded(query(options.searchText));
    QList<LibrarySheet*> kept;
    for (LibrarySheet* sheet : shown.sheets(library)) {
        if (passesStatusFilter(*sheet, options.statusFilter) && matchesQuery(*sheet, wanted, folds))
            kept << sheet;
    }
    // A manual order belongs to one group. Under any other selection "manual" goes on to
    // SheetListOrder like the other keys.
    if (options.sortBy == QLatin1String("manual") && shown.kind() == SidebarItem::Kind::group) {
        const QSet<LibrarySheet*> keptSet(kept.cbegin(), kept.cend());
        QList<LibrarySheet*> ordered;
        // The store gives the order and the filters give the set: with the order A, B, C and C and
        // A kept, the result is A, C.
        for (LibrarySheet* sheet : library.orderedSheets(shown.text(), true)) {
            if (keptSet.contains(sheet))
                ordered << sheet;
        }
        return ordered;
    }
    return SheetListOrder::sorted(kept, options.sortBy);
}

bool lists(const LibrarySheet& sheet, const LibraryStore& library, const Selection& selection,
           const Options& options, FoldedTexts* texts)
{
    FoldedTexts once;
    const SidebarItem shown = selection.sidebar().value_or(SidebarItem::all());
    // The same three tests as in items(), applied to one sheet without listing the others.
    // Membership is asked with the current time, so the answer for a selection that depends on
    // time can change without any edit.
    return shown.contains(sheet, library, Clock::now()) && passesStatusFilter(sheet, options.statusFilter) &&
           matchesQuery(sheet, TextTools::searchFolded(query(options.searchText)), texts ? *texts : once);
}

bool keepsPlace(const QList<LibrarySheet*>& listed, qsizetype row, const LibraryStore& library,
                const Selection& selection, const Options& options)
{
    const SidebarItem shown = selection.sidebar().value_or(SidebarItem::all());
    // In a manual order the fields compared below do not decide the place, so a change to them
    // moves nothing.
    if (options.sortBy == QLatin1String("manual") && shown.kind() == SidebarItem::Kind::group)
        return true;
    // `a` before `b` as the stable sort of the library's order leaves them.
    const auto before = [&](const LibrarySheet* a, const LibrarySheet* b) {
        int order = 0;
        if (options.sortBy == QLatin1String("title")) {
            // Built once and reused, as creating a collator for each comparison would be costly.
            static const QCollator collator{QLocale(QLocale::Czech, QLocale::Czechia)};
            order = collator.compare(a->title(), b->title());
        } else {
            // Every key except "title" and "created" compares by the time of the last update.
            const bool created = options.sortBy == QLatin1String("created");
            const qint64 keyA = created ? a->createdAt().toMSecsSinceEpoch() : a->updatedMs();
            const qint64 keyB = created ? b->createdAt().toMSecsSinceEpoch() : b->updatedMs();
            // Newest first: keys 200 and 100 give -1, which puts `a` before `b`.
            order = keyA > keyB ? -1 : keyA < keyB ? 1 : 0;
        }
        if (order != 0)
            return order < 0;
        // Equal keys keep the library's own order. The linear search for positions runs only on
        // such ties.
        const QList<LibrarySheet*>& all = library.sheets();
        return all.indexOf(a) < all.indexOf(b);
    };
    // `row` must be a valid index of `listed`. Only the two neighbours are compared, which is
    // enough as long as the other rows are still in order.
    const LibrarySheet* sheet = listed.at(row);
    // The first row has no predecessor and the last no follower, so a single sheet keeps its
    // place.
    return (row == 0 || before(listed.at(row - 1), sheet)) &&
           (row + 1 == listed.size() || before(sheet, listed.at(row + 1)));
}

QString title(const LibraryStore& library, const std::optional<SidebarItem>& selection)
{
    if (!selection)
        return tr("Všechny listy");
    switch (selection->kind()) {
    case SidebarItem::Kind::all:
        return tr("Všechny listy");
    case SidebarItem::Kind::group:
        return LibraryStore::displayName(selection->text());
    case SidebarItem::Kind::tag:
        return tr("Štítek: ") + selection->text();
    case SidebarItem::Kind::smart:
        // The general name stands in when no smart group has the selected id.
        return smartGroupName(library, selection->smartGroupID()).value_or(tr("Chytrá skupina"));
    case SidebarItem::Kind::entity:
        // An entity item must carry its kind, because the optional is read without a check.
        return plural(*selection->entityKind());
    case SidebarItem::Kind::favorites:
        return tr("Oblíbené");
    case SidebarItem::Kind::recent:
        return tr("Posledních 7 dní");
    case SidebarItem::Kind::trash:
        return tr("Koš");
    }
    return QString();
}

QString headerIcon(const LibraryStore& library, const std::optional<SidebarItem>& selection)
{
    if (!selection)
        return QStringLiteral("doc.on.doc");
    switch (selection->kind()) {
    case SidebarItem::Kind::all:
        return QStringLiteral("doc.on.doc");
    case SidebarItem::Kind::group:
        // Goes through the same function as the rest of the group styling, so a chosen icon shows
        // up in the header too.
        return GroupStyle::groupIcon(library, selection->text());
    case SidebarItem::Kind::tag:
        return QStringLiteral("tag");
    case SidebarItem::Kind::smart:
        return QStringLiteral("line.3.horizontal.decrease.circle");
    case SidebarItem::Kind::entity:
        return entitySymbol(*selection->entityKind());
    case SidebarItem::Kind::favorites:
        return QStringLiteral("star");
    case SidebarItem::Kind::recent:
        return QStringLiteral("clock");
    case SidebarItem::Kind::trash:
        return QStringLiteral("trash");
    }
    return QStringLiteral("doc.on.doc");
}

std::optional<QColor> headerTint(const LibraryStore& library, const std::optional<SidebarItem>& selection)
{
    if (!isGroup(selection))
        return std::nullopt;
    return GroupStyle::groupColor(library, selection->text());
}

std::optional<qint64> headerGoal(const LibraryStore& library, const std::optional<SidebarItem>& selection)
{
    if (!isGroup(selection))
        return std::nullopt;
    // Only the target is needed here; the deadline matters to headerPlan() alone.
    if (const std::optional<LibraryStore::GroupGoal> goal = library.groupGoal(selection->text()))
        return goal->target;
    return std::nullopt;
}

std::optional<GoalPlan> headerPlan(const LibraryStore& library, const std::optional<SidebarItem>& selection)
{
    if (!isGroup(selection))
        return std::nullopt;
    const std::optional<LibraryStore::GroupGoal> goal = library.groupGoal(selection->text());
    // A goal without a valid deadline has no days to spread the words over, so it gets no plan.
    if (!goal || !goal->deadline || !goal->deadline->isValid())
        return std::nullopt;
    // Read once, so the day whose words are looked up and the time the plan counts from cannot
    // fall on two sides of midnight.
    const QDateTime now = Clock::now();
    const qint64 today = library.writing().words(now.toLocalTime().date());
    return GoalPlan::make(*goal, library.wordCount(selection->text()), today, 0, now);
}

EmptyState emptyState(const LibraryStore& library, const std::optional<SidebarItem>& selection,
                      const Options& options)
{
    using Action = EmptyState::Action;
    const QString wanted = query(options.searchText);
    // The order of the checks decides the message: a search explains an empty list before the
    // status filter does, and both before the selection. A search for "drak" in an empty trash
    // therefore reports that nothing was found, not that the trash is empty.
    if (!wanted.isEmpty()) {
        return {QStringLiteral("magnifyingglass"), tr("Nic nenalezeno"),
                QStringLiteral("„") + wanted +
                    tr("“ tu není. Zkuste jiné slovo, nebo hledejte v celé knihovně") +
                    CommandTable::shortcutSuffix(CommandTable::Command::findReplace) + QLatin1Char('.')};
    }
    if (!options.statusFilter.isEmpty()) {
        // The only state whose button clears something; the other buttons create a sheet.
        return {QStringLiteral("line.3.horizontal.decrease.circle"), tr("Žádný list s tímto stavem"),
                tr("Filtr stavu je zapnutý."), tr("Zrušit filtr"), Action::clearFilter};
    }
    // No selection reads as all sheets, as in items().
    const SidebarItem item = selection.value_or(SidebarItem::all());
    switch (item.kind()) {
    case SidebarItem::Kind::all:
        return {QStringLiteral("square.and.pencil"), tr("Zatím žádné listy"),
                tr("Každý příběh začíná prázdnou stránkou."),
                tr("Nový list") + CommandTable::shortcutSuffix(CommandTable::Command::newSheet),
                Action::newSheet};
    case SidebarItem::Kind::group:
        return {QStringLiteral("square.and.pencil"), tr("Prázdná skupina"),
                tr("Napište první list, nebo sem nějaký přetáhněte."),
                tr("Nový list") + CommandTable::shortcutSuffix(CommandTable::Command::newSheet),
                Action::newSheet};
    case SidebarItem::Kind::tag:
        return {QStringLiteral("tag"), tr("Štítek „") + item.text() + tr("“ nemá žádný list")};
    case SidebarItem::Kind::smart:
        return {QStringLiteral("line.3.horizontal.decrease.circle"), tr("Podmínkám neodpovídá žádný list"),
                tr("Chytrou skupinu upravíte v kontextovém menu.")};
    case SidebarItem::Kind::entity:
        return {entitySymbol(*item.entityKind()), tr("Kartotéka je prázdná"),
                tr("Z listu uděláte kartu v Přehledu → Kartotéka.")};
    case SidebarItem::Kind::favorites:
        return {QStringLiteral("star"), tr("Zatím žádné oblíbené"),
                tr("List přidáte do oblíbených hvězdičkou v nabídce ⋯ nebo zkratkou %1.")
                    .arg(CommandTable::shortcutText(CommandTable::Command::favorite))};
    case SidebarItem::Kind::recent:
        return {QStringLiteral("clock"), tr("Týden bez psaní"),
                tr("Tady budou listy upravené za posledních sedm dní."), tr("Nový list"), Action::newSheet};
    case SidebarItem::Kind::trash:
        return {QStringLiteral("trash"), tr("Koš je prázdný"),
                tr("Smazané listy tu počkají, dokud koš nevysypete.")};
    }
    Q_UNUSED(library);
    return {};
}

} // namespace SheetListLogic
