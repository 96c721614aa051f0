#include "text/Utf8.h"

#include <algorithm>
#include <bit>

#ifdef __SSE2__
#include <array>
#include <emmintrin.h>
#include <tmmintrin.h>
#endif

namespace TextTools {

namespace {

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

#ifdef __SSE2__
// For each set of ASCII units among eight (bit k: unit k is ASCII), the byte shuffle that keeps
// the lead byte of every unit and the trail byte of every two-byte one, in order, and the number
// of bytes kept.
struct Compaction {
    std::array<std::array<char, 16>, 256> shuffle{};
    std::array<unsigned char, 256> length{};
};

constexpr Compaction makeCompaction()
{
    Compaction table;
    for (int mask = 0; mask < 256; ++mask) {
        int out = 0;
        for (int unit = 0; unit < 8; ++unit) {
            table.shuffle[mask][out++] = char(2 * unit);
            if (!(mask & (1 << unit)))
                table.shuffle[mask][out++] = char(2 * unit + 1);
        }
        table.length[mask] = static_cast<unsigned char>(out);
        for (; out < 16; ++out)
            table.shuffle[mask][out] = char(0x80);
    }
    return table;
}

constexpr Compaction kCompaction = makeCompaction();

// Eight units, none of three bytes, written with one byte shuffle; the bytes written.
__attribute__((target("ssse3"))) inline int encodeTwoByteUnits(__m128i v, unsigned char* d)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(short(0xFF80))), zero);
    // Lead byte in the low half of each unit, trail byte in the high half.
    const __m128i lead = _mm_or_si128(_mm_srli_epi16(v, 6), _mm_set1_epi16(0xC0));
    const __m128i trail = _mm_slli_epi16(_mm_or_si128(_mm_and_si128(v, _mm_set1_epi16(0x3F)), _mm_set1_epi16(0x80)), 8);
    const __m128i twoBytes = _mm_or_si128(lead, trail);
    const __m128i units = _mm_or_si128(_mm_and_si128(ascii, v), _mm_andnot_si128(ascii, twoBytes));
    const unsigned mask = unsigned(_mm_movemask_epi8(_mm_packs_epi16(ascii, zero))) & 0xFF;
    const __m128i shuffle = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kCompaction.shuffle[mask].data()));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_shuffle_epi8(units, shuffle));
    return kCompaction.length[mask];
}

const bool kHasSsse3 = [] {
    // Static constructors may run before the compiler's own reading of the processor.
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") != 0;
}();
#endif

// At least the bytes a text takes in UTF-8, exactly for text without surrogates: one a unit,
// one more from U+0080, another from U+0800.
qsizetype utf8Size(const char16_t* s, qsizetype n)
{
    qsizetype size = n;
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    while (i + 8 <= n) {
        // Sixteen-bit counters, summed before they could overflow.
        __m128i count = zero;
        for (int block = 0; block < 8192 && i + 8 <= n; ++block, i += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            const __m128i narrow = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(short(0xFF80))), zero);
            const __m128i twoBytes = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(short(0xF800))), zero);
            count = _mm_add_epi16(count, _mm_andnot_si128(narrow, one));
            count = _mm_add_epi16(count, _mm_andnot_si128(twoBytes, one));
        }
        alignas(16) int sums[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(sums), _mm_madd_epi16(count, one));
        size += qsizetype(sums[0]) + sums[1] + sums[2] + sums[3];
    }
#endif
    for (; i < n; ++i)
        size += (s[i] >= 0x80) + (s[i] >= 0x800);
    return size;
}

} // namespace

QString decodeUtf8(QByteArrayView bytes)
{
    if (bytes.isNull())
        return QString();
    QString out;
    decodeUtf8(bytes, out);
    return out;
}

void decodeUtf8(QByteArrayView bytes, QString& out)
{
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    if (!out.isDetached())
        out = QString();
    if (n >= 3 && s[0] == 0xEF && s[1] == 0xBB && s[2] == 0xBF) {
        out = QString::fromUtf8(bytes);
        return;
    }
    // Never more units than bytes.
    out.resize(n);
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    char16_t* d = begin;
    qsizetype i = 0;
    while (i < n) {
#ifdef __SSE2__
        // Sixteen bytes are widened and stored whole; only the ASCII ones are kept. The units
        // written so far never outnumber the bytes read, so the room is there.
        if (i + 16 <= n) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            const __m128i zero = _mm_setzero_si128();
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi8(v, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8), _mm_unpackhi_epi8(v, zero));
            const unsigned high = unsigned(_mm_movemask_epi8(v));
            if (!high) {
                i += 16;
                d += 16;
                continue;
            }
            const int ascii = std::countr_zero(high);
            i += ascii;
            d += ascii;
        }
#endif
        const unsigned c = s[i];
        if (c < 0x80) {
            *d++ = char16_t(c);
            ++i;
            continue;
        }
        if (c >= 0xC2 && c < 0xE0 && i + 1 < n && isContinuation(s[i + 1])) {
            *d++ = char16_t(((c & 0x1F) << 6) | (s[i + 1] & 0x3F));
            i += 2;
            continue;
        }
        if ((c & 0xF0) == 0xE0 && i + 2 < n && isContinuation(s[i + 1]) && isContinuation(s[i + 2])) {
            const unsigned u = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            if (u >= 0x800 && (u < 0xD800 || u > 0xDFFF)) {
                *d++ = char16_t(u);
                i += 3;
                continue;
            }
        }
        // The rest is the library's: it starts at the beginning of a character, where its
        // reading of the whole would be the same.
        const QString rest = QString::fromUtf8(bytes.sliced(i));
        out.truncate(d - begin);
        out += rest;
        return;
    }
    out.truncate(d - begin);
}

namespace {

// Writes the units from `i` on as UTF-8 up to the end or the first surrogate, where `i` is left;
// the end of the bytes written. The two-byte step is compiled into the walk where the
// processor has the byte shuffle, so that it costs no call for every eight units.
template <bool kShuffle>
inline __attribute__((always_inline)) unsigned char* encodeRun(const char16_t* s, qsizetype n, qsizetype& i,
                                                               unsigned char* d)
{
    while (i < n) {
#ifdef __SSE2__
        if (i + 8 <= n) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            // Units of 0x80 and more have a bit above the low seven set.
            const __m128i high = _mm_and_si128(v, _mm_set1_epi16(short(0xFF80)));
            const unsigned wide =
                unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128()))) ^ 0xFFFFu;
            // Accented Latin letters take two bytes: when no unit of the eight needs three, they
            // are written without a branch on each unit's width. With the byte shuffle, eight
            // units of ASCII go the same way: in prose that mixes them with accented letters, a
            // branch on which of the two comes next would be mispredicted every other time.
            const __m128i three = _mm_and_si128(v, _mm_set1_epi16(short(0xF800)));
            const bool narrow = _mm_movemask_epi8(_mm_cmpeq_epi16(three, _mm_setzero_si128())) == 0xFFFF;
            if constexpr (kShuffle) {
                if (narrow) {
                    d += encodeTwoByteUnits(v, d);
                    i += 8;
                    continue;
                }
            }
            _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(v, v));
            if (!wide) {
                i += 8;
                d += 8;
                continue;
            }
            if (narrow) {
                if constexpr (!kShuffle) {
                    for (int k = 0; k < 8; ++k) {
                        const unsigned u = s[i + k];
                        const unsigned two = u >= 0x80;
                        d[0] = static_cast<unsigned char>(two ? 0xC0 | (u >> 6) : u);
                        d[1] = static_cast<unsigned char>(0x80 | (u & 0x3F));
                        d += 1 + two;
                    }
                }
                i += 8;
                continue;
            }
            const int ascii = std::countr_zero(wide) / 2;
            i += ascii;
            d += ascii;
        }
#endif
        const unsigned u = s[i];
        if (u < 0x80) {
            *d++ = static_cast<unsigned char>(u);
        } else if (u < 0x800) {
            d[0] = static_cast<unsigned char>(0xC0 | (u >> 6));
            d[1] = static_cast<unsigned char>(0x80 | (u & 0x3F));
            d += 2;
        } else if (u < 0xD800 || u > 0xDFFF) {
            d[0] = static_cast<unsigned char>(0xE0 | (u >> 12));
            d[1] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
            d[2] = static_cast<unsigned char>(0x80 | (u & 0x3F));
            d += 3;
        } else {
            return d;
        }
        ++i;
    }
    return d;
}

#ifdef __SSE2__
__attribute__((target("ssse3"))) unsigned char* encodeRunShuffled(const char16_t* s, qsizetype n, qsizetype& i,
                                                                  unsigned char* d)
{
    return encodeRun<true>(s, n, i, d);
}
#endif

unsigned char* encodeRunPlain(const char16_t* s, qsizetype n, qsizetype& i, unsigned char* d)
{
    return encodeRun<false>(s, n, i, d);
}

} // namespace

namespace {

// Appends the UTF-8 of a text to `out`, which has `room` bytes free for it: at least its size
// and the sixteen bytes a step may write past its end.
void appendEncoded(QByteArray& out, QStringView text, qsizetype room)
{
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    const qsizetype at = out.size();
    out.resize(at + room);
    auto* const begin = reinterpret_cast<unsigned char*>(out.data()) + at;
    qsizetype i = 0;
#ifdef __SSE2__
    unsigned char* d = kHasSsse3 ? encodeRunShuffled(s, n, i, begin) : encodeRunPlain(s, n, i, begin);
#else
    unsigned char* d = encodeRunPlain(s, n, i, begin);
#endif
    out.truncate(at + (d - begin));
    if (i < n) {
        // Surrogates, paired or not: the library's from here on.
        out += text.sliced(i).toUtf8();
    }
}

} // namespace

void appendUtf8(QByteArray& out, QStringView text)
{
    const qsizetype n = text.size();
    if (n == 0)
        return;
    const qsizetype free = out.capacity() - out.size();
    // Room for the longest encoding, or else for the counted size; the memory grows by
    // doubling, as appending does.
    qsizetype room = 3 * n + 16;
    if (free < room) {
        room = utf8Size(text.utf16(), n) + 16;
        if (free < room)
            out.reserve(std::max(out.size() + room, 2 * out.capacity()));
    }
    appendEncoded(out, text, room);
}

QByteArray encodeUtf8(QStringView text)
{
    const qsizetype n = text.size();
    if (n == 0)
        return text.isNull() ? QByteArray() : QByteArray("");
    // A small page gets room for its longest encoding at once, which spares a walk to count it;
    // a larger one has its size counted first: room for three bytes a unit would take it past
    // the size the allocator maps afresh for every call, which costs far more than the count.
    constexpr qsizetype kCountFrom = 1 << 15;
    const qsizetype room = (n < kCountFrom ? 3 * n : utf8Size(text.utf16(), n)) + 16;
    QByteArray out;
    out.reserve(room);
    appendEncoded(out, text, room);
    return out;
}

} // namespace TextTools
