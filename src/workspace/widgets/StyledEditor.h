#pragma once

#include "editor/EditorStyle.h"
#include "editor/widgets/MarkdownEditor.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class LibraryStore;
class LockActions;
class Opener;
class SheetActions;
class EditCycleBinding;
class EditorSettings;
class LibrarySheet;

// A sheet in the Markdown editor, configured from the editor settings, on the theme's
// background; a sealed sheet shows the locked placeholder instead, and the two swap as the
// sheet is unlocked or locked. Every editor but the main one is one of these; the main
// editor screen wires its editor the same way (`editorInputs`).
class StyledEditor : public QWidget {
    Q_OBJECT
public:
    struct Options {
        // The editor that notifications without a sheet id reach when no other was active.
        bool isPrimary = false;
        // Receives the edits in place of the store's change entry when given.
        std::function<void(LibrarySheet*)> onEdit;
        bool composite = false;
        QStringList dividerTitles;
        bool focusMode = false;
        bool typewriter = false;
    };

    // Wiki links followed in the editor go to `opener`.
    StyledEditor(LibraryStore& library, SheetActions& actions, LockActions& lock, Opener& opener,
                 LibrarySheet* sheet, const Options& options, QWidget* parent = nullptr);
    ~StyledEditor() override;

    // What the Markdown editor of a sheet is given: the style, the edits reported to the
    // store's change entry (or to `onEdit`), the sheet's folder for its pictures and the split
    // at the caret (not for a composite).
    static MarkdownEditor::Inputs editorInputs(LibraryStore& library, SheetActions& actions,
                                               LibrarySheet* sheet, const EditorStyle& style,
                                               const Options& options);

    LibrarySheet* sheet() const;
    const EditorStyle& style() const;
    void setFocusMode(bool on);
    void setTypewriter(bool on);
    // The titles of a composite's separator lines, which follow the parts' titles.
    void setDividerTitles(const QStringList& titles);

    // The editor, or nothing while the sheet is sealed.
    MarkdownEditor* editor() const { return m_editor; }
    // The placeholder while the sheet is sealed, else nothing.
    QWidget* lockedPlaceholder() const { return m_locked; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    LibraryStore& m_library;
    SheetActions& m_actions;
    LockActions& m_lock;
    Opener& m_opener;
    QPointer<LibrarySheet> m_sheet;
    Options m_options;
    EditorSettings* m_settings = nullptr;
    MarkdownEditor* m_editor = nullptr;
    // The edit cycle of the editor, its child.
    EditCycleBinding* m_cycle = nullptr;
    QWidget* m_locked = nullptr;
};
