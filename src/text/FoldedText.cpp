/*
 * Builds a searchable copy of a text in one walk and lists the stretches whose normal form
 * differs, so that positions found in the copy can be mapped back. The constructor does all of
 * that work; `original` and `replaced` only read the list. Between two listed stretches both texts
 * have the same number of units, so a position is mapped by its distance from the end of the
 * stretch before it.
 */
#include "text/FoldedText.h"

#include "text/RegexTemplate.h"

#include <algorithm>

namespace {

// Both characters take one UTF-16 unit, as the plain space does, so swapping them shifts no
// position and needs no entry in `m_changed`.
bool isNoBreakSpace(char32_t c)
{
    return c == 0x00A0 || c == 0x202F;
}

// Whether canonical composition can never join the character to what stands before it: no
// character below U+0300 ever does, nor one of combining class 0 that is no mark and no Hangul
// vowel or final consonant. Normalising the stretches between such characters one by one gives
// the normal form of the whole.
bool startsStretch(char32_t c)
{
    if (c < 0x300)
        return true;
    if (QChar::combiningClass(c) != 0)
        return false;
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return false;
    default:
        break;
    }
    return !((c >= 0x1161 && c <= 0x1175) || (c >= 0x11A8 && c <= 0x11C2));
}

// Needs `at` inside the text. A surrogate without its partner comes back as its own value with
// width 1, so the caller's walk still moves on.
char32_t codePointAt(const QString& text, int at, int* width)
{
    const QChar c = text.at(at);
    if (c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
        *width = 2;
        return QChar::surrogateToUcs4(c, text.at(at + 1));
    }
    *width = 1;
    return c.unicode();
}

char32_t codePointBefore(const QString& text, int at, int* width)
{
    const QChar c = text.at(at - 1);
    if (c.isLowSurrogate() && at >= 2 && text.at(at - 2).isHighSurrogate()) {
        *width = 2;
        return QChar::surrogateToUcs4(text.at(at - 2), c);
    }
    *width = 1;
    return c.unicode();
}

} // namespace

FoldedText::FoldedText(const QString& text) : m_folded(text)
{
    const int size = int(text.size());
    QString out;
    int copied = 0; // the original text before this is in `out`
    bool changed = false;
    const auto copyUpTo = [&](int at) {
        if (!changed) {
            out.reserve(size);
            changed = true;
        }
        out += QStringView(text).mid(copied, at - copied);
        copied = at;
    };
    for (int at = 0; at < size;) {
        const char16_t unit = text.at(at).unicode();
        // A letter skipped here can still be the base of a mark that follows; the walk back
        // further down fetches it then.
        if (unit < 0x300 && unit != 0x00A0) {
            ++at;
            continue;
        }
        int width = 1;
        const char32_t c = codePointAt(text, at, &width);
        if (isNoBreakSpace(c)) {
            copyUpTo(at);
            out += QLatin1Char(' ');
            copied = at + width;
            at += width;
            continue;
        }
        int start = at;
        if (!startsStretch(c)) {
            // Stops at `copied`, as what lies before it is already in `out`: a mark right after a
            // no-break space begins a stretch of its own.
            while (start > copied) {
                int back = 1;
                const char32_t before = codePointBefore(text, start, &back);
                start -= back;
                if (startsStretch(before))
                    break;
            }
        }
        int end = at + width;
        while (end < size) {
            int next = 1;
            if (startsStretch(codePointAt(text, end, &next)))
                break;
            end += next;
        }
        // A lone character without a canonical decomposition is its own normal form: quotes,
        // dashes and ellipses of Czech text cost no normalisation.
        if (start == at && end == at + width && QChar::decompositionTag(c) != QChar::Canonical) {
            at = end;
            continue;
        }
        const QString stretch = text.mid(start, end - start);
        const QString normal = stretch.normalized(QString::NormalizationForm_C);
        // In "ae", U+030C, "b" the stretch is units 1 to 3 (end excluded) and its normal form is
        // one unit, so the entry is {1, 2, 1, 3}. A change that keeps the length is recorded too.
        if (normal != stretch) {
            copyUpTo(start);
            const int foldedStart = int(out.size());
            out += normal;
            m_changed.append({foldedStart, int(out.size()), start, end});
            copied = end;
        }
        at = end;
    }
    if (changed) {
        out += QStringView(text).mid(copied);
        m_folded = out;
    }
}

QString FoldedText::fold(const QString& text)
{
    return FoldedText(text).text();
}

// Looks for the last stretch that begins at or before the position. With the entry {1, 2, 1, 3},
// position 1 gives 1, and position 2, just past the stretch, gives 3 + (2 - 2) = 3.
int FoldedText::originalStart(int folded) const
{
    const auto after = std::upper_bound(m_changed.cbegin(), m_changed.cend(), folded,
                                        [](int at, const Changed& c) { return at < c.foldedStart; });
    if (after == m_changed.cbegin())
        return folded;
    const Changed& c = *(after - 1);
    return folded < c.foldedEnd ? c.originalStart : c.originalEnd + (folded - c.foldedEnd);
}

// The position is an excluded end, so a stretch that begins exactly there must stay out; hence the
// lower bound where `originalStart` takes the upper one. With {1, 2, 1, 3}, end 1 stays 1 and end
// 2 gives 3.
int FoldedText::originalEnd(int folded) const
{
    const auto after = std::lower_bound(m_changed.cbegin(), m_changed.cend(), folded,
                                        [](const Changed& c, int at) { return c.foldedStart < at; });
    if (after == m_changed.cbegin())
        return folded;
    const Changed& c = *(after - 1);
    return folded <= c.foldedEnd ? c.originalEnd : c.originalEnd + (folded - c.foldedEnd);
}

QString FoldedText::replaced(const QString& text, const QRegularExpression& pattern, const QString& templ)
{
    const FoldedText folded(text);
    QRegularExpressionMatchIterator it = pattern.globalMatch(folded.text());
    if (!it.hasNext())
        return text;
    QString result;
    result.reserve(text.size());
    int last = 0;
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const TextRange range = folded.original({int(match.capturedStart()), int(match.capturedLength())});
        // A match that reaches into a stretch already replaced has nothing left to replace.
        if (range.location < last)
            continue;
        // The text between matches comes from the original, not from the folded copy, so its
        // no-break spaces and separate accents survive.
        result += QStringView(text).mid(last, range.location - last);
        result += RegexTemplate::expand(templ, match);
        last = range.end();
    }
    result += QStringView(text).mid(last);
    return result;
}

TextRange FoldedText::original(TextRange folded) const
{
    // Without entries the positions agree, even where no-break spaces were replaced.
    if (m_changed.isEmpty())
        return folded;
    const int start = originalStart(folded.location);
    const int end = std::max(start, originalEnd(folded.end()));
    return {start, end - start};
}
