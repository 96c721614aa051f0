#pragma once

#include "library/LibraryStore.h"
#include "shell/SidebarItem.h"
#include "shell/SprintTimer.h"

#include <QDBusConnection>
#include <QObject>
#include <QUrl>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

// The user-interface state of the whole application and the owner of the one library. Views
// read its fields and follow their change signals; a field notifies only when it gets a
// different value, except `sidebar` and `selectedSheetID`, whose side effects run on every
// assignment. Main thread only.
class AppState : public QObject {
    Q_OBJECT
public:
    // The one instance of the process. The first call is the application's start-up: it opens
    // and starts the library in the saved folder and restores the last selection.
    static AppState& shared();
    // Whether `shared()` has been called yet.
    static bool hasShared();

    // Start-up on a given library folder: the store is created and started, then the state
    // is built around it and the last selection restored. Never fails: a folder that cannot
    // be used is reported in the store's error message.
    static std::unique_ptr<AppState> create(const QString& root);
    // What follows every library the state is started on, attached before it is read: the
    // composition root sets it once (the desktop's search index, the widget's data) so that
    // the state itself knows no service. Empty = nothing.
    static void setLibraryServices(std::function<void(LibraryStore&)> attach);

    // Takes the store as it is and sets every field to its initial value; nothing else.
    explicit AppState(std::unique_ptr<LibraryStore> library, QObject* parent = nullptr);
    ~AppState() override;

    LibraryStore& library() const { return *m_library; }

    // What the sidebar selects; the sheet list shows its sheets.
    std::optional<SidebarItem> sidebar() const { return m_sidebar; }
    void setSidebar(const std::optional<SidebarItem>& item);

    // The run-time id of the sheet in the main editor; null = none.
    QUuid selectedSheetID() const { return m_selectedSheetID; }
    void setSelectedSheetID(const QUuid& id);

    // The sheets of `selectedSheetID` and `secondarySheetID`, looked up on every call.
    LibrarySheet* currentSheet() const;
    LibrarySheet* secondarySheet() const;

    // Selects the sheet of the previous run when nothing is selected: the remembered sheet
    // when it exists outside the trash, else the most recently updated one.
    void restoreSelection();
    // Stores the current sheet's path as the one to restore, or forgets it without one.
    void rememberSelection();

    // Focus mode: the side columns are hidden around the editor.
    bool focusMode() const { return m_focusMode; }
    void setFocusMode(bool value);
    bool typewriter() const { return m_typewriter; }
    void setTypewriter(bool value);
    // The inspector column is shown.
    bool showDashboard() const { return m_showDashboard; }
    void setShowDashboard(bool value);
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& value);
    // Group whose name is being edited in the sidebar.
    std::optional<QString> renamingGroup() const { return m_renamingGroup; }
    void setRenamingGroup(const std::optional<QString>& value);
    bool showQuickOpen() const { return m_showQuickOpen; }
    void setShowQuickOpen(bool value);
    // Group shown in the book export dialog.
    std::optional<QString> exportingGroup() const { return m_exportingGroup; }
    void setExportingGroup(const std::optional<QString>& value);
    bool showStats() const { return m_showStats; }
    void setShowStats(bool value);
    bool showSprintSetup() const { return m_showSprintSetup; }
    void setShowSprintSetup(bool value);
    bool showFindReplace() const { return m_showFindReplace; }
    void setShowFindReplace(bool value);
    bool showPreview() const { return m_showPreview; }
    void setShowPreview(bool value);
    bool showPublish() const { return m_showPublish; }
    void setShowPublish(bool value);
    // The board of cards replaces the sheet list.
    bool showBoard() const { return m_showBoard; }
    void setShowBoard(bool value);
    // Mirrors read-aloud.
    bool isSpeaking() const { return m_isSpeaking; }
    void setIsSpeaking(bool value);
    std::optional<LibraryStore::SmartGroup> editingSmartGroup() const { return m_editingSmartGroup; }
    void setEditingSmartGroup(const std::optional<LibraryStore::SmartGroup>& value);
    // Sheet in the secondary editor pane; null = no pane.
    QUuid secondarySheetID() const { return m_secondarySheetID; }
    void setSecondarySheetID(const QUuid& value);
    // Sheet whose sync conflict is being resolved.
    QUuid conflictSheetID() const { return m_conflictSheetID; }
    void setConflictSheetID(const QUuid& value);
    QString findQuery() const { return m_findQuery; }
    void setFindQuery(const QString& value);
    QString replaceText() const { return m_replaceText; }
    void setReplaceText(const QString& value);
    // "prehled", "poznamky", "styl", "podklady" or "asistent".
    QString inspectorTab() const { return m_inspectorTab; }
    void setInspectorTab(const QString& value);
    std::optional<QString> editingGoalGroup() const { return m_editingGoalGroup; }
    void setEditingGoalGroup(const std::optional<QString>& value);
    std::optional<QString> stylingGroup() const { return m_stylingGroup; }
    void setStylingGroup(const std::optional<QString>& value);
    bool showLockSetup() const { return m_showLockSetup; }
    void setShowLockSetup(bool value);
    bool showTour() const { return m_showTour; }
    void setShowTour(bool value);
    bool showPalette() const { return m_showPalette; }
    void setShowPalette(bool value);
    // Research file shown beside the editor; empty = none.
    QUrl researchURL() const { return m_researchURL; }
    void setResearchURL(const QUrl& value);
    std::optional<QString> analyzingGroup() const { return m_analyzingGroup; }
    void setAnalyzingGroup(const std::optional<QString>& value);
    bool askNamedVersion() const { return m_askNamedVersion; }
    void setAskNamedVersion(bool value);
    // Group edited as one continuous text; none = off.
    std::optional<QString> composeGroup() const { return m_composeGroup; }
    void setComposeGroup(const std::optional<QString>& value);
    bool showUnlock() const { return m_showUnlock; }
    void setShowUnlock(bool value);

    // ----- opening sheets and links

    // Shows the sheet in the main editor: the sidebar keeps its selection when that contains
    // the sheet, else shows all sheets; the search text is cleared. A sheet in the trash is
    // shown too.
    void open(LibrarySheet* sheet);
    // Follows a wiki link written in `source`: saves the source under its final name, then
    // opens the sheet with that title (one outside the trash first), or creates it in the
    // source's group (the inbox for a sheet in the root or the trash) and opens it. A refusal
    // to create is left in the store's error message and opens nothing.
    void openLink(const QString& title, LibrarySheet* source);
    // The group that commands acting on a whole book work on: the selected group, else the
    // folder of the current sheet outside the trash and the root.
    std::optional<QString> bookGroup() const;

    // Opens the window `identifier` of the application (for `value` in a group of windows
    // kept one per value), or brings it to the front.
    void openWindow(const QString& identifier, const QString& value = {});

    // An action that waits for the lock key or the first lock set-up.
    std::function<void()> pendingLockAction;

    // ===== The lock's actions (AppStateLock.cpp). What needs the library key goes through
    // `withLockReady`: at once with the key, else after the set-up or the unlock dialog (or the
    // device-owner check), and not at all when that is cancelled. A newer request replaces a
    // waiting one. The actions hold the state and their sheet weakly.
    void withLockReady(const std::function<void()>& action);
    // Unlocks for the waiting action (device owner first when a key is remembered, then the
    // password), or runs it at once when nothing needs unlocking.
    void requestUnlock();
    // Takes the waiting action, clears it and runs it.
    void runPendingLockAction();
    void lockSheet(LibrarySheet* sheet);
    // Asks `confirmRemoveLock` once the key is there.
    void removeLock(LibrarySheet* sheet);
    void lockGroup(const QString& groupPath);
    void unlockGroup(const QString& groupPath);
    // Locks the library when the screen locks or the machine goes to sleep.
    void observeScreenLock(QDBusConnection session, QDBusConnection system);
    // Set by the window: the question before a sheet is stored as plain text again.
    std::function<bool(LibrarySheet*)> confirmRemoveLock;
    // Set by the window: what follows a lock the user asked for, with the sheets now locked
    // and the group locked (if one was): the offer to put away backups that still hold their
    // text in plain.
    std::function<void(const QList<LibrarySheet*>& sheets, const QStringList& groups)> afterLocking;
    // The device-owner check before a remembered key is used; polkit unless replaced.
    std::function<void(QObject* context, const std::function<void(bool)>& done)> askDeviceOwner;

signals:
    void sidebarChanged();
    void selectedSheetIDChanged();
    void focusModeChanged();
    void typewriterChanged();
    void showDashboardChanged();
    void searchTextChanged();
    void renamingGroupChanged();
    void showQuickOpenChanged();
    void exportingGroupChanged();
    void showStatsChanged();
    void showSprintSetupChanged();
    void showFindReplaceChanged();
    void showPreviewChanged();
    void showPublishChanged();
    void showBoardChanged();
    void isSpeakingChanged();
    void editingSmartGroupChanged();
    void secondarySheetIDChanged();
    void conflictSheetIDChanged();
    void findQueryChanged();
    void replaceTextChanged();
    void inspectorTabChanged();
    void editingGoalGroupChanged();
    void stylingGroupChanged();
    void showLockSetupChanged();
    void showTourChanged();
    void showPaletteChanged();
    void researchURLChanged();
    void analyzingGroupChanged();
    void askNamedVersionChanged();
    void composeGroupChanged();
    void showUnlockChanged();
    void windowRequested(const QString& identifier, const QString& value);

    // ===== Document actions: sheets and groups, order, versions, sprints, split and join.
    // Defined in AppStateActions.cpp. They neither throw nor answer: without their subject
    // (no current sheet, a sheet in the trash) they do nothing, and a refusal or a failure
    // is one sentence in the store's error message.
public:
    using Sprint = SprintTimer::Sprint;
    using SprintResult = SprintTimer::SprintResult;

    // A new empty sheet in the selected group, else in the inbox; it is selected. Shown
    // favourites make it a favourite; shown trash gives way to all sheets.
    void newSheet();
    // The same with the template's text filled in for today; never a favourite.
    void newSheetFromTemplate(const QString& templatePath);
    // Opens the smart group editor on a smart group made of the search and the sidebar item.
    void saveSearchAsSmartGroup();
    // The sidebar follows a renamed group and leaves any group for all sheets on a delete.
    void renameGroup(const QString& groupPath, const QString& newName);
    void deleteGroup(const QString& groupPath);
    // Sheets named by their run-time ids (as dragged); texts that name no sheet are skipped.
    void move(const QStringList& ids, const QString& groupPath);
    void toggleFavorite(LibrarySheet* sheet);
    // A selected sheet is deselected first, which saves it under its final name.
    void trash(LibrarySheet* sheet);
    void deleteForever(LibrarySheet* sheet);
    // Asks nothing: the view that offers it confirms.
    void emptyTrash();

    // Puts the dropped sheets before the target, in its group, after freezing its order.
    void reorder(const QStringList& ids, LibrarySheet* target);
    // The list's current order of the group's own sheets becomes its manual order and the
    // list switches to manual order; nothing while it already shows manual order.
    void freezeOrder(const QString& groupPath);
    void shiftCurrent(qint64 by);
    // The sheet list's order for a sort key ("created", "title", anything else by update),
    // stable.
    static QList<LibrarySheet*> sorted(const QList<LibrarySheet*>& sheets, const QString& sortKey);

    // The saved version shown in the version preview.
    std::optional<LibraryStore::SheetVersion> previewVersion() const { return m_previewVersion; }
    void setPreviewVersion(const std::optional<LibraryStore::SheetVersion>& value);
    void saveVersion();
    void saveNamedVersion(const QString& name);
    // The current text is saved and kept as a version, then the editor of the sheet gets the
    // version's text as an edit that does not count as writing. A version that cannot be read
    // is refused.
    void restoreVersion(const LibraryStore::SheetVersion& version);

    std::optional<Sprint> sprint() const { return m_sprint; }
    // Set when a sprint ends; its dialog clears it.
    std::optional<SprintResult> sprintResult() const { return m_sprintResult; }
    void setSprintResult(const std::optional<SprintResult>& value);
    // Words written during the running sprint; 0 without one.
    qint64 sprintWords() const;
    // Replaces a running sprint without recording it.
    void startSprint(qint64 minutes, std::optional<qint64> goal, bool focus);
    // `completed` only from the sprint's own timer.
    void finishSprint(bool completed);
    // Plays a named system sound ("Glass" for a sprint that ran its length); set by the
    // windows, silent without.
    std::function<void(const QString&)> playSound;

    // Cuts the sheet at the caret: the text after it becomes a new sheet right after it in the
    // group's manual order, which is selected.
    void splitSheet(LibrarySheet* sheet, qsizetype at);
    // Appends the next sheet of the current sheet's group to it and trashes that sheet.
    void joinNext();

signals:
    void previewVersionChanged();
    void sprintChanged();
    void sprintResultChanged();
    void sprintWordsChanged();

private:
    QList<LibrarySheet*> sheetsWithIDs(const QStringList& ids) const;
    // Selects a sheet just made where the list shows it, with the search cleared.
    void showNewSheet(LibrarySheet* sheet);
    void setSprint(const std::optional<Sprint>& value);
    void sessionWordsMoved();

    std::optional<LibraryStore::SheetVersion> m_previewVersion;
    std::optional<Sprint> m_sprint;
    std::optional<SprintResult> m_sprintResult;
    // The one-shot end of the running sprint, and the focus switch that follows its start.
    std::unique_ptr<DelayedCall> m_sprintTimer;
    std::unique_ptr<DelayedCall> m_sprintFocus;
    // ===== End of the document actions.

private:
    template <typename T> void assign(T& field, const T& value, void (AppState::*changed)())
    {
        if (field == value)
            return;
        field = value;
        emit(this->*changed)();
    }
    LibrarySheet* sheetWithID(const QUuid& id) const;

    std::unique_ptr<LibraryStore> m_library;
    std::optional<SidebarItem> m_sidebar = SidebarItem::all();
    QUuid m_selectedSheetID;
    bool m_focusMode = false;
    bool m_typewriter = false;
    bool m_showDashboard = false;
    QString m_searchText;
    std::optional<QString> m_renamingGroup;
    bool m_showQuickOpen = false;
    std::optional<QString> m_exportingGroup;
    bool m_showStats = false;
    bool m_showSprintSetup = false;
    bool m_showFindReplace = false;
    bool m_showPreview = false;
    bool m_showPublish = false;
    bool m_showBoard = false;
    bool m_isSpeaking = false;
    std::optional<LibraryStore::SmartGroup> m_editingSmartGroup;
    QUuid m_secondarySheetID;
    QUuid m_conflictSheetID;
    QString m_findQuery;
    QString m_replaceText;
    QString m_inspectorTab = QStringLiteral("prehled");
    std::optional<QString> m_editingGoalGroup;
    std::optional<QString> m_stylingGroup;
    bool m_showLockSetup = false;
    bool m_showTour = false;
    bool m_showPalette = false;
    QUrl m_researchURL;
    std::optional<QString> m_analyzingGroup;
    bool m_askNamedVersion = false;
    std::optional<QString> m_composeGroup;
    bool m_showUnlock = false;
};
