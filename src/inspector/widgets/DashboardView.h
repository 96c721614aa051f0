#pragma once

#include "inspector/widgets/DashboardContent.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class AppState;
class LibrarySheet;
class NotesPanel;
class QButtonGroup;
class FlowLayout;
class QStackedWidget;
class QToolButton;

// The inspector column beside the editor: a row of tabs over the selected sheet and, below,
// the chosen tab's view. The chosen tab is `AppState::inspectorTab` ("prehled" at every
// launch); any value that names no tab shows the overview with no tab marked. A tab's view
// exists only while its tab is shown with a sheet in an open inspector; when the sheet
// changes, a view that follows sheets is given the new one, any other (the notes) is made
// anew, the old one going first so that it stores what it holds for its own sheet.
class DashboardView : public QWidget {
    Q_OBJECT
public:
    explicit DashboardView(AppState& state, QWidget* parent = nullptr);

    static const QString overviewTab;
    static const QString notesTab;

    // A tab of another folder's panel. `create` makes the view for a sheet; `follow`, when
    // given, hands an existing view the next sheet (otherwise each sheet gets a new view).
    // Tabs stand in the order overview, notes, style, research, assistant, whenever added.
    struct Tab {
        QString name; // the value of `AppState::inspectorTab`
        QString title;
        QString help;
        std::function<QWidget*(LibrarySheet* sheet, QWidget* parent)> create;
        std::function<void(QWidget* view, LibrarySheet* sheet)> follow;
    };
    void addTab(const Tab& tab);
    // A section of another folder in the overview (today's writing, the group's goal).
    void addOverviewSection(const OverviewSection& section);

    // The view shown now; none without a sheet or while the inspector is hidden.
    QWidget* currentView() const { return m_view; }
    DashboardContent* overview() const;
    NotesPanel* notesPanel() const;
    TagEditor* tagEditor() const;
    // The placeholder "Žádný list" is shown.
    bool showsPlaceholder() const;
    QToolButton* tabButton(const QString& name) const;

private:
    void refresh();
    void rebuildTabRow();
    const Tab& chosenTab() const;

    AppState& m_state;
    QList<Tab> m_tabs;
    QList<OverviewSection> m_sections;
    FlowLayout* m_tabRow = nullptr;
    QButtonGroup* m_buttons = nullptr;
    QList<QToolButton*> m_tabButtons;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_placeholder = nullptr;
    QWidget* m_host = nullptr;
    QPointer<QWidget> m_view;
    QString m_viewTab;
    QPointer<LibrarySheet> m_viewSheet;
};
