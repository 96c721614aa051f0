/*
 * Holds the expected menu shortcuts in two lists and compares them with CommandTable in both
 * directions: a listed command must have its combination, and a combination in the table must
 * belong to a listed command and occur once. Further tests cover the shortcut texts shown to the
 * user and the title and enabled state that look works out from a command and an Inputs value.
 * Inputs is filled by hand, so no window, state or library is needed.
 */
#include "shell/CommandTable.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using CommandTable::Command;
using CommandTable::Inputs;

// Every key equivalent of the menus, written the Linux way: Ctrl for Command, Alt for Option,
// the design's letters kept; where a desktop takes the combination first (the table of
// CommandMenuTest) or it would need Super, a free one of Ctrl, Shift and Alt.
const QList<std::pair<Command, const char*>> designKeys = {
    {Command::newSheet, "Ctrl+N"},
    {Command::quickCapture, "Ctrl+Alt+Meta+N"},
    {Command::newGroup, "Ctrl+Shift+N"},
    {Command::quickOpen, "Ctrl+O"},
    {Command::palette, "Ctrl+Shift+K"},
    {Command::saveVersion, "Ctrl+S"},
    {Command::saveNamedVersion, "Ctrl+Alt+S"},
    {Command::import, "Ctrl+Shift+I"},
    {Command::publish, "Ctrl+Alt+P"},
    {Command::exportBook, "Ctrl+Shift+E"},
    {Command::print, "Ctrl+P"},
    {Command::findReplace, "Ctrl+Alt+Shift+F"},
    {Command::typography, "Ctrl+Shift+Y"},
    {Command::copyFormatted, "Ctrl+Alt+C"},
    {Command::readAloud, "Ctrl+Shift+S"},
    {Command::revision, "Ctrl+Shift+R"},
    {Command::lockAll, "Ctrl+Alt+Z"},
    {Command::favorite, "Ctrl+D"},
    {Command::trash, "Ctrl+Shift+Del"},
    {Command::split, "Ctrl+Shift+D"},
    {Command::joinNext, "Ctrl+Shift+J"},
    {Command::shiftUp, "Ctrl+Shift+Up"},
    {Command::shiftDown, "Ctrl+Shift+Down"},
    {Command::bold, "Ctrl+B"},
    {Command::italic, "Ctrl+I"},
    {Command::strike, "Ctrl+Shift+X"},
    {Command::code, "Ctrl+Shift+C"},
    {Command::link, "Ctrl+K"},
    {Command::wikiLink, "Ctrl+Alt+W"},
    {Command::heading1, "Ctrl+Alt+1"},
    {Command::heading2, "Ctrl+Alt+2"},
    {Command::heading3, "Ctrl+Alt+3"},
    {Command::paragraph, "Ctrl+Alt+0"},
    {Command::comment, "Ctrl+Alt+M"},
    {Command::footnote, "Ctrl+Alt+N"},
    {Command::quote, "Ctrl+Alt+'"},
    {Command::list, "Ctrl+Shift+L"},
    {Command::table, "Ctrl+Alt+E"},
    {Command::frontMatter, "Ctrl+Alt+Y"},
    {Command::focusMode, "Ctrl+Shift+F"},
    {Command::typewriter, "Ctrl+Shift+T"},
    {Command::outline, "Ctrl+Alt+O"},
    {Command::preview, "Ctrl+Shift+P"},
    {Command::board, "Ctrl+Alt+B"},
    {Command::compose, "Ctrl+Alt+J"},
    {Command::journal, "Ctrl+Alt+Shift+D"},
    {Command::linkGraph, "Ctrl+Alt+G"},
    {Command::styleCheck, "Ctrl+Alt+K"},
    {Command::hideMarkup, "Ctrl+Alt+H"},
    {Command::authorship, "Ctrl+Shift+A"},
    {Command::invisibles, "Ctrl+Alt+I"},
    {Command::dashboard, "Ctrl+3"},
    {Command::stats, "Ctrl+4"},
    {Command::sprint, "Ctrl+Alt+R"},
};

// What a Linux window adds of its own: quitting, the settings, the text-editing commands and
// finding in the sheet.
const QList<std::pair<Command, const char*>> linuxKeys = {
    {Command::quit, "Ctrl+Q"},      {Command::undo, "Ctrl+Z"},     {Command::redo, "Ctrl+Shift+Z"},
    {Command::cut, "Ctrl+X"},       {Command::copy, "Ctrl+C"},     {Command::paste, "Ctrl+V"},
    {Command::selectAll, "Ctrl+A"}, {Command::settings, "Ctrl+,"}, {Command::find, "Ctrl+F"},
    {Command::findNext, "Ctrl+G"},  {Command::findPrevious, "Ctrl+Shift+G"},
};

// The first loop goes from the lists to the table and collects the commands it saw; the second
// goes from the table back to that set. A new shortcut therefore has to be entered in the table
// and in one of the lists.
TEST(CommandTableTest, EveryDesignKeyIsInTheTableTheLinuxWayAndNoCombinationRepeats)
{
    QSet<Command> keyed;
    for (const auto& [command, keys] : designKeys + linuxKeys) {
        SCOPED_TRACE(keys);
        // The expected text is parsed into a QKeySequence, so key combinations are compared and
        // not their spelling.
        EXPECT_EQ(CommandTable::shortcut(command), QKeySequence::fromString(QString::fromLatin1(keys)));
        keyed.insert(command);
    }
    QSet<QKeySequence> seen;
    for (const CommandTable::Entry& entry : CommandTable::entries()) {
        SCOPED_TRACE(entry.title);
        EXPECT_NE(QString::fromUtf8(entry.title), QString());
        // Commands without a shortcut share the empty sequence; without this skip the second of
        // them would be reported as a repeat.
        if (entry.key.isEmpty())
            continue;
        EXPECT_TRUE(keyed.contains(entry.command)) << "a combination the design does not give";
        // Qt treats a combination bound to two active shortcuts as ambiguous and triggers neither
        // in the normal way, so one repeat would disable both commands.
        EXPECT_FALSE(seen.contains(entry.key)) << entry.key.toString().toStdString();
        seen.insert(entry.key);
    }
}

TEST(CommandTableTest, ShortcutTextsAreTheDesktopsAndOnlyForOfferedCommands)
{
    // The expected text is made with NativeText as well, so the comparison holds where the desktop
    // or a translation names the keys differently.
    EXPECT_EQ(CommandTable::shortcutText(Command::newSheet),
              QKeySequence::fromString("Ctrl+N").toString(QKeySequence::NativeText));
    // The suffix brings its own leading space and brackets, " (Ctrl+Shift+N)" with English key
    // names, so it can be appended straight to a title.
    EXPECT_EQ(CommandTable::shortcutSuffix(Command::newGroup),
              " (" + QKeySequence::fromString("Ctrl+Shift+N").toString(QKeySequence::NativeText) + ")");
    // A command the program does not offer has no text that would promise its shortcut.
    for (const CommandTable::Entry& entry : CommandTable::entries()) {
        // Both functions return an empty string here, so a caller that appends the suffix gets the
        // bare title, with no empty brackets.
        if (!entry.offered) {
            EXPECT_EQ(CommandTable::shortcutText(entry.command), QString());
            EXPECT_EQ(CommandTable::shortcutSuffix(entry.command), QString());
        }
    }
    for (const CommandTable::Entry& entry : CommandTable::entries()) {
        // The modifier signs of macOS menus must not turn up in any text, whichever command it
        // belongs to.
        for (const QChar symbol : {u'⌘', u'⌥', u'⌃', u'⇧'})
            EXPECT_FALSE(CommandTable::shortcutText(entry.command).contains(symbol));
    }
}

TEST(CommandTableTest, TitlesAndEnabledStatesFollowTheState)
{
    // The starting points are an Inputs left at its defaults, with no sheet, and plain, a sheet in
    // an unlocked library. The others copy one of these, directly or through a variant, and change
    // only the fields their name is about, so a differing result can be traced to those fields.
    Inputs noSheet;
    Inputs plain;
    plain.hasSheet = true;
    plain.libraryUnlocked = true;
    Inputs trashed = plain;
    trashed.trashed = true;
    // Encrypted and sealed together mean the text is still closed; encrypted alone, as in
    // decrypted below, means the sheet has a lock but its text is open.
    Inputs sealed = plain;
    sealed.encrypted = true;
    sealed.sealed = true;
    // A sealed sheet in a locked library that has a password, unlike sealed, where the library
    // counts as unlocked.
    Inputs sealedWhileLocked = sealed;
    sealedWhileLocked.libraryUnlocked = false;
    sealedWhileLocked.hasLock = true;
    Inputs decrypted = plain;
    decrypted.encrypted = true;
    Inputs revising = plain;
    revising.inRevision = true;
    // Locked but with no password set, so there is nothing to unlock with; the next variant adds
    // the password.
    Inputs locked = plain;
    locked.libraryUnlocked = false;
    Inputs lockedWithPassword = locked;
    lockedWithPassword.hasLock = true;
    Inputs speaking = plain;
    speaking.speaking = true;
    Inputs composing = plain;
    composing.composing = true;
    // No sheet is selected here, which shows that reading a group and exporting it for the web can
    // be offered for the group alone.
    Inputs group = noSheet;
    group.sidebarIsGroup = true;
    group.hasBookGroup = true;

    struct Case {
        const char* name;
        Inputs inputs;
        Command command;
        const char* title;
        bool enabled;
    };
    // Titles follow the state even when the command is disabled. Lifting a sheet's lock is offered
    // for a decrypted sheet and for a sealed one in a locked library with a password, but not for
    // a sealed one in an unlocked library. Revision is refused for an encrypted sheet, sealed or
    // not. Unlocking all sheets needs a password: false for locked, true for lockedWithPassword.
    // Saving a version and the favourite command stay enabled with no sheet.
    const QList<Case> cases = {
        {"no sheet", noSheet, Command::saveAsTemplate, "Uložit list jako šablonu…", false},
        {"no sheet", noSheet, Command::saveNamedVersion, "Uložit pojmenovanou verzi…", false},
        {"no sheet", noSheet, Command::importWordChanges, "Načíst změny z Wordu…", false},
        {"no sheet", noSheet, Command::publish, "Publikovat na blog…", false},
        {"no sheet", noSheet, Command::revision, "Zahájit revize", false},
        {"no sheet", noSheet, Command::lockSheet, "Zamknout list…", false},
        {"no sheet", noSheet, Command::exportForWeb, "Exportovat pro web (Hugo, Jekyll, Astro)…", false},
        {"no sheet", noSheet, Command::compose, "Souvislé čtení skupiny", false},
        {"no sheet", noSheet, Command::saveVersion, "Uložit verzi", true},
        {"no sheet", noSheet, Command::favorite, "Přidat do oblíbených / odebrat", true},
        {"sheet", plain, Command::saveNamedVersion, "Uložit pojmenovanou verzi…", true},
        {"sheet", plain, Command::lockSheet, "Zamknout list…", true},
        {"trashed", trashed, Command::saveNamedVersion, "Uložit pojmenovanou verzi…", false},
        {"trashed", trashed, Command::publish, "Publikovat na blog…", false},
        {"trashed", trashed, Command::importWordChanges, "Načíst změny z Wordu…", false},
        {"trashed", trashed, Command::lockSheet, "Zamknout list…", false},
        {"trashed", trashed, Command::saveAsTemplate, "Uložit list jako šablonu…", true},
        {"sealed", sealed, Command::lockSheet, "Zrušit zámek listu…", false},
        {"sealed, library locked", sealedWhileLocked, Command::lockSheet, "Zrušit zámek listu…", true},
        {"sealed", sealed, Command::importWordChanges, "Načíst změny z Wordu…", false},
        {"sealed", sealed, Command::revision, "Zahájit revize", false},
        {"decrypted", decrypted, Command::lockSheet, "Zrušit zámek listu…", true},
        {"decrypted", decrypted, Command::revision, "Zahájit revize", false},
        {"in revision", revising, Command::revision, "Ukončit revize (přijmout změny)", true},
        {"unlocked", plain, Command::lockAll, "Zamknout zamčené listy", true},
        {"locked", locked, Command::lockAll, "Odemknout zamčené listy…", false},
        {"locked, password set", lockedWithPassword, Command::lockAll, "Odemknout zamčené listy…", true},
        {"not speaking", plain, Command::readAloud, "Předčítat", true},
        {"speaking", speaking, Command::readAloud, "Zastavit předčítání", true},
        {"composing", composing, Command::compose, "Ukončit souvislé čtení", true},
        {"group selected", group, Command::compose, "Souvislé čtení skupiny", true},
        {"group selected", group, Command::exportForWeb, "Exportovat pro web (Hugo, Jekyll, Astro)…", true},
        {"no secondary pane", plain, Command::closeSecondary, "Zavřít vedlejší editor", false},
    };
    for (const Case& c : cases) {
        // Several cases share a name, so the trace adds the expected title to tell which one
        // failed.
        SCOPED_TRACE(std::string(c.name) + ": " + c.title);
        // One call gives both title and enabled state, so the pair is checked for the same inputs.
        const CommandTable::Look look = CommandTable::look(c.command, c.inputs);
        EXPECT_EQ(look.title, QString::fromUtf8(c.title));
        EXPECT_EQ(look.enabled, c.enabled);
    }
}

} // namespace
