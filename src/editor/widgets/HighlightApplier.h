#pragma once

#include "editor/HighlightRange.h"
#include "editor/MarkdownHighlighter.h"

#include <optional>

class InvisiblesLayoutManager;
class QTextDocument;

// Hands the highlighter's runs and paragraph formats to the editor's layout, paragraph by
// paragraph, so that styling stays outside the document and its undo history.
namespace HighlightApplier {

// `edited`: the edit the result restyles after; the runs a paragraph keeps outside the result's
// range (a stretch of a very long one is restyled, not all of it) move with the text.
void apply(QTextDocument* document, InvisiblesLayoutManager* layout,
           const MarkdownHighlighter::Result& result, const std::optional<TextEdit>& edited = std::nullopt);

} // namespace HighlightApplier
