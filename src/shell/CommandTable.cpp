/*
 * Holds the fixed table of commands, each with its title, key and whether it is offered, and
 * answers what a menu or a hint needs to show for one. entries() builds the table once, entry()
 * finds a command's row in it, and the shortcut functions and look() read that row. Titles are
 * stored untranslated and translated only in look(). What depends on the moment goes through two
 * steps: Inputs::of() copies the application state into plain flags, and look() turns a command
 * and those flags into a title and an enabled state without touching the application.
 */
#include "shell/CommandTable.h"

#include "library/LibrarySheet.h"
#include "platform/UpdateFeed.h"
#include "shell/AppState.h"

#include <QCoreApplication>
#include <QHash>

namespace CommandTable {

namespace {

// Uses the context named in the QT_TRANSLATE_NOOP marks of the table. The two must stay the same,
// or the lookup finds no translation and the source text is shown.
QString tr(const char* text)
{
    return QCoreApplication::translate("CommandTable", text);
}

constexpr auto ctrl = Qt::ControlModifier;
constexpr auto shift = Qt::ShiftModifier;
constexpr auto alt = Qt::AltModifier;
// Super belongs to the desktop; only quick capture uses it, with the same combination as its
// global key, which is global by design.
constexpr auto meta = Qt::MetaModifier;

// Makes a sequence of a single combination, which is why shortcutText() and hasWrittenShortcut()
// look at element 0 alone.
QKeySequence keys(Qt::KeyboardModifiers modifiers, Qt::Key key)
{
    return QKeySequence(QKeyCombination(modifiers, key));
}

// Each row gives the command, its title, its key and whether it is offered. QT_TRANSLATE_NOOP only
// marks the literal for translation and leaves it unchanged. A command that is not offered keeps
// its row, as checkUpdates does when UpdateFeed::isBuiltIn() is false, so entry() still finds it.
QList<Entry> makeEntries()
{
    using C = Command;
    // An empty sequence stands for a command without a key; shortcutText() then gives an empty
    // string.
    const QKeySequence none;
    return {
        {C::newSheet, QT_TRANSLATE_NOOP("CommandTable", "Nový list"), keys(ctrl, Qt::Key_N), true},
        {C::saveAsTemplate, QT_TRANSLATE_NOOP("CommandTable", "Uložit list jako šablonu…"), none, true},
        {C::openTemplateFolder, QT_TRANSLATE_NOOP("CommandTable", "Otevřít složku šablon"), none, true},
        {C::reloadTemplates, QT_TRANSLATE_NOOP("CommandTable", "Načíst šablony znovu"), none, true},
        {C::quickCapture, QT_TRANSLATE_NOOP("CommandTable", "Rychlý zápis…"),
         keys(ctrl | alt | meta, Qt::Key_N), true},
        {C::newGroup, QT_TRANSLATE_NOOP("CommandTable", "Nová skupina"), keys(ctrl | shift, Qt::Key_N), true},
        {C::quickOpen, QT_TRANSLATE_NOOP("CommandTable", "Rychle otevřít…"), keys(ctrl, Qt::Key_O), true},
        {C::palette, QT_TRANSLATE_NOOP("CommandTable", "Paleta příkazů…"), keys(ctrl | shift, Qt::Key_K),
         true},
        {C::saveVersion, QT_TRANSLATE_NOOP("CommandTable", "Uložit verzi"), keys(ctrl, Qt::Key_S), true},
        {C::saveNamedVersion, QT_TRANSLATE_NOOP("CommandTable", "Uložit pojmenovanou verzi…"),
         keys(ctrl | alt, Qt::Key_S), true},
        {C::import, QT_TRANSLATE_NOOP("CommandTable", "Importovat…"), keys(ctrl | shift, Qt::Key_I), true},
        {C::backup, QT_TRANSLATE_NOOP("CommandTable", "Zálohovat knihovnu teď"), none, true},
        {C::importWordChanges, QT_TRANSLATE_NOOP("CommandTable", "Načíst změny z Wordu…"), none, true},
        {C::publish, QT_TRANSLATE_NOOP("CommandTable", "Publikovat na blog…"), keys(ctrl | alt, Qt::Key_P),
         true},
        {C::exportForWeb, QT_TRANSLATE_NOOP("CommandTable", "Exportovat pro web (Hugo, Jekyll, Astro)…"),
         none, true},
        {C::exportBook, QT_TRANSLATE_NOOP("CommandTable", "Exportovat skupinu jako knihu…"),
         keys(ctrl | shift, Qt::Key_E), true},
        {C::print, QT_TRANSLATE_NOOP("CommandTable", "Tisk…"), keys(ctrl, Qt::Key_P), true},
        {C::quit, QT_TRANSLATE_NOOP("CommandTable", "Ukončit"), keys(ctrl, Qt::Key_Q), true},

        {C::undo, QT_TRANSLATE_NOOP("CommandTable", "Zpět"), keys(ctrl, Qt::Key_Z), true},
        {C::redo, QT_TRANSLATE_NOOP("CommandTable", "Znovu"), keys(ctrl | shift, Qt::Key_Z), true},
        {C::cut, QT_TRANSLATE_NOOP("CommandTable", "Vyjmout"), keys(ctrl, Qt::Key_X), true},
        {C::copy, QT_TRANSLATE_NOOP("CommandTable", "Kopírovat"), keys(ctrl, Qt::Key_C), true},
        {C::paste, QT_TRANSLATE_NOOP("CommandTable", "Vložit"), keys(ctrl, Qt::Key_V), true},
        {C::selectAll, QT_TRANSLATE_NOOP("CommandTable", "Vybrat vše"), keys(ctrl, Qt::Key_A), true},
        // The find bar of the editor that has the keyboard; the editor also takes F3 and
        // Shift+F3 for the next and previous match.
        {C::find, QT_TRANSLATE_NOOP("CommandTable", "Najít v listu…"), keys(ctrl, Qt::Key_F), true},
        {C::findNext, QT_TRANSLATE_NOOP("CommandTable", "Najít další"), keys(ctrl, Qt::Key_G), true},
        {C::findPrevious, QT_TRANSLATE_NOOP("CommandTable", "Najít předchozí"), keys(ctrl | shift, Qt::Key_G),
         true},
        {C::findReplace, QT_TRANSLATE_NOOP("CommandTable", "Hledat a nahradit v knihovně…"),
         keys(ctrl | shift | alt, Qt::Key_F), true},
        {C::settings, QT_TRANSLATE_NOOP("CommandTable", "Nastavení…"), keys(ctrl, Qt::Key_Comma), true},

        {C::typography, QT_TRANSLATE_NOOP("CommandTable", "Česká typografie"), keys(ctrl | shift, Qt::Key_Y),
         true},
        {C::copyFormatted, QT_TRANSLATE_NOOP("CommandTable", "Kopírovat formátovaný text"),
         keys(ctrl | alt, Qt::Key_C), true},
        {C::readAloud, QT_TRANSLATE_NOOP("CommandTable", "Předčítat"), keys(ctrl | shift, Qt::Key_S), true},
        {C::ownText, QT_TRANSLATE_NOOP("CommandTable", "Označit výběr jako vlastní text"), none, true},
        {C::revision, QT_TRANSLATE_NOOP("CommandTable", "Zahájit revize"), keys(ctrl | shift, Qt::Key_R),
         true},
        {C::lockSheet, QT_TRANSLATE_NOOP("CommandTable", "Zamknout list…"), none, true},
        {C::lockAll, QT_TRANSLATE_NOOP("CommandTable", "Zamknout zamčené listy"), keys(ctrl | alt, Qt::Key_Z),
         true},
        {C::favorite, QT_TRANSLATE_NOOP("CommandTable", "Přidat do oblíbených / odebrat"),
         keys(ctrl, Qt::Key_D), true},
        {C::trash, QT_TRANSLATE_NOOP("CommandTable", "Přesunout do koše"), keys(ctrl | shift, Qt::Key_Delete),
         true},
        {C::split, QT_TRANSLATE_NOOP("CommandTable", "Rozdělit list na místě kurzoru"),
         keys(ctrl | shift, Qt::Key_D), true},
        {C::joinNext, QT_TRANSLATE_NOOP("CommandTable", "Připojit následující list"),
         keys(ctrl | shift, Qt::Key_J), true},
        {C::shiftUp, QT_TRANSLATE_NOOP("CommandTable", "Posunout list výš"), keys(ctrl | shift, Qt::Key_Up),
         true},
        {C::shiftDown, QT_TRANSLATE_NOOP("CommandTable", "Posunout list níž"),
         keys(ctrl | shift, Qt::Key_Down), true},

        {C::bold, QT_TRANSLATE_NOOP("CommandTable", "Tučně"), keys(ctrl, Qt::Key_B), true},
        {C::italic, QT_TRANSLATE_NOOP("CommandTable", "Kurzíva"), keys(ctrl, Qt::Key_I), true},
        {C::strike, QT_TRANSLATE_NOOP("CommandTable", "Přeškrtnuté"), keys(ctrl | shift, Qt::Key_X), true},
        {C::code, QT_TRANSLATE_NOOP("CommandTable", "Kód"), keys(ctrl | shift, Qt::Key_C), true},
        {C::link, QT_TRANSLATE_NOOP("CommandTable", "Odkaz"), keys(ctrl, Qt::Key_K), true},
        {C::wikiLink, QT_TRANSLATE_NOOP("CommandTable", "Odkaz na list"), keys(ctrl | alt, Qt::Key_W), true},
        {C::heading1, QT_TRANSLATE_NOOP("CommandTable", "Nadpis 1"), keys(ctrl | alt, Qt::Key_1), true},
        {C::heading2, QT_TRANSLATE_NOOP("CommandTable", "Nadpis 2"), keys(ctrl | alt, Qt::Key_2), true},
        {C::heading3, QT_TRANSLATE_NOOP("CommandTable", "Nadpis 3"), keys(ctrl | alt, Qt::Key_3), true},
        {C::paragraph, QT_TRANSLATE_NOOP("CommandTable", "Běžný odstavec"), keys(ctrl | alt, Qt::Key_0),
         true},
        {C::comment, QT_TRANSLATE_NOOP("CommandTable", "Komentář"), keys(ctrl | alt, Qt::Key_M), true},
        {C::footnote, QT_TRANSLATE_NOOP("CommandTable", "Poznámka pod čarou"), keys(ctrl | alt, Qt::Key_N),
         true},
        {C::quote, QT_TRANSLATE_NOOP("CommandTable", "Citace"), keys(ctrl | alt, Qt::Key_Apostrophe), true},
        {C::list, QT_TRANSLATE_NOOP("CommandTable", "Odrážkový seznam"), keys(ctrl | shift, Qt::Key_L), true},
        {C::table, QT_TRANSLATE_NOOP("CommandTable", "Tabulka"), keys(ctrl | alt, Qt::Key_E), true},
        {C::frontMatter, QT_TRANSLATE_NOOP("CommandTable", "Záhlaví YAML (metadata pro web)"),
         keys(ctrl | alt, Qt::Key_Y), true},

        {C::focusMode, QT_TRANSLATE_NOOP("CommandTable", "Režim soustředění"), keys(ctrl | shift, Qt::Key_F),
         true},
        {C::typewriter, QT_TRANSLATE_NOOP("CommandTable", "Psací stroj"), keys(ctrl | shift, Qt::Key_T),
         true},
        {C::outline, QT_TRANSLATE_NOOP("CommandTable", "Osnova vedle textu"), keys(ctrl | alt, Qt::Key_O),
         true},
        {C::preview, QT_TRANSLATE_NOOP("CommandTable", "Náhled"), keys(ctrl | shift, Qt::Key_P), true},
        {C::board, QT_TRANSLATE_NOOP("CommandTable", "Nástěnka"), keys(ctrl | alt, Qt::Key_B), true},
        {C::compose, QT_TRANSLATE_NOOP("CommandTable", "Souvislé čtení skupiny"), keys(ctrl | alt, Qt::Key_J),
         true},
        {C::journal, QT_TRANSLATE_NOOP("CommandTable", "Dnešní zápis do deníku"),
         keys(ctrl | shift | alt, Qt::Key_D), true},
        {C::linkGraph, QT_TRANSLATE_NOOP("CommandTable", "Mapa odkazů"), keys(ctrl | alt, Qt::Key_G), true},
        {C::closeSecondary, QT_TRANSLATE_NOOP("CommandTable", "Zavřít vedlejší editor"), none, true},
        {C::styleCheck, QT_TRANSLATE_NOOP("CommandTable", "Stylistická kontrola"),
         keys(ctrl | alt, Qt::Key_K), true},
        {C::hideMarkup, QT_TRANSLATE_NOOP("CommandTable", "Skrývat značky Markdownu"),
         keys(ctrl | alt, Qt::Key_H), true},
        {C::authorship, QT_TRANSLATE_NOOP("CommandTable", "Zvýraznit text od asistenta a vložený"),
         keys(ctrl | shift, Qt::Key_A), true},
        {C::invisibles, QT_TRANSLATE_NOOP("CommandTable", "Zobrazit / skrýt nezlomitelné mezery"),
         keys(ctrl | alt, Qt::Key_I), true},
        {C::dashboard, QT_TRANSLATE_NOOP("CommandTable", "Přehled"), keys(ctrl, Qt::Key_3), true},
        {C::stats, QT_TRANSLATE_NOOP("CommandTable", "Statistiky psaní…"), keys(ctrl, Qt::Key_4), true},
        {C::sprint, QT_TRANSLATE_NOOP("CommandTable", "Psací sprint…"), keys(ctrl | alt, Qt::Key_R), true},
        {C::themes, QT_TRANSLATE_NOOP("CommandTable", "Vlastní motivy…"), none, true},

        {C::checkUpdates, QT_TRANSLATE_NOOP("CommandTable", "Vyhledat aktualizace…"), none,
         UpdateFeed::isBuiltIn()},
        {C::tour, QT_TRANSLATE_NOOP("CommandTable", "Průvodce Velloraem"), none, true},
    };
}

} // namespace

// Built at the first call and kept until the program ends, so the references that entry() hands
// out stay valid. The offered flags are therefore settled at that first call too.
const QList<Entry>& entries()
{
    static const QList<Entry> table = makeEntries();
    return table;
}

// Returns the table's own row, not a copy. Every command needs a row: value() gives 0 for an
// unknown one, which is the position of newSheet.
const Entry& entry(Command command)
{
    // Maps each command to its position, once, so a lookup does not walk the table. If a command
    // had two rows, the later would win, because insert() replaces the earlier position.
    static const QHash<Command, qsizetype> index = [] {
        QHash<Command, qsizetype> positions;
        for (qsizetype i = 0; i < entries().size(); ++i)
            positions.insert(entries().at(i).command, i);
        return positions;
    }();
    return entries().at(index.value(command));
}

// The bare key, empty when the command has none. Unlike shortcutText() it does not ask whether the
// command is offered.
QKeySequence shortcut(Command command)
{
    return entry(command).key;
}

// The key as text for people to read, empty for a command that has no key or is not offered. For
// quickCapture, whose key holds Control, Alt, Super and N, the result is "Ctrl+Alt+Super+N".
QString shortcutText(Command command)
{
    const Entry& found = entry(command);
    if (!found.offered || found.key.isEmpty())
        return QString();
    const QKeyCombination combination = found.key[0];
    // Keys without Super are left to Qt, whose native text follows the platform and its language.
    if (!(combination.keyboardModifiers() & Qt::MetaModifier))
        return found.key.toString(QKeySequence::NativeText);
    // Qt writes the Super key as "Meta" and first; the desktops and our own texts write
    // "Ctrl+Alt+Super+N", so a key with Super has that one form everywhere.
    QStringList parts;
    // The order of the tests below fixes the order of the parts, however the modifiers were
    // combined in the table: Ctrl, Alt, Shift, Super and the key last.
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    if (modifiers & Qt::ControlModifier)
        parts << QStringLiteral("Ctrl");
    if (modifiers & Qt::AltModifier)
        parts << QStringLiteral("Alt");
    if (modifiers & Qt::ShiftModifier)
        parts << QStringLiteral("Shift");
    // The key is wrapped without its modifiers, so Qt writes just "N" and the modifiers do not
    // appear twice.
    parts << QStringLiteral("Super") << QKeySequence(combination.key()).toString(QKeySequence::NativeText);
    return parts.join(u'+');
}

// Tells whether the key holds Super, the case in which shortcutText() puts the text together
// itself instead of asking Qt. A command without a key is ruled out before the first combination
// is read.
bool hasWrittenShortcut(Command command)
{
    const QKeySequence key = shortcut(command);
    return !key.isEmpty() && (key[0].keyboardModifiers() & Qt::MetaModifier);
}

// Ready to append to a title or hint: it brings its own leading space, as in "
// (Ctrl+Alt+Super+N)", and is empty when there is no text, so no empty brackets appear.
QString shortcutSuffix(Command command)
{
    const QString text = shortcutText(command);
    return text.isEmpty() ? QString() : QStringLiteral(" (") + text + QLatin1Char(')');
}

// Gives the name of a command's text action, or an empty string for a command that has none here.
QString formatAction(Command command)
{
    using C = Command;
    // These are identifiers, not texts to translate, and they do not always repeat the command's
    // name: heading1 is "h1", paragraph is "p", and wikiLink and frontMatter are written in lower
    // case.
    static const QHash<Command, QString> actions = {
        {C::bold, "bold"},       {C::italic, "italic"},
        {C::strike, "strike"},   {C::code, "code"},
        {C::link, "link"},       {C::wikiLink, "wikilink"},
        {C::heading1, "h1"},     {C::heading2, "h2"},
        {C::heading3, "h3"},     {C::paragraph, "p"},
        {C::comment, "comment"}, {C::footnote, "footnote"},
        {C::quote, "quote"},     {C::list, "list"},
        {C::table, "table"},     {C::frontMatter, "frontmatter"},
        {C::ownText, "ownText"}, {C::split, "split"},
    };
    return actions.value(command);
}

// Takes a snapshot of what look() depends on. The flags do not follow later changes, so a fresh
// snapshot is needed whenever the state may have moved on.
Inputs Inputs::of(const AppState& state)
{
    Inputs inputs;
    // Without a current sheet the sheet's flags keep their defaults, and hasSheet tells look()
    // that they describe nothing.
    if (const LibrarySheet* sheet = state.currentSheet()) {
        inputs.hasSheet = true;
        inputs.trashed = sheet->trashed();
        inputs.sealed = sheet->sealed();
        inputs.encrypted = sheet->encrypted();
        inputs.inRevision = sheet->inRevision();
    }
    const LibraryStore& library = state.library();
    inputs.libraryUnlocked = library.isUnlocked();
    // Whether the library has a lock set up at all, which is separate from whether it is unlocked
    // now and from whether this sheet is encrypted.
    inputs.hasLock = library.meta().lock.has_value();
    inputs.speaking = state.isSpeaking();
    inputs.composing = state.composeGroup().has_value();
    // Wider than sidebarIsGroup: bookGroup() falls back to the folder of the current sheet if that
    // is not in the trash. With favorites selected and a sheet from a group open, this is true and
    // sidebarIsGroup is false.
    inputs.hasBookGroup = state.bookGroup().has_value();
    inputs.sidebarIsGroup = state.sidebar() && state.sidebar()->kind() == SidebarItem::Kind::group;
    inputs.hasSecondary = !state.secondarySheetID().isNull();
    return inputs;
}

// Starts from the table's title and an enabled command, and each case changes only what differs.
// The result depends on the arguments and the translation alone; whether the command is offered is
// not considered here.
Look look(Command command, const Inputs& in)
{
    using C = Command;
    Look result{tr(entry(command).title), true};
    // A current sheet outside the trash, the usual condition for commands that act on a sheet.
    // Cases that test hasSheet alone accept a trashed sheet as well.
    const bool liveSheet = in.hasSheet && !in.trashed;
    switch (command) {
    case C::saveAsTemplate:
        result.enabled = in.hasSheet;
        break;
    case C::saveNamedVersion:
        result.enabled = liveSheet;
        break;
    case C::publish:
        // A sealed sheet has no text to send.
        result.enabled = liveSheet && !in.sealed;
        break;
    case C::importWordChanges:
        result.enabled = liveSheet && !in.sealed;
        break;
    // Either is enough: a selected group without an open sheet, or a sheet while the sidebar shows
    // something other than a group.
    case C::exportForWeb:
        result.enabled = in.sidebarIsGroup || in.hasSheet;
        break;
    case C::exportBook:
        result.enabled = in.hasBookGroup;
        break;
    case C::print:
    case C::copyFormatted:
        result.enabled = liveSheet && !in.sealed;
        break;
    // One command starts and stops the reading, so only the title changes and it stays enabled.
    case C::readAloud:
        if (in.speaking)
            result.title = tr("Zastavit předčítání");
        break;
    // The same command begins and ends a revision, and the title says which comes next. An
    // encrypted sheet disables it even when it is unsealed.
    case C::revision:
        if (in.hasSheet && in.inRevision)
            result.title = tr("Ukončit revize (přijmout změny)");
        result.enabled = in.hasSheet && !in.encrypted;
        break;
    case C::lockSheet:
        // An encrypted sheet turns the command into removing the lock. Sealed with the library
        // locked, it is enabled, as removeLock() unlocks first. Sealed with the library unlocked,
        // it is disabled, matching removeLock(), which leaves such a sheet alone. Unsealed, it is
        // enabled whatever the library's state.
        if (in.hasSheet && in.encrypted) {
            result.title = tr("Zrušit zámek listu…");
            // While the library is locked the command asks for the password first; a sheet
            // the key does not open has no text to free.
            result.enabled = !in.sealed || (in.hasLock && !in.libraryUnlocked);
        } else {
            // Reached without a sheet too, where liveSheet is false and the command is disabled.
            result.enabled = liveSheet;
        }
        break;
    // While the library is unlocked the command locks and keeps the table's title. Otherwise it
    // offers unlocking, which makes sense only if a lock has been set up.
    case C::lockAll:
        if (!in.libraryUnlocked) {
            result.title = tr("Odemknout zamčené listy…");
            result.enabled = in.hasLock;
        }
        break;
    case C::compose:
        if (in.composing)
            result.title = tr("Ukončit souvislé čtení");
        // The first condition keeps the way out open: continuous reading can be ended even when no
        // group is at hand any more.
        result.enabled = in.composing || in.hasBookGroup;
        break;
    case C::closeSecondary:
        result.enabled = in.hasSecondary;
        break;
    // Not an error: the remaining commands keep their own title and stay enabled, so a new command
    // needs a case only if its title or availability varies.
    default:
        break;
    }
    return result;
}

} // namespace CommandTable
