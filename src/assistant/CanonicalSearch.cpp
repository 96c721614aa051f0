/*
 * Searches a canonically decomposed copy of a text and translates the hits back to positions in
 * the original. The constructor records where each character begins in both forms, and a hit
 * counts only if it starts and ends on such bounds. Needles are decomposed the same way before the
 * search.
 */
#include "assistant/CanonicalSearch.h"

#include <QChar>
#include <algorithm>

namespace {

char32_t codePointAt(const QString& text, int i)
{
    const QChar c = text.at(i);
    // A surrogate without its partner is returned as its own value, so malformed text still
    // advances by one unit.
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    return c.unicode();
}

int codePointLength(const QString& text, int i)
{
    return codePointAt(text, i) > 0xFFFF ? 2 : 1;
}

} // namespace

// The text is kept in canonical decomposition with the positions where whole characters
// begin, in both the decomposed and the original text; a match counts only from one such
// position to another.
CanonicalSearch::CanonicalSearch(const QString& text)
{
    int start = 0;
    const int size = int(text.size());
    while (start < size) {
        int end = start + codePointLength(text, start);
        // Marks with a non-zero combining class join their base. A composed "é" followed by "x"
        // gives the bounds {0,0} and {2,1}, then {3,2} for the end.
        while (end < size && QChar::combiningClass(codePointAt(text, end)) != 0)
            end += codePointLength(text, end);
        m_bounds.push_back({int(m_nfd.size()), start});
        m_nfd += text.mid(start, end - start).normalized(QString::NormalizationForm_D);
        start = end;
    }
    // The closing bound lets a match end at the very end of the text.
    m_bounds.push_back({int(m_nfd.size()), size});
}

std::optional<TextRange> CanonicalSearch::find(const QString& needle, int from) const
{
    if (needle.isEmpty())
        return std::nullopt;
    return findDecomposed(needle.normalized(QString::NormalizationForm_D), from);
}

QList<TextRange> CanonicalSearch::findAll(const QString& needle) const
{
    QList<TextRange> found;
    if (needle.isEmpty())
        return found;
    const QString decomposed = needle.normalized(QString::NormalizationForm_D);
    int from = 0;
    while (const std::optional<TextRange> match = findDecomposed(decomposed, from)) {
        found.append(*match);
        // One step on, not past the match, so overlaps are found: "aa" in "aaa" gives 0 and 1.
        from = match->location + 1;
    }
    return found;
}

bool CanonicalSearch::equal(const QString& a, const QString& b)
{
    return a == b || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

std::optional<TextRange> CanonicalSearch::findDecomposed(const QString& needle, int from) const
{
    qsizetype at = decomposedAt(from);
    while ((at = m_nfd.indexOf(needle, at)) >= 0) {
        const std::optional<int> start = originalAt(int(at));
        const std::optional<int> end = originalAt(int(at + needle.size()));
        // Searching "e" in "é" hits at 0 but ends at 1, between base and accent, which is no
        // bound, so the search moves on.
        if (start && end)
            return TextRange{*start, *end - *start};
        ++at;
    }
    return std::nullopt;
}

std::optional<int> CanonicalSearch::originalAt(int decomposed) const
{
    // Bounds ascend in both fields, which the binary searches here and in decomposedAt() rely on.
    const auto it = std::lower_bound(m_bounds.begin(), m_bounds.end(), decomposed,
                                     [](const Bound& b, int value) { return b.decomposed < value; });
    if (it == m_bounds.end() || it->decomposed != decomposed)
        return std::nullopt;
    return it->original;
}

int CanonicalSearch::decomposedAt(int original) const
{
    // A position inside a character rounds up to the next character's start.
    const auto it = std::lower_bound(m_bounds.begin(), m_bounds.end(), original,
                                     [](const Bound& b, int value) { return b.original < value; });
    return it == m_bounds.end() ? int(m_nfd.size()) : it->decomposed;
}
