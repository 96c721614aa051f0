#include "app/widgets/VelloraCommands.h"

#include "editor/EditorBus.h"
#include "editor/widgets/FindBar.h"
#include "editor/widgets/MarkdownEditor.h"
#include "editor/widgets/VelloraTextView.h"
#include "export/Exporter.h"
#include "export/widgets/ExportRunner.h"
#include "goals/Journal.h"
#include "import/widgets/ImportRunner.h"
#include "library/LibraryLock.h"
#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "navigation/FileManager.h"
#include "navigation/MenuText.h"
#include "navigation/widgets/LibraryView.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "review/widgets/WordReviewCommand.h"
#include "shell/AppState.h"
#include "shell/widgets/TextPrompt.h"
#include "system/BackupManager.h"
#include "system/UpdateChecker.h"
#include "system/widgets/QuickCapturePanel.h"
#include "system/widgets/ReadAloudSpeaker.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>

namespace {

using CommandTable::Command;
constexpr std::nullopt_t divider = std::nullopt;

// The design's toggles of editor settings: an absent value reads as the setting's default.
void flipSetting(const QString& key)
{
    Settings& settings = Settings::instance();
    settings.setValue(key, !settings.boolValue(key));
}

// Non-breaking spaces are shown by default, so the first use turns them off.
void flipInvisibles()
{
    Settings& settings = Settings::instance();
    const QString key = QStringLiteral("showInvisibles");
    settings.setValue(key, settings.isStored(key) ? !settings.boolValue(key) : false);
}

// The platform's text-editing commands go to whichever text field has the keyboard focus.
void runOnFocusWidget(const char* slot)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    const QByteArray signature = QByteArray(slot) + "()";
    if (focus->metaObject()->indexOfMethod(signature.constData()) >= 0)
        QMetaObject::invokeMethod(focus, slot);
}

// The editor the find commands go to: the one that holds the keyboard focus, else the one
// last typed in, while it is shown in the active window.
MarkdownEditor* focusedEditor()
{
    if (MarkdownEditor* editor = MarkdownEditor::around(QApplication::focusWidget()))
        return editor;
    VelloraTextView* last = VelloraTextView::lastActive();
    if (last && last->isVisible() && last->window() == QApplication::activeWindow())
        return MarkdownEditor::around(last);
    return nullptr;
}

} // namespace

VelloraCommands::VelloraCommands(AppState& state, QMainWindow* window)
    : QObject(window), m_state(state), m_window(window)
{
    build();
    LibraryStore& library = state.library();
    for (auto signal :
         {&AppState::selectedSheetIDChanged, &AppState::sidebarChanged, &AppState::composeGroupChanged,
          &AppState::isSpeakingChanged, &AppState::secondarySheetIDChanged})
        connect(&state, signal, this, &VelloraCommands::refresh);
    connect(&state, &AppState::selectedSheetIDChanged, this, &VelloraCommands::observeCurrentSheet);
    connect(&library, &LibraryStore::sheetsChanged, this, [this] {
        observeCurrentSheet();
        refresh();
    });
    connect(&library, &LibraryStore::isUnlockedChanged, this, &VelloraCommands::refresh);
    connect(&library, &LibraryStore::templateListChanged, this, &VelloraCommands::rebuildTemplates);
    library.refreshTemplates();
    rebuildTemplates();
    observeCurrentSheet();
    refresh();
}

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
    connect(menu, &QMenu::aboutToShow, this, &VelloraCommands::refresh);
    return menu;
}

void VelloraCommands::addItems(QMenu* menu, const QList<std::optional<Command>>& items)
{
    for (const std::optional<Command>& item : items) {
        if (!item)
            menu->addSeparator();
        else if (QAction* found = action(*item))
            menu->addAction(found);
    }
}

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
        connect(m_exportSheet->addAction(title), &QAction::triggered, this, [this, work] {
            LibrarySheet* sheet = m_state.currentSheet();
            if (sheet && !sheet->sealed())
                work(sheet);
        });
    };
    for (const Exporter::Kind kind : Exporter::kinds())
        add(Exporter::label(kind) + QStringLiteral("…"),
            [this, kind](LibrarySheet* sheet) { ExportRunner::save(m_window, *sheet, kind); });
    m_exportSheet->addSeparator();
    add(tr("Word pro redakci (změny a komentáře)…"), [this](LibrarySheet* sheet) {
        // The export reads the sheet as stored, under its final name.
        m_state.library().writeWithFinalName(sheet);
        ExportRunner::saveForEditor(m_window, *sheet, m_state.library().revisionBaseline(sheet));
    });
}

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

void VelloraCommands::run(Command command)
{
    LibraryStore& library = m_state.library();
    LibrarySheet* sheet = m_state.currentSheet();
    if (const QString format = CommandTable::formatAction(command); !format.isEmpty()) {
        EditorBus::postFormat(format);
        return;
    }
    switch (command) {
    case Command::newSheet:
        m_state.newSheet();
        break;
    case Command::saveAsTemplate:
        saveAsTemplate();
        break;
    case Command::openTemplateFolder:
        openTemplateFolder();
        break;
    case Command::reloadTemplates:
        library.refreshTemplates();
        break;
    case Command::quickCapture:
        QuickCapturePanel::shared(m_state.library()).show(QString());
        break;
    case Command::newGroup:
        if (auto* sidebar = m_window->findChild<LibraryView*>())
            sidebar->newGroup(std::nullopt);
        break;
    case Command::quickOpen:
        m_state.setShowQuickOpen(true);
        break;
    case Command::palette:
        m_state.setShowPalette(true);
        break;
    case Command::findReplace:
        m_state.setShowFindReplace(true);
        break;
    case Command::saveVersion:
        m_state.saveVersion();
        break;
    case Command::saveNamedVersion:
        if (sheet && !sheet->trashed())
            m_state.setAskNamedVersion(true);
        break;
    case Command::quit:
        QCoreApplication::quit();
        break;
    case Command::backup:
        backUpNow();
        break;
    case Command::undo:
        runOnFocusWidget("undo");
        break;
    case Command::redo:
        runOnFocusWidget("redo");
        break;
    case Command::cut:
        runOnFocusWidget("cut");
        break;
    case Command::copy:
        runOnFocusWidget("copy");
        break;
    case Command::paste:
        runOnFocusWidget("paste");
        break;
    case Command::selectAll:
        runOnFocusWidget("selectAll");
        break;
    case Command::find:
        if (MarkdownEditor* editor = focusedEditor())
            editor->findBar()->open();
        break;
    case Command::findNext:
        if (MarkdownEditor* editor = focusedEditor())
            editor->findBar()->findNext();
        break;
    case Command::findPrevious:
        if (MarkdownEditor* editor = focusedEditor())
            editor->findBar()->findPrevious();
        break;
    case Command::typography:
        EditorBus::postApplyTypography();
        break;
    case Command::readAloud: {
        ReadAloudSpeaker& speaker = ReadAloudSpeaker::shared();
        connect(&speaker, &ReadAloudSpeaker::isSpeakingChanged, &m_state, &AppState::setIsSpeaking,
                Qt::UniqueConnection);
        speaker.setNotice([window = QPointer<QMainWindow>(m_window)](const QString& message) {
            if (window)
                QMessageBox::information(window, tr("Předčítání"), message);
        });
        if (speaker.isSpeaking())
            speaker.stop();
        else
            speaker.start();
        break;
    }
    case Command::revision:
        if (sheet && !sheet->trashed()) {
            if (sheet->inRevision())
                library.endRevision(sheet);
            else
                library.startRevision(sheet);
        }
        break;
    case Command::lockSheet:
        if (sheet && sheet->encrypted())
            m_state.removeLock(sheet);
        else if (sheet && !sheet->trashed())
            m_state.lockSheet(sheet);
        break;
    case Command::lockAll:
        if (library.isUnlocked())
            library.libraryLock().lockAll();
        else
            m_state.requestUnlock();
        break;
    case Command::favorite:
        if (sheet)
            m_state.toggleFavorite(sheet);
        break;
    case Command::trash:
        if (sheet)
            m_state.trash(sheet);
        break;
    case Command::joinNext:
        m_state.joinNext();
        break;
    case Command::shiftUp:
        m_state.shiftCurrent(-1);
        break;
    case Command::shiftDown:
        m_state.shiftCurrent(1);
        break;
    case Command::focusMode:
        m_state.setFocusMode(!m_state.focusMode());
        break;
    case Command::typewriter:
        m_state.setTypewriter(!m_state.typewriter());
        break;
    case Command::outline:
        flipSetting(QStringLiteral("showOutline"));
        break;
    case Command::styleCheck:
        flipSetting(QStringLiteral("styleCheck"));
        break;
    case Command::hideMarkup:
        flipSetting(QStringLiteral("hideMarkup"));
        break;
    case Command::authorship:
        flipSetting(QStringLiteral("showAuthorship"));
        break;
    case Command::invisibles:
        flipInvisibles();
        break;
    case Command::journal:
        Journal::open(m_state.library(), m_state, m_state, Clock::now());
        break;
    case Command::stats:
        m_state.setShowStats(true);
        break;
    case Command::sprint:
        // The same command stops a running sprint.
        if (m_state.sprint())
            m_state.finishSprint(false);
        else
            m_state.setShowSprintSetup(true);
        break;
    case Command::tour:
        m_state.setShowTour(true);
        break;
    case Command::checkUpdates:
        UpdateChecker::shared().check(true);
        break;
    case Command::settings:
        m_state.openWindow(QStringLiteral("settings"));
        break;
    case Command::board:
        m_state.setShowBoard(!m_state.showBoard());
        break;
    case Command::preview:
        m_state.setShowPreview(!m_state.showPreview());
        break;
    case Command::dashboard:
        m_state.setShowDashboard(!m_state.showDashboard());
        break;
    case Command::compose:
        m_state.setComposeGroup(m_state.composeGroup() ? std::nullopt : m_state.bookGroup());
        break;
    case Command::closeSecondary:
        m_state.setSecondarySheetID({});
        break;
    case Command::themes:
        m_state.openWindow(QStringLiteral("themes"));
        break;
    case Command::linkGraph:
        m_state.openWindow(QStringLiteral("graph"));
        break;
    case Command::exportBook:
        m_state.setExportingGroup(m_state.bookGroup());
        break;
    case Command::print:
        if (sheet && !sheet->trashed() && !sheet->sealed())
            ExportRunner::print(m_window, *sheet);
        break;
    case Command::copyFormatted:
        if (sheet && !sheet->trashed() && !sheet->sealed())
            ExportRunner::copyFormatted(*sheet);
        break;
    case Command::exportForWeb:
        exportForWeb();
        break;
    case Command::publish:
        if (sheet && !sheet->trashed() && !sheet->sealed())
            m_state.setShowPublish(true);
        break;
    case Command::importWordChanges:
        WordReviewCommand::importWordChanges(m_state, m_window);
        break;
    case Command::import:
        ImportRunner::run(m_window, m_state.library(), m_state);
        break;
    default:
        break;
    }
    refresh();
}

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
        if (target)
            m_state.library().saveAsTemplate(target, dialog->field()->text());
    });
    m_templateDialog = dialog;
    dialog->open();
}

void VelloraCommands::exportForWeb()
{
    LibraryStore& library = m_state.library();
    QList<LibrarySheet*> sheets;
    const std::optional<SidebarItem> sidebar = m_state.sidebar();
    if (sidebar && sidebar->kind() == SidebarItem::Kind::group) {
        sheets = library.orderedSheets(sidebar->text(), true);
        sheets.removeIf([](const LibrarySheet* s) { return s->sealed(); });
    } else if (LibrarySheet* current = m_state.currentSheet()) {
        sheets = {current};
    }
    if (sheets.isEmpty())
        return;
    // The export reads each sheet as stored, under its final name.
    for (LibrarySheet* sheet : std::as_const(sheets))
        library.writeWithFinalName(sheet);
    ExportRunner::exportForWeb(m_window, sheets);
}

void VelloraCommands::openTemplateFolder()
{
    LibraryStore& library = m_state.library();
    // Listing the templates creates the folder with the built-in ones the first time.
    library.refreshTemplates();
    FileManager::open(library.templatesPath(), FileManager::reportTo(library));
}

void VelloraCommands::backUpNow()
{
    BackupManager& backups = BackupManager::shared();
    backups.setLibrary(&m_state.library());
    // Asked for by hand, so the outcome is told either way.
    backups.backup([window = QPointer<QMainWindow>(m_window)](const BackupManager::Result& result) {
        if (!window)
            return;
        auto* box =
            new QMessageBox(result.ok() ? QMessageBox::Information : QMessageBox::Warning,
                            result.ok() ? tr("Záloha je hotová") : tr("Zálohu se nepodařilo vytvořit"),
                            result.ok() ? tr("Záloha je hotová") : tr("Zálohu se nepodařilo vytvořit"),
                            QMessageBox::Ok, window);
        box->setInformativeText(result.ok() ? QDir::toNativeSeparators(result.archive) : result.error);
        box->setTextFormat(Qt::PlainText);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setObjectName(QStringLiteral("backupOutcome"));
        box->open();
    });
}
