#include "editor/widgets/HighlightApplier.h"

#include "editor/EditorGeometry.h"
#include "editor/widgets/InvisiblesLayoutManager.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace HighlightApplier {

void apply(QTextDocument* document, InvisiblesLayoutManager* layout,
           const MarkdownHighlighter::Result& result)
{
    const int start = result.range.location;
    const int end = result.range.end();
    auto run = std::lower_bound(
        result.runs.begin(), result.runs.end(), start,
        [](const MarkdownHighlighter::Run& r, int position) { return r.location + r.length <= position; });
    for (QTextBlock block = document->findBlock(start); block.isValid(); block = block.next()) {
        const int blockStart = block.position();
        const int blockEnd = blockStart + block.length();
        if (blockStart > end || (blockStart == end && result.range.length > 0))
            break;
        // Runs outside the restyled range stay as they were.
        QList<QTextLayout::FormatRange> formats;
        for (const QTextLayout::FormatRange& old : layout->blockRuns(block)) {
            const int oldStart = blockStart + old.start;
            if (oldStart + old.length <= start || oldStart >= end)
                formats.append(old);
        }
        while (run != result.runs.end() && run->location < blockEnd) {
            const int s = std::max(run->location, blockStart);
            const int e = std::min(run->location + run->length, blockEnd);
            if (s < e && !run->format.isEmpty())
                formats.append({s - blockStart, e - s, run->format});
            if (run->location + run->length > blockEnd)
                break;
            ++run;
        }
        std::sort(formats.begin(), formats.end(),
                  [](const QTextLayout::FormatRange& a, const QTextLayout::FormatRange& b) {
                      return a.start < b.start;
                  });
        std::optional<EditorGeometry::ParagraphMetrics> paragraph;
        if (blockStart >= start && blockStart <= end)
            paragraph = EditorGeometry::paragraphMetrics(result.paragraphAt(blockStart));
        layout->setBlockStyle(block, formats, paragraph);
    }
}

} // namespace HighlightApplier
