#pragma once

#include "editor/MarkdownHighlighter.h"

class InvisiblesLayoutManager;
class QTextDocument;

// Hands the highlighter's runs and paragraph formats to the editor's layout, paragraph by
// paragraph, so that styling stays outside the document and its undo history.
namespace HighlightApplier {

void apply(QTextDocument* document, InvisiblesLayoutManager* layout,
           const MarkdownHighlighter::Result& result);

} // namespace HighlightApplier
