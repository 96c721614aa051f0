#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class AppState;

// The one table of the application's commands: each command's menu title and its Linux key
// combination (Ctrl where the design has Command, Alt for Option; where the desktops of Linux
// take that combination first, or it needs Super, a free one in Ctrl, Shift and Alt), whether
// the program offers it yet, and the title and enabled state the menu shows for a given state
// of the application. The menu bar builds its actions from it; every other text that names a
// shortcut takes it from here, so no text shows a combination the program does not bind.
namespace CommandTable {

enum class Command {
    // File
    newSheet,
    saveAsTemplate,
    openTemplateFolder,
    reloadTemplates,
    quickCapture,
    newGroup,
    quickOpen,
    palette,
    saveVersion,
    saveNamedVersion,
    import,
    backup,
    importWordChanges,
    publish,
    exportForWeb,
    exportBook,
    print,
    quit,
    // Edit
    undo,
    redo,
    cut,
    copy,
    paste,
    selectAll,
    find,
    findNext,
    findPrevious,
    findReplace,
    settings,
    // Text
    typography,
    copyFormatted,
    readAloud,
    ownText,
    revision,
    lockSheet,
    lockAll,
    favorite,
    trash,
    split,
    joinNext,
    shiftUp,
    shiftDown,
    // Format
    bold,
    italic,
    strike,
    code,
    link,
    wikiLink,
    heading1,
    heading2,
    heading3,
    paragraph,
    comment,
    footnote,
    quote,
    list,
    table,
    frontMatter,
    // View
    focusMode,
    typewriter,
    outline,
    preview,
    board,
    compose,
    journal,
    linkGraph,
    closeSecondary,
    styleCheck,
    hideMarkup,
    authorship,
    invisibles,
    dashboard,
    stats,
    sprint,
    themes,
    // Application and Help
    checkUpdates,
    tour,
};

struct Entry {
    Command command;
    // Czech; translated in the context "CommandTable" when shown.
    const char* title;
    QKeySequence key;
    // False while the subsystem behind the command is not part of the program: the command
    // is in no menu and no text names its shortcut.
    bool offered;
};

// Every command, in menu order.
const QList<Entry>& entries();
const Entry& entry(Command command);

// The command's key combination; empty without one.
QKeySequence shortcut(Command command);
// The combination as the desktop writes it ("Ctrl+Shift+N"); empty without one or while the
// command is not offered.
QString shortcutText(Command command);
// Whether a menu writes the command's key itself (with shortcutText()) instead of leaving it
// to Qt, whose form of a key with Super differs from the one the desktop and settings show.
bool hasWrittenShortcut(Command command);
// " (Ctrl+N)" after a text, or nothing, by the same rule.
QString shortcutSuffix(Command command);

// The format request a command of the Format menu posts to the focused editor; empty for the
// other commands.
QString formatAction(Command command);

// What decides the menu's titles and enabled states.
struct Inputs {
    bool hasSheet = false;
    bool trashed = false;
    bool sealed = false; // encrypted and not decrypted
    bool encrypted = false;
    bool inRevision = false;
    bool libraryUnlocked = false;
    bool hasLock = false;
    bool speaking = false;
    bool composing = false;
    bool hasBookGroup = false;
    bool sidebarIsGroup = false;
    bool hasSecondary = false;

    static Inputs of(const AppState& state);
};

struct Look {
    QString title;
    bool enabled = true;
    bool operator==(const Look&) const = default;
};

// The translated title and the enabled state of a command's menu item.
Look look(Command command, const Inputs& inputs);

} // namespace CommandTable
