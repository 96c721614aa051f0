/*
 * Merges a highlighter result into the runs the layout already holds, one paragraph at a time, and
 * passes each merged list back with paragraph metrics. For each paragraph that the result's range
 * touches, it reads the stored runs, shifts them for the edit, keeps what lies outside the range
 * and puts the new runs between. The stored runs must still be in positions from before the edit:
 * a second call with the same edit would shift the kept ones again.
 */
#include "editor/widgets/HighlightApplier.h"

#include "editor/EditorGeometry.h"
#include "editor/widgets/InvisiblesLayoutManager.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <optional>
#include <utility>

namespace HighlightApplier {

namespace {

// The metrics of a paragraph format. Restyles mostly hand the format of a body paragraph,
// one the highlighter keeps and shares, so the last one measured is remembered.
const EditorGeometry::ParagraphMetrics& metricsOf(const QTextBlockFormat& format)
{
    thread_local std::optional<std::pair<QTextBlockFormat, EditorGeometry::ParagraphMetrics>> last;
    if (!last || last->first != format)
        last.emplace(format, EditorGeometry::paragraphMetrics(format));
    // The reference points into the remembered slot, which the next call with a different format
    // overwrites; apply copies the value at once.
    return last->second;
}

} // namespace

void apply(QTextDocument* document, InvisiblesLayoutManager* layout,
           const MarkdownHighlighter::Result& result, const std::optional<TextEdit>& edited)
{
    using FormatRange = QTextLayout::FormatRange;
    const int start = result.range.location;
    const int end = result.range.end();
    // Both binary searches need the new runs in text order without overlaps. This one skips runs
    // that end at or before the range.
    auto run = std::lower_bound(
        result.runs.begin(), result.runs.end(), start,
        [](const MarkdownHighlighter::Run& r, int position) { return r.location + r.length <= position; });
    for (QTextBlock block = document->findBlock(start); block.isValid(); block = block.next()) {
        const int blockStart = block.position();
        const int blockEnd = blockStart + block.length();
        // A range of 10 to 20 leaves a paragraph starting at 20 alone, but an empty range at 20
        // still restyles it.
        if (blockStart > end || (blockStart == end && result.range.length > 0))
            break;
        // Runs outside the restyled range stay as they were: those before it, the new runs, then
        // those after it. They were given before the edit: in the paragraph it was made in,
        // those behind it move with the text.
        const QList<FormatRange> old = layout->blockRuns(block);
        const int editAt = edited ? edited->location - blockStart : -1;
        const bool editedHere = edited && editAt >= 0 && editAt < block.length();
        const int removedEnd = editedHere ? editAt + int(edited->removed.size()) : 0;
        const int delta = editedHere ? edited->length - int(edited->removed.size()) : 0;
        // With 2 characters at 5 replaced by 3, position 9 becomes 10, 6 falls back to 5, and 5
        // stays.
        const auto moved = [&](int position) {
            if (!editedHere || position <= editAt)
                return position;
            return position >= removedEnd ? position + delta : editAt;
        };
        const auto blockRunsEnd = std::lower_bound(
            run, result.runs.end(), blockEnd,
            [](const MarkdownHighlighter::Run& r, int position) { return r.location < position; });
        QList<FormatRange> formats;
        formats.reserve(old.size() + (blockRunsEnd - run) + 2);
        const int rangeStart = start - blockStart;
        const int rangeEnd = end - blockStart;
        for (const FormatRange& range : old) {
            const int runStart = moved(range.start);
            const int runEnd = std::min(moved(range.start + range.length), rangeStart);
            if (runStart < runEnd)
                formats.append({runStart, runEnd - runStart, range.format});
        }
        while (run != result.runs.end() && run->location < blockEnd) {
            const int s = std::max(run->location, blockStart);
            const int e = std::min(run->location + run->length, blockEnd);
            if (s < e && !run->format.isEmpty())
                formats.append({s - blockStart, e - s, run->format});
            // A run reaching past this paragraph is not advanced over, so the next paragraph takes
            // its remainder.
            if (run->location + run->length > blockEnd)
                break;
            ++run;
        }
        for (const FormatRange& range : old) {
            const int runStart = std::max(moved(range.start), rangeEnd);
            const int runEnd = moved(range.start + range.length);
            if (runStart < runEnd && runEnd > rangeStart)
                formats.append({runStart, runEnd - runStart, range.format});
        }
        const auto byStart = [](const FormatRange& a, const FormatRange& b) { return a.start < b.start; };
        // setBlockStyle compares old and new lists in order of start to find where the look
        // changes, so the merged list has to be sorted.
        if (!std::is_sorted(formats.cbegin(), formats.cend(), byStart))
            std::sort(formats.begin(), formats.end(), byStart);
        std::optional<EditorGeometry::ParagraphMetrics> paragraph;
        // setBlockStyle takes an empty value as the default metrics, not as a request to keep the
        // present ones.
        if (blockStart >= start && blockStart <= end)
            paragraph = metricsOf(result.paragraphAt(blockStart));
        layout->setBlockStyle(block, formats, paragraph);
    }
}

} // namespace HighlightApplier
