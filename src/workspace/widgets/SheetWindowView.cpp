/*
 * Shows the sheet that a stored target resolves to, and looks it up in the library again on each
 * refresh instead of holding on to a pointer. refresh() rewires the sheet's signals to itself and
 * leaves exactly one child in place, an editor or a placeholder. The path has to be stored before
 * the constructor's first refresh, because the lookup starts from it. An event filter on the
 * application runs beside this and flushes the sheet when a top-level widget gets a close event.
 */
#include "workspace/widgets/SheetWindowView.h"

#include "library/LibraryStore.h"
#include "navigation/MenuText.h"
#include "shell/widgets/EmptyStateView.h"
#include "workspace/widgets/StyledEditor.h"

#include <QApplication>
#include <QEvent>
#include <QVBoxLayout>

SheetWindowView::SheetWindowView(LibraryStore& library, SheetActions& actions, LockActions& lock,
                                 Opener& opener, const QString& relPath, QWidget* parent)
    : QWidget(parent, parent ? Qt::WindowFlags() : Qt::Window), m_library(library), m_actions(actions),
      m_lock(lock), m_opener(opener)
{
    m_target.relPath = relPath;
    setMinimumSize(420, 300);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&library, &LibraryStore::sheetsChanged, this, &SheetWindowView::refresh);
    // Closing any window of the application leaves this sheet saved under its final name.
    qApp->installEventFilter(this);
    refresh();
}

SheetWindowView::~SheetWindowView() = default;

LibrarySheet* SheetWindowView::sheet() const
{
    return m_target.lookup(m_library);
}

bool SheetWindowView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow())
        SecondEditors::flush(m_library, sheet());
    return QWidget::eventFilter(watched, event);
}

void SheetWindowView::refresh()
{
    LibrarySheet* found = sheet();
    // The lookup can return another object than last time, so the old connections go first.
    // Without this each run would add a further set, and one signal would start several refreshes.
    for (const auto& connection : std::as_const(m_sheetConnections))
        disconnect(connection);
    m_sheetConnections.clear();
    if (found) {
        for (auto signal : {&LibrarySheet::trashedChanged, &LibrarySheet::relPathChanged,
                            &LibrarySheet::contentChanged, &LibrarySheet::textStatsChanged})
            m_sheetConnections << connect(found, signal, this, &SheetWindowView::refresh);
    }
    if (found && !found->trashed()) {
        m_target.shown(*found);
        delete std::exchange(m_placeholder, nullptr);
        // An editor keeps the sheet it was built with, so a different sheet object needs a new
        // editor, while a rename of the same object leaves the editor alone.
        if (m_editor && m_editor->sheet() != found)
            delete std::exchange(m_editor, nullptr);
        if (!m_editor) {
            m_editor = new StyledEditor(m_library, m_actions, m_lock, m_opener, found, StyledEditor::Options(), this);
            layout()->addWidget(m_editor);
        }
        m_subtitle = SecondEditors::windowSubtitle(*found);
        setWindowTitle(MenuText::windowTitle(found->title() + QStringLiteral(" — ") + m_subtitle));
        return;
    }
    delete std::exchange(m_editor, nullptr);
    if (!m_placeholder) {
        m_placeholder = new EmptyStateView(QStringLiteral("doc.questionmark"), tr("List není k dispozici"),
                                           tr("Mohl být přesunut do koše nebo smazán."));
        layout()->addWidget(m_placeholder);
    }
    m_subtitle.clear();
    setWindowTitle(tr("List není k dispozici"));
}
