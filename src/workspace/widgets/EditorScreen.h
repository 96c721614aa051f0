#pragma once

#include "editor/EditorStyle.h"
#include "workspace/EditorScreenLayout.h"

#include <QPointer>
#include <QWidget>

class AppState;
class BoardView;
class CompositeEditor;
class ConflictBanner;
class SaveProblemBanner;
class EditCycleBinding;
class EditorSettings;
class EmptyStateView;
class ExportMenu;
class LibrarySheet;
class MarkdownEditor;
class OutlineRail;
class PreviewView;
class WordCountPill;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStackedLayout;
class QToolBar;
class QToolButton;

// The editor column of the main window: the selected sheet in its editor with the outline
// rail beside it and the pills over it, the locked placeholder of a sealed sheet or an
// invitation to pick or write a sheet, under a toolbar of the sheet's controls. The whole
// screen takes the light or dark scheme the editor theme demands. It keeps nothing of its
// own: every change of the sheet, the state or a setting is shown by deriving the layout
// again.
class EditorScreen : public QWidget {
    Q_OBJECT
public:
    explicit EditorScreen(AppState& state, QWidget* parent = nullptr);
    ~EditorScreen() override;

    // The main window hands over the selected sheet (or none) whenever the selection changes.
    void setSheet(LibrarySheet* sheet);
    LibrarySheet* sheet() const;

    const EditorScreenLayout& currentLayout() const { return m_layout; }
    const EditorStyle& style() const;
    // The scheme the theme demands: dark (true), light (false) or none (the system's).
    std::optional<bool> themeScheme() const;

    // Parts, for the views that join the screen later and for tests.
    QToolBar* toolBar() const { return m_toolBar; }
    // Where the word-count pill goes, first in the toolbar.
    QWidget* wordCountPlace() const { return m_wordCountPlace; }
    QAction* previewToggle() const { return m_previewToggle; }
    QAction* focusToggle() const { return m_focusToggle; }
    QAction* inspectorToggle() const { return m_inspectorToggle; }
    QMenu* moreMenu() const { return m_moreMenu; }
    WordCountPill* wordCountPill() const { return m_wordCountPill; }
    ExportMenu* exportMenu() const { return m_exportMenu; }
    QAction* exportAction() const { return m_exportAction; }
    // The visible one of the three kinds of content, or nothing.
    MarkdownEditor* editor() const;
    QWidget* lockedPlaceholder() const;
    EmptyStateView* emptyState() const;
    // The outline rail while it is shown.
    OutlineRail* outline() const;
    QWidget* trashPill() const;
    QPushButton* revisionPill() const;
    // The sync-conflict notice while it is shown.
    ConflictBanner* conflictBanner() const;
    // The notice of a save the disk refused, while it is shown.
    SaveProblemBanner* saveProblemBanner() const;
    // The board of cards while it fills the area.
    BoardView* board() const;
    // Continuous reading while it fills the area.
    CompositeEditor* composite() const;
    // The preview while it lies over the editor.
    PreviewView* preview() const { return m_preview; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolBar();
    void buildEmptyState();
    void buildPills();
    void refresh();
    void refreshContent();
    void refreshOutline(bool animated);
    void refreshPreview();
    void slideRail(OutlineRail* rail, bool in);
    void refreshToolBar();
    void rebuildMoreMenu();
    void placePills();
    // Shows the outline rail only while the text beside it keeps a readable width.
    void fitOutline();
    void observeSheet(LibrarySheet* sheet);

    AppState& m_state;
    QPointer<LibrarySheet> m_sheet;
    EditorSettings* m_settings = nullptr;
    EditorScreenLayout m_layout;
    bool m_animateOutline = false;
    QList<QMetaObject::Connection> m_sheetConnections;

    QToolBar* m_toolBar = nullptr;
    QWidget* m_wordCountPlace = nullptr;
    QAction* m_previewToggle = nullptr;
    QAction* m_focusToggle = nullptr;
    QAction* m_inspectorToggle = nullptr;
    QToolButton* m_moreButton = nullptr;
    QMenu* m_moreMenu = nullptr;
    WordCountPill* m_wordCountPill = nullptr;
    ExportMenu* m_exportMenu = nullptr;
    QAction* m_exportAction = nullptr;

    QWidget* m_body = nullptr;
    QStackedLayout* m_pages = nullptr;
    EmptyStateView* m_empty = nullptr;
    QWidget* m_locked = nullptr;
    QWidget* m_sheetPage = nullptr;
    MarkdownEditor* m_editor = nullptr;
    // The edit cycle of the editor, its child.
    EditCycleBinding* m_cycle = nullptr;
    OutlineRail* m_outline = nullptr;
    PreviewView* m_preview = nullptr;
    QWidget* m_trashPill = nullptr;
    QPushButton* m_revisionPill = nullptr;
    ConflictBanner* m_banner = nullptr;
    SaveProblemBanner* m_saveProblem = nullptr;
    BoardView* m_board = nullptr;
    CompositeEditor* m_composite = nullptr;
};
