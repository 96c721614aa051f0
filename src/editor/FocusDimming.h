#pragma once

#include "text/TextRange.h"

#include <QList>
#include <QString>
#include <optional>

// Focus mode keeps the writer's current paragraph, sentence or line bright and dims the rest.
namespace FocusDimming {

// The block around the line of `location`: that line alone when it is blank (white space
// only), else the run of non-blank lines that holds it; line breaks included.
TextRange currentBlock(const QString& text, int location);

// The stretch kept bright for the unit ("paragraph", "sentence" or "line"; anything else
// counts as paragraph). A sentence is the first one of the block that holds the caret, its
// end included, without its trailing white space; a line is the visual line of the caret,
// which only the layout knows, and the block stands in when there is none.
TextRange focusRange(const QString& text, int caret, const QString& unit,
                     const std::optional<TextRange>& caretLine = std::nullopt);

// What is dimmed around the focus: before it and after it, each only when not empty; nothing
// for an empty text.
QList<TextRange> dimmedRanges(const QString& text, int caret, const QString& unit,
                              const std::optional<TextRange>& caretLine = std::nullopt);

} // namespace FocusDimming
