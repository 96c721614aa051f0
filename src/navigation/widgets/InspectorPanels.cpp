/*
 * Keeps the inspector's tabs in step with the application state and builds their content for the
 * current sheet. A tab change by the user is written to the state, and a change of the state
 * selects the tab. Changes of the sheet or the library refresh both panels, and each refresh
 * returns early when it already shows the right sheet, so its editor survives. Tab names and tab
 * indexes run in parallel, which adding a tab must preserve.
 */
#include "navigation/widgets/InspectorPanels.h"

#include "library/LibraryStore.h"
#include "navigation/widgets/NotesPanel.h"
#include "navigation/widgets/TagEditor.h"
#include "shell/AppState.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

const QString InspectorPanels::overviewTab = QStringLiteral("prehled");
const QString InspectorPanels::notesTab = QStringLiteral("poznamky");

namespace {

// Returns the scroll area, which becomes the tab, and hands out the widget inside it. Later code
// relies on that widget having a vertical box layout.
QWidget* scrolled(QWidget* parent, QWidget*& content)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    content = new QWidget(scroll);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(content);
    return scroll;
}

} // namespace

InspectorPanels::InspectorPanels(AppState& state, QWidget* parent) : QTabWidget(parent), m_state(state)
{
    setDocumentMode(true);
    addTab(scrolled(this, m_overview), tr("Přehled"));
    addTab(scrolled(this, m_notes), tr("Poznámky"));
    m_tabNames = {overviewTab, notesTab};
    // Connected after the first tabs are added: adding the first one already changes the current
    // index, which would overwrite the tab held by the state.
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        m_state.setInspectorTab(m_tabNames.value(index, overviewTab));
        refreshNotes();
    });
    connect(&state, &AppState::inspectorTabChanged, this, &InspectorPanels::showTab);
    connect(&state, &AppState::showDashboardChanged, this, &InspectorPanels::refreshNotes);
    for (auto signal : {&AppState::selectedSheetIDChanged}) {
        connect(&state, signal, this, [this] {
            refreshOverview();
            refreshNotes();
        });
    }
    connect(&state.library(), &LibraryStore::sheetsChanged, this, [this] {
        refreshOverview();
        refreshNotes();
    });
    // Pending notes are written before the program ends.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (m_notesPanel)
            m_notesPanel->flush();
    });
    showTab();
    refreshOverview();
    refreshNotes();
}

NotesPanel* InspectorPanels::notesPanel() const
{
    return m_notesPanel;
}

TagEditor* InspectorPanels::tagEditor() const
{
    return m_tagEditor;
}

void InspectorPanels::addPanelTab(QWidget* panel, const QString& title, const QString& tabName)
{
    // The name goes in before the tab, so a change of index during the insertion finds it. Showing
    // the tab afterwards covers a state that named it before it existed.
    m_tabNames << tabName;
    addTab(panel, title);
    showTab();
}

void InspectorPanels::addOverviewSection(QWidget* section)
{
    auto* layout = static_cast<QVBoxLayout*>(m_overview->layout());
    // The counter places sections at 0, 1 and so on, in the order they were added and ahead of the
    // sheet's content, which is appended.
    layout->insertWidget(m_overviewSections++, section);
}

void InspectorPanels::showTab()
{
    // Tabs of panels the program does not have keep the current one.
    const int index = m_tabNames.indexOf(m_state.inspectorTab());
    if (index >= 0)
        setCurrentIndex(index);
}

void InspectorPanels::refreshOverview()
{
    LibrarySheet* sheet = m_state.currentSheet();
    // The editor carries its sheet as a property. While that sheet stays current and out of the
    // trash, a library change does not rebuild the editor under the user's hands.
    if (m_tagEditor && m_tagEditor->property("sheet").value<QObject*>() == sheet && sheet &&
        !sheet->trashed())
        return;
    delete m_overviewContent;
    m_tagEditor = nullptr;
    auto* content = new QWidget(m_overview);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(14, 14, 14, 14);
    if (sheet && !sheet->trashed()) {
        auto* title = new QLabel(tr("Štítky"), content);
        QFont bold = title->font();
        bold.setWeight(QFont::DemiBold);
        title->setFont(bold);
        layout->addWidget(title);
        m_tagEditor = new TagEditor(m_state, sheet, content);
        m_tagEditor->setProperty("sheet", QVariant::fromValue(static_cast<QObject*>(sheet)));
        layout->addWidget(m_tagEditor);
        // The connection belongs to this widget and outlives the content, so coming back to a
        // sheet would otherwise connect it twice.
        connect(sheet, &LibrarySheet::trashedChanged, this, &InspectorPanels::refreshOverview,
                Qt::UniqueConnection);
    }
    layout->addStretch(1);
    m_overview->layout()->addWidget(content);
    m_overviewContent = content;
}

void InspectorPanels::refreshNotes()
{
    // Index 1 is the notes tab. With another tab in front or the dashboard hidden the sheet counts
    // as null, which removes the panel.
    LibrarySheet* sheet = m_state.showDashboard() && currentIndex() == 1 ? m_state.currentSheet() : nullptr;
    if (m_notesPanel && m_notesPanel->sheet() == sheet)
        return;
    // The old panel goes first: it writes its pending notes to its own sheet.
    delete m_notesPanel;
    if (sheet) {
        m_notesPanel = new NotesPanel(m_state, sheet, m_notes);
        m_notes->layout()->addWidget(m_notesPanel);
    }
}
