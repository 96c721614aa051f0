#pragma once

#include <QWidget>

class LibraryStore;
class Opener;
class EmptyStateView;
class LibrarySheet;
class LinkGraphCanvas;
class LinkGraphModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QStackedLayout;
class QToolButton;

// The window "Mapa odkazů": a toolbar with the scope, the two switches, the counts and
// "Znovu rozmístit"; the drawing (or the empty state); and the legend. The graph is built when
// the window is made and rebuilt on each change of scope or switch; it does not follow later
// edits until "Znovu rozmístit". A click on a node opens its sheet in the main window.
class LinkGraphView : public QWidget {
    Q_OBJECT
public:
    explicit LinkGraphView(LibraryStore& library, Opener& opener, QWidget* parent = nullptr);

    LinkGraphModel& model() const { return *m_model; }
    LinkGraphCanvas* canvas() const { return m_canvas; }
    QComboBox* scopePicker() const { return m_scope; }
    QCheckBox* entitiesBox() const { return m_entities; }
    QCheckBox* orphansBox() const { return m_orphans; }
    QLabel* countsLabel() const { return m_counts; }
    EmptyStateView* emptyState() const { return m_empty; }
    QProgressBar* progress() const { return m_progress; }

    // Selects the sheet in the main window and brings that window to the front.
    void open(LibrarySheet* sheet);

protected:
    // A window shown again draws the library as it is now.
    void showEvent(QShowEvent* event) override;

private:
    void fillScopes();
    void refresh();

    LibraryStore& m_library;
    Opener& m_opener;
    LinkGraphModel* m_model = nullptr;
    QComboBox* m_scope = nullptr;
    QCheckBox* m_entities = nullptr;
    QCheckBox* m_orphans = nullptr;
    QLabel* m_counts = nullptr;
    QStackedLayout* m_stack = nullptr;
    LinkGraphCanvas* m_canvas = nullptr;
    EmptyStateView* m_empty = nullptr;
    QProgressBar* m_progress = nullptr;
    bool m_shownBefore = false;
};
