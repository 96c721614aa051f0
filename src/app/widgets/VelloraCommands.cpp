/*
 * Builds the main window's menu bar and keeps it in step with the application state. A chosen item
 * or its shortcut triggers a shared action, which goes through run to the registered handler, and
 * run then refreshes titles and enabled states. Template and export items are not in that table:
 * they call the state or the export runner directly. Signals from the state, the library and the
 * current sheet lead to the same refresh, which therefore needs the menus to exist first.
 */
#include "app/widgets/VelloraCommands.h"

#include "app/widgets/AppServices.h"
#include "app/widgets/UnsavedTextGuard.h"
#include "commands/widgets/PaletteCommands.h"
#include "export/Exporter.h"
#include "export/widgets/ExportCommands.h"
#include "export/widgets/ExportRunner.h"
#include "goals/widgets/GoalsCommands.h"
#include "import/widgets/ImportCommands.h"
#include "inspector/widgets/InspectorCommands.h"
#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "locking/widgets/LockCommands.h"
#include "navigation/FileManager.h"
#include "navigation/MenuText.h"
#include "navigation/widgets/NavigationCommands.h"
#include "publishing/widgets/PublishingCommands.h"
#include "research/widgets/ResearchCommands.h"
#include "review/widgets/WordReviewCommand.h"
#include "shell/AppState.h"
#include "shell/widgets/TextPrompt.h"
#include "style/widgets/StyleCommands.h"
#include "system/widgets/SystemCommands.h"
#include "workspace/widgets/WorkspaceCommands.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {

using CommandTable::Command;
constexpr std::nullopt_t divider = std::nullopt;

// The platform's text-editing commands go to whichever text field has the keyboard focus.
void runOnFocusWidget(const char* slot)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    // The lookup needs the full signature, such as undo(), while invokeMethod takes the bare name.
    // Asking first means that a focused widget without such a slot, a button for instance, is
    // passed over quietly instead of drawing a Qt warning.
    const QByteArray signature = QByteArray(slot) + "()";
    if (focus->metaObject()->indexOfMethod(signature.constData()) >= 0)
        QMetaObject::invokeMethod(focus, slot);
}

} // namespace

// The window becomes the QObject parent, so this object and its connections go when the window
// does. The menus are built before any signal is connected, because refresh and rebuildTemplates
// use the submenu pointers that build sets.
VelloraCommands::VelloraCommands(AppState& state, AppServices& services, QMainWindow* window)
    : QObject(window), m_state(state), m_window(window)
{
    addHandlers(services);
    build();
    LibraryStore& library = state.library();
    for (auto signal :
         {&AppState::selectedSheetIDChanged, &AppState::sidebarChanged, &AppState::composeGroupChanged,
          &AppState::isSpeakingChanged, &AppState::secondarySheetIDChanged})
        connect(&state, signal, this, &VelloraCommands::refresh);
    connect(&state, &AppState::selectedSheetIDChanged, this, &VelloraCommands::observeCurrentSheet);
    // A change in the list of sheets may also change which object is current, so the connections
    // move to it before the refresh reads the state.
    connect(&library, &LibraryStore::sheetsChanged, this, [this] {
        observeCurrentSheet();
        refresh();
    });
    connect(&library, &LibraryStore::isUnlockedChanged, this, &VelloraCommands::refresh);
    connect(&library, &LibraryStore::templateListChanged, this, &VelloraCommands::rebuildTemplates);
    // This may announce a new list through the connection just made; the direct rebuildTemplates
    // fills the submenu even when no signal comes.
    library.refreshTemplates();
    rebuildTemplates();
    observeCurrentSheet();
    refresh();
}

// The action table has to be complete before the first menu is made, since addItems looks each
// command up there and leaves out those without an action.
void VelloraCommands::build()
{
    m_menuBar = new QMenuBar(m_window);
    m_window->setMenuBar(m_menuBar);

    // Every command of the table gets its action; the menus show those the program offers.
    for (const CommandTable::Entry& entry : CommandTable::entries()) {
        if (!entry.offered)
            continue;
        auto* action = new QAction(m_window);
        action->setShortcut(entry.key);
        const Command command = entry.command;
        connect(action, &QAction::triggered, this, [this, command] { run(command); });
        m_actions.insert(command, action);
        // Shortcuts work through the window even where the desktop draws the menu bar itself.
        m_window->addAction(action);
    }

    // File is put together in steps, because its two submenus have to stand between commands:
    // addMenu places the new sheet item, the template submenu follows, and addItems continues the
    // list.
    QMenu* file = addMenu(tr("&Soubor"), {Command::newSheet});
    m_templates = file->addMenu(tr("Nový list ze šablony"));
    addItems(file, {Command::quickCapture, Command::newGroup, divider, Command::quickOpen, Command::palette,
                    divider, Command::saveVersion, Command::saveNamedVersion, divider, Command::import,
                    Command::backup, divider});
    m_exportSheet = file->addMenu(tr("Exportovat list"));
    buildExportSheetMenu();
    addItems(file, {Command::importWordChanges, Command::publish, Command::exportForWeb, Command::exportBook,
                    Command::print, divider, Command::quit});
    addMenu(tr("Ú&pravy"),
            {Command::undo, Command::redo, divider, Command::cut, Command::copy, Command::paste,
             Command::selectAll, divider, Command::find, Command::findNext, Command::findPrevious,
             Command::findReplace, divider, Command::settings});
    addMenu(tr("&Text"), {Command::typography, Command::copyFormatted, divider, Command::readAloud,
                          Command::ownText, Command::revision, divider, Command::lockSheet, Command::lockAll,
                          divider, Command::favorite, Command::trash, divider, Command::split,
                          Command::joinNext, divider, Command::shiftUp, Command::shiftDown});
    addMenu(tr("&Formát"),
            {Command::bold, Command::italic, Command::strike, Command::code, Command::link, Command::wikiLink,
             divider, Command::heading1, Command::heading2, Command::heading3, Command::paragraph, divider,
             Command::comment, Command::footnote, divider, Command::quote, Command::list, Command::table,
             Command::frontMatter});
    addMenu(tr("&Zobrazení"),
            {Command::focusMode, Command::typewriter, Command::outline, Command::preview, Command::board,
             Command::compose, Command::journal, Command::linkGraph, Command::closeSecondary,
             Command::styleCheck, Command::hideMarkup, Command::authorship, Command::invisibles,
             Command::dashboard, Command::stats, Command::sprint, divider, Command::themes});
    addMenu(tr("&Nápověda"), {Command::tour, Command::checkUpdates});
}

QMenu* VelloraCommands::addMenu(const QString& title, const QList<std::optional<Command>>& items)
{
    QMenu* menu = m_menuBar->addMenu(title);
    // Dividers around commands that are not offered collapse.
    menu->setSeparatorsCollapsible(true);
    addItems(menu, items);
    // Opening a menu brings its items up to date even for changes that none of the connected
    // signals reports.
    connect(menu, &QMenu::aboutToShow, this, &VelloraCommands::refresh);
    return menu;
}

void VelloraCommands::addItems(QMenu* menu, const QList<std::optional<Command>>& items)
{
    for (const std::optional<Command>& item : items) {
        // An item without a value gives a separator; a command with no action is skipped, so the
        // menu lists can name commands the program does not offer.
        if (!item)
            menu->addSeparator();
        else if (QAction* found = action(*item))
            menu->addAction(found);
    }
}

// Moves the per-sheet connections to the sheet that is current now. The old ones are dropped
// first: otherwise a sheet left behind would still cause refreshes, and repeated calls for the
// same sheet would make one change refresh several times.
void VelloraCommands::observeCurrentSheet()
{
    for (const QMetaObject::Connection& connection : std::as_const(m_sheetConnections))
        disconnect(connection);
    m_sheetConnections.clear();
    LibrarySheet* sheet = m_state.currentSheet();
    if (!sheet)
        return;
    for (auto signal :
         {&LibrarySheet::trashedChanged, &LibrarySheet::sealedChanged, &LibrarySheet::encryptedChanged,
          &LibrarySheet::inRevisionChanged, &LibrarySheet::relPathChanged})
        m_sheetConnections << connect(sheet, signal, this, &VelloraCommands::refresh);
}

void VelloraCommands::buildExportSheetMenu()
{
    // Each item exports the sheet that is current when it is chosen.
    const auto add = [this](const QString& title, auto work) {
        // The sheet is looked up and checked again at the click, because the enabled state dates
        // from the last refresh. Without a sheet, or with a sealed one, nothing happens.
        connect(m_exportSheet->addAction(title), &QAction::triggered, this, [this, work] {
            LibrarySheet* sheet = m_state.currentSheet();
            if (sheet && !sheet->sealed())
                work(sheet);
        });
    };
    for (const Exporter::Kind kind : Exporter::kinds())
        add(Exporter::label(kind) + QStringLiteral("…"),
            [this, kind](LibrarySheet* sheet) { ExportRunner::save(m_window, m_state.library(), *sheet, kind); });
    m_exportSheet->addSeparator();
    add(tr("Word pro redakci (změny a komentáře)…"), [this](LibrarySheet* sheet) {
        // The export reads the sheet as stored, under its final name.
        m_state.library().writeWithFinalName(sheet);
        ExportRunner::saveForEditor(m_window, m_state.library(), *sheet, m_state.library().revisionBaseline(sheet));
    });
}

// Reads the state once and derives the items from that one snapshot, so they agree with each
// other. Items made from template files are not in the action table and stay as they are.
void VelloraCommands::refresh()
{
    const CommandTable::Inputs inputs = CommandTable::Inputs::of(m_state);
    // A sealed sheet has no text to export; without a sheet there is nothing to export.
    const bool exportable = inputs.hasSheet && !inputs.sealed;
    for (QAction* item : m_exportSheet->actions())
        item->setEnabled(exportable);
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        const CommandTable::Look look = CommandTable::look(it.key(), inputs);
        // A tab in the text makes the menu show the key as written after it, not Qt's form.
        it.value()->setText(CommandTable::hasWrittenShortcut(it.key())
                                ? look.title + u'\t' + CommandTable::shortcutText(it.key())
                                : look.title);
        it.value()->setEnabled(look.enabled);
    }
}

void VelloraCommands::rebuildTemplates()
{
    // Clearing deletes the template items, which the menu owns, together with their connections.
    // The command actions added back below belong to the window, so they are only taken out and
    // keep their shortcuts and handlers.
    m_templates->clear();
    for (const Template& item : m_state.library().templateList()) {
        // Named as the user named the file, untranslated.
        QAction* choice = m_templates->addAction(MenuText::literal(item.name));
        connect(choice, &QAction::triggered, this,
                [this, path = item.path] { m_state.newSheetFromTemplate(path); });
    }
    m_templates->addSeparator();
    for (Command command : {Command::saveAsTemplate, Command::openTemplateFolder, Command::reloadTemplates})
        m_templates->addAction(action(command));
}

// Menu items and shortcuts both arrive here through their action. The refresh afterwards shows
// what the handler changed, even where no signal reports it.
void VelloraCommands::run(Command command)
{
    // The state is each of the narrow interfaces too.
    m_handlers.run(command,
                   {m_state, m_state.library(), m_state, m_state, m_state, m_state, m_state, m_state, m_window});
    refresh();
}

void VelloraCommands::addHandlers(AppServices& services)
{
    addOwnHandlers(services);
    NavigationCommands::add(m_handlers);
    WorkspaceCommands::add(m_handlers);
    PaletteCommands::add(m_handlers);
    InspectorCommands::add(m_handlers);
    GoalsCommands::add(m_handlers);
    StyleCommands::add(m_handlers);
    ResearchCommands::add(m_handlers);
    PublishingCommands::add(m_handlers);
    WordReviewCommand::add(m_handlers);
    ExportCommands::add(m_handlers);
    ImportCommands::add(m_handlers);
    LockCommands::add(m_handlers);
    // System commands get functions that fetch a service, not the services themselves, so the
    // capture panel, backups, speaker and update checker need not be asked for while handlers are
    // being registered. The functions hold services by reference, so it has to outlive this
    // object.
    SystemCommands::add(m_handlers,
                        {[&services](LibraryStore& library) -> QuickCapturePanel& {
                             return services.quickCapture(library);
                         },
                         [&services]() -> BackupManager& { return services.backups(); },
                         [&services]() -> ReadAloudSpeaker& { return services.speaker(); },
                         [&services]() -> UpdateChecker& { return services.updates(); }});
}

void VelloraCommands::addOwnHandlers(AppServices& services)
{
    using Context = CommandHandlers::Context;
    m_handlers.add(Command::saveAsTemplate, [this](const Context&) { saveAsTemplate(); });
    m_handlers.add(Command::openTemplateFolder, [this](const Context&) { openTemplateFolder(); });
    m_handlers.add(Command::reloadTemplates, [](const Context& at) { at.state.library().refreshTemplates(); });
    // Quitting asks first while the library holds text it could not save.
    UnsavedTextGuard& guard = services.unsavedTextGuard(m_state.library());
    // The guard is fetched once and captured by reference, so it has to live at least as long as
    // the handlers.
    m_handlers.add(Command::quit, [this, &guard](const Context&) { guard.requestQuit(m_window); });
    // The slot names are string literals, which last for the whole run, so the lambdas can keep
    // the bare pointers. The widget is looked up when the command runs, so cut acts on the field
    // focused at that moment.
    for (const auto& [command, slot] : {std::pair{Command::undo, "undo"}, std::pair{Command::redo, "redo"},
                                        std::pair{Command::cut, "cut"}, std::pair{Command::copy, "copy"},
                                        std::pair{Command::paste, "paste"},
                                        std::pair{Command::selectAll, "selectAll"}})
        m_handlers.add(command, [slot](const Context&) { runOnFocusWidget(slot); });
    m_handlers.add(Command::settings, [](const Context& at) { at.state.openWindow(QStringLiteral("settings")); });
    m_handlers.add(Command::themes, [](const Context& at) { at.state.openWindow(QStringLiteral("themes")); });
    m_handlers.add(Command::tour, [](const Context& at) { at.state.setShowTour(true); });
}

// The save happens in the accepted handler, after this method has returned, because open does not
// block. While the dialog exists a second call does nothing; closing it deletes it, which clears
// the guarded pointer and allows the next one.
void VelloraCommands::saveAsTemplate()
{
    LibrarySheet* sheet = m_state.currentSheet();
    if (!sheet || m_templateDialog)
        return;
    auto* dialog = new TextPrompt(
        tr("Uložit list jako šablonu"), tr("Uložit list jako šablonu"),
        tr("Šablona se uloží do složky šablon v knihovně. Můžete použít {{datum}}, {{čas}} a {{den}}."),
        m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->field()->setFixedSize(260, 24);
    dialog->field()->setText(sheet->title());
    // The sheet as it was when the dialog opened, even if the selection moves meanwhile.
    connect(dialog, &QDialog::accepted, this, [this, dialog, target = QPointer<LibrarySheet>(sheet)] {
        // The guarded pointer is null if the sheet was deleted while the dialog was open, and then
        // nothing is saved. The dialog's own deletion is deferred, so its field can still be read
        // here.
        if (target)
            m_state.library().saveAsTemplate(target, dialog->field()->text());
    });
    m_templateDialog = dialog;
    dialog->open();
}

void VelloraCommands::openTemplateFolder()
{
    LibraryStore& library = m_state.library();
    // Listing the templates creates the folder with the built-in ones the first time.
    library.refreshTemplates();
    FileManager::open(library.templatesPath(), FileManager::reportTo(library));
}
