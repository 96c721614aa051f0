#pragma once

#include "text/TextRange.h"

#include <QList>
#include <QString>
#include <optional>

class TextSource;

// What one edit did: the range of the new text it wrote (empty for a pure deletion) and the
// text it removed there.
struct TextEdit {
    int location = 0;
    int length = 0;
    QString removed;
};

// Which part of the text the highlighter restyles after an edit. Short texts are restyled
// whole; in longer ones an edit costs its own paragraphs and one on each side (in a very long
// paragraph, a stretch around the edit), unless the change may alter a construct that spans
// paragraphs (fenced code, inline comments, front matter), which restyles everything.
namespace HighlightRange {

// Texts up to this length are always restyled whole.
inline constexpr int wholeTextLimit = 20000;
// A line (a paragraph of the editor) longer than this is restyled around an edit inside it,
// about `longLineWindow` units on each side, not whole: a text synced in without line breaks
// can be one line of millions of units.
inline constexpr int longLineLimit = 16384;
inline constexpr int longLineWindow = 4096;

// Where the constructs that span paragraphs are marked in a text: every fence mark "```" (in
// the order a search from the top finds them) and every comment delimiter. The editor keeps
// them from keystroke to keystroke, so that the work range of an edit needs no search through
// the text above it; an edit near a mark has them found again.
struct Markers {
    bool valid = false;
    QList<int> fences;
    QList<int> opens;  // "{>>"
    QList<int> closes; // "<<}"

    static Markers of(QStringView text);
};

// With `markers` (those of the text before `edited`; invalid ones are found anew), the
// search for fences and comments above the edit uses them, and they are brought up to the
// text after the edit. The range is the same either way.
TextRange workRange(const QString& text, const std::optional<TextEdit>& edited, Markers* markers = nullptr);
// The same, reading of the text only what the range needs: the paragraphs around the edit
// and, with kept markers, the lines of the marks above it.
TextRange workRange(const TextSource& text, const std::optional<TextEdit>& edited,
                    Markers* markers = nullptr);

// The paragraph range around `range` (from the start of the paragraph holding its start to
// the end of the paragraph holding its last unit, line break included).
TextRange paragraphRange(QStringView text, TextRange range);

// The end of the front-matter block at the top of the text (just after the closing "---"
// and its blanks), or -1 when the text has none.
int frontMatterEnd(QStringView text);

} // namespace HighlightRange
