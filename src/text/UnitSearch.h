#pragma once

#include <QtGlobal>
#include <bit>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace TextTools {

#ifdef __SSE2__
// The first position at or after `i` (up to `n`, at least 8) where `hits` finds a unit, or `n`.
// `hits(at)` compares the eight units from `at` on at once and gives two bits a unit, as
// `_mm_movemask_epi8` does. The end of a text is read in one step, from `n` - 8 on, instead of
// unit by unit; the units before `i` there were looked at already.
template <typename EightUnits> qsizetype firstHit(qsizetype i, qsizetype n, EightUnits hits)
{
    for (; i + 8 <= n; i += 8) {
        if (const unsigned bits = hits(i))
            return i + std::countr_zero(bits) / 2;
    }
    if (i >= n)
        return n;
    const unsigned bits = hits(n - 8) >> (2 * (i - (n - 8)));
    return bits ? i + std::countr_zero(bits) / 2 : n;
}
#endif

// The first position at or after `i` (up to `n`) whose UTF-16 unit is one of the given ones,
// or `n`. The text passes visit every space and every mark of a book; eight units are compared
// at a time where the processor can.
template <char16_t... Units> qsizetype nextOf(const char16_t* s, qsizetype i, qsizetype n)
{
#ifdef __SSE2__
    if (n >= 8) {
        return firstHit(i, n, [s](qsizetype at) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at));
            return unsigned(_mm_movemask_epi8((_mm_cmpeq_epi16(v, _mm_set1_epi16(short(Units))) | ...)));
        });
    }
#endif
    for (; i < n; ++i) {
        if (((s[i] == Units) || ...))
            return i;
    }
    return n;
}

// The first position at or after `i` (up to `n`) that holds `unit`, or `n`: `nextOf` for a unit
// known only at run time.
inline qsizetype nextUnit(const char16_t* s, qsizetype i, qsizetype n, char16_t unit)
{
#ifdef __SSE2__
    if (n >= 8) {
        const __m128i needle = _mm_set1_epi16(short(unit));
        return firstHit(i, n, [s, needle](qsizetype at) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at));
            return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(v, needle)));
        });
    }
#endif
    for (; i < n; ++i) {
        if (s[i] == unit)
            return i;
    }
    return n;
}

// The first position at or after `i` (up to `n`) where `first` stands with `second` right after
// it, or `n`: the pair is compared eight places at a time, which costs less than a stop at
// every `first` when that unit is common.
inline qsizetype nextPair(const char16_t* s, qsizetype i, qsizetype n, char16_t first, char16_t second)
{
#ifdef __SSE2__
    const __m128i a = _mm_set1_epi16(short(first));
    const __m128i b = _mm_set1_epi16(short(second));
    for (; i + 9 <= n; i += 8) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 1));
        if (const unsigned bits =
                unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(here, a), _mm_cmpeq_epi16(next, b)))))
            return i + std::countr_zero(bits) / 2;
    }
#endif
    for (; i + 1 < n; ++i) {
        if (s[i] == first && s[i + 1] == second)
            return i;
    }
    return n;
}

// Whether the text holds a surrogate unit: without one, UTF-16 text is valid as it stands, and
// that is known from a fast look at eight units at a time.
inline bool hasSurrogate(const char16_t* s, qsizetype n)
{
    qsizetype i = 0;
#ifdef __SSE2__
    // (u & 0xF800) == 0xD800 picks out the surrogates.
    const __m128i mask = _mm_set1_epi16(short(0xF800));
    const __m128i surrogate = _mm_set1_epi16(short(0xD800));
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, mask), surrogate)))
            return true;
    }
#endif
    for (; i < n; ++i) {
        if ((s[i] & 0xF800) == 0xD800)
            return true;
    }
    return false;
}

} // namespace TextTools
