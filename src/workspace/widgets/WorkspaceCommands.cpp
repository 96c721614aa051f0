#include "workspace/widgets/WorkspaceCommands.h"

#include "editor/EditorBus.h"
#include "editor/widgets/FindBar.h"
#include "editor/widgets/MarkdownEditor.h"
#include "editor/widgets/VelloraTextView.h"
#include "platform/Settings.h"
#include "shell/AppState.h"
#include "shell/CommandHandlers.h"

#include <QApplication>

namespace WorkspaceCommands {

namespace {

// The editor the find commands go to: the one that holds the keyboard focus, else the one
// last typed in, while it is shown in the active window.
MarkdownEditor* focusedEditor()
{
    if (MarkdownEditor* editor = MarkdownEditor::around(QApplication::focusWidget()))
        return editor;
    VelloraTextView* last = VelloraTextView::lastActive();
    if (last && last->isVisible() && last->window() == QApplication::activeWindow())
        return MarkdownEditor::around(last);
    return nullptr;
}

// Non-breaking spaces are shown by default, so the first use turns them off.
void flipInvisibles()
{
    Settings& settings = Settings::instance();
    const QString key = QStringLiteral("showInvisibles");
    settings.setValue(key, settings.isStored(key) ? !settings.boolValue(key) : false);
}

} // namespace

void add(CommandHandlers& handlers)
{
    using CommandTable::Command;
    using Context = CommandHandlers::Context;
    handlers.add(Command::find, [](const Context&) {
        if (MarkdownEditor* editor = focusedEditor())
            editor->findBar()->open();
    });
    handlers.add(Command::findNext, [](const Context&) {
        if (MarkdownEditor* editor = focusedEditor())
            editor->findBar()->findNext();
    });
    handlers.add(Command::findPrevious, [](const Context&) {
        if (MarkdownEditor* editor = focusedEditor())
            editor->findBar()->findPrevious();
    });
    handlers.add(Command::typography, [](const Context&) { EditorBus::postApplyTypography(); });
    // The Format menu, marking one's own text and splitting the sheet reach only the editor
    // that has the keyboard focus.
    for (const CommandTable::Entry& entry : CommandTable::entries()) {
        if (const QString format = CommandTable::formatAction(entry.command); !format.isEmpty())
            handlers.add(entry.command, [format](const Context&) { EditorBus::postFormat(format); });
    }
    handlers.add(Command::focusMode, [](const Context& at) { at.state.setFocusMode(!at.state.focusMode()); });
    handlers.add(Command::typewriter,
                 [](const Context& at) { at.state.setTypewriter(!at.state.typewriter()); });
    handlers.add(Command::outline, CommandHandlers::flipping(QStringLiteral("showOutline")));
    handlers.add(Command::preview, [](const Context& at) { at.state.setShowPreview(!at.state.showPreview()); });
    handlers.add(Command::compose, [](const Context& at) {
        at.state.setComposeGroup(at.state.composeGroup() ? std::nullopt : at.state.bookGroup());
    });
    handlers.add(Command::closeSecondary, [](const Context& at) { at.state.setSecondarySheetID({}); });
    handlers.add(Command::hideMarkup, CommandHandlers::flipping(QStringLiteral("hideMarkup")));
    handlers.add(Command::authorship, CommandHandlers::flipping(QStringLiteral("showAuthorship")));
    handlers.add(Command::invisibles, [](const Context&) { flipInvisibles(); });
}

} // namespace WorkspaceCommands
