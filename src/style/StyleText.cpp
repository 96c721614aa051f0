/*
 * Walks text by UTF-16 unit, reading surrogate pairs whole, and reports words and sentences as
 * ranges into the text that was passed in. words() is built on letterAt(), which tells it both
 * whether a letter stands at a position and how far to step. RangeSet is separate: it sorts and
 * merges its ranges once, so that each later overlap query is a binary search.
 */
#include "style/StyleText.h"

#include <algorithm>

namespace StyleText {

namespace {

// ASCII, most of a Czech text, is told without a table lookup.
bool bmpLetter(char16_t u)
{
    // Setting bit 0x20 maps upper case onto lower, so one range test serves both: 'A' (0x41)
    // becomes 'a' (0x61), while '[' (0x5B) becomes 0x7B, just past 'z'.
    if (u < 0x80)
        return (u | 0x20) >= 'a' && (u | 0x20) <= 'z';
    return QChar::isLetter(char32_t(u));
}

bool isSentenceEnd(char16_t u)
{
    return u == '.' || u == '!' || u == '?' || u == 0x2026;
}

} // namespace

bool letterAt(QStringView text, qsizetype i, qsizetype* units)
{
    // Outside the text `units` is left untouched; inside it is set even when the answer is no, and
    // words() relies on that to step over a non-letter.
    if (i < 0 || i >= text.size())
        return false;
    const char16_t u = text.at(i).unicode();
    if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
        if (units)
            *units = 2;
        return QChar::isLetter(QChar::surrogateToUcs4(u, text.at(i + 1).unicode()));
    }
    if (units)
        *units = 1;
    // Half of a broken pair is one unit long and not a letter.
    return !QChar::isSurrogate(u) && bmpLetter(u);
}

bool letterBefore(QStringView text, qsizetype i)
{
    if (i <= 0 || i > text.size())
        return false;
    const char16_t u = text.at(i - 1).unicode();
    if (QChar::isLowSurrogate(u) && i >= 2 && QChar::isHighSurrogate(text.at(i - 2).unicode()))
        return QChar::isLetter(QChar::surrogateToUcs4(text.at(i - 2).unicode(), u));
    return !QChar::isSurrogate(u) && bmpLetter(u);
}

QList<TextRange> words(QStringView text, qsizetype from, qsizetype to)
{
    QList<TextRange> result;
    to = std::min(to, text.size());
    // With the text cut at `to`, a surrogate pair across that limit is seen as a lone half, so the
    // walk cannot step past the end.
    const QStringView scope = text.left(to);
    qsizetype i = std::max<qsizetype>(from, 0);
    qsizetype units = 1;
    while (i < to) {
        if (!letterAt(scope, i, &units)) {
            i += units;
            continue;
        }
        const qsizetype start = i;
        for (;;) {
            while (i < to && letterAt(scope, i, &units))
                i += units;
            // A joiner counts only with a letter after it: "je-li" is one word of length 5, "a--b"
            // is two words, and a trailing hyphen is left out.
            if (i + 1 < to && isWordJoiner(scope.at(i)) && letterAt(scope, i + 1))
                ++i;
            else
                break;
        }
        result.append({int(start), int(i - start)});
    }
    return result;
}

// "Ano!? Ne" gives the ranges 0 to 5 and 5 to 8: a run of end marks stays with its sentence, and
// the space after it opens the next one.
QList<TextRange> sentences(QStringView text)
{
    QList<TextRange> result;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const char16_t u = text.at(i).unicode();
        if (u == '\n' || isSentenceEnd(u)) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < n && text.at(i) != QLatin1Char('\n') && !isSentenceEnd(text.at(i).unicode()))
            ++i;
        qsizetype end = i;
        if (i < n && isSentenceEnd(text.at(i).unicode())) {
            while (i < n && isSentenceEnd(text.at(i).unicode()))
                ++i;
            end = i;
        } else if (end > start && text.at(end - 1) == QLatin1Char('\r') && end < n) {
            // The line ends at CR LF: the CR is part of the line break, not of the sentence.
            --end;
            // A blank line held only the CR. `i` already stands on the LF, so the loop still moves
            // on.
            if (end == start)
                continue;
        }
        result.append({int(start), int(end - start)});
    }
    return result;
}

bool isWordJoiner(QChar c)
{
    return c == QLatin1Char('-') || c == QLatin1Char('\'') || c == QChar(0x2019);
}

bool isCombiningMark(QChar c)
{
    // No combining mark lies below U+0300, so precomposed Czech letters skip the category lookup.
    if (c.unicode() < 0x300)
        return false;
    const QChar::Category category = c.category();
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

bool hasCombiningMarks(QStringView text)
{
    return std::any_of(text.begin(), text.end(), isCombiningMark);
}

// Leaves ranges that are sorted and disjoint, so their ends ascend too, as the binary search in
// overlaps() requires. Touching ranges merge: 0 to 5, 5 to 8 and 10 to 12 become 0 to 8 and 10 to
// 12.
RangeSet::RangeSet(QList<TextRange> ranges)
{
    std::sort(ranges.begin(), ranges.end(),
              [](const TextRange& a, const TextRange& b) { return a.location < b.location; });
    for (const TextRange& r : ranges) {
        if (r.length <= 0)
            continue;
        // The larger end is kept because a range may lie wholly inside the one before it.
        if (!m_ranges.isEmpty() && r.location <= m_ranges.last().end())
            m_ranges.last().length = std::max(m_ranges.last().end(), r.end()) - m_ranges.last().location;
        else
            m_ranges.append(r);
    }
}

bool RangeSet::overlaps(const TextRange& range) const
{
    if (range.length <= 0 || m_ranges.isEmpty())
        return false;
    // The first stored range that ends after the start of `range`.
    const auto it = std::upper_bound(m_ranges.begin(), m_ranges.end(), range.location,
                                     [](int p, const TextRange& r) { return p < r.end(); });
    // Touching is no overlap: with 10 to 12 stored, 8 to 10 gives false and 8 to 11 gives true.
    return it != m_ranges.end() && it->location < range.end();
}

} // namespace StyleText
