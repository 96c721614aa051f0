/*
 * Holds the second editor and the splitter that makes room for it. EditorSplit listens to the
 * state and the library and derives in refresh() whether a pane is due: it creates one, gives the
 * existing one another sheet or removes it. The pane's buttons do not touch the splitter; they go
 * through SecondEditors with the state. Within the pane, setSheet() replaces the editor and the
 * signal connections together, and refreshHeader() fills the labels from the sheet.
 */
#include "workspace/widgets/SecondaryEditorPane.h"

#include "library/LibrarySheet.h"
#include "platform/widgets/SymbolIcon.h"
#include "shell/AppState.h"
#include "text/TextTools.h"
#include "workspace/SecondEditors.h"
#include "workspace/widgets/StyledEditor.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QIcon symbol(const QString& name, const QString& themeName)
{
    return SymbolIcon::icon(name, themeName);
}

} // namespace

SecondaryEditorPane::SecondaryEditorPane(AppState& state, LibrarySheet* sheet, QWidget* parent)
    : QWidget(parent), m_state(state)
{
    setMinimumWidth(280);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("secondaryHeader"));
    header->setStyleSheet(
        QStringLiteral("#secondaryHeader { background: palette(window); border-bottom: 1px solid "
                       "palette(mid); }"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(8);
    auto* icon = new QLabel(header);
    icon->setPixmap(symbol(QStringLiteral("rectangle.split.2x1"), QStringLiteral("view-split-left-right"))
                        .pixmap(16, 16));
    row->addWidget(icon);
    m_title = new QLabel(header);
    m_title->setTextFormat(Qt::PlainText);
    QFont semibold = m_title->font();
    semibold.setWeight(QFont::DemiBold);
    m_title->setFont(semibold);
    row->addWidget(m_title, 1);
    m_words = new QLabel(header);
    m_words->setForegroundRole(QPalette::PlaceholderText);
    row->addWidget(m_words);
    m_swap = new QToolButton(header);
    m_swap->setAutoRaise(true);
    m_swap->setIcon(symbol(QStringLiteral("arrow.left.arrow.right"), QStringLiteral("exchange-positions")));
    m_swap->setText(tr("Prohodit"));
    m_swap->setToolTip(tr("Prohodit s hlavním editorem"));
    // The one state object fills both parameters of the call.
    connect(m_swap, &QToolButton::clicked, this, [this] { SecondEditors::swap(m_state, m_state); });
    row->addWidget(m_swap);
    m_close = new QToolButton(header);
    m_close->setAutoRaise(true);
    m_close->setIcon(symbol(QStringLiteral("xmark"), QStringLiteral("window-close")));
    m_close->setText(tr("Zavřít"));
    m_close->setToolTip(tr("Zavřít vedlejší editor"));
    connect(m_close, &QToolButton::clicked, this, [this] { SecondEditors::close(m_state); });
    row->addWidget(m_close);
    column->addWidget(header);
    // Last, because it appends the editor to the column under the header and writes to the title
    // and word labels, which must exist by now.
    setSheet(sheet);
}

void SecondaryEditorPane::setSheet(LibrarySheet* sheet)
{
    // EditorSplit calls this on each change of the library's sheets, mostly with the same sheet;
    // returning here keeps the editor in use instead of building a new one under the writer's
    // hands.
    if (m_editor && m_sheet == sheet)
        return;
    m_sheet = sheet;
    // The old sheet may live on after the switch. Left connected, it would go on refreshing this
    // header, and a return to it would connect it twice.
    for (const auto& connection : std::as_const(m_sheetConnections))
        disconnect(connection);
    m_sheetConnections.clear();
    // Gone before the new editor is added, so the column never holds two.
    delete m_editor;
    m_editor = nullptr;
    if (sheet) {
        // Both signals lead to the same refresh, since the header shows the title as well as the
        // word count.
        for (auto signal : {&LibrarySheet::contentChanged, &LibrarySheet::textStatsChanged})
            m_sheetConnections << connect(sheet, signal, this, &SecondaryEditorPane::refreshHeader);
        StyledEditor::Options options;
        m_editor = new StyledEditor(m_state.library(), m_state, m_state, m_state, sheet, options, this);
        layout()->addWidget(m_editor);
    }
    refreshHeader();
}

void SecondaryEditorPane::refreshHeader()
{
    m_title->setText(m_sheet ? m_sheet->title() : QString());
    m_words->setText(m_sheet ? TextTools::num(m_sheet->textStats().words) + tr(" sl.") : QString());
}

EditorSplit::EditorSplit(AppState& state, QWidget* editorScreen, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), m_state(state)
{
    // Together with the minimum widths of 320 here and 280 in the pane, this keeps the handle from
    // dragging either side away to nothing.
    setChildrenCollapsible(false);
    editorScreen->setMinimumWidth(320);
    addWidget(editorScreen);
    setStretchFactor(0, 1);
    connect(&state, &AppState::secondarySheetIDChanged, this, &EditorSplit::refresh);
    connect(&state, &AppState::researchURLChanged, this, &EditorSplit::refresh);
    connect(&state.library(), &LibraryStore::sheetsChanged, this, &EditorSplit::refresh);
    // The state may already name a second sheet when the window is built, and no signal would
    // announce it.
    refresh();
}

void EditorSplit::refresh()
{
    // A research file, when one is shown beside the editor, takes this place.
    LibrarySheet* sheet = m_state.researchURL().isEmpty() ? m_state.secondarySheet() : nullptr;
    if (!sheet) {
        // Later: the pane's own close button may be what asked.
        if (m_pane) {
            // Hidden at once because the deletion waits for the event loop; until then the pane
            // would still take up its half.
            m_pane->hide();
            m_pane->deleteLater();
        }
        // Cleared without waiting for the deletion, so pane() reports none and a refresh in
        // between builds a new pane instead of reusing the dying one.
        m_pane = nullptr;
        return;
    }
    if (!m_pane) {
        m_pane = new SecondaryEditorPane(m_state, sheet, this);
        addWidget(m_pane);
        setStretchFactor(1, 1);
        // The splitter may not have its real width yet, so at least 800 is assumed. Only the
        // proportion matters, as the splitter fits the sizes to its own width: 1001 is split into
        // 500 and 501, a width of 300 into 400 and 400.
        const int total = std::max(width(), 800);
        setSizes({total / 2, total - total / 2});
    } else {
        // The pane stays and only its sheet changes, so the split the user dragged is kept.
        m_pane->setSheet(sheet);
    }
}
