#pragma once

#include <QString>
#include <optional>

#include "text/TextRange.h"

// Where the assistant's work lies in a sheet: the text a task is run on, and where a passage
// that was sent or quoted stands once the sheet has been edited. Pure functions.
namespace AssistantPlace {

// The text a task works on: the user's selection, or the whole sheet as stored.
struct Target {
    TextRange range; // in UTF-16 units of the sheet's content
    QString text;
    bool isSelection = false;

    bool operator==(const Target&) const = default;
};

// The editor that last took the keyboard focus, as the panel sees it.
struct EditorSelection {
    QString text;        // the editor's whole text
    TextRange selection; // its selected range
    bool inWindow = false;
};

// The selection trimmed of white space at both ends when the editor is in a window and shows
// this very text (canonically equal); otherwise, or when only white space is selected, the
// whole content.
Target target(const QString& content, const std::optional<EditorSelection>& editor);

// Where `passage`, last known at `stored`, stands in `text` now.
struct Found {
    std::optional<TextRange> range; // none: the passage is not in the text any more
    // Two occurrences lie equally near the stored place; `range` is the earlier one.
    bool ambiguous = false;
};
// Still at `stored` (canonically equal) → there; otherwise the occurrence, overlapping ones
// counted, whose start lies nearest the stored start.
Found locate(const QString& text, const QString& passage, TextRange stored);

} // namespace AssistantPlace
