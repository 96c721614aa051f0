/*
 * Puts the given sheet into the shared state, builds a main window on that state and holds the
 * caller until the window is active and an editor on the sheet has the keyboard, so that key
 * presses sent next reach its text.
 */
#pragma once

#include "app/widgets/AppServices.h"
#include "app/widgets/MainWindow.h"
#include "editor/widgets/MarkdownEditor.h"
#include "editor/widgets/VelloraTextView.h"
#include "library/LibrarySheet.h"
#include "shell/AppState.h"

#include <QTest>
#include <memory>

// Opens the main window on `shown` at 1024×700 into `window`; answers its editor once the text
// has the keyboard, else nothing.
inline MarkdownEditor* showMainWindowOn(std::unique_ptr<MainWindow>& window, AppState& state,
                                        AppServices& services, LibrarySheet* shown)
{
    state.setSelectedSheetID(shown->id());
    window = std::make_unique<MainWindow>(state, services);
    window->resize(1024, 700);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        return nullptr;
    for (MarkdownEditor* editor : window->findChildren<MarkdownEditor*>()) {
        // Hidden editors are passed over, and the sheet is recognised by its text alone.
        if (editor->isVisible() && editor->textView()->text() == shown->content()) {
            const bool focused = QTest::qWaitFor([&] { return editor->textView()->hasFocus(); });
            return focused ? editor : nullptr;
        }
    }
    return nullptr;
}
