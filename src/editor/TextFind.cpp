/*
 * Finds the matches of a text and steps through them by index. `matches` searches the folded text
 * and maps each hit back to the original; the other functions take its result and rely on its
 * ascending order for a binary search.
 */
#include "editor/TextFind.h"

#include "text/FoldedText.h"

#include <algorithm>

namespace TextFind {

QList<TextRange> matches(const QString& text, const QString& needle, Qt::CaseSensitivity sensitivity)
{
    QList<TextRange> found;
    const QString folded = FoldedText::fold(needle);
    if (folded.isEmpty())
        return found;
    const FoldedText haystack(text);
    const QString& searched = haystack.text();
    const int length = int(folded.size());
    // Continuing at `at + length` avoids overlaps: "aa" in "aaaa" is found at 0 and 2, not at 1.
    for (qsizetype at = searched.indexOf(folded, 0, sensitivity); at >= 0;
         at = searched.indexOf(folded, at + length, sensitivity))
        found.append(haystack.original(TextRange{int(at), length}));
    return found;
}

namespace {

// The first match that starts at or after `position`.
int firstAtOrAfter(const QList<TextRange>& matches, int position)
{
    const auto it = std::lower_bound(matches.cbegin(), matches.cend(), position,
                                     [](const TextRange& match, int at) { return match.location < at; });
    return int(it - matches.cbegin());
}

} // namespace

int next(const QList<TextRange>& matches, TextRange selection)
{
    if (matches.isEmpty())
        return -1;
    // A caret at the start of a match: that match is next.
    const int index = firstAtOrAfter(matches, selection.end());
    return index < matches.size() ? index : 0;
}

int previous(const QList<TextRange>& matches, TextRange selection)
{
    if (matches.isEmpty())
        return -1;
    // With matches at 0, 10 and 20, a selection at 10 gives 1 - 1 = 0; one at 0 gives -1 and wraps
    // to 2.
    const int before = firstAtOrAfter(matches, selection.location) - 1;
    return before >= 0 ? before : int(matches.size()) - 1;
}

int firstFrom(const QList<TextRange>& matches, int from)
{
    if (matches.isEmpty())
        return -1;
    const int index = firstAtOrAfter(matches, from);
    return index < matches.size() ? index : 0;
}

int indexOf(const QList<TextRange>& matches, TextRange range)
{
    // Matches do not overlap, so only one can start at this position.
    const int index = firstAtOrAfter(matches, range.location);
    return index < matches.size() && matches.at(index) == range ? index : -1;
}

} // namespace TextFind
