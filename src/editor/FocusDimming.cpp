/*
 * Splits a text into the stretch kept bright around the caret and the parts dimmed before and
 * after it. The focus starts as the caret's block and is then narrowed to a sentence or replaced
 * by the visual line the caller passes in. No state is kept between calls, and ranges count UTF-16
 * units.
 */
#include "editor/FocusDimming.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace FocusDimming {

namespace {

qsizetype lineStart(const QString& text, qsizetype position)
{
    // At 0 the search would start from -1, which QString takes as the last character, and could
    // find a later line.
    return position == 0 ? 0 : text.lastIndexOf(QLatin1Char('\n'), position - 1) + 1;
}

// The end of the line that starts at `start`, after its line break.
qsizetype lineEnd(const QString& text, qsizetype start)
{
    const qsizetype lineBreak = text.indexOf(QLatin1Char('\n'), start);
    return lineBreak < 0 ? text.size() : lineBreak + 1;
}

// An empty line counts as blank too, such as the one after a final line break.
bool isBlank(QStringView line)
{
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c.isSpace(); });
}

} // namespace

TextRange currentBlock(const QString& text, int location)
{
    const qsizetype at = std::clamp<qsizetype>(location, 0, text.size());
    const qsizetype start = lineStart(text, at);
    const qsizetype end = lineEnd(text, start);
    if (isBlank(QStringView(text).mid(start, end - start)))
        return {int(start), int(end - start)};
    qsizetype first = start;
    while (first > 0) {
        // The unit at first - 1 is the line break of the line above, so its line start is that
        // line's start.
        const qsizetype previous = lineStart(text, first - 1);
        if (isBlank(QStringView(text).mid(previous, first - previous)))
            break;
        first = previous;
    }
    qsizetype last = end;
    while (last < text.size()) {
        const qsizetype next = lineEnd(text, last);
        if (isBlank(QStringView(text).mid(last, next - last)))
            break;
        last = next;
    }
    return {int(first), int(last - first)};
}

TextRange focusRange(const QString& text, int caret, const QString& unit,
                     const std::optional<TextRange>& caretLine)
{
    const TextRange block = currentBlock(text, caret);
    if (unit == QLatin1String("sentence")) {
        const QString blockText = text.mid(block.location, block.length);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, blockText);
        qsizetype from = 0;
        for (qsizetype to = finder.toNextBoundary(); to > 0; to = finder.toNextBoundary()) {
            const int start = block.location + int(from);
            const int end = block.location + int(to);
            // The end is included, so a caret between two sentences belongs to the earlier one: in
            // "One. Two." the first boundary is 5, and caret 5 gives location 0 and, once trimmed,
            // length 4.
            if (caret >= start && caret <= end) {
                qsizetype trimmed = to;
                while (trimmed > from && blockText.at(trimmed - 1).isSpace())
                    --trimmed;
                return {start, int(trimmed - from)};
            }
            from = to;
        }
        // Reached when no sentence holds the caret, for example a caret past the text's end, which
        // currentBlock clamps but this loop does not.
        return block;
    }
    if (unit == QLatin1String("line") && caretLine)
        return *caretLine;
    return block;
}

QList<TextRange> dimmedRanges(const QString& text, int caret, const QString& unit,
                              const std::optional<TextRange>& caretLine)
{
    if (text.isEmpty())
        return {};
    const TextRange focus = focusRange(text, caret, unit, caretLine);
    // A focus of location 0 and length 4 in 9 units leaves one range, location 4 and length 5.
    QList<TextRange> dimmed;
    if (focus.location > 0)
        dimmed.append({0, focus.location});
    if (focus.end() < text.size())
        dimmed.append({focus.end(), int(text.size()) - focus.end()});
    return dimmed;
}

} // namespace FocusDimming
