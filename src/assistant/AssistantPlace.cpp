/*
 * Works out which stretch of a sheet a task runs on, and where a known passage stands after edits.
 * Both functions compare text canonically, so the same words in a different Unicode form still
 * match.
 */
#include "assistant/AssistantPlace.h"

#include "assistant/CanonicalSearch.h"

#include <cstdlib>

namespace AssistantPlace {

Target target(const QString& content, const std::optional<EditorSelection>& editor)
{
    const Target whole{{0, int(content.size())}, content, false};
    if (!editor || !editor->inWindow || editor->selection.length <= 0 ||
        !CanonicalSearch::equal(editor->text, content))
        return whole;
    int start = editor->selection.location;
    int end = editor->selection.end();
    if (start < 0 || end > editor->text.size())
        return whole;
    // A unit of a surrogate pair is never white space, so the trim cannot split a pair.
    while (start < end && editor->text.at(start).isSpace())
        ++start;
    while (end > start && editor->text.at(end - 1).isSpace())
        --end;
    // Canonically equal texts can differ in length, as é is one unit or two, so a range that fits
    // the editor may run past the content.
    if (start == end || end > content.size())
        return whole;
    return {{start, end - start}, content.mid(start, end - start), true};
}

Found locate(const QString& text, const QString& passage, TextRange stored)
{
    if (stored.location >= 0 && stored.length >= 0 && stored.end() <= text.size() &&
        CanonicalSearch::equal(text.mid(stored.location, stored.length), passage))
        return {stored, false};
    if (text.isEmpty())
        return {};
    Found best;
    for (const TextRange& occurrence : CanonicalSearch(text).findAll(passage)) {
        if (!best.range) {
            best.range = occurrence;
            continue;
        }
        // With a stored start of 10, occurrences at 8 and 12 are both 2 away: the first found
        // stays and is marked ambiguous.
        const int distance = std::abs(occurrence.location - stored.location);
        const int bestDistance = std::abs(best.range->location - stored.location);
        if (distance < bestDistance) {
            best = {occurrence, false};
        } else if (distance == bestDistance) {
            best.ambiguous = true;
        }
    }
    return best;
}

} // namespace AssistantPlace
