/*
 * Shows one tab's view for the selected sheet, or a placeholder. Changes of the tab, the
 * selection, the sheet list or the inspector's visibility all arrive at refresh, which compares
 * the wanted tab and sheet with those of the present view and then keeps it, hands it the sheet or
 * replaces it. Tabs are described by their factories, so a panel joins through addTab without this
 * class knowing its type. m_tabs and m_tabButtons run in parallel and are matched by index.
 */
#include "inspector/widgets/DashboardView.h"

#include "navigation/widgets/FlowLayout.h"
#include "navigation/widgets/NotesPanel.h"
#include "shell/AppState.h"
#include "shell/widgets/EmptyStateView.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The same spellings appear in tabOrder below and have to agree with it, or these tabs would lose
// their places in the row.
const QString DashboardView::overviewTab = QStringLiteral("prehled");
const QString DashboardView::notesTab = QStringLiteral("poznamky");

namespace {

const QStringList tabOrder = {QStringLiteral("prehled"), QStringLiteral("poznamky"), QStringLiteral("styl"),
                              QStringLiteral("podklady"), QStringLiteral("asistent")};

// A name that is not in the list ranks after all the listed ones: "styl" gives 2, an unknown name
// gives 5.
qsizetype orderOf(const QString& name)
{
    const qsizetype at = tabOrder.indexOf(name);
    return at < 0 ? tabOrder.size() : at;
}

} // namespace

DashboardView::DashboardView(AppState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The tabs wrap to a second row in a narrow column rather than lie over one another.
    auto* tabRow = new QVBoxLayout;
    tabRow->setContentsMargins(4, 8, 4, 8);
    m_tabRow = new FlowLayout(0);
    tabRow->addLayout(m_tabRow);
    layout->addLayout(tabRow);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    layout->addWidget(divider);
    m_stack = new QStackedWidget(this);
    m_placeholder = new EmptyStateView(QStringLiteral("text-x-generic"), tr("Žádný list"), std::nullopt,
                                       std::nullopt, {}, m_stack);
    m_host = new QWidget(m_stack);
    auto* hostLayout = new QVBoxLayout(m_host);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_placeholder);
    m_stack->addWidget(m_host);
    layout->addWidget(m_stack, 1);
    // Made by hand rather than exclusive: a tab value that names no tab marks none.
    m_buttons = new QButtonGroup(this);
    m_buttons->setExclusive(false);

    // addTab rebuilds the buttons and refreshes at once, so the tab row, the stack, the host and
    // the button group must all exist by now. The state is passed three times because it serves as
    // the opener, the sheet actions and the panels.
    addTab(
        {overviewTab, tr("Přehled"), tr("Přehled"),
         [this](LibrarySheet* sheet, QWidget* parent) {
             auto* overview =
                 new DashboardContent(m_state.library(), m_state, m_state, m_state, m_sections, parent);
             overview->setSheet(sheet);
             return overview;
         },
         [](QWidget* view, LibrarySheet* sheet) { static_cast<DashboardContent*>(view)->setSheet(sheet); }});
    // With no follow function, each change of sheet makes a new panel.
    addTab({notesTab,
            tr("Poznámky"),
            tr("Poznámky"),
            [this](LibrarySheet* sheet, QWidget* parent) {
                return new NotesPanel(m_state.library(), sheet, parent);
            },
            {}});

    // These signals may come when nothing relevant has changed; refresh then returns early and
    // leaves the view alone.
    connect(&state, &AppState::inspectorTabChanged, this, &DashboardView::refresh);
    connect(&state, &AppState::showDashboardChanged, this, &DashboardView::refresh);
    connect(&state, &AppState::selectedSheetIDChanged, this, &DashboardView::refresh);
    connect(&state.library(), &LibraryStore::sheetsChanged, this, &DashboardView::refresh);
    // Pending notes are written before the program ends.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        // Looked up at this moment rather than kept, because refresh replaces the panel as tabs
        // and sheets change.
        if (NotesPanel* notes = notesPanel())
            notes->flush();
    });
    refresh();
}

void DashboardView::addTab(const Tab& tab)
{
    qsizetype at = 0;
    // Goes past tabs of equal rank too, so tabs with unlisted names keep the order in which they
    // were added. With overview, notes and "asistent" present, "styl" goes in at index 2, before
    // "asistent".
    while (at < m_tabs.size() && orderOf(m_tabs.at(at).name) <= orderOf(tab.name))
        ++at;
    m_tabs.insert(at, tab);
    rebuildTabRow();
    refresh();
}

void DashboardView::addOverviewSection(const OverviewSection& section)
{
    m_sections << section;
    // An overview made before sees the section from its next making on: start it anew now.
    if (overview()) {
        // Deleting the view also clears the guarded pointer, so refresh finds none and cannot
        // return early for an unchanged sheet.
        delete m_view;
        refresh();
    }
}

// Makes one button for each tab in the order of m_tabs, which refresh and tabButton rely on. The
// new buttons are unmarked until the refresh that follows in addTab.
void DashboardView::rebuildTabRow()
{
    for (QToolButton* button : std::as_const(m_tabButtons))
        delete button;
    m_tabButtons.clear();
    for (const Tab& tab : std::as_const(m_tabs)) {
        auto* button = new QToolButton(this);
        button->setText(tab.title);
        button->setToolTip(tab.help);
        button->setCheckable(true);
        button->setAutoRaise(true);
        // Five tabs share the narrow column: a smaller face keeps every title whole.
        QFont face = button->font();
        face.setPointSizeF(face.pointSizeF() * 0.85);
        button->setFont(face);
        // Copied for the handler, since a reference into m_tabs would not survive a later
        // insertion.
        const QString name = tab.name;
        // A click flips a checkable button by itself, so a click on the chosen tab would unmark
        // it. The direct refresh restores the mark even when the state's value stays the same.
        connect(button, &QToolButton::clicked, this, [this, name] {
            m_state.setInspectorTab(name);
            refresh();
        });
        m_buttons->addButton(button);
        m_tabRow->addWidget(button);
        m_tabButtons << button;
    }
}

// Needs at least one tab, which the constructor provides before anything else can ask. The
// fallback is the overview, because it has the lowest rank and was added first.
const DashboardView::Tab& DashboardView::chosenTab() const
{
    for (const Tab& tab : m_tabs) {
        if (tab.name == m_state.inspectorTab())
            return tab;
    }
    return m_tabs.first();
}

void DashboardView::refresh()
{
    for (int i = 0; i < m_tabButtons.size(); ++i)
        m_tabButtons[i]->setChecked(m_tabs.at(i).name == m_state.inspectorTab());
    // A hidden inspector counts as having no sheet, so its view is deleted and not just covered.
    LibrarySheet* sheet = m_state.showDashboard() ? m_state.currentSheet() : nullptr;
    const Tab& tab = chosenTab();
    // follow runs only when the view was made by this same tab, which is what lets a tab cast the
    // view to its own type. Going from one sheet to another keeps the overview but falls through
    // to a new panel for the notes.
    if (m_view && m_viewTab == tab.name && sheet) {
        if (m_viewSheet == sheet)
            return;
        if (tab.follow) {
            tab.follow(m_view, sheet);
            m_viewSheet = sheet;
            return;
        }
    }
    // The old view goes first: it stores what it holds for its own sheet.
    delete m_view;
    m_viewSheet = sheet;
    m_viewTab = tab.name;
    if (!sheet) {
        m_stack->setCurrentWidget(m_placeholder);
        return;
    }
    m_view = tab.create(sheet, m_host);
    // The host's layout holds one view at a time, since the former one was deleted above.
    m_host->layout()->addWidget(m_view);
    m_stack->setCurrentWidget(m_host);
}

DashboardContent* DashboardView::overview() const
{
    return qobject_cast<DashboardContent*>(m_view.data());
}

NotesPanel* DashboardView::notesPanel() const
{
    return qobject_cast<NotesPanel*>(m_view.data());
}

// Gives null when another tab is shown, and also when the overview has no tag editor, as for a
// sheet in the trash.
TagEditor* DashboardView::tagEditor() const
{
    return overview() ? overview()->tagEditor() : nullptr;
}

bool DashboardView::showsPlaceholder() const
{
    return m_stack->currentWidget() == m_placeholder;
}

QToolButton* DashboardView::tabButton(const QString& name) const
{
    for (int i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs.at(i).name == name)
            return m_tabButtons.at(i);
    }
    return nullptr;
}
