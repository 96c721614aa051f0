/*
 * Works out which Markdown syntax stays visible and which is hidden, as arithmetic on positions in
 * the text. The paragraph range from revealRange serves as `reveal` in hiddenRanges, and its old
 * and new values feed invalidated when the selection moves. Nothing is stored between calls.
 */
#include "editor/MarkupReveal.h"

#include <algorithm>

namespace MarkupReveal {

namespace {

TextRange clipped(TextRange range, int textLength)
{
    const int start = std::clamp(range.location, 0, textLength);
    const int end = std::clamp(range.end(), start, textLength);
    return {start, end - start};
}

} // namespace

TextRange revealRange(const QString& text, TextRange selection)
{
    if (text.isEmpty())
        return {};
    const TextRange limited = clipped(selection, int(text.size()));
    // The test for 0 is needed because lastIndexOf takes -1 as the last character and would find a
    // later line break. In "ab\ncd" a caret at 3 finds the break at 2, so the range is {3, 2}.
    const int start =
        limited.location == 0 ? 0 : int(text.lastIndexOf(QLatin1Char('\n'), limited.location - 1)) + 1;
    // The paragraph of the selection's last character, or of its start when it is empty.
    const int last = limited.length > 0 ? limited.end() - 1 : limited.location;
    const qsizetype lineBreak = text.indexOf(QLatin1Char('\n'), last);
    const int end = lineBreak < 0 ? int(text.size()) : int(lineBreak) + 1;
    return {start, std::max(0, end - start)};
}

QList<TextRange> hiddenRanges(const QList<TextRange>& markup, TextRange reveal, int textLength)
{
    QList<TextRange> hidden;
    const auto add = [&](int start, int end) {
        start = std::max(start, 0);
        end = std::min(end, textLength);
        if (start < end)
            hidden.append({start, end - start});
    };
    for (const TextRange& range : markup) {
        // A markup range of 2 to 10 with 4 to 6 revealed leaves 2 to 4 and 6 to 10; a piece that
        // comes out empty or reversed is dropped by `add`.
        add(range.location, std::min(range.end(), reveal.location));
        add(std::max(range.location, reveal.end()), range.end());
    }
    return hidden;
}

QList<TextRange> invalidated(TextRange before, TextRange after, int textLength)
{
    QList<TextRange> result;
    for (const TextRange& range : {before, after}) {
        const TextRange cut = clipped(range, textLength);
        if (cut.length > 0)
            result.append(cut);
    }
    return result;
}

} // namespace MarkupReveal
