#include "review/WordReviewImport.h"

#include "editor/EditorBus.h"
#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "platform/Clock.h"
#include "shell/Opener.h"
#include "shell/Panels.h"

#include <QPointer>
#include <memory>

namespace {

// A one-shot call owned by `owner` that removes itself once it has run.
void runLater(QObject* owner, qint64 delayMs, std::function<void()> action)
{
    auto self = std::make_shared<DelayedCall*>(nullptr);
    *self = new DelayedCall(
        [self, action = std::move(action)] {
            action();
            (*self)->deleteLater();
        },
        owner);
    (*self)->start(delayMs);
}

} // namespace

namespace WordReviewImport {

bool accepts(const LibrarySheet* sheet)
{
    return sheet && !sheet->trashed() && !sheet->sealed();
}

void apply(LibraryStore& library, Opener& opener, Panels& panels, LibrarySheet* sheet,
           const DocxReview& review)
{
    if (!accepts(sheet))
        return;
    library.writeWithFinalName(sheet);
    const QString before = sheet->content();
    const QString text = review.apply(before);
    // An encrypted sheet is refused revision mode (the store says so); the import goes on
    // without a baseline, the version below still keeping the previous text.
    if (!sheet->inRevision())
        library.startRevision(sheet);
    library.snapshot(sheet, before);
    opener.open(sheet);
    panels.setInspectorTab(QStringLiteral("prehled"));
    if (!panels.showDashboard())
        panels.setShowDashboard(true);

    const QPointer<LibrarySheet> target(sheet);
    const QPointer<LibraryStore> store(&library);
    runLater(sheet, 0, [target, store, text, before] {
        if (!target)
            return;
        EditorBus::postReplaceText(text, target->id());
        // The fallback for a sheet that no editor shows. It writes only while the text is still
        // the one the review was applied to: an editor that took the new text, or typing made
        // since, must not be overwritten.
        runLater(target, kFallbackDelayMs, [target, store, text, before] {
            if (!target || !store || target->content() != before || before == text)
                return;
            target->setContent(text);
            store->contentChanged(target);
        });
    });
}

} // namespace WordReviewImport
