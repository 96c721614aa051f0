/*
 * Turns the current application state into plain lists of palette items, each carrying the closure
 * that runs when it is picked. The command list passes through one Builder, which the helpers fill
 * section by section, so the order of the calls is the order of the entries. Titles and conditions
 * are read while the list is built, but the actions run later; those that touch the application
 * state hold a bare pointer to it, so the state must outlive the items. Sheets take a lighter
 * route, from candidates that can be sorted cheaply to full items, with both steps reading their
 * texts from the same SheetFolds.
 */
#include "commands/CommandPaletteItems.h"

#include "commands/SheetFolds.h"
#include "editor/EditorBus.h"
#include "editor/Theme.h"
#include "library/LibraryStore.h"
#include "navigation/GroupMenuItems.h"
#include "navigation/GroupPalette.h"
#include "navigation/GroupStyle.h"
#include "platform/Settings.h"
#include "shell/AppState.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>

namespace CommandPaletteItems {

namespace {

using CommandTable::Command;

// These are free functions with no QObject class to supply a translation context, so it is named
// here. It must stay the same as the context in the QT_TRANSLATE_NOOP marks further down, or those
// labels would not find their translations.
QString tr(const char* text)
{
    return QCoreApplication::translate("CommandPaletteItems", text);
}

// Fills the list in the palette's order; every entry passes through one place, which decides
// whether the command behind it is part of the program.
class Builder {
public:
    // Keeps references to both arguments, so a builder must not outlive the call that made it.
    // Closures put into items therefore copy what they need and do not refer back to the builder.
    Builder(AppState& state, const Services& services) : m_state(state), m_services(services) {}

    // A callback that is set has the last word, even over a table entry whose own flag says
    // otherwise; the flag counts only when there is no callback.
    bool offers(Command command) const
    {
        return m_services.offers ? m_services.offers(command) : CommandTable::entry(command).offered;
    }

    // A command that the palette carries out itself, listed while the table offers it.
    void add(const QString& id, Command command, const QString& title, const QString& icon,
             std::function<void()> action)
    {
        if (offers(command))
            append(id, title, icon, CommandTable::shortcutText(command), std::move(action));
    }

    // A command whose work lives in its menu item.
    void addViaMenu(const QString& id, Command command, const QString& title, const QString& icon,
                    std::function<bool()> stillMeant = {})
    {
        // Without the run callback the entry would have nothing to carry out, so it is left out
        // even when the command is offered.
        if (!offers(command) || !m_services.run)
            return;
        // The callback is copied into the closure because the services are held by reference and
        // may be gone by the time the entry is picked.
        append(id, title, icon, CommandTable::shortcutText(command),
               [run = m_services.run, command, stillMeant] {
                   // Asked when the entry is picked, not when it is listed. An empty condition
                   // means there is nothing to check and the command runs.
                   if (!stillMeant || stillMeant())
                       run(command);
               });
    }

    // Adds the item without asking whether anything is offered. Callers that come here directly
    // have no command of the table to ask about, so they check their own condition first and
    // usually pass an empty shortcut.
    void append(const QString& id, const QString& title, const QString& icon, const QString& shortcut,
                std::function<void()> action, Kind kind = Kind::command, const QString& subtitle = {})
    {
        Item item;
        item.id = id;
        item.kind = kind;
        item.title = title;
        item.subtitle = subtitle;
        item.icon = icon;
        item.shortcut = shortcut;
        item.action = std::move(action);
        m_items.append(std::move(item));
    }

    // Moves the list out, so it must be the last call on the builder.
    QList<Item> take() { return std::move(m_items); }

private:
    AppState& m_state;
    const Services& m_services;
    QList<Item> m_items;
};

// Adds the entries that depend on neither a group nor a sheet. The closures capture a pointer to
// the state by value, and the toggles among them read the value again when they run, so they flip
// what holds at that moment.
void addFixed(Builder& list, AppState& state, const Services& services)
{
    AppState* s = &state;
    list.add(QStringLiteral("new"), Command::newSheet, tr("Nový list"), QStringLiteral("square.and.pencil"),
             [s] { s->newSheet(); });
    list.addViaMenu(QStringLiteral("journal"), Command::journal, tr("Dnešní zápis do deníku"),
                    QStringLiteral("book.closed"));
    // The sidebar must learn of the new group before it can select it and edit its name, which
    // the menu's command sees to.
    list.addViaMenu(QStringLiteral("newgroup"), Command::newGroup, tr("Nová skupina"),
                    QStringLiteral("folder.badge.plus"));
    // The title is fixed when the list is built while the action negates the mode found when it
    // runs; the two agree as long as the list is rebuilt after the mode changes.
    list.add(QStringLiteral("focus"), Command::focusMode,
             state.focusMode() ? tr("Ukončit režim soustředění") : tr("Režim soustředění"),
             QStringLiteral("scope"), [s] { s->setFocusMode(!s->focusMode()); });
    list.add(QStringLiteral("typewriter"), Command::typewriter, tr("Psací stroj"),
             QStringLiteral("character.cursor.ibeam"), [s] { s->setTypewriter(!s->typewriter()); });
    list.add(QStringLiteral("preview"), Command::preview, tr("Náhled listu"), QStringLiteral("eye"),
             [s] { s->setShowPreview(!s->showPreview()); });
    list.add(QStringLiteral("board"), Command::board, tr("Nástěnka"), QStringLiteral("rectangle.grid.2x2"),
             [s] { s->setShowBoard(!s->showBoard()); });
    list.add(QStringLiteral("dashboard"), Command::dashboard, tr("Přehled (cíl, statistiky, historie)"),
             QStringLiteral("sidebar.right"), [s] { s->setShowDashboard(!s->showDashboard()); });
    // Sets the flag to true where the entries above negate theirs: picking it again while the
    // statistics are shown does not hide them.
    list.add(QStringLiteral("stats"), Command::stats, tr("Statistiky psaní"), QStringLiteral("chart.bar"),
             [s] { s->setShowStats(true); });
    list.add(QStringLiteral("sprint"), Command::sprint, tr("Psací sprint…"), QStringLiteral("timer"),
             [s] { s->setShowSprintSetup(true); });
    list.add(QStringLiteral("find"), Command::findReplace, tr("Hledat a nahradit v knihovně…"),
             QStringLiteral("magnifyingglass"), [s] { s->setShowFindReplace(true); });
    list.add(QStringLiteral("typo"), Command::typography, tr("Česká typografie listu"),
             QStringLiteral("textformat"), [] { EditorBus::postApplyTypography(); });
    list.add(QStringLiteral("outline"), Command::outline, tr("Osnova vedle textu"),
             QStringLiteral("list.bullet.indent"), [] {
                 // The outline has no accessor on the application state here; its switch is a
                 // stored setting, read and negated when the entry is picked.
                 Settings& settings = Settings::instance();
                 const QString key = QStringLiteral("showOutline");
                 settings.setValue(key, !settings.boolValue(key));
             });
    list.add(QStringLiteral("version"), Command::saveVersion, tr("Uložit verzi"),
             QStringLiteral("clock.arrow.circlepath"), [s] { s->saveVersion(); });
    list.add(QStringLiteral("namedversion"), Command::saveNamedVersion, tr("Uložit pojmenovanou verzi…"),
             QStringLiteral("bookmark"), [s] { s->setAskNamedVersion(true); });
    list.add(QStringLiteral("publish"), Command::publish, tr("Publikovat na blog…"),
             QStringLiteral("paperplane"), [s] { s->setShowPublish(true); });
    list.add(QStringLiteral("tour"), Command::tour, tr("Průvodce Velloraem"),
             QStringLiteral("questionmark.circle"), [s] { s->setShowTour(true); });
    // Settings have no command of the table behind them here, so the callback alone decides and no
    // shortcut is shown.
    if (services.openSettings)
        list.append(QStringLiteral("settings"), tr("Nastavení…"), QStringLiteral("gearshape"), QString(),
                    services.openSettings);
    // Both callbacks are tested before hasWindow is called, since calling an empty std::function
    // throws. The item's id and the window's identifier are separate arguments because they can
    // differ: the entry "styles" opens the window "exportStyles".
    const auto window = [&](const QString& id, const QString& identifier, const QString& title,
                            const QString& icon) {
        if (services.hasWindow && services.openWindow && services.hasWindow(identifier))
            list.append(id, title, icon, QString(),
                        [open = services.openWindow, identifier] { open(identifier); });
    };
    window(QStringLiteral("themes"), QStringLiteral("themes"), tr("Vlastní motivy…"),
           QStringLiteral("paintpalette"));
    list.addViaMenu(QStringLiteral("graph"), Command::linkGraph, tr("Mapa odkazů"),
                    QStringLiteral("point.3.connected.trianglepath.dotted"));
    window(QStringLiteral("styles"), QStringLiteral("exportStyles"), tr("Styly exportu…"),
           QStringLiteral("doc.richtext"));
}

// All entries here act on the group that bookGroup gives; without one the whole section is
// missing. The path is copied into each closure, so a later change of the selected group does not
// redirect an entry already listed.
void addGroupCommands(Builder& list, AppState& state, const Services& services)
{
    const std::optional<QString> book = state.bookGroup();
    if (!book)
        return;
    AppState* s = &state;
    const QString path = *book;
    const QString name = LibraryStore::displayName(path);
    // Flattens the group menu into a list of its actions, going one submenu deep, so that the
    // entries below can ask whether the menu has a given action. An action nested deeper would not
    // be found.
    QList<GroupMenuItems::Action> groupMenu;
    for (const GroupMenuItems::Entry& entry : GroupMenuItems::entries(state.library(), path)) {
        groupMenu << entry.action;
        for (const GroupMenuItems::Entry& inner : entry.submenu)
            groupMenu << inner.action;
    }
    const auto inGroupMenu = [&](GroupMenuItems::Action action) { return groupMenu.contains(action); };

    // Depends on the command table alone, not on the group menu. The action looks at the state
    // again: if some group is being read continuously, it ends that reading, whichever group it
    // is, and otherwise starts with the captured path.
    list.add(QStringLiteral("compose"), Command::compose,
             state.composeGroup() ? tr("Ukončit souvislé čtení") : tr("Souvislé čtení skupiny %1").arg(name),
             QStringLiteral("doc.plaintext"), [s, path] {
                 if (s->composeGroup())
                     s->setComposeGroup(std::nullopt);
                 else
                     s->setComposeGroup(path);
             });
    // Needs both consents: the group menu must contain the action and the table must offer the
    // command. The goal and analysis entries below have no table command and need just the first.
    if (inGroupMenu(GroupMenuItems::Action::exportBook))
        list.add(QStringLiteral("book"), Command::exportBook, tr("Exportovat %1 jako knihu…").arg(name),
                 QStringLiteral("book.closed"), [s, path] { s->setExportingGroup(path); });
    if (inGroupMenu(GroupMenuItems::Action::goal))
        list.append(QStringLiteral("goal"), tr("Cíl a termín skupiny %1…").arg(name),
                    QStringLiteral("target"), QString(), [s, path] { s->setEditingGoalGroup(path); });
    if (inGroupMenu(GroupMenuItems::Action::analysis))
        list.append(QStringLiteral("analysis"), tr("Rozbor textu skupiny %1…").arg(name),
                    QStringLiteral("chart.bar.doc.horizontal"), QString(),
                    [s, path] { s->setAnalyzingGroup(path); });
    if (services.startStoryJob) {
        // Makes the action for one kind of job by binding the copied callback and the path:
        // job("continuity") gives a closure that calls start("continuity", path).
        const auto job = [start = services.startStoryJob, path](const QString& kind) {
            return [start, path, kind] { start(kind, path); };
        };
        if (inGroupMenu(GroupMenuItems::Action::continuity))
            list.append(QStringLiteral("continuity"),
                        tr("Kontrola návaznosti skupiny %1 (Claude)…").arg(name),
                        QStringLiteral("point.3.connected.trianglepath.dotted"), QString(),
                        job(QStringLiteral("continuity")));
        if (inGroupMenu(GroupMenuItems::Action::synopses))
            list.append(QStringLiteral("synopses"), tr("Napsat synopse kapitol %1 (Claude)…").arg(name),
                        QStringLiteral("rectangle.grid.2x2"), QString(), job(QStringLiteral("synopses")));
    }
}

void addSheetCommands(Builder& list, AppState& state)
{
    // Without a current sheet, or with one in the trash, none of the entries below is listed.
    LibrarySheet* current = state.currentSheet();
    if (!current || current->trashed())
        return;
    AppState* s = &state;
    // The sheet as it was when the list was built; a sheet deleted since runs nothing.
    const QPointer<LibrarySheet> sheet(current);
    // Stricter than the check for a deleted sheet. A command run through the menu is passed no
    // sheet, so if another sheet has become current since the list was built, the entry does
    // nothing rather than act on that one.
    const auto stillCurrent = [s, sheet] { return sheet && s->currentSheet() == sheet; };

    // Works on the captured sheet itself, so it needs only that the sheet still exists, not that
    // it is still the current one.
    list.add(QStringLiteral("fav"), Command::favorite,
             current->favorite() ? tr("Odebrat z oblíbených") : tr("Přidat do oblíbených"),
             QStringLiteral("star"), [s, sheet] {
                 if (sheet)
                     s->toggleFavorite(sheet);
             });
    list.add(QStringLiteral("revision"), Command::revision,
             current->inRevision() ? tr("Ukončit revize") : tr("Zahájit revize"),
             QStringLiteral("pencil.and.list.clipboard"), [s, sheet] {
                 if (!sheet)
                     return;
                 // Decided by the sheet's state at the time of running, so a revision started or
                 // ended since the list was built is not started or ended twice.
                 if (sheet->inRevision())
                     s->library().endRevision(sheet);
                 else
                     s->library().startRevision(sheet);
             });
    list.append(QStringLiteral("editing"), tr("Předat k redakci"), QStringLiteral("person.2"), QString(),
                [s, sheet] {
                    if (sheet)
                        s->library().setStatus(sheet, SheetStatus::editing);
                });
    list.addViaMenu(QStringLiteral("wordimport"), Command::importWordChanges, tr("Načíst změny z Wordu…"),
                    QStringLiteral("doc.badge.arrow.up"), stillCurrent);
    list.addViaMenu(QStringLiteral("lock"), Command::lockSheet,
                    current->encrypted() ? tr("Zrušit zámek listu…") : tr("Zamknout list…"),
                    QStringLiteral("lock"), stillCurrent);
}

// Fixes the new value when the list is built, so the action does what its title says even if the
// setting has changed meanwhile, and running it twice stores the same value. With "hyphenate" on,
// the item is "set-hyphenate", its title ends in "vypnout" and it stores false.
void addToggle(Builder& list, const QString& key, const QString& name, const QString& icon)
{
    // An absent value reads as the setting's registered default.
    const bool on = Settings::instance().boolValue(key);
    list.append(
        QStringLiteral("set-") + key, (on ? tr("%1: vypnout") : tr("%1: zapnout")).arg(name), icon, QString(),
        [key, on] { Settings::instance().setValue(key, !on); }, Kind::setting, tr("Nastavení"));
}

} // namespace

// The sections follow in the order of display: fixed commands, group, sheet, locking, toggles,
// themes, densities. Locking is listed only while the library is unlocked.
QList<Item> commands(AppState& state, const Services& services)
{
    Builder list(state, services);
    addFixed(list, state, services);
    addGroupCommands(list, state, services);
    addSheetCommands(list, state);
    if (state.library().isUnlocked())
        list.addViaMenu(QStringLiteral("lockall"), Command::lockAll, tr("Zamknout zamčené listy"),
                        QStringLiteral("lock.fill"));

    addToggle(list, QStringLiteral("bookLayout"), tr("Knižní sazba"), QStringLiteral("book"));
    addToggle(list, QStringLiteral("justifyText"), tr("Zarovnání do bloku"), QStringLiteral("text.justify"));
    addToggle(list, QStringLiteral("hyphenate"), tr("Dělení slov"), QStringLiteral("textformat.size"));
    addToggle(list, QStringLiteral("hideMarkup"), tr("Skrývání značek Markdownu"),
              QStringLiteral("eye.slash"));
    addToggle(list, QStringLiteral("highlightLine"), tr("Podbarvení řádku s kurzorem"),
              QStringLiteral("highlighter"));
    addToggle(list, QStringLiteral("themeWholeWindow"), tr("Celé okno v barvách motivu"),
              QStringLiteral("macwindow"));

    // Every theme is listed, the one in use included. The id is copied into the closure because
    // the loop variable is only a reference.
    for (const Theme::Entry& theme : Theme::themes())
        list.append(
            QStringLiteral("theme-") + theme.id, tr("Motiv editoru: %1").arg(theme.name),
            QStringLiteral("paintpalette"), QString(),
            [id = theme.id] { Settings::instance().setValue(QStringLiteral("editorTheme"), id); },
            Kind::setting, tr("Nastavení"));

    // The first text of each pair is the value stored in the setting and part of the item's id;
    // the second is the label. QT_TRANSLATE_NOOP just marks the label for extraction, and
    // tr(label) in the loop translates it. The pair "compact" gives the id "density-compact" and
    // stores "compact" under "listDensity".
    const std::pair<const char*, const char*> densities[] = {
        {"compact", QT_TRANSLATE_NOOP("CommandPaletteItems", "kompaktní")},
        {"normal", QT_TRANSLATE_NOOP("CommandPaletteItems", "s úryvkem")},
        {"preview", QT_TRANSLATE_NOOP("CommandPaletteItems", "s obrázkem")},
    };
    for (const auto& [value, label] : densities)
        list.append(
            QStringLiteral("density-") + QLatin1String(value), tr("Seznam listů: %1").arg(tr(label)),
            QStringLiteral("list.bullet"), QString(),
            [value = QString::fromLatin1(value)] {
                Settings::instance().setValue(QStringLiteral("listDensity"), value);
            },
            Kind::setting, tr("Zobrazení"));
    return list.take();
}

QList<Item> groups(AppState& state)
{
    const LibraryStore& library = state.library();
    AppState* s = &state;
    QList<Item> result;
    for (const QString& path : library.groupPaths()) {
        Item item;
        item.id = QStringLiteral("group-") + path;
        item.kind = Kind::group;
        item.title = LibraryStore::displayName(path);
        // A nested path is shown whole, so groups with the same name in different places can be
        // told apart: "A/B" reads "A › B". A path without a slash gets the general word instead.
        // The replacement works on a copy, since replace changes the string in place.
        item.subtitle = path.contains(QLatin1Char('/'))
                            ? QString(path).replace(QLatin1Char('/'), QStringLiteral(" › "))
                            : tr("Skupina");
        // Symbols only: an emoji icon would stand alone among the symbol images.
        const QString icon = GroupStyle::groupIcon(library, path);
        item.icon = GroupPalette::isEmoji(icon) ? QStringLiteral("folder") : icon;
        item.action = [s, path] { s->setSidebar(SidebarItem::group(path)); };
        result.append(std::move(item));
    }
    return result;
}

// Gathers only what scoring and sorting need, without building titles, icons or closures. The
// candidates hold bare sheet pointers, unlike the items, so they must be used up before any of the
// sheets can be deleted.
QList<SheetCandidate> sheetCandidates(AppState& state, SheetFolds& folds)
{
    const QList<LibrarySheet*> all = state.library().sheets();
    QList<SheetCandidate> result;
    result.reserve(all.size());
    for (LibrarySheet* sheet : all) {
        if (sheet->trashed())
            continue;
        const SheetFolds::Entry& folded = folds.of(*sheet);
        result.append({sheet, folded.foldedTitle, folded.foldedFolder, sheet->updatedMs()});
    }
    return result;
}

// Does not look at the trash; that filter belongs to sheetCandidates, so a caller with a sheet
// from elsewhere must check it first. The sheet must not be null.
Item sheetItem(AppState& state, LibrarySheet* sheet, SheetFolds& folds)
{
    const SheetFolds::Entry& folded = folds.of(*sheet);
    Item item;
    // Only the identifier is put in upper case; the prefix stays as written. Code that compares or
    // stores these ids has to use the same form.
    item.id = QStringLiteral("sheet-") + sheet->id().toString(QUuid::WithoutBraces).toUpper();
    item.kind = Kind::sheet;
    item.title = folded.title;
    item.subtitle = folded.folder;
    item.icon = sheet->encrypted() ? QStringLiteral("lock.doc") : QStringLiteral("doc.text");
    item.foldedTitle = folded.foldedTitle;
    item.foldedSubtitle = folded.foldedFolder;
    // The item can outlive its sheet, so it holds a QPointer, which becomes null when the sheet is
    // deleted, and then opens nothing.
    item.action = [s = &state, target = QPointer<LibrarySheet>(sheet)] {
        if (target)
            s->open(target);
    };
    return item;
}

QList<Item> sheets(AppState& state, SheetFolds& folds)
{
    // Sorts the small candidates first and builds the items afterwards in that order. Change times
    // 300, 500 and 500 come out as the two 500s, in library order, and then 300.
    QList<SheetCandidate> candidates = sheetCandidates(state, folds);
    // The stable sort keeps the library's order among equal times.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const SheetCandidate& a, const SheetCandidate& b) { return a.updatedMs > b.updatedMs; });
    QList<Item> result;
    for (const SheetCandidate& candidate : std::as_const(candidates))
        result.append(sheetItem(state, candidate.sheet, folds));
    return result;
}

} // namespace CommandPaletteItems
