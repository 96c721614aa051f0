#pragma once

#include "library/LibraryStore.h"
#include "shell/LockActions.h"
#include "shell/Opener.h"
#include "shell/Panels.h"
#include "shell/Selection.h"
#include "shell/SheetActions.h"
#include "shell/SidebarItem.h"
#include "shell/SprintTimer.h"
#include "shell/Sprints.h"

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
// assignment. It implements the narrow interfaces that views take when they need only a part
// of it (`Opener`, `Selection`, `SheetActions`, `LockActions`, `Panels`, `Sprints`), where the
// members it shares with them are described. Main thread only.
class AppState : public QObject,
                 public Opener,
                 public Selection,
                 public SheetActions,
                 public LockActions,
                 public Panels,
                 public Sprints {
    Q_OBJECT
public:
    // Start-up on a given library folder: the store is created and started, then the state
    // is built around it and the last selection restored. Never fails: a folder that cannot
    // be used is reported in the store's error message. `attach` connects what follows the
    // library before it is read (the composition root's services), so that the state itself
    // knows no service.
    static std::unique_ptr<AppState> create(const QString& root,
                                            const std::function<void(LibraryStore&)>& attach = {});

    // Takes the store as it is and sets every field to its initial value; nothing else.
    explicit AppState(std::unique_ptr<LibraryStore> library, QObject* parent = nullptr);
    ~AppState() override;

    LibraryStore& library() const { return *m_library; }

    // ----- the selection (`Selection`)
    std::optional<SidebarItem> sidebar() const override { return m_sidebar; }
    void setSidebar(const std::optional<SidebarItem>& item) override;
    QUuid selectedSheetID() const override { return m_selectedSheetID; }
    void setSelectedSheetID(const QUuid& id) override;
    QUuid secondarySheetID() const override { return m_secondarySheetID; }
    void setSecondarySheetID(const QUuid& value) override;
    LibrarySheet* currentSheet() const override;
    LibrarySheet* secondarySheet() const override;
    QString searchText() const override { return m_searchText; }
    void setSearchText(const QString& value) override;
    std::optional<QString> bookGroup() const override;
    void followSelection(Part part, QObject* context, const std::function<void()>& changed) override;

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
    bool showDashboard() const override { return m_showDashboard; }
    void setShowDashboard(bool value) override;
    // Group whose name is being edited in the sidebar.
    std::optional<QString> renamingGroup() const { return m_renamingGroup; }
    void setRenamingGroup(const std::optional<QString>& value);
    bool showQuickOpen() const { return m_showQuickOpen; }
    void setShowQuickOpen(bool value);
    // Group shown in the book export dialog.
    std::optional<QString> exportingGroup() const { return m_exportingGroup; }
    void setExportingGroup(const std::optional<QString>& value);
    bool showStats() const { return m_showStats; }
    void setShowStats(bool value) override;
    bool showSprintSetup() const { return m_showSprintSetup; }
    void setShowSprintSetup(bool value) override;
    bool showFindReplace() const { return m_showFindReplace; }
    void setShowFindReplace(bool value);
    bool showPreview() const { return m_showPreview; }
    void setShowPreview(bool value);
    bool showPublish() const { return m_showPublish; }
    void setShowPublish(bool value);
    // The board of cards replaces the sheet list.
    bool showBoard() const { return m_showBoard; }
    void setShowBoard(bool value) override;
    // Mirrors read-aloud.
    bool isSpeaking() const { return m_isSpeaking; }
    void setIsSpeaking(bool value);
    std::optional<LibraryStore::SmartGroup> editingSmartGroup() const { return m_editingSmartGroup; }
    void setEditingSmartGroup(const std::optional<LibraryStore::SmartGroup>& value);
    // Sheet whose sync conflict is being resolved.
    QUuid conflictSheetID() const { return m_conflictSheetID; }
    void setConflictSheetID(const QUuid& value) override;
    QString findQuery() const { return m_findQuery; }
    void setFindQuery(const QString& value);
    QString replaceText() const { return m_replaceText; }
    void setReplaceText(const QString& value);
    // "prehled", "poznamky", "styl", "podklady" or "asistent".
    QString inspectorTab() const { return m_inspectorTab; }
    void setInspectorTab(const QString& value) override;
    std::optional<QString> editingGoalGroup() const { return m_editingGoalGroup; }
    void setEditingGoalGroup(const std::optional<QString>& value) override;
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
    void setResearchURL(const QUrl& value) override;
    std::optional<QString> analyzingGroup() const { return m_analyzingGroup; }
    void setAnalyzingGroup(const std::optional<QString>& value);
    bool askNamedVersion() const { return m_askNamedVersion; }
    void setAskNamedVersion(bool value) override;
    // Group edited as one continuous text; none = off.
    std::optional<QString> composeGroup() const { return m_composeGroup; }
    void setComposeGroup(const std::optional<QString>& value);
    bool showUnlock() const { return m_showUnlock; }
    void setShowUnlock(bool value) override;

    // ----- opening sheets, links and windows (`Opener`; AppStateLinks.cpp)
    void open(LibrarySheet* sheet) override;
    void openLink(const QString& title, LibrarySheet* source) override;
    void openWindow(const QString& identifier, const QString& value = {}) override;

    // ===== The lock's actions (`LockActions`; AppStateLock.cpp). They hold the state weakly.
    void withLockReady(const std::function<void()>& action) override;
    void requestUnlock() override;
    void runPendingLockAction() override;
    void lockSheet(LibrarySheet* sheet) override;
    void removeLock(LibrarySheet* sheet) override;
    void lockGroup(const QString& groupPath) override;
    void unlockGroup(const QString& groupPath) override;
    // Locks the library when the screen locks or the machine goes to sleep.
    void observeScreenLock(QDBusConnection session, QDBusConnection system);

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

    // The actions on sheets and groups (`SheetActions`).
    void newSheet() override;
    void newSheetFromTemplate(const QString& templatePath) override;
    void renameGroup(const QString& groupPath, const QString& newName) override;
    void deleteGroup(const QString& groupPath) override;
    void move(const QStringList& ids, const QString& groupPath) override;
    void toggleFavorite(LibrarySheet* sheet) override;
    void trash(LibrarySheet* sheet) override;
    void deleteForever(LibrarySheet* sheet) override;
    void emptyTrash() override;
    void reorder(const QStringList& ids, LibrarySheet* target) override;
    void freezeOrder(const QString& groupPath) override;
    void saveVersion() override;
    void splitSheet(LibrarySheet* sheet, qsizetype at) override;
    void joinNext() override;

    // Opens the smart group editor on a smart group made of the search and the sidebar item.
    void saveSearchAsSmartGroup();
    void shiftCurrent(qint64 by);
    // The sheet list's order for a sort key: `SheetListOrder::sorted`.
    static QList<LibrarySheet*> sorted(const QList<LibrarySheet*>& sheets, const QString& sortKey);

    // The saved version shown in the version preview.
    std::optional<LibraryStore::SheetVersion> previewVersion() const { return m_previewVersion; }
    void setPreviewVersion(const std::optional<LibraryStore::SheetVersion>& value) override;
    void saveNamedVersion(const QString& name);
    // The current text is saved and kept as a version, then the editor of the sheet gets the
    // version's text as an edit that does not count as writing. A version that cannot be read
    // is refused.
    void restoreVersion(const LibraryStore::SheetVersion& version);

    // The writing sprint (`Sprints`).
    std::optional<Sprint> sprint() const override { return m_sprint; }
    // Set when a sprint ends; its dialog clears it.
    std::optional<SprintResult> sprintResult() const { return m_sprintResult; }
    void setSprintResult(const std::optional<SprintResult>& value);
    qint64 sprintWords() const override;
    void startSprint(qint64 minutes, std::optional<qint64> goal, bool focus) override;
    void finishSprint(bool completed) override;
    void followSprint(QObject* context, const std::function<void()>& changed,
                      const std::function<void()>& counted) override;
    // Plays a named system sound ("Glass" for a sprint that ran its length); set by the
    // windows, silent without.
    std::function<void(const QString&)> playSound;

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
