/*
 * Builds the state around a started library and keeps the selection and the interface fields that
 * views follow. `create` runs in a fixed order: attach the services, start reading, arm the
 * opening walk, restore the selection, and restore it again once the library has opened. Sheets
 * are held by id and looked up in the library on each use, so an id whose sheet is gone gives
 * null. Most setters only pass through `assign`; the sidebar and the selected sheet have side
 * effects of their own, such as saving the sheet being left.
 */
#include "shell/AppState.h"

#include "library/CanonicalText.h"
#include "library/LegacyMigration.h"
#include "library/LibraryFolders.h"

#include "platform/Settings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>

namespace {

// The value stored under this key is the sheet's relative path, not its id.
const QString lastSheetPathKey = QStringLiteral("lastSheetPath");
const QString& journalGroup = LibraryFolders::journal;

// Starts the library's opening walk once the event that paints a window has been handled.
class FirstPaint : public QObject {
public:
    // The library is the parent, so this object cannot outlive the reference it holds.
    explicit FirstPaint(LibraryStore& library) : QObject(&library), m_library(library)
    {
        // A filter on the application object sees the events of every window, so no particular
        // window has to be known here.
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(latestWalkMs, this, &FirstPaint::walk);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // Paint events keep coming until the object is deleted; the flag lets only the first one
        // queue the walk.
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            // A filter runs before the receiver gets the event. The queued call puts the walk
            // after the painting instead of in front of it.
            QMetaObject::invokeMethod(this, &FirstPaint::walk, Qt::QueuedConnection);
        }
        // False passes the event on; true would swallow the paint.
        return false;
    }

private:
    static constexpr int latestWalkMs = 1000;

    void walk()
    {
        m_library.startOpeningWalk();
        // Deletion waits for the event loop because this method still runs on the object. It also
        // removes the event filter and drops a timer that has not fired yet.
        deleteLater();
    }

    LibraryStore& m_library;
    bool m_painted = false;
};

void walkAfterFirstPaint(LibraryStore& library)
{
    new FirstPaint(library);
}

} // namespace

std::unique_ptr<AppState> AppState::create(const QString& root,
                                           const std::function<void(LibraryStore&)>& attach)
{
    // Kept in a local until everything that needs the bare store is done; after the move below it
    // is reached only through the state.
    auto library = std::make_unique<LibraryStore>(root);
    // The library knows nothing of the system layer: what follows it is attached by the root.
    if (attach)
        attach(*library);
    // The sheet that was open is read first, so the window shows it while the rest of a
    // large library is read in the background: from the first paint of a window on, so that
    // the readers do not take the processors the window is built on, or after a moment at
    // the latest, when no window shows.
    const Settings& settings = Settings::instance();
    library->startInBackground(
        settings.isStored(lastSheetPathKey) ? settings.stringValue(lastSheetPathKey) : QString(), true);
    walkAfterFirstPaint(*library);
    auto state = std::make_unique<AppState>(std::move(library));
    // First pass: while the library is still opening, this can select only the remembered sheet.
    state->restoreSelection();
    // A plain pointer for the lambda, since `state` itself is moved out to the caller. As the
    // connection's context, the state also ends the connection when it is destroyed.
    AppState* started = state.get();
    QObject::connect(&started->library(), &LibraryStore::opened, started, [started] {
        // Once per user, on the whole library: sheets of the old object store, then the
        // samples of a first run.
        LegacyMigration::runIfNeeded(started->library());
        started->library().seedIfNeeded();
        // Second pass, after migration and samples, so their sheets can be chosen too. It does
        // nothing if a sheet is already selected.
        started->restoreSelection();
    });
    state->observeScreenLock(QDBusConnection::sessionBus(), QDBusConnection::systemBus());
    return state;
}

AppState::AppState(std::unique_ptr<LibraryStore> library, QObject* parent)
    : QObject(parent), m_library(std::move(library))
{
}

AppState::~AppState() = default;

void AppState::setSidebar(const std::optional<SidebarItem>& item)
{
    // Compared before the assignment but announced last: listeners of `sidebarChanged` then find
    // composing ended and the journal group already requested. The steps between run even when the
    // same item is set again.
    const bool changed = m_sidebar != item;
    m_sidebar = item;
    // Editing a group as one text ends as soon as the sidebar leaves that group.
    if (m_composeGroup && item != SidebarItem::group(*m_composeGroup))
        setComposeGroup(std::nullopt);
    // The journal exists as soon as it is selected.
    const QStringList& groups = m_library->groupPaths();
    if (item == SidebarItem::group(journalGroup) &&
        std::none_of(groups.cbegin(), groups.cend(),
                     [](const QString& path) { return CanonicalText::sameText(path, journalGroup); })) {
        m_library->ensureGroup(journalGroup);
        m_library->reload();
    }
    if (changed)
        emit sidebarChanged();
}

void AppState::setSelectedSheetID(const QUuid& id)
{
    // Setting the same id again saves nothing and emits nothing, but still stores the sheet's
    // path, which refreshes it if it has changed.
    const QUuid previous = m_selectedSheetID;
    // The sheet being left is saved, under its final name, before the next one is shown.
    if (!previous.isNull() && previous != id) {
        if (LibrarySheet* left = sheetWithID(previous))
            m_library->writeWithFinalName(left);
    }
    m_selectedSheetID = id;
    if (previous != id)
        emit selectedSheetIDChanged();
    // Has to follow the assignment, because the path is looked up through the current selection.
    rememberSelection();
}

void AppState::followSelection(Part part, QObject* context, const std::function<void()>& changed)
{
    // All the signals a part can map to take no arguments, so one member pointer can hold any of
    // them; the switch replaces this initial value where needed.
    void (AppState::*signal)() = &AppState::sidebarChanged;
    switch (part) {
    case Part::sidebar:
        break;
    case Part::selectedSheet:
        signal = &AppState::selectedSheetIDChanged;
        break;
    case Part::secondarySheet:
        signal = &AppState::secondarySheetIDChanged;
        break;
    case Part::searchText:
        signal = &AppState::searchTextChanged;
        break;
    }
    // With `context` as the receiver, the callback is dropped when that object is destroyed.
    connect(this, signal, context, changed);
}

LibrarySheet* AppState::sheetWithID(const QUuid& id) const
{
    if (id.isNull())
        return nullptr;
    for (LibrarySheet* sheet : m_library->sheets()) {
        if (sheet->id() == id)
            return sheet;
    }
    return nullptr;
}

LibrarySheet* AppState::currentSheet() const
{
    return sheetWithID(m_selectedSheetID);
}

LibrarySheet* AppState::secondarySheet() const
{
    return sheetWithID(m_secondarySheetID);
}

void AppState::restoreSelection()
{
    // An existing selection wins, which makes repeated calls harmless.
    if (!m_selectedSheetID.isNull())
        return;
    const QList<LibrarySheet*> sheets = m_library->sheets();
    const Settings& settings = Settings::instance();
    if (settings.isStored(lastSheetPathKey)) {
        const QString remembered = settings.stringValue(lastSheetPathKey);
        for (LibrarySheet* sheet : sheets) {
            // A remembered sheet that is now in the trash is passed over, and the search falls
            // through to the newest one.
            if (sheet->relPath() == remembered && !sheet->trashed()) {
                setSelectedSheetID(sheet->id());
                return;
            }
        }
    }
    // While the library opens, only the remembered sheet is listed: which sheet is the
    // newest is known once the whole library is.
    if (m_library->isOpening())
        return;
    LibrarySheet* newest = nullptr;
    for (LibrarySheet* sheet : sheets) {
        // The strict comparison keeps the first of equally recent sheets: with times 5, 9, 9 the
        // second sheet is chosen.
        if (!sheet->trashed() && (!newest || sheet->updatedAt() > newest->updatedAt()))
            newest = sheet;
    }
    // With no sheet outside the trash this sets a null id, which also removes the remembered path.
    // That is why the method must return earlier while the library is still opening.
    setSelectedSheetID(newest ? newest->id() : QUuid());
}

void AppState::rememberSelection()
{
    // Null both when nothing is selected and when the selected id is no longer in the library;
    // either way the stored path is removed.
    if (LibrarySheet* sheet = currentSheet())
        Settings::instance().setValue(lastSheetPathKey, sheet->relPath());
    else
        Settings::instance().remove(lastSheetPathKey);
}

void AppState::setFocusMode(bool value)
{
    // `assign` stores the value before it emits, so a listener reads the new one. Setting true
    // twice emits once, which also stops a listener that writes the same value back.
    assign(m_focusMode, value, &AppState::focusModeChanged);
}

void AppState::setTypewriter(bool value)
{
    assign(m_typewriter, value, &AppState::typewriterChanged);
}

void AppState::setShowDashboard(bool value)
{
    assign(m_showDashboard, value, &AppState::showDashboardChanged);
}

void AppState::setSearchText(const QString& value)
{
    // Qt treats a null and an empty string as equal, so clearing an already empty search emits
    // nothing.
    assign(m_searchText, value, &AppState::searchTextChanged);
}

void AppState::setRenamingGroup(const std::optional<QString>& value)
{
    // No value and an empty string differ in an optional, so a change from one to the other does
    // notify.
    assign(m_renamingGroup, value, &AppState::renamingGroupChanged);
}

void AppState::setShowQuickOpen(bool value)
{
    assign(m_showQuickOpen, value, &AppState::showQuickOpenChanged);
}

void AppState::setExportingGroup(const std::optional<QString>& value)
{
    assign(m_exportingGroup, value, &AppState::exportingGroupChanged);
}

void AppState::setShowStats(bool value)
{
    assign(m_showStats, value, &AppState::showStatsChanged);
}

void AppState::setShowSprintSetup(bool value)
{
    assign(m_showSprintSetup, value, &AppState::showSprintSetupChanged);
}

void AppState::setShowFindReplace(bool value)
{
    assign(m_showFindReplace, value, &AppState::showFindReplaceChanged);
}

void AppState::setShowPreview(bool value)
{
    assign(m_showPreview, value, &AppState::showPreviewChanged);
}

void AppState::setShowPublish(bool value)
{
    assign(m_showPublish, value, &AppState::showPublishChanged);
}

void AppState::setShowBoard(bool value)
{
    assign(m_showBoard, value, &AppState::showBoardChanged);
}

void AppState::setIsSpeaking(bool value)
{
    assign(m_isSpeaking, value, &AppState::isSpeakingChanged);
}

void AppState::setEditingSmartGroup(const std::optional<LibraryStore::SmartGroup>& value)
{
    assign(m_editingSmartGroup, value, &AppState::editingSmartGroupChanged);
}

void AppState::setSecondarySheetID(const QUuid& value)
{
    // Unlike the selected sheet, a change here neither saves the sheet being left nor stores a
    // path for the next run.
    assign(m_secondarySheetID, value, &AppState::secondarySheetIDChanged);
}

void AppState::setConflictSheetID(const QUuid& value)
{
    assign(m_conflictSheetID, value, &AppState::conflictSheetIDChanged);
}

void AppState::setFindQuery(const QString& value)
{
    assign(m_findQuery, value, &AppState::findQueryChanged);
}

void AppState::setReplaceText(const QString& value)
{
    assign(m_replaceText, value, &AppState::replaceTextChanged);
}

void AppState::setInspectorTab(const QString& value)
{
    assign(m_inspectorTab, value, &AppState::inspectorTabChanged);
}

void AppState::setEditingGoalGroup(const std::optional<QString>& value)
{
    assign(m_editingGoalGroup, value, &AppState::editingGoalGroupChanged);
}

void AppState::setStylingGroup(const std::optional<QString>& value)
{
    assign(m_stylingGroup, value, &AppState::stylingGroupChanged);
}

void AppState::setShowLockSetup(bool value)
{
    assign(m_showLockSetup, value, &AppState::showLockSetupChanged);
}

void AppState::setShowTour(bool value)
{
    assign(m_showTour, value, &AppState::showTourChanged);
}

void AppState::setShowPalette(bool value)
{
    assign(m_showPalette, value, &AppState::showPaletteChanged);
}

void AppState::setResearchURL(const QUrl& value)
{
    assign(m_researchURL, value, &AppState::researchURLChanged);
}

void AppState::setAnalyzingGroup(const std::optional<QString>& value)
{
    assign(m_analyzingGroup, value, &AppState::analyzingGroupChanged);
}

void AppState::setAskNamedVersion(bool value)
{
    assign(m_askNamedVersion, value, &AppState::askNamedVersionChanged);
}

void AppState::setComposeGroup(const std::optional<QString>& value)
{
    // Also called by `setSidebar` with no value when the sidebar leaves the group. The sidebar is
    // not touched from here, so the two cannot call each other in a loop.
    assign(m_composeGroup, value, &AppState::composeGroupChanged);
}

void AppState::setShowUnlock(bool value)
{
    assign(m_showUnlock, value, &AppState::showUnlockChanged);
}

void AppState::openWindow(const QString& identifier, const QString& value)
{
    // A request, not a state: nothing is stored, and the same window asked for twice is announced
    // twice.
    emit windowRequested(identifier, value);
}
