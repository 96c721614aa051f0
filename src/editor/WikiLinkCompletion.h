#pragma once

#include "text/TextRange.h"

#include <QString>
#include <optional>

// Where the title being typed after "[[" lies, and how a chosen title gets its closing "]]".
namespace WikiLinkCompletion {

using Range = TextRange;

// The partial title at the caret: the text after the last "[[" on the caret's line, up to
// the caret, when it holds none of "]", "|" and "[". `lineStart` is where the caret's line
// begins in `text`. None while a selection is not empty.
std::optional<Range> partialRange(const QString& text, int lineStart, int caret, bool selectionEmpty);

// What follows a final completion inserted at `partialStart`: nothing when the completed
// title did not follow "[[" or is empty.
enum class Closing { None, StepOver, Insert };
Closing closingAfter(const QString& text, int position);

// True when the two units before `partialStart` are "[[".
bool followsOpener(const QString& text, int partialStart);

} // namespace WikiLinkCompletion
