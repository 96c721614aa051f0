/*
 * Hosts a Markdown editor for one sheet and swaps it for a placeholder while the sheet is sealed.
 * The constructor, the settings' style signal, the sheet's sealed signal and the option setters
 * all end in refresh(), which applies the theme, creates the child that is needed, deletes the
 * other and hands the editor a complete new set of inputs. Those inputs come from editorInputs(),
 * which is static and works from its arguments alone, so it can be used without an instance.
 */
#include "workspace/widgets/StyledEditor.h"

#include "editor/widgets/EditCycleBinding.h"
#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "shell/LockActions.h"
#include "shell/Opener.h"
#include "shell/SheetActions.h"
#include "workspace/EditorSettings.h"
#include "workspace/widgets/LockedSheetPlaceholder.h"
#include "workspace/widgets/ThemeScheme.h"

#include <QPainter>
#include <QVBoxLayout>

MarkdownEditor::Inputs StyledEditor::editorInputs(LibraryStore& library, SheetActions& actions,
                                                  LibrarySheet* sheet, const EditorStyle& style,
                                                  const Options& options)
{
    LibraryStore* store = &library;
    MarkdownEditor::Inputs inputs;
    inputs.sheet = sheet;
    inputs.style = style;
    inputs.focusMode = options.focusMode;
    inputs.typewriter = options.typewriter;
    if (options.onEdit) {
        inputs.onEdit = options.onEdit;
    } else {
        // The guarded pointer turns null when the store is destroyed, so an edit reported after
        // that is dropped.
        const QPointer<LibraryStore> target(store);
        inputs.onEdit = [target](LibrarySheet* edited) {
            if (target)
                target->contentChanged(edited);
        };
    }
    if (sheet) {
        const QString relPath = sheet->relPath();
        // The base is the part before the last slash: "a/b/c.md" has it at index 3 and gives
        // "a/b", while "c.md" gives -1 and so an empty path.
        const qsizetype slash = relPath.lastIndexOf(u'/');
        inputs.imageBase = store->url(slash < 0 ? QString() : relPath.first(slash));
    }
    // The inner sheet hides the outer one, so the picture is stored for the sheet passed in at the
    // call.
    inputs.onImage = [target = QPointer<LibraryStore>(store)](
                         LibrarySheet* sheet, const LibraryImageSource& source) -> std::optional<QString> {
        if (!target || !sheet)
            return std::nullopt;
        return target->storeImage(sheet, source);
    };
    if (!options.composite) {
        // The actions live as long as the store they act on.
        inputs.onSplit = [alive = QPointer<LibraryStore>(store), actions = &actions](LibrarySheet* split,
                                                                                     int location) {
            if (alive)
                actions->splitSheet(split, location);
        };
    }
    inputs.isPrimary = options.isPrimary;
    inputs.composite = options.composite;
    inputs.dividerTitles = options.dividerTitles;
    inputs.store = store;
    return inputs;
}

StyledEditor::StyledEditor(LibraryStore& library, SheetActions& actions, LockActions& lock, Opener& opener,
                           LibrarySheet* sheet, const Options& options, QWidget* parent)
    : QWidget(parent), m_library(library), m_actions(actions), m_lock(lock), m_opener(opener), m_sheet(sheet),
      m_options(options), m_settings(new EditorSettings(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(m_settings, &EditorSettings::styleChanged, this, &StyledEditor::refresh);
    if (sheet)
        connect(sheet, &LibrarySheet::sealedChanged, this, &StyledEditor::refresh);
    refresh();
}

StyledEditor::~StyledEditor() = default;

const EditorStyle& StyledEditor::style() const
{
    return m_settings->style();
}

void StyledEditor::setFocusMode(bool on)
{
    if (m_options.focusMode == on)
        return;
    m_options.focusMode = on;
    refresh();
}

void StyledEditor::setTypewriter(bool on)
{
    if (m_options.typewriter == on)
        return;
    m_options.typewriter = on;
    refresh();
}

void StyledEditor::setDividerTitles(const QStringList& titles)
{
    if (m_options.dividerTitles == titles)
        return;
    m_options.dividerTitles = titles;
    refresh();
}

void StyledEditor::refresh()
{
    const EditorStyle& style = m_settings->style();
    ThemeScheme::apply(this, style.theme);
    // paintEvent() takes its colour from the settings, so a repaint is requested here rather than
    // left to the palette change.
    update();
    // The guarded pointer is null without a sheet and once the sheet is destroyed; then only the
    // theme is applied and existing children stay as they are.
    if (!m_sheet)
        return;
    if (m_sheet->sealed()) {
        delete m_editor; // and its edit cycle with it
        // Both pointers are cleared because the test for a missing editor further down decides
        // whether an unlocked sheet gets a new editor and cycle.
        m_editor = nullptr;
        m_cycle = nullptr;
        if (!m_locked) {
            m_locked = new LockedSheetPlaceholder(m_sheet, this, &m_library, &m_lock);
            layout()->addWidget(m_locked);
        }
        return;
    }
    delete m_locked;
    m_locked = nullptr;
    if (!m_editor) {
        m_editor = new MarkdownEditor(style, this);
        m_cycle = EditCycleBinding::attach(m_editor);
        // The lambda holds the opener's address, so the opener must outlive this editor.
        m_cycle->setLinkOpener(
            [opener = &m_opener](const QString& title, LibrarySheet* source) { opener->openLink(title, source); });
        layout()->addWidget(m_editor);
    }
    m_editor->apply(editorInputs(m_library, m_actions, m_sheet, style, m_options));
    m_cycle->refresh();
}

void StyledEditor::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ThemeScheme::background(m_settings->style().theme, this));
}

LibrarySheet* StyledEditor::sheet() const
{
    return m_sheet;
}
