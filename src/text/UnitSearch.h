#pragma once

#include <QtGlobal>
#include <bit>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace TextTools {

#ifdef __SSE2__
// The answer of a search whose last eight units, from `n` - 8 on, gave `bits` (two a unit); the
// units before `i` were looked at already. The end of a text is read in one step this way,
// instead of unit by unit.
inline qsizetype lastUnits(unsigned bits, qsizetype i, qsizetype n)
{
    bits >>= 2 * (i - (n - 8));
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
        auto hits = [s](qsizetype at) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at));
            return unsigned(_mm_movemask_epi8((_mm_cmpeq_epi16(v, _mm_set1_epi16(short(Units))) | ...)));
        };
        for (; i + 8 <= n; i += 8) {
            if (const unsigned bits = hits(i))
                return i + std::countr_zero(bits) / 2;
        }
        return i < n ? lastUnits(hits(n - 8), i, n) : n;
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
        auto hits = [s, needle](qsizetype at) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at));
            return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(v, needle)));
        };
        for (; i + 8 <= n; i += 8) {
            if (const unsigned bits = hits(i))
                return i + std::countr_zero(bits) / 2;
        }
        return i < n ? lastUnits(hits(n - 8), i, n) : n;
    }
#endif
    for (; i < n; ++i) {
        if (s[i] == unit)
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
