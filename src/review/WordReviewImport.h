#pragma once

#include "review/DocxReview.h"

#include <QString>
#include <QUuid>

class LibrarySheet;
class LibraryStore;
class Opener;
class Panels;

// Bringing a publisher's Word review into the sheet it was made from: the sheet is saved under
// its final name, enters revision mode against its present text (unless it is in it already),
// keeps that text as a version, and its editor gets the reviewed text as one edit. Called by
// the review dialog; the command that opens the dialog lives with the widgets.
namespace WordReviewImport {

// The sheet's editor gets the text one turn of the event loop after the sheet is opened, and
// a sheet that no editor shows gets it directly this long after that.
constexpr qint64 kFallbackDelayMs = 300;

// Whether a sheet may take a review: one outside the trash that is not sealed.
bool accepts(const LibrarySheet* sheet);

// Applies the review to the sheet and shows it in the main window with the inspector's overview.
void apply(LibraryStore& library, Opener& opener, Panels& panels, LibrarySheet* sheet,
           const DocxReview& review);

} // namespace WordReviewImport
