#include "editor/HighlightRange.h"

#include <QStringView>
#include <algorithm>

namespace HighlightRange {

namespace {

const QString fence = QStringLiteral("```");
const QString commentOpen = QStringLiteral("{>>");
const QString commentClose = QStringLiteral("<<}");
const QString rule = QStringLiteral("---");

bool isParagraphBreak(QChar ch)
{
    return ch == u'\n' || ch == u'\r' || ch == QChar(0x2029);
}

// The start of the paragraph that holds `position`.
int paragraphStart(QStringView text, int position)
{
    while (position > 0 && !isParagraphBreak(text[position - 1]))
        --position;
    return position;
}

// The end of the paragraph that holds `position`, its line break included.
int paragraphEnd(QStringView text, int position)
{
    const int length = int(text.size());
    while (position < length && !isParagraphBreak(text[position]))
        ++position;
    if (position < length) {
        if (text[position] == u'\r' && position + 1 < length && text[position + 1] == u'\n')
            ++position;
        ++position;
    }
    return position;
}

bool isBlankOrHeading(QStringView line)
{
    const QStringView content = line.trimmed();
    if (content.isEmpty())
        return true;
    int hashes = 0;
    while (hashes < content.size() && content[hashes] == u'#')
        ++hashes;
    return hashes >= 1 && hashes <= 6 && hashes < content.size() &&
           (content[hashes] == u' ' || content[hashes] == u'\t');
}

// Whether the edit may have changed a line between text, blank and heading, or the lines
// themselves.
bool mayChangeLineKind(QStringView text, const TextEdit& edit, int start, int length)
{
    if (text.mid(start, length).contains(u'\n') || edit.removed.contains(u'\n'))
        return true;
    const int lineStart = paragraphStart(text, start);
    const QStringView line = text.mid(lineStart, paragraphEnd(text, start) - lineStart);
    QString before = line.toString();
    before.replace(start - lineStart, length, edit.removed);
    return isBlankOrHeading(line) || isBlankOrHeading(before);
}

bool containsMarker(QStringView view)
{
    return view.contains(fence) || view.contains(commentOpen) || view.contains(commentClose);
}

// The text an edit touched, as it read before the edit: the removed text with up to two
// units on either side. Any fence mark or comment delimiter the edit destroyed lies in it.
QString touchedBefore(QStringView text, const TextEdit& edit, int start, int length)
{
    const int before = std::max(0, start - 2);
    const int after = std::min(int(text.size()), start + length + 2);
    return text.mid(before, start - before).toString() + edit.removed +
           text.mid(start + length, after - start - length).toString();
}

// Whether `position` falls inside a fenced block as the highlighter's fence pattern finds
// it: an opening line that starts with three backticks, up to the first later line that is
// only three backticks and blanks.
bool insideFencedBlock(QStringView text, int position)
{
    const int length = int(text.size());
    auto atLineStart = [&](qsizetype i) { return i == 0 || text[i - 1] == u'\n'; };
    qsizetype from = 0;
    while (from < position) {
        qsizetype open = text.indexOf(fence, from);
        while (open >= 0 && !atLineStart(open))
            open = text.indexOf(fence, open + 1);
        if (open < 0 || open >= position)
            return false;
        const qsizetype openEnd = text.indexOf(u'\n', open);
        if (openEnd < 0)
            return false;
        qsizetype close = text.indexOf(fence, openEnd + 1);
        qsizetype closeEnd = -1;
        while (close >= 0) {
            if (atLineStart(close)) {
                qsizetype i = close + 3;
                while (i < length && (text[i] == u' ' || text[i] == u'\t'))
                    ++i;
                if (i == length || text[i] == u'\n') {
                    closeEnd = i;
                    break;
                }
            }
            close = text.indexOf(fence, close + 1);
        }
        if (closeEnd < 0)
            return false; // an opening line without a closing one makes no block
        if (closeEnd > position)
            return true;
        from = closeEnd;
    }
    return false;
}

} // namespace

TextRange paragraphRange(QStringView text, TextRange range)
{
    const int start = paragraphStart(text, range.location);
    const int last = range.length > 0 ? range.end() - 1 : range.location;
    return {start, paragraphEnd(text, std::max(last, start)) - start};
}

int frontMatterEnd(QStringView text)
{
    auto restOfLineBlank = [&](qsizetype i) {
        while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
            ++i;
        return i;
    };
    if (!text.startsWith(rule))
        return -1;
    const qsizetype firstLineEnd = restOfLineBlank(3);
    if (firstLineEnd >= text.size() || text[firstLineEnd] != u'\n')
        return -1;
    // The line break that ends the opening line cannot also start the closing one.
    qsizetype search = firstLineEnd + 1;
    while (true) {
        const qsizetype close = text.indexOf(QStringView(u"\n---"), search);
        if (close < 0)
            return -1;
        const qsizetype end = restOfLineBlank(close + 4);
        if (end == text.size() || text[end] == u'\n')
            return int(end);
        search = close + 1;
    }
}

TextRange workRange(const QString& text, const std::optional<TextEdit>& edited)
{
    const int length = int(text.size());
    const TextRange whole{0, length};
    if (!edited || length <= wholeTextLimit)
        return whole;
    const QStringView view(text);

    const int start = std::clamp(edited->location, 0, length);
    const int editLength = std::clamp(edited->length, 0, length - start);
    TextRange chunk = paragraphRange(view, {start, editLength});
    if (chunk.location > 0) {
        const TextRange before = paragraphRange(view, {chunk.location - 1, 0});
        chunk = {before.location, chunk.end() - before.location};
    }
    if (chunk.end() < length)
        chunk.length = paragraphRange(view, {chunk.end(), 0}).end() - chunk.location;
    // Book layout sets the first line of text after a heading (and blank lines) apart, so an
    // edit that may turn a line into or out of a heading or a blank line reaches down to the
    // next line of text below.
    const bool lineKindMayChange = mayChangeLineKind(view, *edited, start, editLength);
    while (lineKindMayChange && chunk.end() < length) {
        const TextRange last = paragraphRange(view, {chunk.end() - 1, 0});
        if (!isBlankOrHeading(view.mid(last.location, last.length)))
            break;
        chunk.length = paragraphRange(view, {chunk.end(), 0}).end() - chunk.location;
    }
    const int S = chunk.location;

    if (containsMarker(view.mid(chunk.location, chunk.length)))
        return whole;
    // An edit that took away an opening or closing mark changes the meaning of everything
    // below it, though the mark is no longer there to be seen.
    const QString touched = touchedBefore(view, *edited, start, editLength);
    if (containsMarker(touched))
        return whole;
    const bool hadFrontMatterStart = start < 3 && (view.left(start).toString() + edited->removed +
                                                   view.mid(start + editLength, 3).toString())
                                                      .startsWith(rule);
    if (text.startsWith(rule) || hadFrontMatterStart) {
        if (S <= 5999 || hadFrontMatterStart || touched.contains(rule) || S <= frontMatterEnd(view))
            return whole;
    }

    if (S > 0) {
        int fences = 0;
        qsizetype p = 0;
        while (p < S) {
            const qsizetype found = view.left(S).indexOf(fence, p);
            if (found < 0)
                break;
            ++fences;
            p = found + fence.size();
        }
        if (fences % 2 == 1)
            return whole;
        if (insideFencedBlock(view, S))
            return whole;
    }

    const qsizetype lastOpen = view.left(S).lastIndexOf(commentOpen);
    if (lastOpen < 0)
        return chunk;
    const qsizetype lastClose = view.left(S).lastIndexOf(commentClose);
    if (lastClose < 0 || lastClose < lastOpen)
        return whole;
    return chunk;
}

} // namespace HighlightRange
