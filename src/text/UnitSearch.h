#pragma once

#include <QtGlobal>
#include <bit>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace TextTools {

// The first position at or after `i` (up to `n`) whose UTF-16 unit is one of the given ones,
// or `n`. The text passes visit every space and every mark of a book; eight units are compared
// at a time where the processor can.
template <char16_t... Units> qsizetype nextOf(const char16_t* s, qsizetype i, qsizetype n)
{
#ifdef __SSE2__
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i hits = (_mm_cmpeq_epi16(v, _mm_set1_epi16(short(Units))) | ...);
        const unsigned bits = unsigned(_mm_movemask_epi8(hits));
        if (bits)
            return i + std::countr_zero(bits) / 2;
    }
#endif
    for (; i < n; ++i) {
        if (((s[i] == Units) || ...))
            return i;
    }
    return n;
}

} // namespace TextTools
