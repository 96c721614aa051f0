#pragma once

#include "text/TextRange.h"

#include <QList>
#include <QString>

// With "hide markup" on, Markdown syntax characters vanish everywhere except in the paragraph
// that holds the selection, where the writer needs to see and edit them.
namespace MarkupReveal {

// The paragraphs the selection touches, each with its line break; the selection's location
// is limited to the text and its length to what remains. The empty range at 0 for an empty
// text.
TextRange revealRange(const QString& text, TextRange selection);

// The parts of the markup ranges that lie outside `reveal` and inside the text.
QList<TextRange> hiddenRanges(const QList<TextRange>& markup, TextRange reveal, int textLength);

// The stretches whose layout must be redone when the revealed paragraph moves from `before`
// to `after`: each of the two, cut to the text, when not empty.
QList<TextRange> invalidated(TextRange before, TextRange after, int textLength);

} // namespace MarkupReveal
