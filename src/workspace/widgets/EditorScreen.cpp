/*
 * Hosts the writing area: a toolbar above a stack of pages (sheet editor, locked placeholder,
 * continuous reading, board, empty state), with pills and the preview floating over the stack.
 * Signals from AppState, the settings and the current sheet lead to refresh(), which computes
 * m_layout and then brings the widgets in line with it. The toolbar's toggles therefore only write
 * to the state, and the screen follows when the signal comes back. The placeholder, the board and
 * continuous reading are built on demand and dropped when left, so their pointers are null in
 * between.
 */
#include "workspace/widgets/EditorScreen.h"

#include "editor/EditorBus.h"
#include "editor/Theme.h"
#include "editor/widgets/EditCycleBinding.h"
#include "editor/widgets/FindBar.h"
#include "editor/widgets/MarkdownEditor.h"
#include "export/Exporter.h"
#include "export/widgets/ExportMenu.h"
#include "library/LibrarySheet.h"
#include "navigation/MenuText.h"
#include "navigation/widgets/BoardView.h"
#include "navigation/widgets/ConflictBanner.h"
#include "navigation/widgets/GroupIconImage.h"
#include "platform/Settings.h"
#include "platform/widgets/SymbolIcon.h"
#include "shell/AppState.h"
#include "shell/CommandTable.h"
#include "shell/widgets/EmptyStateView.h"
#include "workspace/EditorSettings.h"
#include "workspace/OutlineRailModel.h"
#include "workspace/widgets/CompositeEditor.h"
#include "workspace/widgets/LockedSheetPlaceholder.h"
#include "workspace/widgets/OutlineRail.h"
#include "workspace/widgets/PreviewView.h"
#include "workspace/widgets/SaveProblemBanner.h"
#include "workspace/widgets/StyledEditor.h"
#include "workspace/widgets/ThemeScheme.h"
#include "workspace/widgets/WordCountPill.h"

#include <QActionGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shared by refresh(), which reads the setting, the menu toggle that writes it and the change
// handler in the constructor. They must use the same key for the rail to follow the toggle.
const QString showOutlineKey = QStringLiteral("showOutline");

// The design's symbol where it is bundled, else the desktop theme's icon of that meaning; in the
// text colour of `owner` (the screen, whose theme may be darker than the window's).
QIcon symbol(const QString& name, const QString& themeName, const QWidget* owner = nullptr)
{
    return SymbolIcon::icon(name, themeName, owner);
}

// The tick is set before the connection is made, so building the menu does not call `set`. The
// action is also the connection's context, so the connection ends when the action is deleted.
QAction* addToggle(QMenu* menu, const QIcon& icon, const QString& label, bool checked,
                   std::function<void(bool)> set)
{
    QAction* action = menu->addAction(icon, label);
    action->setCheckable(true);
    action->setChecked(checked);
    QObject::connect(action, &QAction::toggled, action, [set = std::move(set)](bool on) { set(on); });
    return action;
}

} // namespace

// The build order matters: buildEmptyState() adds a page to m_pages and the pills are children of
// m_body, so both must exist by then. refresh() comes last because it touches widgets from each of
// the build steps.
EditorScreen::EditorScreen(AppState& state, QWidget* parent)
    : QWidget(parent), m_state(state), m_settings(new EditorSettings(this))
{
    GroupIconImage::registerSymbols();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    buildToolBar();
    column->addWidget(m_toolBar);

    m_body = new QWidget(this);
    m_pages = new QStackedLayout(m_body);
    m_pages->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_body, 1);

    buildEmptyState();
    m_sheetPage = new QWidget(m_body);
    auto* row = new QHBoxLayout(m_sheetPage);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_pages->addWidget(m_sheetPage);
    m_sheetPage->installEventFilter(this);
    buildPills();

    connect(m_settings, &EditorSettings::styleChanged, this, &EditorScreen::refresh);
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (key == showOutlineKey) {
            // Only the setting's own change slides the rail in or out.
            m_animateOutline = true;
            refresh();
            m_animateOutline = false;
        } else if (key == QStringLiteral("customThemes")) {
            rebuildMoreMenu();
        }
    });
    // refresh() works out the whole layout afresh, so one slot serves these signals without
    // knowing which value changed. Another state value that affects the screen would need its
    // signal in this list.
    for (auto signal :
         {&AppState::composeGroupChanged, &AppState::showBoardChanged, &AppState::sidebarChanged,
          &AppState::showPreviewChanged, &AppState::focusModeChanged, &AppState::typewriterChanged,
          &AppState::sprintChanged, &AppState::showDashboardChanged})
        connect(&m_state, signal, this, &EditorScreen::refresh);
    refresh();
}

EditorScreen::~EditorScreen() = default;

const EditorStyle& EditorScreen::style() const
{
    return m_settings->style();
}

std::optional<bool> EditorScreen::themeScheme() const
{
    return ThemeScheme::forcedDark(m_settings->style().theme);
}

void EditorScreen::setSheet(LibrarySheet* sheet)
{
    if (m_sheet == sheet)
        return;
    m_sheet = sheet;
    observeSheet(sheet);
    refresh();
}

// Keeps the current sheet's connections in one list, so that a sheet no longer shown stops
// triggering refreshes. Passing null only drops the old connections.
void EditorScreen::observeSheet(LibrarySheet* sheet)
{
    for (const auto& connection : std::as_const(m_sheetConnections))
        disconnect(connection);
    m_sheetConnections.clear();
    if (!sheet)
        return;
    for (auto signal :
         {&LibrarySheet::sealedChanged, &LibrarySheet::trashedChanged, &LibrarySheet::inRevisionChanged,
          &LibrarySheet::hasConflictChanged, &LibrarySheet::favoriteChanged, &LibrarySheet::relPathChanged})
        m_sheetConnections << connect(sheet, signal, this, &EditorScreen::refresh);
    // A sheet that leaves the library leaves the screen with it.
    m_sheetConnections << connect(sheet, &QObject::destroyed, this, [this] {
        observeSheet(nullptr);
        refresh();
    });
}

// The editor stays alive but hidden while the board, continuous reading or the empty page is
// shown, so a set m_editor does not mean it is on screen. Callers get null unless the sheet page
// is current.
MarkdownEditor* EditorScreen::editor() const
{
    return m_pages->currentWidget() == m_sheetPage ? m_editor : nullptr;
}

QWidget* EditorScreen::lockedPlaceholder() const
{
    return m_locked && m_pages->currentWidget() == m_locked ? m_locked : nullptr;
}

EmptyStateView* EditorScreen::emptyState() const
{
    return m_pages->currentWidget() == m_empty ? m_empty : nullptr;
}

// The rail is returned even when fitOutline() has hidden it for lack of width; null means there is
// no rail or the sheet page is not current.
OutlineRail* EditorScreen::outline() const
{
    return editor() ? m_outline : nullptr;
}

// Asks whether the pill would show if the screen did, so the answer does not depend on the window
// being open. The accessors for the banners and the revision pill do the same.
QWidget* EditorScreen::trashPill() const
{
    return m_trashPill->isVisibleTo(this) ? m_trashPill : nullptr;
}

SaveProblemBanner* EditorScreen::saveProblemBanner() const
{
    return m_saveProblem->isVisibleTo(this) ? m_saveProblem : nullptr;
}

ConflictBanner* EditorScreen::conflictBanner() const
{
    return m_banner->isVisibleTo(this) ? m_banner : nullptr;
}

CompositeEditor* EditorScreen::composite() const
{
    return m_composite && m_pages->currentWidget() == m_composite ? m_composite : nullptr;
}

BoardView* EditorScreen::board() const
{
    return m_board && m_pages->currentWidget() == m_board ? m_board : nullptr;
}

QPushButton* EditorScreen::revisionPill() const
{
    return m_revisionPill->isVisibleTo(this) ? m_revisionPill : nullptr;
}

void EditorScreen::buildToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(18, 18));

    // The word-count pill takes this place when it joins the screen.
    m_wordCountPlace = new QWidget(m_toolBar);
    auto* place = new QHBoxLayout(m_wordCountPlace);
    place->setContentsMargins(0, 0, 0, 0);
    // This must stay the toolbar's first entry, because refreshToolBar() reaches it through
    // actions().first().
    m_toolBar->addWidget(m_wordCountPlace);
    m_wordCountPill = new WordCountPill(m_state, m_wordCountPlace);
    place->addWidget(m_wordCountPill);

    // The expanding spacer takes up the free width, which pushes the buttons added after it to the
    // far end.
    auto* spacer = new QWidget(m_toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(spacer);

    m_previewToggle =
        m_toolBar->addAction(symbol(QStringLiteral("eye"), QStringLiteral("view-preview"), this), tr("Náhled"));
    m_previewToggle->setCheckable(true);
    // The key is the menu command's; a second binding here would make both ambiguous.
    m_previewToggle->setToolTip(tr("Náhled bez značek Markdownu") +
                                CommandTable::shortcutSuffix(CommandTable::Command::preview));
    // `triggered` fires on the user's click but not on setChecked(), so refreshToolBar() can set
    // the tick from the state without writing it back. The focus and inspector toggles rely on the
    // same difference.
    connect(m_previewToggle, &QAction::triggered, this, [this](bool on) { m_state.setShowPreview(on); });

    m_focusToggle = m_toolBar->addAction(symbol(QStringLiteral("scope"), QStringLiteral("zoom-fit-best"), this),
                                         tr("Režim soustředění"));
    m_focusToggle->setCheckable(true);
    m_focusToggle->setToolTip(tr("Režim soustředění") +
                              CommandTable::shortcutSuffix(CommandTable::Command::focusMode));
    connect(m_focusToggle, &QAction::triggered, this, [this](bool on) { m_state.setFocusMode(on); });

    m_exportMenu = new ExportMenu(m_state.library(), this);
    // The menu ends with publishing the sheet, which the main window presents.
    m_exportMenu->addSeparator();
    connect(m_exportMenu->addAction(CommandTable::look(CommandTable::Command::publish, {}).title),
            &QAction::triggered, this, [this] { m_state.setShowPublish(true); });
    auto* exportButton = new QToolButton(m_toolBar);
    exportButton->setIcon(symbol(QStringLiteral("square.and.arrow.up"), QStringLiteral("document-export"), this));
    exportButton->setText(m_exportMenu->title());
    exportButton->setToolTip(m_exportMenu->toolTip());
    exportButton->setPopupMode(QToolButton::InstantPopup);
    exportButton->setMenu(m_exportMenu);
    // A widget in a QToolBar is shown and hidden through the action that addWidget() returns, not
    // through the widget itself, so the action is kept for refreshToolBar().
    m_exportAction = m_toolBar->addWidget(exportButton);

    m_moreMenu = new QMenu(this);
    m_moreButton = new QToolButton(m_toolBar);
    m_moreButton->setIcon(symbol(QStringLiteral("ellipsis.circle"), QStringLiteral("overflow-menu"), this));
    m_moreButton->setText(tr("Další akce"));
    m_moreButton->setToolTip(tr("Oblíbené, typografie, psací stroj, nástěnka, sprint a motiv"));
    m_moreButton->setPopupMode(QToolButton::InstantPopup);
    m_moreButton->setMenu(m_moreMenu);
    m_toolBar->addWidget(m_moreButton);

    m_inspectorToggle = m_toolBar->addAction(
        symbol(QStringLiteral("sidebar.right"), QStringLiteral("view-right-pane"), this), tr("Přehled"));
    m_inspectorToggle->setCheckable(true);
    m_inspectorToggle->setToolTip(tr("Přehled: cíl, statistiky a osnova") +
                                  CommandTable::shortcutSuffix(CommandTable::Command::dashboard));
    // The new value is taken from the state and not from the button's tick; the tick is set from
    // the state again in refreshToolBar().
    connect(m_inspectorToggle, &QAction::triggered, this,
            [this] { m_state.setShowDashboard(!m_state.showDashboard()); });
}

void EditorScreen::buildEmptyState()
{
    m_empty = new EmptyStateView(
        QStringLiteral("pencil.and.scribble"), tr("Čistý list"),
        tr("Vyberte list vlevo, nebo začněte psát nový."), tr("Nový list"), [this] { m_state.newSheet(); },
        m_body);
    QFont title(QStringLiteral("serif"));
    title.setStyleHint(QFont::Serif);
    title.setPointSizeF(26);
    title.setWeight(QFont::DemiBold);
    m_empty->titleLabel()->setFont(title);
    m_empty->actionButton()->setDefault(true);

    auto* hint =
        new QLabel(tr("Ctrl+N nový list   ·   Ctrl+O rychle otevřít   ·   Ctrl+Shift+F soustředění"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    QFont caption = hint->font();
    // The caption is sized relative to the label's own font: 10 points become 8.5.
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    hint->setFont(caption);
    hint->setForegroundRole(QPalette::PlaceholderText);
    // The hint goes into the column that already holds the button, below it. It was made without a
    // parent, and addWidget() gives it one.
    if (auto* column = qobject_cast<QVBoxLayout*>(m_empty->actionButton()->parentWidget()->layout())) {
        column->addSpacing(6);
        column->addWidget(hint);
    }
    m_pages->addWidget(m_empty);
}

// The pills are children of m_body but not pages of m_pages, so no layout moves them and
// placePills() positions them by hand. Click handlers that need the sheet read m_sheet at that
// moment, so the same pill serves whichever sheet is set.
void EditorScreen::buildPills()
{
    m_trashPill = new QFrame(m_body);
    m_trashPill->setObjectName(QStringLiteral("trashPill"));
    m_trashPill->setStyleSheet(QStringLiteral("#trashPill { background: palette(window); border: 1px solid "
                                              "palette(mid); border-radius: 14px; }"));
    auto* trash = new QHBoxLayout(m_trashPill);
    trash->setContentsMargins(14, 6, 14, 6);
    trash->addWidget(new QLabel(tr("Tento list je v koši."), m_trashPill));
    auto* restore = new QPushButton(tr("Obnovit"), m_trashPill);
    restore->setObjectName(QStringLiteral("restore"));
    connect(restore, &QPushButton::clicked, this, [this] {
        if (m_sheet)
            m_state.library().restore(m_sheet);
    });
    trash->addWidget(restore);
    m_trashPill->hide();

    m_revisionPill =
        new QPushButton(symbol(QStringLiteral("pencil.and.list.clipboard"), QStringLiteral("document-edit"), this),
                        tr("Revize"), m_body);
    m_revisionPill->setFlat(true);
    m_revisionPill->setCursor(Qt::PointingHandCursor);
    m_revisionPill->setToolTip(tr("Režim revizí – změny najdete v Přehledu (Ctrl+Shift+R ukončí)"));
    m_revisionPill->setStyleSheet(
        QStringLiteral("QPushButton { color: #ff9500; background: rgba(255, 149, 0, 46); "
                       "border-radius: 11px; padding: 4px 9px; font-weight: 500; }"));
    connect(m_revisionPill, &QPushButton::clicked, this, [this] {
        // The tab is chosen before the inspector is shown, so it appears with the right tab
        // already set.
        m_state.setInspectorTab(QStringLiteral("prehled"));
        m_state.setShowDashboard(true);
    });
    m_revisionPill->hide();

    m_banner = new ConflictBanner(m_state, nullptr, m_body);
    m_banner->hide();
    // refresh() sets the visibility of the other pills but not of this banner; its changed signal
    // leads only to a new placement.
    m_saveProblem = new SaveProblemBanner(m_state.library().unsavedTexts(), m_body);
    connect(m_saveProblem, &SaveProblemBanner::changed, this, &EditorScreen::placePills);
}

// The layout is computed first because the steps after it read m_layout. They keep the widgets
// that still fit and replace the others, so a refresh for a small change leaves the open editor in
// place. placePills() comes after the visibility changes, because it skips hidden pills and
// measures the shown ones.
void EditorScreen::refresh()
{
    EditorScreenLayout::Inputs inputs =
        EditorScreenLayout::Inputs::of(m_state, m_sheet, Settings::instance().boolValue(showOutlineKey));
    m_layout = EditorScreenLayout::of(inputs);

    ThemeScheme::apply(this, m_settings->style().theme);
    refreshContent();
    refreshOutline(m_animateOutline);
    refreshPreview();
    refreshToolBar();
    m_trashPill->setVisible(m_layout.trashPill);
    m_revisionPill->setVisible(m_layout.revisionPill);
    m_banner->setSheet(m_sheet);
    m_banner->setVisible(m_layout.conflictBanner);
    placePills();
    update();
}

// Switches to the wanted page first and only then drops the pages no longer needed. The Locked
// case reads m_sheet without a test, so the layout must choose it only when a sheet is set.
void EditorScreen::refreshContent()
{
    using Content = EditorScreenLayout::Content;
    switch (m_layout.content) {
    case Content::Locked: {
        // The editor's document and its undo history hold the text the lock has just cleared.
        delete std::exchange(m_editor, nullptr); // and its edit cycle with it
        m_cycle = nullptr;
        const QString name = m_sheet->relPath();
        // The placeholder is built for one sheet and carries that sheet's path as a property.
        // Repeated refreshes of the same locked sheet keep it, while a different path, from
        // another sheet or a rename, gets a new one.
        if (!m_locked || m_locked->property("relPath").toString() != name) {
            delete m_locked;
            m_locked = new LockedSheetPlaceholder(m_sheet, m_body, &m_state.library(), &m_state);
            m_locked->setProperty("relPath", name);
            m_pages->addWidget(m_locked);
        }
        m_pages->setCurrentWidget(m_locked);
        break;
    }
    case Content::Sheet: {
        StyledEditor::Options options;
        options.isPrimary = true;
        options.focusMode = m_state.focusMode();
        options.typewriter = m_state.typewriter();
        const EditorStyle& style = m_settings->style();
        // One editor serves successive sheets: it is built on first use, or again after a locked
        // sheet removed it. apply() then hands it the current sheet, style and options on each
        // refresh, which is how a focus mode or typewriter change reaches an open editor.
        if (!m_editor) {
            m_editor = new MarkdownEditor(style, m_sheetPage);
            m_cycle = EditCycleBinding::attach(m_editor);
            m_cycle->setLinkOpener(
                [this](const QString& title, LibrarySheet* source) { m_state.openLink(title, source); });
            m_sheetPage->layout()->addWidget(m_editor);
            // The pills move below the find bar while it is open.
            m_editor->findBar()->installEventFilter(this);
        }
        m_editor->apply(StyledEditor::editorInputs(m_state.library(), m_state, m_sheet, style, options));
        m_cycle->refresh();
        m_pages->setCurrentWidget(m_sheetPage);
        break;
    }
    case Content::Composite: {
        const QString group = m_state.composeGroup().value_or(QString());
        // CompositeEditor gets its group at construction, so another group needs a new one. A
        // refresh with the same group keeps the running session and its text.
        if (m_composite && m_composite->group() != group) {
            delete m_composite;
            m_composite = nullptr;
        }
        if (!m_composite) {
            m_composite = new CompositeEditor(m_state, group, m_body);
            m_pages->addWidget(m_composite);
        }
        m_pages->setCurrentWidget(m_composite);
        break;
    }
    case Content::Board:
        if (!m_board) {
            m_board = new BoardView(m_state, m_body);
            m_pages->addWidget(m_board);
        }
        m_pages->setCurrentWidget(m_board);
        break;
    default:
        m_pages->setCurrentWidget(m_empty);
        break;
    }
    // Leaving continuous reading needs no clean-up: every edit already reached its sheet.
    if (m_layout.content != Content::Composite && m_composite) {
        // Deletion is deferred because the change can start inside this widget: its button and its
        // Escape handling call setComposeGroup(), and the resulting signal can arrive here while
        // that event is still being handled. Clearing the pointer at once lets the next entry
        // build a new editor.
        m_composite->deleteLater();
        m_composite = nullptr;
    }
    // The board starts afresh each time it is shown: no synopsis editor, no drag target.
    if (m_layout.content != Content::Board && m_board) {
        m_board->deleteLater();
        m_board = nullptr;
    }
    if (m_layout.content != Content::Locked && m_locked) {
        m_locked->deleteLater();
        m_locked = nullptr;
    }
}

// A rail belongs to one sheet, so a change of sheet deletes the old rail and makes a new one. A
// slide out happens only when no rail is wanted any more, as after turning the outline off. The
// leaving rail is taken out of m_outline first, so later refreshes do not touch it while it moves.
void EditorScreen::refreshOutline(bool animated)
{
    animated = animated && isVisible();
    const bool wanted = m_layout.outline && m_sheet;
    if (m_outline && (!wanted || m_outline->model()->sheet() != m_sheet)) {
        OutlineRail* leaving = std::exchange(m_outline, nullptr);
        if (animated && !wanted)
            slideRail(leaving, false);
        else
            delete leaving;
    }
    const QColor tint = ThemeScheme::accent(m_settings->style().theme, this);
    if (wanted && !m_outline) {
        m_outline = new OutlineRail(m_sheet, tint, m_sheetPage);
        // Index 0 puts the rail ahead of the editor in the row, whichever of the two was added
        // first.
        static_cast<QHBoxLayout*>(m_sheetPage->layout())->insertWidget(0, m_outline);
        if (animated)
            slideRail(m_outline, true);
    } else if (m_outline) {
        m_outline->setTint(tint);
    }
    fitOutline();
}

// Hides the rail instead of deleting it, so it can return once the page is wide enough. The width
// tested is that of the whole page, rail included; hiding the rail does not change it, so the
// result does not flip back and forth.
void EditorScreen::fitOutline()
{
    if (m_outline)
        m_outline->setVisible(EditorScreenLayout::outlineFits(m_sheetPage->width(), OutlineRail::railWidth,
                                                              m_settings->style().fontSize));
}

// The preview is a child of m_body outside the page stack, and placePills(), later in the same
// refresh, gives it its size. While it is wanted, one view is kept and given the current sheet and
// style. m_sheet is dereferenced here, so Content::Sheet must imply a sheet.
void EditorScreen::refreshPreview()
{
    const bool wanted = m_layout.preview && m_layout.content == EditorScreenLayout::Content::Sheet;
    if (!wanted) {
        delete std::exchange(m_preview, nullptr);
        return;
    }
    if (!m_preview)
        m_preview = new PreviewView({}, m_body);
    const EditorStyle& style = m_settings->style();
    PreviewView::Inputs inputs;
    inputs.sheet = m_sheet;
    inputs.baseURL = Exporter::imageBase(m_state.library(), *m_sheet);
    inputs.theme = style.theme;
    inputs.fontSize = style.fontSize;
    inputs.lineWidth = style.lineWidth;
    m_preview->apply(inputs);
    m_preview->show();
}

void EditorScreen::slideRail(OutlineRail* rail, bool in)
{
    // The rail moves in from the leading edge and leaves the same way.
    rail->setMinimumWidth(0);
    // The row layout gives the rail no more than its maximum width, so animating that maximum
    // moves the editor along with the rail. The minimum has to be 0 meanwhile, or it would hold
    // the rail open. Sliding in runs from 0 to railWidth in 200 milliseconds.
    auto* slide = new QPropertyAnimation(rail, "maximumWidth", rail);
    slide->setDuration(200);
    slide->setEasingCurve(QEasingCurve::OutCubic);
    slide->setStartValue(in ? 0 : rail->width());
    slide->setEndValue(in ? OutlineRail::railWidth : 0);
    connect(slide, &QPropertyAnimation::finished, rail, [rail, in] {
        // After sliding in, setFixedWidth() puts back the minimum that was cleared at the start.
        // After sliding out, the rail is deleted later and not at once, since the animation now
        // reporting its end is the rail's own child.
        if (in)
            rail->setFixedWidth(OutlineRail::railWidth);
        else
            rail->deleteLater();
    });
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void EditorScreen::refreshToolBar()
{
    const QList<QAction*> actions = m_toolBar->actions();
    // An empty place stays hidden even when the layout wants the pill, so it takes no room in the
    // toolbar.
    actions.first()->setVisible(m_layout.wordCountPill && m_wordCountPlace->layout()->count() > 0);
    m_wordCountPill->setSheet(m_sheet);
    m_exportMenu->setSheet(m_sheet);
    m_exportAction->setVisible(m_layout.sheetControls);
    m_previewToggle->setVisible(m_layout.sheetControls);
    m_previewToggle->setChecked(m_state.showPreview());
    m_focusToggle->setVisible(m_layout.sheetControls);
    m_focusToggle->setChecked(m_state.focusMode());
    m_inspectorToggle->setChecked(m_state.showDashboard());
    rebuildMoreMenu();
}

// The entries are made afresh on each refresh, so their labels, ticks and enabled states come
// straight from the current layout, state and settings, and no entry has to be kept in step
// separately.
void EditorScreen::rebuildMoreMenu()
{
    m_moreMenu->clear();
    if (m_layout.favoriteEntry) {
        QAction* favorite = m_moreMenu->addAction(
            m_layout.favoriteRemoves ? symbol(QStringLiteral("star.slash"), QStringLiteral("non-starred"))
                                     : symbol(QStringLiteral("star"), QStringLiteral("starred")),
            m_layout.favoriteRemoves ? tr("Odebrat z oblíbených") : tr("Přidat do oblíbených"));
        connect(favorite, &QAction::triggered, this, [this] {
            if (m_sheet)
                m_state.toggleFavorite(m_sheet);
        });
    }
    if (m_layout.typographyEntry) {
        QAction* typography = m_moreMenu->addAction(
            symbol(QStringLiteral("textformat"), QStringLiteral("format-text-bold")), tr("Česká typografie"));
        typography->setEnabled(m_layout.typographyEnabled);
        connect(typography, &QAction::triggered, this, [] { EditorBus::postApplyTypography(); });
    }
    // With neither entry above it the separator is left out, and the menu starts with the toggles.
    if (m_layout.favoriteEntry || m_layout.typographyEntry)
        m_moreMenu->addSeparator();

    // The toggle only stores the setting. The change signal then reaches the constructor's
    // handler, which turns animation on for that one refresh, and the rail slides in or out.
    addToggle(m_moreMenu, symbol(QStringLiteral("list.bullet.indent"), QStringLiteral("view-list-tree")),
              tr("Osnova vedle textu"), Settings::instance().boolValue(showOutlineKey),
              [](bool on) { Settings::instance().setValue(showOutlineKey, on); });
    addToggle(m_moreMenu, symbol(QStringLiteral("character.cursor.ibeam"), QStringLiteral("input-keyboard")),
              tr("Psací stroj"), m_state.typewriter(), [this](bool on) { m_state.setTypewriter(on); });
    addToggle(m_moreMenu, symbol(QStringLiteral("eye.slash"), QStringLiteral("view-hidden")),
              tr("Skrývat značky Markdownu"), m_settings->style().hideMarkup,
              [](bool on) { Settings::instance().setValue(QStringLiteral("hideMarkup"), on); });
    addToggle(m_moreMenu, symbol(QStringLiteral("rectangle.grid.2x2"), QStringLiteral("view-grid")),
              tr("Nástěnka"), m_state.showBoard(), [this](bool on) { m_state.setShowBoard(on); });
    // The sprint set-up is offered once its view is part of the window.
    m_moreMenu->addSeparator();

    QMenu* themes = m_moreMenu->addMenu(
        symbol(QStringLiteral("paintpalette"), QStringLiteral("preferences-desktop-theme")),
        tr("Motiv editoru"));
    // An action group is exclusive by default, so ticking one theme unticks the others. A current
    // theme id that matches no entry leaves them all unticked.
    auto* group = new QActionGroup(themes);
    const QString current = m_settings->style().theme;
    for (const Theme::Entry& entry : Theme::themes()) {
        QAction* choice = themes->addAction(MenuText::literal(entry.name));
        choice->setCheckable(true);
        choice->setChecked(entry.id == current);
        choice->setData(entry.id);
        group->addAction(choice);
        // The id is copied into the handler because `entry` lasts only for its own pass through
        // the loop, while the action is triggered later.
        connect(choice, &QAction::triggered, this,
                [id = entry.id] { Settings::instance().setValue(QStringLiteral("editorTheme"), id); });
    }
}

// `top` is the running vertical position in m_body. With the find bar's lower edge at 40 it starts
// at 50, and a conflict banner 44 high moves it on to 100 for the save notice and the revision
// pill. Each shown pill is raised as it is placed, which keeps it above the pages and the preview.
void EditorScreen::placePills()
{
    if (m_preview) {
        // The preview covers the editor row completely; the pills stay above it.
        m_preview->setGeometry(m_body->rect());
        m_preview->raise();
    }
    // Below the find bar when it is open: a pill over its field would take the clicks meant
    // for it.
    int top = 10;
    // editor() is null on the other pages, so there the pills start at 10 whatever the hidden
    // editor's find bar is doing.
    if (const MarkdownEditor* shown = editor(); shown && shown->findBar()->isVisibleTo(shown)) {
        const FindBar* bar = shown->findBar();
        top += bar->mapTo(m_body, QPoint(0, bar->height())).y();
    }
    if (m_trashPill->isVisibleTo(this)) {
        m_trashPill->adjustSize();
        m_trashPill->move((m_body->width() - m_trashPill->width()) / 2, top);
        m_trashPill->raise();
    }
    if (m_banner->isVisibleTo(this)) {
        // adjustSize() returns to the natural size first, so a banner narrowed earlier can widen
        // again. In a body 400 wide the room is normally 380; a banner that wants 600 is cut to
        // 380 and gets the height its wrapped text needs there. If the banner's minimum width is
        // larger than that room, the minimum wins.
        m_banner->adjustSize();
        // Narrower than the column, with 10 pixels either side: the message wraps instead.
        const int room = std::max(m_banner->minimumSizeHint().width(), m_body->width() - 20);
        if (m_banner->width() > room)
            m_banner->resize(room, m_banner->heightForWidth(room));
        m_banner->move((m_body->width() - m_banner->width()) / 2, top);
        m_banner->raise();
        top += m_banner->height() + 6;
    }
    // Below the conflict notice when both are shown, wrapped as it is.
    if (m_saveProblem->isVisibleTo(this)) {
        const int room = std::max(m_saveProblem->minimumSizeHint().width(), m_body->width() - 20);
        m_saveProblem->adjustSize();
        if (m_saveProblem->width() > room)
            m_saveProblem->resize(room, m_saveProblem->heightForWidth(room));
        m_saveProblem->move((m_body->width() - m_saveProblem->width()) / 2, top);
        m_saveProblem->raise();
    }
    if (m_revisionPill->isVisibleTo(this)) {
        m_revisionPill->adjustSize();
        // Right-aligned with a margin of 14: in a body 800 wide, a pill 90 wide goes to x = 696.
        m_revisionPill->move(m_body->width() - 14 - m_revisionPill->width(), top);
        m_revisionPill->raise();
    }
}

// The positions depend on the width of the body, so the centred and right-aligned pills have to be
// placed again after a resize.
void EditorScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placePills();
}

// This filter only watches and leaves the events to the base class. A resize of the sheet page
// decides again whether the rail fits, and a change to the find bar moves the pills.
bool EditorScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_sheetPage && event->type() == QEvent::Resize)
        fitOutline();
    // m_editor is tested first because refreshContent() clears it before the editor is deleted, so
    // a find bar event sent during that deletion meets a null pointer here.
    if (m_editor && watched == m_editor->findBar() &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide || event->type() == QEvent::Resize))
        placePills();
    return QWidget::eventFilter(watched, event);
}

void EditorScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Fills the area behind the child widgets with the theme's colour. The update() at the end of
    // refresh() is what repaints it after a change of theme.
    painter.fillRect(rect(), ThemeScheme::background(m_settings->style().theme, this));
}

LibrarySheet* EditorScreen::sheet() const
{
    return m_sheet;
}
