#pragma once

#include "editor/EditorStyle.h"
#include "editor/widgets/EditCycleBinding.h"
#include "editor/widgets/MarkdownEditor.h"
#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"

#include <QPointer>
#include <QSize>
#include <memory>

// The editor of a sheet as the main window's editor screen builds it and hands it its inputs:
// the settings' style, the store's change entry, the primary editor, and the sheet's folder,
// against which relative image links resolve and whose thumbnails sit in the margin.
inline std::unique_ptr<MarkdownEditor> screenEditor(LibraryStore* store, LibrarySheet* sheet,
                                                    const QString& folder, const EditorStyle& style,
                                                    QSize size)
{
    MarkdownEditor::Inputs inputs;
    inputs.sheet = sheet;
    inputs.style = style;
    inputs.isPrimary = true;
    inputs.store = store;
    inputs.imageBase = store->url(folder);
    const QPointer<LibraryStore> target(store);
    inputs.onEdit = [target](LibrarySheet* edited) {
        if (target)
            target->contentChanged(edited);
    };
    auto editor = std::make_unique<MarkdownEditor>(style);
    EditCycleBinding::attach(editor.get());
    editor->resize(size);
    editor->show();
    editor->apply(inputs);
    if (auto* binding = editor->findChild<EditCycleBinding*>())
        binding->refresh();
    return editor;
}
