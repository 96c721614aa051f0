#pragma once

#include "text/TextRange.h"

#include <QString>
#include <optional>

// What one edit did: the range of the new text it wrote (empty for a pure deletion) and the
// text it removed there.
struct TextEdit {
    int location = 0;
    int length = 0;
    QString removed;
};

// Which part of the text the highlighter restyles after an edit. Short texts are restyled
// whole; in longer ones an edit costs its own paragraphs and one on each side, unless the
// change may alter a construct that spans paragraphs (fenced code, inline comments, front
// matter), which restyles everything.
namespace HighlightRange {

// Texts up to this length are always restyled whole.
inline constexpr int wholeTextLimit = 20000;

TextRange workRange(const QString& text, const std::optional<TextEdit>& edited);

// The paragraph range around `range` (from the start of the paragraph holding its start to
// the end of the paragraph holding its last unit, line break included).
TextRange paragraphRange(QStringView text, TextRange range);

// The end of the front-matter block at the top of the text (just after the closing "---"
// and its blanks), or -1 when the text has none.
int frontMatterEnd(QStringView text);

} // namespace HighlightRange
