#pragma once

#include <QtGlobal>
#include <bit>
#include <limits>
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

// The first position at or after `i` (up to `n`) that holds `unit`, or `n`: `nextOf` for a unit
// known only at run time.
inline qsizetype nextUnit(const char16_t* s, qsizetype i, qsizetype n, char16_t unit)
{
#ifdef __SSE2__
    const __m128i needle = _mm_set1_epi16(short(unit));
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const unsigned bits = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(v, needle)));
        if (bits)
            return i + std::countr_zero(bits) / 2;
    }
#endif
    for (; i < n; ++i) {
        if (s[i] == unit)
            return i;
    }
    return n;
}

// The spaces and no-break spaces of a text one after another, for positions asked for that
// never go back: sixteen units are looked at a time, and the spaces of one look are handed out
// without looking again, as the spaces of prose lie a few units apart.
class SpaceCursor {
public:
    SpaceCursor(const char16_t* s, qsizetype n) : m_s(s), m_n(n) {}

    // The first space or no-break space at or after `from`, or the text's size.
    qsizetype next(qsizetype from)
    {
        if (from >= m_n)
            return m_n;
        if (from >= m_base + 16) {
            m_base = from;
            m_bits = look(from);
        } else {
            m_bits &= ~0u << (from - m_base);
        }
        while (!m_bits) {
            m_base += 16;
            if (m_base >= m_n)
                return m_n;
            m_bits = look(m_base);
        }
        return m_base + std::countr_zero(m_bits);
    }

private:
    // One bit for each of the (up to) sixteen units from `at`.
    unsigned look(qsizetype at) const
    {
#ifdef __SSE2__
        if (at + 16 <= m_n) {
            const __m128i space = _mm_set1_epi16(short(u' '));
            const __m128i noBreak = _mm_set1_epi16(short(0xA0));
            const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_s + at));
            const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_s + at + 8));
            const __m128i lowHits = _mm_or_si128(_mm_cmpeq_epi16(low, space), _mm_cmpeq_epi16(low, noBreak));
            const __m128i highHits = _mm_or_si128(_mm_cmpeq_epi16(high, space), _mm_cmpeq_epi16(high, noBreak));
            return unsigned(_mm_movemask_epi8(_mm_packs_epi16(lowHits, highHits)));
        }
#endif
        unsigned bits = 0;
        for (qsizetype i = at; i < m_n && i < at + 16; ++i) {
            if (m_s[i] == u' ' || m_s[i] == 0xA0)
                bits |= 1u << (i - at);
        }
        return bits;
    }

    const char16_t* m_s;
    qsizetype m_n;
    // The look that holds the last answer: `m_bits` has the spaces from `m_base` on that are
    // not yet handed out.
    qsizetype m_base = std::numeric_limits<qsizetype>::min() / 2;
    unsigned m_bits = 0;
};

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
