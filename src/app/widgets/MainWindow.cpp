/*
 * Builds the four-column main window and keeps it in step with AppState and the library. The
 * constructor makes the columns, fills them with views and connects state signals to the refresh
 * methods. Those methods read the state afresh instead of taking a value from the signal, so
 * showEvent can also call them for requests that came before the window was visible. Dialogs work
 * the other way as well: one that finishes clears the state that asked for it. Focus mode and
 * setColumns both end in applyColumns, which shows or hides the two leading columns.
 */
#include "app/widgets/MainWindow.h"

#include "app/widgets/AppServices.h"
#include "app/widgets/SystemSounds.h"
#include "app/widgets/ThemedColumn.h"
#include "app/widgets/TourView.h"
#include "app/widgets/UnsavedTextGuard.h"
#include "app/widgets/VelloraCommands.h"
#include "assistant/widgets/AssistantPanel.h"
#include "commands/widgets/CommandsPresenter.h"
#include "export/widgets/BookExportDialog.h"
#include "goals/widgets/GoalsPresenter.h"
#include "goals/widgets/GroupGoalSection.h"
#include "goals/widgets/TodaySection.h"
#include "inspector/widgets/DashboardView.h"
#include "library/LibraryStore.h"
#include "locking/widgets/LockPresenter.h"
#include "navigation/widgets/ConflictResolveView.h"
#include "navigation/widgets/LibraryView.h"
#include "navigation/widgets/SheetListView.h"
#include "navigation/widgets/SmartGroupEditor.h"
#include "platform/Settings.h"
#include "publishing/widgets/PublishPresenter.h"
#include "research/widgets/ResearchPanel.h"
#include "research/widgets/ResearchViewer.h"
#include "shell/AppState.h"
#include "shell/widgets/EmptyStateView.h"
#include "shell/widgets/TextPrompt.h"
#include "style/widgets/GroupAnalysisPresenter.h"
#include "style/widgets/StylePanel.h"
#include "system/widgets/PlainBackupsPrompt.h"
#include "workspace/widgets/EditorScreen.h"
#include "workspace/widgets/SecondaryEditorPane.h"
#include "workspace/widgets/VersionPreviewView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPropertyAnimation>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

// Widths of one column in pixels: the limits it may be dragged between, and the width it starts
// with and slides open to.
struct ColumnWidths {
    int minimum;
    int ideal;
    int maximum;
};

constexpr ColumnWidths sidebarWidths{180, 210, 320};
constexpr ColumnWidths listWidths{240, 290, 420};
// QWIDGETSIZE_MAX is Qt's value for no limit, so this column can take whatever the others leave.
constexpr ColumnWidths detailWidths{380, 700, QWIDGETSIZE_MAX};
constexpr ColumnWidths inspectorWidths{220, 260, 360};

// Columns enter the splitter in the order of the calls, and the stretch factors and handle numbers
// in the constructor count on that order. The layout is there for the caller to put a view in.
QWidget* makeColumn(QSplitter* splitter, ColumnWidths widths)
{
    auto* column = new QWidget(splitter);
    column->setMinimumWidth(widths.minimum);
    column->setMaximumWidth(widths.maximum);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    splitter->addWidget(column);
    return column;
}

} // namespace

// The state and the guard are kept by reference, so both must outlive the window.
MainWindow::MainWindow(AppState& state, AppServices& services, QWidget* parent)
    : QMainWindow(parent), m_state(state), m_unsavedTextGuard(services.unsavedTextGuard(state.library()))
{
    setWindowTitle(QStringLiteral("Vellora"));
    setMinimumSize(860, 540);
    resize(1320, 840);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    // Dragging a handle stops at a column's minimum width instead of folding the column away, so
    // columns are hidden only through their visibility.
    m_splitter->setChildrenCollapsible(false);
    m_sidebar = makeColumn(m_splitter, sidebarWidths);
    m_list = makeColumn(m_splitter, listWidths);
    m_detail = makeColumn(m_splitter, detailWidths);
    m_inspector = makeColumn(m_splitter, inspectorWidths);
    // The ideals add up to 210 + 290 + 700 + 260 = 1460, more than the 1320 of the window, so the
    // splitter takes them as proportions and shrinks them to fit.
    m_splitter->setSizes({sidebarWidths.ideal, listWidths.ideal, detailWidths.ideal, inspectorWidths.ideal});
    for (int index : {0, 1, 3})
        m_splitter->setStretchFactor(index, 0);
    // The detail column alone stretches: resizing the window changes the editor's width and leaves
    // the other three as they are while there is room.
    m_splitter->setStretchFactor(2, 1);
    setCentralWidget(m_splitter);

    // Each tab gives one function that builds its panel and one that hands the panel another
    // sheet. The second casts without a check, so it must be passed the widget the first one made.
    auto* inspector = new DashboardView(m_state, m_inspector);
    inspector->addTab(
        {QStringLiteral("styl"), tr("Styl"), tr("Styl"),
         [](LibrarySheet* sheet, QWidget* parent) {
             auto* panel = new StylePanel(parent);
             panel->setSheet(sheet);
             return panel;
         },
         [](QWidget* panel, LibrarySheet* sheet) { static_cast<StylePanel*>(panel)->setSheet(sheet); }});
    inspector->addTab(
        {QStringLiteral("asistent"), tr("Asistent"), tr("Asistent Claude"),
         [](LibrarySheet* sheet, QWidget* parent) {
             auto* panel = new AssistantPanel(AssistantSession::defaultServices(), parent);
             panel->setSheet(sheet);
             return panel;
         },
         [](QWidget* panel, LibrarySheet* sheet) { static_cast<AssistantPanel*>(panel)->setSheet(sheet); }});
    inspector->addTab(
        {QStringLiteral("podklady"), tr("Podklady"), tr("Podklady ke knize"),
         [this](LibrarySheet* sheet, QWidget* parent) {
             auto* panel = new ResearchPanel(m_state, parent);
             panel->setSheet(sheet);
             return panel;
         },
         [](QWidget* panel, LibrarySheet* sheet) { static_cast<ResearchPanel*>(panel)->setSheet(sheet); }});
    inspector->addOverviewSection({OverviewSlot::today, tr("Dnes"), [this](LibrarySheet*, QWidget* parent) {
                                       return new TodaySection(m_state.library(), m_state, parent);
                                   }});
    inspector->addOverviewSection(
        {OverviewSlot::groupGoal, tr("Cíl skupiny"), [this](LibrarySheet* sheet, QWidget* parent) {
             auto* section = new GroupGoalSection(m_state.library(), m_state, parent);
             // Drops the last part of the path to get the group: "a/b/sheet" gives "a/b", and a
             // sheet at the top level gives an empty path.
             section->setGroupPath(sheet->relPath().section(QLatin1Char('/'), 0, -2));
             return section;
         }});
    m_inspector->layout()->addWidget(inspector);
    // The connection made further down reacts only to changes, so the starting visibility is set
    // here.
    m_inspector->setVisible(m_state.showDashboard());
    m_sidebar->layout()->addWidget(new LibraryView(m_state, m_sidebar));
    m_list->layout()->addWidget(new SheetListView(m_state, m_list));
    // A splitter numbers each handle after the widget to its right: handle 1 lies between the
    // sidebar and the list, handle 2 between the list and the editor.
    new ThemedColumn(m_sidebar, Theme::Column::Sidebar, m_splitter->handle(1));
    new ThemedColumn(m_list, Theme::Column::List, m_splitter->handle(2));
    // The editor, and beside it the research item that `researchURL` names.
    m_detailSplit = new QSplitter(Qt::Horizontal, m_detail);
    m_detailSplit->setChildrenCollapsible(false);
    auto* editorScreen = new EditorScreen(m_state, m_detail);
    // The same 320 is counted in the column's minimum width in refreshResearchViewer; change the
    // two together.
    editorScreen->setMinimumWidth(320);
    m_detailSplit->addWidget(new EditorSplit(m_state, editorScreen, m_detailSplit));
    m_detail->layout()->addWidget(m_detailSplit);
    connect(&m_state, &AppState::researchURLChanged, this, &MainWindow::refreshResearchViewer);
    // Looks up the current sheet at each call, so one function serves both a new selection and a
    // changed sheet list. The call below covers the sheet that is already selected.
    const auto showSelected = [this, editorScreen] { editorScreen->setSheet(m_state.currentSheet()); };
    showSelected();

    LibraryStore& library = m_state.library();
    connect(&m_state, &AppState::focusModeChanged, this, &MainWindow::focusModeChanged);
    connect(&m_state, &AppState::showDashboardChanged, this,
            [this] { m_inspector->setVisible(m_state.showDashboard()); });
    // The editor screen is the context object here, so the connection ends with it and the
    // captured pointer is not used after its deletion.
    connect(&m_state, &AppState::selectedSheetIDChanged, editorScreen, showSelected);
    connect(&library, &LibraryStore::sheetsChanged, editorScreen, showSelected);
    connect(&library, &LibraryStore::errorMessageChanged, this, &MainWindow::refreshErrorAlert);
    connect(&m_state, &AppState::askNamedVersionChanged, this, &MainWindow::refreshNamedVersionPrompt);
    // Queued: the first appearance asks for the tour while the window is still being mapped.
    connect(&m_state, &AppState::showTourChanged, this, &MainWindow::refreshTour, Qt::QueuedConnection);
    // The book export dialog comes for whichever group a command names, and its closing clears it.
    connect(&m_state, &AppState::exportingGroupChanged, this, [this] {
        const std::optional<QString> group = m_state.exportingGroup();
        // Closing the dialog sets the group to nothing, which can bring this signal again; there
        // is then nothing to open.
        if (!group)
            return;
        auto* dialog = new BookExportDialog(m_state.library(), *group, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &QDialog::finished, this, [this] { m_state.setExportingGroup(std::nullopt); });
        dialog->open();
    });
    m_state.playSound = [](const QString& name) { SystemSounds::instance().play(name); };
    m_commands = new VelloraCommands(m_state, services, this);
    new GroupAnalysisPresenter(m_state, this);
    new GoalsPresenter(m_state, this);
    // Both functions copy the pointer now, so m_commands must be set before this point. The
    // QPointer turns null when the commands object is deleted, and a late call then gets no action
    // or does nothing.
    new CommandsPresenter(
        m_state, this,
        [commands = QPointer<VelloraCommands>(m_commands)](CommandTable::Command command) -> QAction* {
            return commands ? commands->action(command) : nullptr;
        },
        [commands = QPointer<VelloraCommands>(m_commands)] {
            if (commands)
                commands->refresh();
        });
    SmartGroupEditor::follow(m_state, this);
    ConflictResolveView::follow(m_state, this);
    VersionPreviewView::follow(m_state, this);
    new LockPresenter(m_state, this);
    new PlainBackupsPrompt(m_state.library(), m_state, this);
    new PublishPresenter(m_state, this);

    // The shortcut belongs to the window, so it works wherever the focus is inside it, unless the
    // focused widget claims the key first.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (m_state.focusMode())
            m_state.setFocusMode(false);
    });

    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &MainWindow::applicationStateChanged);
    // Also reached when the program ends through exit() without a close event, so the final save
    // does not depend on closeEvent.
    connect(qGuiApp, &QGuiApplication::aboutToQuit, this, &MainWindow::applicationQuits);
}

MainWindow::~MainWindow() = default;

ResearchViewer* MainWindow::researchViewer() const
{
    return m_researchViewer;
}

// Builds the viewer anew for each change of the URL. A URL that is empty or not a local file only
// closes the old viewer and gives the column its usual minimum back. Deleting clears the QPointer,
// and with no viewer open it does nothing.
void MainWindow::refreshResearchViewer()
{
    // The old viewer goes first, so that a note it edits is written before another opens.
    delete m_researchViewer.data();
    const QUrl url = m_state.researchURL();
    // Room for the editor and the viewer side by side, else the detail column's own minimum.
    m_detail->setMinimumWidth(url.isLocalFile() ? 320 + 300 + m_detailSplit->handleWidth()
                                                : detailWidths.minimum);
    if (!url.isLocalFile())
        return;
    m_researchViewer = new ResearchViewer(m_state.library(), m_state, url.toLocalFile(), m_detailSplit);
    m_detailSplit->addWidget(m_researchViewer);
    const int width = m_detailSplit->width();
    // Three fifths for the editor, two for the viewer. Subtracting keeps the sum exact despite
    // integer division: 999 gives 600 and 399, where 999 * 3 / 5 would give 599 and lose a pixel.
    m_detailSplit->setSizes({width - width * 2 / 5, width * 2 / 5});
}

// Runs at every showing, not just the first, so each step here must bear repeating: the refresh
// methods leave a dialog that is already up alone.
void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    Settings& settings = Settings::instance();
    if (!settings.boolValue(QStringLiteral("tourShown"))) {
        // Stored before the tour appears, so it is offered by itself once, even if the program
        // ends before the tour does.
        settings.setValue(QStringLiteral("tourShown"), true);
        m_state.setShowTour(true);
    }
    // An error from start-up, before this window existed, is shown once the window is on
    // screen; dialogs asked for before are shown now.
    if (QWindow* window = windowHandle(); window && !window->isExposed()) {
        // While this is set refreshErrorAlert holds back, and eventFilter calls it again on
        // exposure. Installing a filter that is already there does not make it run twice.
        m_awaitingExposure = true;
        window->installEventFilter(this);
    }
    refreshErrorAlert();
    refreshNamedVersionPrompt();
    // Once the window is on screen, so that the tour lies on top of it.
    QMetaObject::invokeMethod(this, &MainWindow::refreshTour, Qt::QueuedConnection);
    // Text an earlier run could not save is offered back once the window is there to show it.
    QMetaObject::invokeMethod(
        this, [this] { m_unsavedTextGuard.offerRecovery(this); }, Qt::QueuedConnection);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Closing the last window ends the program, which must not take unsaved text with it.
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Only visible, parentless windows of the plain window type count as others. An open dialog
    // therefore does not keep this from being the last window.
    const bool last = std::none_of(windows.cbegin(), windows.cend(), [this](const QWidget* window) {
        return window != this && window->isVisible() && window->windowType() == Qt::Window &&
               !window->parentWidget();
    });
    // The guard is asked only for the last window. Ignoring the event is what keeps the window
    // open when it refuses.
    if (last && !m_unsavedTextGuard.mayCloseLastWindow(this)) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (m_awaitingExposure && watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        // The flag must fall before the call below, which returns early while it is set. Qt allows
        // a filter to be removed while it is running.
        m_awaitingExposure = false;
        windowHandle()->removeEventFilter(this);
        refreshErrorAlert();
    }
    return QMainWindow::eventFilter(watched, event);
}

// Takes effect at once, without a slide. A change made during focus mode lasts until the mode
// ends, when the columns kept from before it return.
void MainWindow::setColumns(Columns columns)
{
    if (m_columns == columns)
        return;
    m_columns = columns;
    applyColumns(false);
}

// Relies on the signal coming only for real changes: a second run with focus mode on would store
// the hidden columns as the ones to bring back.
void MainWindow::focusModeChanged()
{
    if (m_state.focusMode()) {
        m_columnsBeforeFocus = m_columns;
        m_dashboardBeforeFocus = m_state.showDashboard();
        m_columns = Columns{false, false};
        m_state.setShowDashboard(false);
    } else {
        m_columns = m_columnsBeforeFocus;
        // The inspector is only ever shown here, not hidden: one opened during focus mode stays
        // open afterwards.
        if (m_dashboardBeforeFocus)
            m_state.setShowDashboard(true);
    }
    // After the state has settled, as the columns slide in or out.
    QMetaObject::invokeMethod(
        this, [this] { applyColumns(true); }, Qt::QueuedConnection);
}

// Reads m_columns when it runs, so after two quick toggles both queued calls aim for the latest
// columns.
void MainWindow::applyColumns(bool animated)
{
    showColumn(m_sidebar, m_columns.sidebar, animated);
    showColumn(m_list, m_columns.list, animated);
}

void MainWindow::showColumn(QWidget* column, bool shown, bool animated)
{
    const ColumnWidths widths = column == m_sidebar ? sidebarWidths : listWidths;
    // Drops a slide that is still running. Deleting it does not emit finished, so its handler
    // cannot hide a column that is wanted again. Only direct children are searched, which leaves
    // animations inside the column's view alone.
    delete column->findChild<QPropertyAnimation*>(QString(), Qt::FindDirectChildrenOnly);
    column->setMaximumWidth(widths.maximum);
    // isVisibleTo answers for the column itself even while the window is hidden, when isVisible
    // would be false for every column.
    if (column->isVisibleTo(this) == shown)
        return;
    if (!animated || !isVisible()) {
        column->setVisible(shown);
        return;
    }
    // Slide the column by its maximum width; the splitter gives the space to the editor.
    auto* slide = new QPropertyAnimation(column, "maximumWidth", column);
    slide->setDuration(collapseMs);
    slide->setEasingCurve(QEasingCurve::InOutQuad);
    if (shown) {
        // Both limits go to zero before show(), so the column does not flash at full width. With
        // its own minimum, 240 for the list, it could not start from nothing.
        column->setMaximumWidth(0);
        column->setMinimumWidth(0);
        column->show();
        slide->setStartValue(0);
        // Opens to the ideal width, not the one it had before: the list grows from 0 to 290 and
        // then gets its range of 240 to 420 back.
        slide->setEndValue(widths.ideal);
    } else {
        column->setMinimumWidth(0);
        slide->setStartValue(column->width());
        slide->setEndValue(0);
    }
    // A column sliding out is hidden before its limits return, as its minimum would otherwise
    // widen it again while visible.
    connect(slide, &QPropertyAnimation::finished, column, [column, shown, widths] {
        column->setVisible(shown);
        column->setMinimumWidth(widths.minimum);
        column->setMaximumWidth(widths.maximum);
    });
    // The animation deletes itself at its end, so just one cut short is left for the next call to
    // remove.
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

// The pointer alone is not enough: an alert hidden by refreshErrorAlert still exists, ready to be
// used again.
QMessageBox* MainWindow::errorAlert() const
{
    return m_errorAlert && m_errorAlert->isVisible() ? m_errorAlert.data() : nullptr;
}

// Keeps one alert for all errors: a new message replaces the text of the one on screen.
void MainWindow::refreshErrorAlert()
{
    const std::optional<QString> message = m_state.library().errorMessage();
    if (!message) {
        if (m_errorAlert)
            m_errorAlert->hide();
        return;
    }
    // Nothing is lost by returning: the message stays in the library, and showEvent or eventFilter
    // calls again later.
    if (!isVisible() || m_awaitingExposure)
        return;
    if (!m_errorAlert) {
        m_errorAlert =
            new QMessageBox(QMessageBox::Warning, tr("Chyba knihovny"), *message, QMessageBox::Ok, this);
        m_errorAlert->setAttribute(Qt::WA_DeleteOnClose);
        // However the alert goes away, the error is seen.
        connect(m_errorAlert, &QMessageBox::finished, this,
                [this] { m_state.library().setErrorMessage(std::nullopt); });
    }
    m_errorAlert->setText(*message);
    if (!m_errorAlert->isVisible()) {
        m_errorAlert->open();
        m_errorAlert->raise();
        m_errorAlert->activateWindow();
    }
}

void MainWindow::applicationStateChanged(Qt::ApplicationState applicationState)
{
    // Coming back may find files changed by other programs; leaving must leave nothing unsaved.
    // The first change of state once the window is shown is its activation at start, not a
    // return: the library was scanned as it opened, and a second scan of thousands of sheets
    // would only delay the first paint.
    const bool starting = !m_activatedOnce && isVisible();
    // Set after `starting` is worked out; the other way round `starting` would never be true. With
    // the window visible, the first activation skips the reload, leaving flushes, and the next
    // return reloads.
    m_activatedOnce = m_activatedOnce || isVisible();
    if (applicationState != Qt::ApplicationActive)
        m_state.library().flushAll();
    else if (!starting)
        m_state.library().reload();
}

void MainWindow::applicationQuits()
{
    m_state.library().flushAll();
    m_state.rememberSelection();
}

TextPrompt* MainWindow::namedVersionPrompt() const
{
    return m_namedVersionPrompt && m_namedVersionPrompt->isVisible() ? m_namedVersionPrompt.data() : nullptr;
}

void MainWindow::refreshNamedVersionPrompt()
{
    // A new prompt each time: a name typed and cancelled is not offered again.
    presentWhile<TextPrompt>(
        m_state.askNamedVersion(), m_namedVersionPrompt,
        [this] {
            auto* prompt =
                new TextPrompt(tr("Pojmenovaná verze"), tr("Pojmenovaná verze"),
                               tr("Pojmenované verze se v historii nemažou a snadno je najdete."), this);
            prompt->field()->setPlaceholderText(tr("Např. Před redakcí"));
            return prompt;
        },
        [this](TextPrompt* prompt, int result) {
            // The prompt can still be read here, because deletion on close waits for the event
            // loop.
            if (result == QDialog::Accepted)
                m_state.saveNamedVersion(prompt->field()->text());
            // Cleared after a cancel too, else the state would go on asking for a prompt that is
            // gone.
            m_state.setAskNamedVersion(false);
        });
}

TourView* MainWindow::tour() const
{
    return m_tour && m_tour->isVisible() ? m_tour.data() : nullptr;
}

void MainWindow::refreshTour()
{
    // Each showing is a new tour, on its first page.
    presentWhile<TourView>(
        m_state.showTour(), m_tour, [this] { return new TourView(this); },
        [this](TourView*, int) { m_state.setShowTour(false); });
}

// A request made while the window is hidden waits for showEvent to ask again, and one made while
// the dialog is up does nothing. `shown` is captured by reference for use when the dialog
// finishes, so it must be a member of the window, not a local variable.
template <typename Dialog>
void MainWindow::presentWhile(bool wanted, QPointer<Dialog>& shown, const std::function<Dialog*()>& make,
                              const std::function<void(Dialog*, int)>& closed)
{
    if (!wanted) {
        // Rejecting goes through finished, so `closed` runs here as well, with a result that is
        // not Accepted.
        if (shown)
            shown->reject();
        return;
    }
    if (!isVisible() || shown)
        return;
    Dialog* dialog = make();
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // However the dialog goes away, the state hears of it; a new request gets a new dialog.
    connect(dialog, &QDialog::finished, this, [&shown, dialog, closed](int result) {
        // Cleared first, because `closed` resets the state, which can lead back into presentWhile;
        // a pointer still set would reject a dialog that is already closing.
        shown = nullptr;
        closed(dialog, result);
    });
    // Set before opening; open() returns at once, and any later refresh then finds the dialog.
    shown = dialog;
    dialog->open();
}
