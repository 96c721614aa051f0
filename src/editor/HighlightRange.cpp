#include "editor/HighlightRange.h"

#include "text/TextSource.h"

#include <QStringView>
#include <algorithm>
#include <initializer_list>
#include <optional>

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
int paragraphStart(const TextReader& text, int position)
{
    while (position > 0 && !isParagraphBreak(text.at(position - 1)))
        --position;
    return position;
}

// The end of the paragraph that holds `position`, its line break included.
int paragraphEnd(const TextReader& text, int position)
{
    const int length = text.size();
    while (position < length && !isParagraphBreak(text.at(position)))
        ++position;
    if (position < length) {
        if (text.at(position) == u'\r' && position + 1 < length && text.at(position + 1) == u'\n')
            ++position;
        ++position;
    }
    return position;
}

TextRange paragraphRange(const TextReader& text, TextRange range)
{
    const int start = paragraphStart(text, range.location);
    const int last = range.length > 0 ? range.end() - 1 : range.location;
    return {start, paragraphEnd(text, std::max(last, start)) - start};
}

// Generous on purpose (leading blanks allowed): a false yes only widens the work range.
bool isBlankOrHeading(QStringView line)
{
    if (line.trimmed().isEmpty())
        return true;
    qsizetype first = 0;
    while (line[first].isSpace())
        ++first;
    const QStringView content = line.mid(first);
    int hashes = 0;
    while (hashes < content.size() && content[hashes] == u'#')
        ++hashes;
    return hashes >= 1 && hashes <= 6 && hashes < content.size() &&
           (content[hashes] == u' ' || content[hashes] == u'\t');
}

// Whether the edit may have changed a line between text, blank and heading, or the lines
// themselves.
bool mayChangeLineKind(const TextReader& text, const TextEdit& edit, int start, int length)
{
    if (text.mid(start, length).contains(u'\n') || edit.removed.contains(u'\n'))
        return true;
    const int lineStart = paragraphStart(text, start);
    const QString line = text.mid(lineStart, paragraphEnd(text, start) - lineStart);
    QString before = line;
    before.replace(start - lineStart, length, edit.removed);
    return isBlankOrHeading(line) || isBlankOrHeading(before);
}

bool containsMarker(QStringView view)
{
    return view.contains(fence) || view.contains(commentOpen) || view.contains(commentClose);
}

// The text an edit touched, as it read before the edit: the removed text with up to two
// units on either side. Any fence mark or comment delimiter the edit destroyed lies in it.
QString touchedBefore(const TextReader& text, const TextEdit& edit, int start, int length)
{
    const int before = std::max(0, start - 2);
    const int after = std::min(text.size(), start + length + 2);
    return text.mid(before, start - before) + edit.removed + text.mid(start + length, after - start - length);
}

// The next fence mark at or after `from` that lies wholly in `text`, or -1. Searching for the
// backtick alone is much faster than for the three-unit string.
qsizetype nextFence(QStringView text, qsizetype from)
{
    for (qsizetype i = text.indexOf(u'`', from); i >= 0 && i + 3 <= text.size();
         i = text.indexOf(u'`', i + 1)) {
        if (text[i + 1] == u'`' && text[i + 2] == u'`')
            return i;
    }
    return -1;
}

// A line that closes a fenced block: three backticks at its start, then only blanks.
bool closesFence(const TextReader& text, int mark)
{
    if (mark > 0 && text.at(mark - 1) != u'\n')
        return false;
    int i = mark + 3;
    while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t'))
        ++i;
    return i == text.size() || text.at(i) == u'\n';
}

struct FenceMarks {
    int count = 0;       // marks before the position, without overlap
    bool inside = false; // the position falls inside a fenced block
};

// One pass over the fence marks before `position`, a paragraph start (no run of backticks
// reaches over it). A block is what the highlighter's fence pattern finds: an opening line
// that starts with three backticks, up to the first later line that is only three backticks
// and blanks; an opening without such a line makes none. `fences` are the text's marks in
// the order a search from the top finds them (Markers::of), which is the order of a search
// of the text before the position, and of one that starts at the position.
FenceMarks fenceMarksBefore(const TextReader& text, int position, const QList<int>& fences)
{
    FenceMarks marks;
    qsizetype openLineEnd = -1; // while a block is open: the end of its opening line
    auto it = fences.cbegin();
    for (; it != fences.cend() && *it + 3 <= position; ++it) {
        const int mark = *it;
        ++marks.count;
        const bool lineStart = mark == 0 || text.at(mark - 1) == u'\n';
        if (!lineStart)
            continue;
        if (openLineEnd < 0)
            openLineEnd = text.indexOf(u'\n', mark); // found: `position` starts a later line
        else if (mark > openLineEnd && closesFence(text, mark))
            openLineEnd = -1;
    }
    if (openLineEnd >= 0) {
        for (; it != fences.cend(); ++it) {
            if (*it >= position && closesFence(text, *it)) {
                marks.inside = true;
                break;
            }
        }
    }
    return marks;
}

QList<int> occurrences(QStringView text, QStringView needle)
{
    QList<int> found;
    for (qsizetype at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + needle.size()))
        found.append(int(at));
    return found;
}

// The last of `positions` that ends at or before `end`, or -1.
int lastEndingBy(const QList<int>& positions, int end)
{
    const auto after = std::upper_bound(positions.cbegin(), positions.cend(), end - 3);
    return after == positions.cbegin() ? -1 : *std::prev(after);
}

// Brings the markers of the text before an edit to the text after it: positions behind the
// edit move, unless a mark was made or broken near it, which has them found again.
void follow(Markers& markers, const TextReader& text, const TextEdit& edit, int start, int length,
            const QString& touched)
{
    const QString around = text.mid(std::max(0, start - 2), length + 4);
    if (!markers.valid || containsMarker(touched) || containsMarker(around)) {
        markers = Markers::of(text.source().all());
        return;
    }
    const int removedEnd = start + int(edit.removed.size());
    const int delta = length - int(edit.removed.size());
    for (QList<int>* list : {&markers.fences, &markers.opens, &markers.closes}) {
        for (int& position : *list) {
            if (position >= removedEnd)
                position += delta;
        }
    }
}

// The end of the front-matter block, read only as far as the answer needs: a block closed
// within the part read ends where it would in the whole text.
int frontMatterEnd(const TextReader& text)
{
    if (const QString* whole = text.source().whole())
        return HighlightRange::frontMatterEnd(QStringView(*whole));
    for (int read = 4096;; read *= 2) {
        if (read >= text.size())
            return HighlightRange::frontMatterEnd(QStringView(text.source().all()));
        const QString prefix = text.mid(0, read);
        const int end = HighlightRange::frontMatterEnd(QStringView(prefix));
        if (end >= 0 && end < read)
            return end;
    }
}

// A unit that may open a line's own look (a heading, quote, list, table row, rule, fence,
// footnote, comment, blank) rather than plain text.
bool opensPlainText(QChar unit)
{
    return unit.isLetter() || (unit.isPunct() && !QStringView(u"#>-*+|=_~`[{!<:").contains(unit));
}

// Where a stretch of a long line may begin or end without cutting a construct the passes look
// for: at the start of a sentence, else of a word, that begins with a letter; looked for within
// `reach` units of `from`, towards `step`. -1: none there.
int calmPoint(const TextReader& text, int from, int step, int lineStart, int lineEnd)
{
    constexpr int reach = 512;
    int word = -1;
    for (int i = from, n = 0; n < reach && i > lineStart && i < lineEnd; i += step, ++n) {
        if (text.at(i - 1) != u' ' || !text.at(i).isLetter())
            continue;
        if (i >= lineStart + 2 && QStringView(u".!?").contains(text.at(i - 2)) && text.at(i).isUpper())
            return i;
        if (word < 0)
            word = i;
    }
    return word;
}

// The stretch around an edit inside a line too long to restyle whole at every keystroke:
// the edit and about `longLineWindow` units on each side, bounded where no inline construct is
// likely cut. None when the line is short, the edit makes or breaks lines, the line's own look
// could change, or the line is not plain text and the stretch would leave out its start.
std::optional<TextRange> windowInLongLine(const TextReader& text, const TextEdit& edit, int start, int length)
{
    const std::optional<TextRange> line = text.source().lineAt(start);
    if (!line || line->length <= longLineLimit || length > longLineWindow ||
        edit.removed.size() > longLineWindow || start < line->location)
        return std::nullopt;
    // The line's break stays out of the stretch unless the stretch reaches the line's end.
    const int contentEnd = line->end() - (isParagraphBreak(text.at(line->end() - 1)) ? 1 : 0);
    if (start + length > contentEnd)
        return std::nullopt;
    const auto hasBreak = [](QStringView units) {
        return std::any_of(units.begin(), units.end(), isParagraphBreak);
    };
    if (hasBreak(edit.removed) || hasBreak(text.mid(start, length)))
        return std::nullopt;
    // Near its start an edit may turn the line into a heading, a list item or a blank line.
    constexpr int lineKindReach = 16;
    if (start - line->location < lineKindReach)
        return std::nullopt;
    int from = start - longLineWindow;
    if (from <= line->location) {
        from = line->location;
    } else {
        // The line's own look is decided at its start, which the stretch leaves out.
        int first = line->location;
        while (first < line->location + lineKindReach && (text.at(first) == u' ' || text.at(first) == u'\t'))
            ++first;
        if (!opensPlainText(text.at(first)))
            return std::nullopt;
        from = calmPoint(text, from, -1, line->location, line->end());
        if (from < 0)
            return std::nullopt;
    }
    int to = start + length + longLineWindow;
    if (to >= contentEnd) {
        to = line->end();
    } else {
        to = calmPoint(text, to, 1, line->location, contentEnd);
        if (to < 0)
            return std::nullopt;
    }
    // The document's lines and the text's agree on what breaks them, but a stray carriage
    // return would not show: the stretch is read once more.
    if (hasBreak(text.mid(from, (to < line->end() ? to : contentEnd) - from)))
        return std::nullopt;
    return TextRange{from, to - from};
}

} // namespace

Markers Markers::of(QStringView text)
{
    Markers markers;
    markers.valid = true;
    for (qsizetype mark = nextFence(text, 0); mark >= 0; mark = nextFence(text, mark + 3))
        markers.fences.append(int(mark));
    markers.opens = occurrences(text, commentOpen);
    markers.closes = occurrences(text, commentClose);
    return markers;
}

TextRange paragraphRange(QStringView text, TextRange range)
{
    const QString whole = text.toString();
    const StringTextSource source(whole);
    return paragraphRange(TextReader(source), range);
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

TextRange workRange(const QString& text, const std::optional<TextEdit>& edited, Markers* markers)
{
    return workRange(StringTextSource(text), edited, markers);
}

namespace {

// The chunk an edit restyles, or the whole text when the edit may have changed a construct
// that spans lines (fenced code, comments, front matter) or the chunk lies in one.
TextRange checkedChunk(const TextReader& view, TextRange chunk, const TextEdit& edit, int start,
                       int editLength, const QString& touched, Markers* markers, const TextSource& text);

} // namespace

TextRange workRange(const TextSource& text, const std::optional<TextEdit>& edited, Markers* markers)
{
    const int length = text.size();
    const TextRange whole{0, length};
    if (!edited || length <= wholeTextLimit) {
        if (markers)
            markers->valid = false; // found again when a long text is next edited
        return whole;
    }
    const TextReader view(text);

    const int start = std::clamp(edited->location, 0, length);
    const int editLength = std::clamp(edited->length, 0, length - start);
    // The text an edit touched, as it read before; any mark the edit destroyed lies in it.
    const QString touched = touchedBefore(view, *edited, start, editLength);
    if (markers)
        follow(*markers, view, *edited, start, editLength, touched);

    const std::optional<TextRange> window = windowInLongLine(view, *edited, start, editLength);
    if (window)
        return checkedChunk(view, *window, *edited, start, editLength, touched, markers, text);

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
    return checkedChunk(view, chunk, *edited, start, editLength, touched, markers, text);
}

namespace {

TextRange checkedChunk(const TextReader& view, TextRange chunk, const TextEdit& edit, int start,
                       int editLength, const QString& touched, Markers* markers, const TextSource& text)
{
    const int length = view.size();
    const TextRange whole{0, length};
    const int S = chunk.location;

    if (containsMarker(view.mid(chunk.location, chunk.length)))
        return whole;
    // An edit that took away an opening or closing mark changes the meaning of everything
    // below it, though the mark is no longer there to be seen.
    if (containsMarker(touched))
        return whole;
    const bool hadFrontMatterStart =
        start < 3 && (view.mid(0, start) + edit.removed + view.mid(start + editLength, 3)).startsWith(rule);
    if (view.startsWith(rule) || hadFrontMatterStart) {
        if (S <= 5999 || hadFrontMatterStart || touched.contains(rule) || S <= frontMatterEnd(view))
            return whole;
    }

    // Without kept markers they are found now, which costs a pass over the text.
    const Markers found = markers ? Markers() : Markers::of(text.all());
    const Markers& marks = markers ? *markers : found;
    if (S > 0) {
        const FenceMarks fences = fenceMarksBefore(view, S, marks.fences);
        if (fences.count % 2 == 1 || fences.inside)
            return whole;
    }

    const int lastOpen = lastEndingBy(marks.opens, S);
    if (lastOpen < 0)
        return chunk;
    const int lastClose = lastEndingBy(marks.closes, S);
    if (lastClose < 0 || lastClose < lastOpen)
        return whole;
    return chunk;
}

} // namespace

} // namespace HighlightRange
