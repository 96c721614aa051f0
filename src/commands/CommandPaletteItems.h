#pragma once

#include "shell/CommandTable.h"

#include <QList>
#include <QString>
#include <functional>

class AppState;
class LibrarySheet;
class SheetFolds;

// The entries of the command palette, built afresh from the application state each time the
// palette evaluates its results: commands, a few editor settings, the themes, the list
// densities, the groups and the sheets, each with what it does. An entry is listed only when
// what it reaches is part of the program: a command of the menu's table while the table
// offers it, a group command while the group menu offers it, a window or the settings while
// the window knows how to open them. So entries appear as their subsystems land, and none
// promises what is not built. Actions capture what they act on when the entry is made and
// do nothing when it has gone. Main thread only.
namespace CommandPaletteItems {

// The order of the kinds takes part in the search order.
enum class Kind { command = 0, setting = 1, group = 2, sheet = 3 };

struct Item {
    QString id;
    Kind kind = Kind::command;
    QString title;
    // Empty: not shown.
    QString subtitle;
    // A symbol name.
    QString icon;
    // Display text only: the key is bound by the menu's action, never by the palette.
    QString shortcut;
    std::function<void()> action;
    // The folded title and subtitle, when the maker had them at hand; the search folds the
    // others.
    QString foldedTitle;
    QString foldedSubtitle;
};

// What the palette reaches outside the application state, set by the window that shows it.
struct Services {
    // Whether the program offers a command of the menu's table; the table's own flag when
    // unset.
    std::function<bool(CommandTable::Command)> offers;
    // Runs a command as its menu item does (for the commands whose work lives there).
    std::function<void(CommandTable::Command)> run;
    // Whether a window of that identifier is built, and opening it; the window entries are
    // left out while either is unset or the window is not built.
    std::function<bool(const QString& identifier)> hasWindow;
    std::function<void(const QString& identifier)> openWindow;
    // Opening the settings window; "settings" is left out while unset.
    std::function<void()> openSettings;
    // Starts a job of the story assistant ("continuity" or "synopses") for a group; those two
    // entries are left out while unset.
    std::function<void(const QString& job, const QString& groupPath)> startStoryJob;
};

// The commands, toggles, themes and densities, in the palette's order.
QList<Item> commands(AppState& state, const Services& services);
// One entry per group, in the library's group order.
QList<Item> groups(AppState& state);
// One entry per sheet outside the trash, the most recently changed first.
QList<Item> sheets(AppState& state, SheetFolds& folds);

// A library holds thousands of sheets: the search scores them on their folded texts and makes
// entries only of those it lists, and orders only those by time.
struct SheetCandidate {
    LibrarySheet* sheet = nullptr;
    QString foldedTitle;
    QString foldedSubtitle;
    // When the sheet last changed, in milliseconds since the epoch.
    qint64 updatedMs = 0;
};
// The sheets outside the trash, in the library's order.
QList<SheetCandidate> sheetCandidates(AppState& state, SheetFolds& folds);
Item sheetItem(AppState& state, LibrarySheet* sheet, SheetFolds& folds);

} // namespace CommandPaletteItems
