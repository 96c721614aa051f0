#pragma once

#include "library/LibraryStore.h"
#include "shell/SidebarItem.h"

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

    // An action that waits for the lock key or the first lock set-up.
    std::function<void()> pendingLockAction;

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
