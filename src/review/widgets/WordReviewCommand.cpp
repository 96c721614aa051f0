/*
 * Turns the menu command into a review dialog: `add` registers the handler, which takes the
 * current sheet, asks the replaceable panel in `services()` for a file, reads it into a
 * `DocxReview` and hands both to a `DocxImportView`. Any of these steps can end the command early.
 */
#include "review/widgets/WordReviewCommand.h"

#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "review/DocxReview.h"
#include "review/WordReviewImport.h"
#include "review/widgets/DocxImportView.h"
#include "shell/AppState.h"
#include "shell/CommandHandlers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QPointer>

namespace WordReviewCommand {

namespace {

std::optional<QString> desktopOpenPanel(QWidget* parent)
{
    const QString path = QFileDialog::getOpenFileName(
        parent,
        QCoreApplication::translate(
            "WordReviewCommand", "Vyberte dokument Wordu od redakce (se sledovanými změnami a komentáři)."),
        QDir::homePath(), QCoreApplication::translate("WordReviewCommand", "Dokument Wordu (*.docx)"));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

Services& services()
{
    // Built on the first call and handed out by reference, so a replaced `openPanel` stays in
    // force for later calls.
    static Services instance{desktopOpenPanel};
    return instance;
}

void importWordChanges(AppState& state, QWidget* parent)
{
    // One review at a time.
    static QPointer<DocxImportView> open;
    LibrarySheet* sheet = state.currentSheet();
    if (!WordReviewImport::accepts(sheet) || open)
        return;
    // The panel may run its own event loop, in which the sheet can be deleted; the guarded pointer
    // then turns null.
    const QPointer<LibrarySheet> target(sheet);
    const std::optional<QString> path = services().openPanel(parent);
    if (!path || !target)
        return;
    QString error;
    const std::optional<DocxReview> review = DocxReview::read(*path, &error);
    if (!review) {
        state.library().setErrorMessage(error);
        return;
    }
    open = new DocxImportView(state.library(), state, state, target, *path, *review, parent);
    // Deletion on close also clears the static `open`, which lets the next command through.
    open->setAttribute(Qt::WA_DeleteOnClose);
    open->open();
}

void add(CommandHandlers& handlers)
{
    handlers.add(CommandTable::Command::importWordChanges,
                 [](const CommandHandlers::Context& at) { importWordChanges(at.state, at.window); });
}

} // namespace WordReviewCommand
