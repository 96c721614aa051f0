#pragma once

#include <QString>
#include <optional>

#include "text/TextRange.h"

// Return, Tab and Shift-Tab inside Markdown lists, quotes and pipe tables, as edits over the
// text and its selection: Return continues or ends a list item or a quote and adds or leaves
// a table row, Tab and Shift-Tab move between table cells. Nothing here touches a view; the
// editor applies an edit as one undoable change. A key that does not qualify gives no edit
// and keeps its ordinary meaning. Only the caret's line or the table around it is read.
namespace TypingCommands {

struct Edit {
    TextRange range;
    QString text;
    // Selected once the text is in.
    TextRange select;
    // Typed at the caret like a keystroke (the continuation of a list or a quote), rather
    // than a replacement the editor makes on its own.
    bool typed = false;
    bool operator==(const Edit&) const = default;
};

// Return outside a table: the next list item or quoted line, or the end of an empty one.
std::optional<Edit> continueBlock(const QString& text, TextRange selection);
// Return inside a table: a new row below the caret's row, or, on an empty last row, out of
// the table.
std::optional<Edit> newTableRow(const QString& text, TextRange selection);
// Tab (+1) and Shift-Tab (−1) inside a table: the next or previous cell, over the separator
// row; past the last cell a new row. The table is formatted on the way.
std::optional<Edit> moveInTable(const QString& text, TextRange selection, int delta);

} // namespace TypingCommands
