#pragma once

#include <QPointer>
#include <QStringList>
#include <QTabWidget>

class AppState;
class NotesPanel;
class TagEditor;

// The panels of the inspector column for the selected sheet: the overview with its tags and
// the notes. The tab follows `AppState::inspectorTab`. The notes panel exists only while its
// tab is shown in an open inspector; another sheet gets a new panel, the old one going first
// so that it writes its pending notes to its own sheet.
class InspectorPanels : public QTabWidget {
    Q_OBJECT
public:
    explicit InspectorPanels(AppState& state, QWidget* parent = nullptr);

    static const QString overviewTab;
    static const QString notesTab;

    // A panel of another folder (the style panel) joins as a tab named `tabName`, the value
    // `AppState::inspectorTab` takes while it is shown.
    void addPanelTab(QWidget* panel, const QString& title, const QString& tabName);
    // A section of another folder (the goals) that stays at the top of the overview, above
    // what is shown for the sheet.
    void addOverviewSection(QWidget* section);

    NotesPanel* notesPanel() const;
    TagEditor* tagEditor() const;

private:
    void showTab();
    void refreshOverview();
    void refreshNotes();

    AppState& m_state;
    QStringList m_tabNames;
    QWidget* m_overview = nullptr;
    int m_overviewSections = 0;
    QWidget* m_notes = nullptr;
    QPointer<TagEditor> m_tagEditor;
    QPointer<NotesPanel> m_notesPanel;
    QPointer<QWidget> m_overviewContent;
};
