#include "text/CzechTypography.h"

#include <QRegularExpression>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string_view>

#include "text/CodePoints.h"
#include "text/PatternSpace.h"
#include "text/RegexTemplate.h"
#include "text/TextEnvironment.h"
#include "text/UnitSearch.h"

namespace TextTools {

namespace {

constexpr QChar kNbsp(0x00A0);

QRegularExpression pattern(const char* source, bool lineAnchors = true)
{
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (lineAnchors)
        options |= QRegularExpression::MultilineOption;
    QRegularExpression re(QString::fromUtf8(source), options);
    Q_ASSERT_X(re.isValid(), "CzechTypography", qPrintable(re.errorString()));
    re.optimize();
    return re;
}

// The captured groups in order, a no-break space put between each two of them.
QString joinedByNbsp(const QRegularExpressionMatch& match)
{
    QString out;
    for (int group = 1; group <= match.lastCapturedIndex(); ++group) {
        if (group > 1)
            out += kNbsp;
        out += match.capturedView(group);
    }
    return out;
}

// Group 1 and then the given text in place of the rest of the match.
auto keepFirstThen(const QString& tail)
{
    return [tail](const QRegularExpressionMatch& match) { return match.captured(1) + tail; };
}

bool isOneLetterWord(QChar c)
{
    switch (c.unicode() | 0x20) { // lower-cases ASCII letters
    case u'k':
    case u's':
    case u'v':
    case u'z':
    case u'o':
    case u'u':
    case u'a':
    case u'i':
        return c.unicode() < 0x80;
    default:
        return false;
    }
}

bool opensOneLetterWord(QChar c)
{
    return isPatternSpace(c) || c == QLatin1Char('(') || c == QChar(0x201E) || c == QChar(0x201A) ||
           c == kNbsp;
}

// What the no-break space rules could find in a segment, read in one walk over its spaces, so
// that a pattern runs only where it may match.
struct NbspHints {
    bool digitBeforeSpace = false;   // units and digit groups
    bool dayMonth = false;           // "12. 5"
    bool initials = false;           // "A. B"
    bool abbreviation = false;       // "str. 5", "§ 3", "pí Nová"
    bool spacedAbbreviation = false; // "s. r. o.", "a. s."

    bool any() const
    {
        return digitBeforeSpace || dayMonth || initials || abbreviation || spacedAbbreviation;
    }

    void add(const NbspHints& other)
    {
        digitBeforeSpace = digitBeforeSpace || other.digitBeforeSpace;
        dayMonth = dayMonth || other.dayMonth;
        initials = initials || other.initials;
        abbreviation = abbreviation || other.abbreviation;
        spacedAbbreviation = spacedAbbreviation || other.spacedAbbreviation;
    }

    // What the space at `i` tells, added.
    inline void note(QStringView s, qsizetype i);
};

// The abbreviations of the rules that end in a full stop, without it ("§" and "pí" are told by
// the character before the space).
constexpr std::u16string_view abbreviationStems[] = {
    u"č",   u"s",   u"str", u"tel",  u"odst", u"písm", u"obr",  u"tab", u"kap", u"sv",  u"p",
    u"Ing", u"Mgr", u"Bc",  u"MUDr", u"JUDr", u"PhDr", u"RNDr", u"Dr",  u"doc", u"prof"};

// Whether a run of letters may end in one of them standing as a word of its own: only a
// non-letter may come before it, and a surrogate may be one.
bool isAbbreviationStem(QStringView run)
{
    return std::any_of(
        std::begin(abbreviationStems), std::end(abbreviationStems), [run](std::u16string_view stem) {
            const qsizetype size = qsizetype(stem.size());
            return run.size() >= size && std::equal(stem.begin(), stem.end(), run.utf16() + run.size() - size) &&
                   (run.size() == size || run[run.size() - size - 1].isSurrogate());
        });
}

// Whether a letter ends one of them: only then is the word before a full stop read back.
bool endsAnAbbreviation(QChar c)
{
    return std::any_of(std::begin(abbreviationStems), std::end(abbreviationStems),
                       [c](std::u16string_view stem) { return stem.back() == c.unicode(); });
}

// What a space or no-break space at `i` tells of the rules that may match around it. The rules
// only ever turn spaces into no-break spaces, and the one-letter words only the spaces after a
// letter, so the hints read on the segment as written hold for every later step.
inline void noteSpace(NbspHints& hints, QStringView s, qsizetype i)
{
    const qsizetype n = s.size();
    const QChar c = s[i];
    const QChar before = s[i - 1];
    if (before == QLatin1Char('.') && i >= 2 && i + 1 < n) {
        const QChar last = s[i - 2];
        const QChar next = s[i + 1];
        if ((last == QLatin1Char('s') && next == QLatin1Char('r')) ||
            (last == QLatin1Char('a') && next == QLatin1Char('s')))
            hints.spacedAbbreviation = true;
    }
    if (c != QLatin1Char(' '))
        return;
    // A capital outside the basic plane is a surrogate pair, so surrogates count as capitals.
    auto capital = [](QChar c) { return c.isUpper() || c.isSurrogate(); };
    // Below U+0660 the only digits are ASCII ones; the Czech letters before most spaces need
    // no look-up.
    const char16_t b = before.unicode();
    if (b < 0x660 ? (b >= u'0' && b <= u'9') : before.isDigit()) {
        // A unit or a group of digits must follow the one space: a digit or a unit's first
        // character ("%", "‰", "Kč", "€", "$", "km", "°C", "let", "roků", "dní", "tis.", …).
        const char16_t a = i + 1 < n ? s[i + 1].unicode() : u' ';
        if (a < 0x80 ? (a >= u'0' && a <= u'9') || std::u16string_view(u"%K$kcmglhsrdt").find(a) != std::u16string_view::npos
                     : a == 0x2030 || a == 0x20AC || a == 0xB0 || s[i + 1].isDigit())
            hints.digitBeforeSpace = true;
    } else if (before == QChar(0x00A7) ||
               (before == QChar(0x00ED) && i >= 2 && s[i - 2] == QLatin1Char('p'))) {
        hints.abbreviation = true;
    } else if (before == QLatin1Char('.') && i >= 2) {
        const QChar last = s[i - 2];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        hints.dayMonth = hints.dayMonth || (last.isDigit() && next.isDigit());
        hints.initials = hints.initials || (capital(last) && capital(next));
        // Only a word that ends in the last letter of a known abbreviation is read back.
        if (!hints.abbreviation && endsAnAbbreviation(last)) {
            // The longest stem has four letters: a run read five back tells the same (what lies
            // before the stem, or that the run is longer than the stem).
            qsizetype start = i - 1;
            while (start > 0 && i - 1 - start < 5 && (s[start - 1].isLetter() || s[start - 1].isSurrogate()))
                --start;
            hints.abbreviation = isAbbreviationStem(s.mid(start, i - 1 - start));
        }
    }
}

void NbspHints::note(QStringView s, qsizetype i)
{
    noteSpace(*this, s, i);
}

// The hints of a text of several lines, line by line: the lines where a rule may match, in
// order, each with its own hints. A line runs to its line feed, which it holds.
class HintedLines {
public:
    struct Line {
        qsizetype start;
        qsizetype end;
        NbspHints hints;
    };

    void note(QStringView s, qsizetype i)
    {
        NbspHints space;
        noteSpace(space, s, i);
        if (!space.any())
            return;
        // The spaces come in order, so a line already listed is the last one.
        if (m_lines.isEmpty() || i >= m_lines.back().end) {
            qsizetype start = i;
            while (start > 0 && s[start - 1] != QLatin1Char('\n'))
                --start;
            const qsizetype feed = nextOf<u'\n'>(s.utf16(), i, s.size());
            m_lines.append({start, feed < s.size() ? feed + 1 : s.size(), {}});
        }
        m_lines.back().hints.add(space);
    }

    const QVarLengthArray<Line, 16>& lines() const { return m_lines; }

private:
    QVarLengthArray<Line, 16> m_lines;
};

// "(^|[\s(„‚ ])([kKsSvVzZoOuUaAiI]) +" (the class ends with a no-break space), each match
// replaced by group 1, group 2 and a no-break space, applied twice: a match consumes the space
// in front of the next one-letter word ("a v lese"), which the second time reads as the no-break
// space the first put there. Written out by hand as one walk over the text because it runs over
// every text the renderer sees and matches in nearly every sentence. Every match ends in a
// letter and spaces; the character before the letter opens the word whether it was consumed by
// the previous match (a space, now a no-break one) or not, so both applications are made at once.
// A match is a space after such a letter, and the spaces that follow it; a space inside that
// run follows a space and starts no match of its own, so the matches are found space by space
// in any order, never overlapping.
// Appends the text with the one-letter words bound; whether any was. The hints of every space
// are noted on the way when asked for.
template <typename Hints = NbspHints> bool appendOneLetterWords(QString& out, QStringView text, Hints* hints = nullptr)
{
    const qsizetype n = text.size();
    const QChar* s = text.data();
    const char16_t* units = text.utf16();
    // The result is never longer than the text (a no-break space stands for one space or
    // more), so it is written straight into room made for the whole text.
    const qsizetype base = out.size();
    out.resize(base + n);
    char16_t* const start = reinterpret_cast<char16_t*>(out.data()) + base;
    // The text is copied whole at once and a bound space is changed in place. Only after a
    // one-letter word followed by several spaces, which its no-break space stands for, is the
    // rest copied piece by piece behind it (`to`, null until then).
    // An empty text has no units at all: there is nothing to copy from.
    if (n > 0)
        std::memcpy(start, units, std::size_t(n) * sizeof(char16_t));
    char16_t* to = nullptr;
    qsizetype copied = 0;
    bool bound = false;
    // A space at `space` (one unit, not a no-break one), bound when it follows a one-letter word.
    auto bind = [&](qsizetype space) {
        const qsizetype letter = space - 1;
        if (space < copied || !isOneLetterWord(s[letter]) ||
            !(letter == 0 || opensOneLetterWord(s[letter - 1])))
            return;
        bound = true;
        qsizetype end = space + 1;
        while (end < n && s[end] == QLatin1Char(' '))
            ++end;
        if (!to) {
            start[space] = kNbsp.unicode();
            if (end > space + 1)
                to = start + space + 1;
        } else {
            std::memcpy(to, units + copied, std::size_t(space - copied) * sizeof(char16_t));
            to += space - copied;
            *to++ = kNbsp.unicode();
        }
        copied = end;
    };
    // Whether the character before a space may tell a hint: a full stop, a digit, "§" or the
    // "í" of "pí"; every unit from U+0660 on is left to the full test.
    auto mayHint = [](char16_t u) {
        return u == u'.' || (u >= u'0' && u <= u'9') || u == 0xA7 || u == 0xED || u >= 0x660;
    };
    // One position of the walk.
    auto visit = [&](qsizetype at) {
        if (s[at] != QLatin1Char(' ') && s[at] != kNbsp)
            return;
        if (hints && mayHint(s[at - 1].unicode()))
            hints->note(text, at);
        if (s[at] == QLatin1Char(' '))
            bind(at);
    };
    qsizetype at = 1;
#ifdef __SSE2__
    // Eight spaces at a time, with the two characters before them: most spaces follow a plain
    // letter, which neither hints nor binds, and most of the rest end a longer word. The walk
    // reads two units back, so the first position is taken alone.
    if (n > 1)
        visit(at++);
    const __m128i space = _mm_set1_epi16(short(u' '));
    const __m128i noBreak = _mm_set1_epi16(short(0xA0));
    // The full stop, "/" and the digits lie in one range; "/" tells nothing, which the full test
    // sees.
    const __m128i dot = _mm_set1_epi16(short(u'.'));
    const __m128i dotToNine = _mm_set1_epi16(short(u'9' - u'.'));
    const __m128i section = _mm_set1_epi16(short(0xA7));
    const __m128i iAcute = _mm_set1_epi16(short(0xED));
    const __m128i lastPlain = _mm_set1_epi16(short(0x65F));
    const __m128i zeroes = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi16(-1);
    const __m128i controlsAndSpace = _mm_set1_epi16(0x20);
    const __m128i parenthesis = _mm_set1_epi16(short(u'('));
    // Below U+1680 only the space, the no-break space and the controls are spaces; every unit
    // from there on is left to the full test (the Czech opening quotes are among them).
    const __m128i lastUnspaced = _mm_set1_epi16(short(0x167F));
    // Eight positions from `at` on, those whose bits `keep` holds (the low one of each pair).
    auto block = [&](qsizetype at, unsigned keep) __attribute__((always_inline)) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + at));
        const __m128i spaces = _mm_cmpeq_epi16(v, space);
        const __m128i anySpace = _mm_or_si128(spaces, _mm_cmpeq_epi16(v, noBreak));
        if (!(unsigned(_mm_movemask_epi8(anySpace)) & keep))
            return;
        if (hints) {
            const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + at - 1));
            const __m128i dotOrDigit =
                _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(before, dot), dotToNine), zeroes);
            // From U+0660 on only a digit tells, and the punctuation from U+2000 to U+206F (dashes,
            // quotes, the ellipsis), which often ends a word, holds none; "í" tells only after "p".
            const __m128i punctuation = _mm_cmpeq_epi16(
                _mm_subs_epu16(_mm_sub_epi16(before, _mm_set1_epi16(0x2000)), _mm_set1_epi16(0x6F)), zeroes);
            const __m128i high = _mm_andnot_si128(
                punctuation, _mm_xor_si128(_mm_cmpeq_epi16(_mm_subs_epu16(before, lastPlain), zeroes), ones));
            const __m128i afterP = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(units + at - 2)),
                                                   _mm_set1_epi16(u'p'));
            const __m128i telling = _mm_or_si128(
                _mm_or_si128(dotOrDigit, high),
                _mm_or_si128(_mm_cmpeq_epi16(before, section),
                             _mm_and_si128(_mm_cmpeq_epi16(before, iAcute), afterP)));
            unsigned bits = unsigned(_mm_movemask_epi8(_mm_and_si128(anySpace, telling))) & keep;
            for (; bits; bits &= bits - 1)
                hints->note(text, at + std::countr_zero(bits) / 2);
        }
        // A space whose word may be one character long: what opens a word two units before
        // it. The few words of one character that are no one-letter word are told apart one by
        // one.
        const __m128i twoBefore = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + at - 2));
        const __m128i opens = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi16(_mm_subs_epu16(twoBefore, controlsAndSpace), zeroes),
                         _mm_cmpeq_epi16(twoBefore, parenthesis)),
            _mm_or_si128(_mm_cmpeq_epi16(twoBefore, noBreak),
                         _mm_xor_si128(_mm_cmpeq_epi16(_mm_subs_epu16(twoBefore, lastUnspaced), zeroes), ones)));
        unsigned bits = unsigned(_mm_movemask_epi8(_mm_and_si128(spaces, opens))) & keep;
        if (bits) {
            // Only a one-letter word is bound: a run of spaces (a table's padding, indented code)
            // opens a word before each of its spaces, and a letter that is none binds nothing.
            // The lower-casing leaves every unit past ASCII past it.
            const __m128i letter = _mm_or_si128(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + at - 1)), _mm_set1_epi16(0x20));
            auto is = [&letter](char16_t u) { return _mm_cmpeq_epi16(letter, _mm_set1_epi16(short(u))); };
            const __m128i oneLetter =
                _mm_or_si128(_mm_or_si128(_mm_or_si128(is(u'k'), is(u's')), _mm_or_si128(is(u'v'), is(u'z'))),
                             _mm_or_si128(_mm_or_si128(is(u'o'), is(u'u')), _mm_or_si128(is(u'a'), is(u'i'))));
            bits &= unsigned(_mm_movemask_epi8(oneLetter));
        }
        for (; bits; bits &= bits - 1)
            bind(at + std::countr_zero(bits) / 2);
    };
    for (; at + 8 <= n; at += 8)
        block(at, 0x5555u);
    // The last positions in one step with the eight units before the end, the ones already
    // taken left out; it reads two units back, so the text must be that long.
    if (at < n && n >= 10) {
        block(n - 8, (0x5555u << (2 * (at - (n - 8)))) & 0x5555u);
        at = n;
    }
#endif
    for (; at < n; ++at)
        visit(at);
    if (to) {
        std::memcpy(to, units + copied, std::size_t(n - copied) * sizeof(char16_t));
        to += n - copied;
        out.truncate(base + (to - start));
    }
    return bound;
}

QString oneLetterWords(const QString& text)
{
    QString out;
    out.reserve(text.size());
    if (!appendOneLetterWords(out, text))
        return text;
    return out;
}

// Whether the parts occur one after another, each two apart by a space or a no-break space: what
// every match of the "s. r. o." and "a. s." patterns holds. Sentences ending in "a." are common,
// the abbreviations are not, so the patterns run only where they may match.
bool hasSpacedAbbreviation(const QString& s, std::initializer_list<QLatin1String> parts)
{
    const QStringView view(s);
    const QChar first = parts.begin()->front();
    // Every part is a letter and a full stop; the search goes from full stop to full stop.
    for (qsizetype dot = 1; dot < s.size(); ++dot) {
        if (s[dot] != QLatin1Char('.') || s[dot - 1] != first)
            continue;
        qsizetype i = dot - 1;
        bool found = true;
        for (auto part = parts.begin(); found && part != parts.end(); ++part) {
            if (part != parts.begin()) {
                found = i < s.size() && (s[i] == QLatin1Char(' ') || s[i] == kNbsp);
                ++i;
            }
            found = found && view.mid(i).startsWith(*part);
            i += part->size();
        }
        if (found)
            return true;
    }
    return false;
}

QString typoSegment(const QString& segment)
{
    static const QRegularExpression openingDouble = pattern("(^|[\\s(\\[])\"(?=\\S)");
    static const QRegularExpression openingSingle = pattern("(^|[\\s(\\[])'(?=\\S)");
    // A lookahead for the second letter, so that "rock'n'roll" gets both apostrophes.
    static const QRegularExpression apostrophe = pattern("(\\p{L})'(?=\\p{L})");
    static const QRegularExpression spacedDash = pattern("(?<=\\S) -{1,2} ");
    static const QRegularExpression doubleHyphen = pattern("(?<![-\\s])--(?!-)");
    static const QRegularExpression units = pattern("(\\d) (%|Kč|km|kg|cm|mm|m|g|l|°C)(?=[\\s.,;:!?)]|$)");

    QString s = segment;
    s.replace(QLatin1String("..."), QStringLiteral("…"));
    s = RegexTemplate::replace(s, openingDouble, keepFirstThen(QStringLiteral("„")));
    s.replace(QLatin1Char('"'), QStringLiteral("“"));
    s = RegexTemplate::replace(s, openingSingle, keepFirstThen(QStringLiteral("‚")));
    s = RegexTemplate::replace(s, apostrophe, keepFirstThen(QStringLiteral("’")));
    s.replace(QLatin1Char('\''), QStringLiteral("‘"));
    s = RegexTemplate::replace(s, spacedDash,
                               [](const QRegularExpressionMatch&) { return QStringLiteral(" – "); });
    s = RegexTemplate::replace(s, doubleHyphen,
                               [](const QRegularExpressionMatch&) { return QStringLiteral("–"); });
    s = oneLetterWords(s);
    s = RegexTemplate::replace(s, units, joinedByNbsp);
    return s;
}

// The abbreviations a no-break space binds to the word after them, and "§" and "pí".
constexpr std::u16string_view boundAbbreviations[] = {
    u"č.",   u"s.",   u"str.",  u"tel.",  u"odst.", u"písm.", u"obr.",  u"tab.", u"kap.", u"§",   u"sv.",
    u"p.",   u"pí",   u"Ing.",  u"Mgr.",  u"Bc.",   u"MUDr.", u"JUDr.", u"PhDr.", u"RNDr.", u"Dr.", u"doc.",
    u"prof."};

// "(?<![\p{L}])(č\.|s\.|str\.|…|§|…|pí|…) (?=\S)" → group 1 and a no-break space, written out
// over `n` units: each match is one of them with no letter before it, then a space, then no
// white space. Only that space changes, so the text is changed in place; a match reads nothing
// of the text after the unit past its space, so the spaces are taken one by one from the left.
void bindAbbreviations(char16_t* units, qsizetype n)
{
    for (qsizetype i = nextOf<u' '>(units, 1, n); i + 1 < n; i = nextOf<u' '>(units, i + 1, n)) {
        // Every one of them ends in a full stop, "§" or "í": most spaces follow none of these.
        const char16_t last = units[i - 1];
        if ((last != u'.' && last != 0xA7 && last != 0xED) || isPatternSpace(QChar(units[i + 1])))
            continue;
        for (std::u16string_view abbreviation : boundAbbreviations) {
            const qsizetype start = i - qsizetype(abbreviation.size());
            if (abbreviation.back() != last || start < 0)
                continue;
            qsizetype k = 0;
            while (k + 1 < qsizetype(abbreviation.size()) && units[start + k] == abbreviation[std::size_t(k)])
                ++k;
            if (k + 1 < qsizetype(abbreviation.size()))
                continue;
            if (start > 0 && QChar::isLetter(codePointBefore(QStringView(units, n), start)))
                continue;
            units[i] = kNbsp.unicode();
            break;
        }
    }
}

// "(?<![\p{L}])(\p{Lu}\.) (?=\p{Lu})" → group 1 and a no-break space, written out in place the
// same way: a capital and a full stop with no letter before them, a space, a capital.
void bindInitials(char16_t* units, qsizetype n)
{
    const QStringView text(units, n);
    for (qsizetype i = nextOf<u' '>(units, 2, n); i + 1 < n; i = nextOf<u' '>(units, i + 1, n)) {
        if (units[i - 1] != u'.' || !QChar::isUpper(codePointAt(text, i + 1)))
            continue;
        const char32_t capital = codePointBefore(text, i - 1);
        const qsizetype start = i - 1 - codePointWidth(capital);
        if (!QChar::isUpper(capital) || (start > 0 && QChar::isLetter(codePointBefore(text, start))))
            continue;
        units[i] = kNbsp.unicode();
    }
}

// The patterns' "\s": white space and the separators, with the two the patterns add that are
// neither (the next line U+0085 and the Mongolian vowel separator U+180E).
bool isRegexSpace(QChar c)
{
    return isPatternSpace(c) || c.unicode() == 0x85 || c.unicode() == 0x180E;
}

bool isDecimalDigit(char32_t c)
{
    return c < 0x80 ? (c >= U'0' && c <= U'9') : QChar::isDigit(c);
}

// The units that bind to the number before them, in the order the pattern tries them.
constexpr std::u16string_view boundUnits[] = {
    u"%",  u"‰",  u"Kč", u"€",   u"$", u"km", u"kg", u"cm",  u"mm",  u"m",    u"g",   u"l",    u"ml",   u"h",
    u"min", u"s", u"°C", u"°",   u"ks", u"let", u"roků", u"dní", u"tis.", u"mil.", u"mld."};

// "(\d) (%|‰|Kč|€|\$|km|kg|cm|mm|m|g|l|ml|h|min|s|°C|°|ks|let|roků|dní|tis\.|mil\.|mld\.)
// (?=[\s.,;:!?)]|$)" (lines anchored) → group 1, a no-break space and group 2, written out over
// `n` units of valid UTF-16 in place: a space after a digit, followed by one of the units and
// then white space, one of ".,;:!?)" or the end of a line. Only the space changes, and no match
// reads another's space, so the spaces are taken one by one.
void bindUnits(char16_t* units, qsizetype n)
{
    const QStringView text(units, n);
    for (qsizetype i = nextOf<u' '>(units, 1, n); i + 1 < n; i = nextOf<u' '>(units, i + 1, n)) {
        if (!isDecimalDigit(codePointBefore(text, i)))
            continue;
        const QStringView rest = text.mid(i + 1);
        for (std::u16string_view unit : boundUnits) {
            const qsizetype size = qsizetype(unit.size());
            if (rest.size() < size || !std::equal(unit.begin(), unit.end(), rest.utf16()))
                continue;
            if (rest.size() == size || isRegexSpace(rest[size]) ||
                std::u16string_view(u".,;:!?)").find(rest[size].unicode()) != std::u16string_view::npos) {
                units[i] = kNbsp.unicode();
                break;
            }
        }
    }
}

// "(\d) (?=\d{3}(?!\d))" → group 1 and a no-break space, in place: a space between a digit and
// a group of exactly three digits.
void bindDigitGroups(char16_t* units, qsizetype n)
{
    const QStringView text(units, n);
    for (qsizetype i = nextOf<u' '>(units, 1, n); i + 3 < n; i = nextOf<u' '>(units, i + 1, n)) {
        if (!isDecimalDigit(codePointBefore(text, i)))
            continue;
        qsizetype at = i + 1;
        int digits = 0;
        while (at < n && digits < 4) {
            const char32_t c = codePointAt(text, at);
            if (!isDecimalDigit(c))
                break;
            ++digits;
            at += codePointWidth(c);
        }
        if (digits == 3)
            units[i] = kNbsp.unicode();
    }
}

// "(\b\d{1,2}\.) (?=\d)" → group 1 and a no-break space, in place: a space after one or two
// digits and a full stop, with no word character before the digits, and a digit after it.
void bindDayMonth(char16_t* units, qsizetype n)
{
    const QStringView text(units, n);
    for (qsizetype i = nextOf<u' '>(units, 2, n); i + 1 < n; i = nextOf<u' '>(units, i + 1, n)) {
        if (units[i - 1] != u'.' || !isDecimalDigit(codePointAt(text, i + 1)))
            continue;
        qsizetype start = i - 1;
        int digits = 0;
        while (start > 0 && digits < 3) {
            const char32_t c = codePointBefore(text, start);
            if (!isDecimalDigit(c))
                break;
            ++digits;
            start -= codePointWidth(c);
        }
        if (digits < 1 || digits > 2)
            continue;
        if (start > 0) {
            const char32_t before = codePointBefore(text, start);
            if (before == U'_' || QChar::isLetterOrNumber(before))
                continue;
        }
        units[i] = kNbsp.unicode();
    }
}

// The rules that need more than the one-letter words, on the stretch of `out` from `start` to
// `end`: a line with those bound already, whose hints are given.
void bindByPatterns(QString& out, qsizetype start, qsizetype end, const NbspHints& hints)
{
    static const QRegularExpression sro = pattern("(s\\.)[ \u00A0](r\\.)[ \u00A0](o\\.)");
    static const QRegularExpression as = pattern("(?<![\\p{L}])(a\\.)[ \u00A0](s\\.)");

    if (!hints.any())
        return;
    // The abbreviations and initials only turn spaces into no-break ones, so when no other rule
    // may match, they are bound right in the output.
    if (!hints.digitBeforeSpace && !hints.dayMonth && !hints.spacedAbbreviation) {
        char16_t* stretch = reinterpret_cast<char16_t*>(out.data()) + start;
        if (hints.abbreviation)
            bindAbbreviations(stretch, end - start);
        if (hints.initials)
            bindInitials(stretch, end - start);
        return;
    }
    QString s = out.mid(start, end - start);
    // A text that is not valid UTF-16 matches no pattern.
    const char16_t* written = reinterpret_cast<const char16_t*>(s.constData());
    const bool valid = !hasSurrogate(written, s.size()) || QStringView(s).isValidUtf16();
    if (hints.digitBeforeSpace && valid) {
        bindUnits(reinterpret_cast<char16_t*>(s.data()), s.size());
        bindDigitGroups(reinterpret_cast<char16_t*>(s.data()), s.size());
    }
    if (hints.dayMonth && valid)
        bindDayMonth(reinterpret_cast<char16_t*>(s.data()), s.size());
    if (hints.abbreviation)
        bindAbbreviations(reinterpret_cast<char16_t*>(s.data()), s.size());
    if (hints.initials)
        bindInitials(reinterpret_cast<char16_t*>(s.data()), s.size());
    if (hints.spacedAbbreviation &&
        hasSpacedAbbreviation(s, {QLatin1String("s."), QLatin1String("r."), QLatin1String("o.")}))
        s = RegexTemplate::replace(s, sro, joinedByNbsp);
    if (hints.spacedAbbreviation && hasSpacedAbbreviation(s, {QLatin1String("a."), QLatin1String("s.")}))
        s = RegexTemplate::replace(s, as, joinedByNbsp);
    out.replace(start, end - start, s);
}

// Appends one line (or a stretch of one) with the no-break spaces put in.
void appendNbspLine(QString& out, const QString& segment)
{
    // Plain prose needs no pattern: the one-letter words go straight into the output, and only
    // when the hints say a pattern may match is the appended line taken step by step. The
    // spaces after a one-letter word that the walk skips follow a space, so they tell nothing.
    const qsizetype mark = out.size();
    NbspHints hints;
    appendOneLetterWords(out, segment, &hints);
    bindByPatterns(out, mark, out.size(), hints);
}

// Appends the segment with the no-break spaces put in. No rule reaches over a line feed (they
// read it only as the white space around a match), so only a line where a pattern may match
// goes through the patterns: a long stretch without links or code would otherwise be copied
// whole by every pattern for a single "s. 5". The one-letter words are bound in one walk over
// the segment, which notes the lines the patterns must see.
void appendNbspSegment(QString& out, const QString& segment)
{
    const qsizetype n = segment.size();
    const char16_t* units = reinterpret_cast<const char16_t*>(segment.constData());
    qsizetype feed = nextOf<u'\n'>(units, 0, n);
    if (feed >= n - 1) {
        appendNbspLine(out, segment);
        return;
    }
    const qsizetype mark = out.size();
    HintedLines hinted;
    appendOneLetterWords(out, segment, &hinted);
    // A walk that bound a one-letter word before several spaces wrote fewer units than the
    // segment has, and its lines no longer stand where the segment's do: the segment is then
    // taken line by line.
    if (out.size() - mark == n) {
        const auto& lines = hinted.lines();
        for (qsizetype k = lines.size() - 1; k >= 0; --k)
            bindByPatterns(out, mark + lines[k].start, mark + lines[k].end, lines[k].hints);
        return;
    }
    out.truncate(mark);
    for (qsizetype start = 0; start < n; feed = nextOf<u'\n'>(units, start, n)) {
        const qsizetype end = feed < n ? feed + 1 : n;
        appendNbspLine(out, QString::fromRawData(segment.constData() + start, end - start));
        start = end;
    }
}

struct Span {
    qsizetype start = -1; // -1: none
    qsizetype end = -1;
};

// Runs the rules over every stretch between the protected parts and copies those unchanged;
// `rules(out, stretch)` appends a stretch's result.
// `next(from)` gives the first protected part that begins at or after `from`.
template <typename Next, typename Rules>
void outsideProtected(QString& out, const QString& text, Next next, Rules rules)
{
    out.resize(0);
    out.reserve(text.size() + text.size() / 16);
    qsizetype last = 0;
    // The stretches are read in place, not copied: `text` outlives every one of them.
    auto stretch = [&](qsizetype start, qsizetype end) {
        return QString::fromRawData(text.constData() + start, end - start);
    };
    for (Span part = next(0); part.start >= 0; part = next(part.end)) {
        rules(out, stretch(last, part.start));
        out += QStringView(text).mid(part.start, part.end - part.start);
        last = part.end;
    }
    rules(out, last == 0 ? text : stretch(last, text.size()));
}

// The first match at or after `from`. Only the first search checks that the text is valid
// UTF-16 (as a global match does): checking the whole text at every search would cost time
// with the square of its length.
Span firstMatch(const QRegularExpression& pattern, const QString& text, qsizetype from, bool checked)
{
    const QRegularExpressionMatch match = pattern.match(
        text, from, QRegularExpression::NormalMatch,
        checked ? QRegularExpression::DontCheckSubjectStringMatchOption : QRegularExpression::NoMatchOption);
    if (!match.hasMatch())
        return {};
    return {match.capturedStart(), match.capturedEnd()};
}

// HTML comments, found by hand: a pattern that looks for the end of each "<!--" would read to
// the end of the text for every unclosed one. An unclosed opener protects only itself.
class CommentFinder {
public:
    explicit CommentFinder(const QString& text)
        : m_text(text), m_lastClose(text.lastIndexOf(QLatin1String("-->")))
    {
    }

    Span next(qsizetype from) const
    {
        const qsizetype open = m_text.indexOf(QLatin1String("<!--"), from);
        if (open < 0)
            return {};
        if (m_lastClose < open + 4)
            return {open, open + 4};
        return {open, m_text.indexOf(QLatin1String("-->"), open + 4) + 3};
    }

private:
    const QString& m_text;
    qsizetype m_lastClose;
};

// The parts the no-break space rules leave alone, found as the pattern
// "```[\s\S]*?```|`[^`\n]*`|\]\([^)]*\)|https?://\S+|<[^>]+>" finds them left to right, in one
// walk: the pattern's search ran over the whole text of every preview. The next closing mark of
// each kind is remembered, so an unclosed opener does not send every later one to the end.
class NbspProtectedParts {
public:
    explicit NbspProtectedParts(const QString& text) : m_text(text) {}

    // The first part that begins at or after `from`.
    Span next(qsizetype from)
    {
        const qsizetype n = m_text.size();
        const char16_t* text = reinterpret_cast<const char16_t*>(m_text.constData());
        for (qsizetype p = nextStart(text, from, n); p < n; p = nextStart(text, p + 1, n)) {
            Span part;
            switch (m_text[p].unicode()) {
            case u'`':
                part = code(p);
                break;
            case u']':
                if (p + 1 < n && m_text[p + 1] == QLatin1Char('(')) {
                    const qsizetype close = m_closeParen.from(m_text, p + 2);
                    if (close >= 0)
                        part = {p, close + 1};
                }
                break;
            case u'h':
                if (p + 1 < n && m_text[p + 1] == QLatin1Char('t'))
                    part = address(p);
                break;
            case u'<':
                if (p + 1 < n && m_text[p + 1] != QLatin1Char('>')) {
                    const qsizetype close = m_closeAngle.from(m_text, p + 1);
                    if (close >= 0)
                        part = {p, close + 1};
                }
                break;
            default:
                break;
            }
            if (part.start >= 0)
                return part;
        }
        return {};
    }

private:
    // The first position at or after `i` where a part may begin: a backtick, "](", "ht" or
    // "<" not followed by ">". The letter "h" alone is common in prose; with the unit after it
    // looked at too, eight places are told apart at a time.
    static qsizetype nextStart(const char16_t* s, qsizetype i, qsizetype n)
    {
#ifdef __SSE2__
        for (; i + 9 <= n; i += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 1));
            auto is = [](__m128i x, char16_t u) { return _mm_cmpeq_epi16(x, _mm_set1_epi16(short(u))); };
            const __m128i hits =
                _mm_or_si128(_mm_or_si128(is(v, u'`'), _mm_and_si128(is(v, u']'), is(after, u'('))),
                             _mm_or_si128(_mm_and_si128(is(v, u'h'), is(after, u't')),
                                          _mm_andnot_si128(is(after, u'>'), is(v, u'<'))));
            const unsigned bits = unsigned(_mm_movemask_epi8(hits));
            if (bits)
                return i + std::countr_zero(bits) / 2;
        }
#endif
        return nextOf<u'`', u']', u'h', u'<'>(s, i, n);
    }

    // The first occurrence at or after a position, remembered while the positions asked for
    // grow.
    template <typename Needle> struct NextOccurrence {
        Needle needle;
        qsizetype found = -2; // -2: not searched yet
        qsizetype searchedFrom = 0;

        qsizetype from(const QString& text, qsizetype position)
        {
            if (found == -2 || (found >= 0 && found < position) || position < searchedFrom) {
                found = indexOf(text, needle, position);
                searchedFrom = position;
            }
            return found;
        }
    };

    static qsizetype indexOf(const QString& text, QLatin1Char unit, qsizetype from)
    {
        return text.indexOf(unit, from);
    }

    // The library's search for a Latin-1 needle converts as it goes; the fence is looked for
    // by its first unit.
    static qsizetype indexOf(const QString& text, QLatin1String needle, qsizetype from)
    {
        const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
        const qsizetype n = text.size();
        const char16_t first = needle.front().unicode();
        for (qsizetype at = nextUnit(units, std::max<qsizetype>(from, 0), n, first); at + needle.size() <= n;
             at = nextUnit(units, at + 1, n, first)) {
            if (QStringView(units + at, needle.size()) == needle)
                return at;
        }
        return -1;
    }

    Span code(qsizetype p)
    {
        const qsizetype n = m_text.size();
        if (QStringView(m_text).mid(p, 3) == QLatin1String("```")) {
            const qsizetype close = m_closeFence.from(m_text, p + 3);
            if (close >= 0)
                return {p, close + 3};
        }
        for (qsizetype q = p + 1; q < n; ++q) {
            if (m_text[q] == QLatin1Char('\n'))
                return {};
            if (m_text[q] == QLatin1Char('`'))
                return {p, q + 1};
        }
        return {};
    }

    // "https?://\S+"
    Span address(qsizetype p)
    {
        const QStringView rest = QStringView(m_text).mid(p);
        qsizetype start = 0;
        if (rest.startsWith(QLatin1String("https://")))
            start = 8;
        else if (rest.startsWith(QLatin1String("http://")))
            start = 7;
        else
            return {};
        qsizetype end = start;
        while (end < rest.size() && !isPatternSpace(rest[end]))
            ++end;
        if (end == start)
            return {};
        return {p, p + end};
    }

    const QString& m_text;
    NextOccurrence<QLatin1String> m_closeFence{QLatin1String("```")};
    NextOccurrence<QLatin1Char> m_closeParen{QLatin1Char(')')};
    NextOccurrence<QLatin1Char> m_closeAngle{QLatin1Char('>')};
};

} // namespace

QString czechTypography(const QString& markdown)
{
    // The front matter, code, HTML comments (an unclosed opener on its own), link and image
    // targets, web addresses, HTML tags, table separator rows such as "|--|--|" and rules
    // written as "- - -": typography in any of them would change what the Markdown means.
    static const QRegularExpression protectedParts =
        pattern("\\A---[ \\t]*\\n[\\s\\S]*?\\n---[ \\t]*(?:\\n|\\z)"
                "|```[\\s\\S]*?```"
                "|`[^`\\n]*`"
                "|\\]\\([^)]*\\)"
                "|https?://[^\\s\"<>]+"
                "|</?[A-Za-z][^<>]*>"
                "|^[ \\t]*(?=[^\\n]*\\|)\\|?[ \\t]*:?-+:?[ \\t]*(?:\\|[ \\t]*:?-+:?[ \\t]*)*\\|?[ \\t]*$"
                "|^[ \\t]*(?:-[ \\t]*){3,}$");
    const CommentFinder comments(markdown);
    // A comment and a pattern match never begin at the same place, so the earlier one wins.
    // A text that is not valid UTF-16 fails the first, checked search and is never searched
    // again unchecked.
    Span match = firstMatch(protectedParts, markdown, 0, false);
    Span comment = comments.next(0);
    auto next = [&](qsizetype from) {
        if (match.start >= 0 && match.start < from)
            match = firstMatch(protectedParts, markdown, from, true);
        if (comment.start >= 0 && comment.start < from)
            comment = comments.next(from);
        if (comment.start >= 0 && (match.start < 0 || comment.start < match.start))
            return comment;
        return match;
    };
    QString out;
    outsideProtected(out, markdown, next,
                     [](QString& out, const QString& segment) { out += typoSegment(segment); });
    return out;
}

QString czechNBSP(const QString& markdown)
{
    QString out;
    czechNBSP(markdown, out);
    return out;
}

void czechNBSP(const QString& markdown, QString& out)
{
    static const QRegularExpression protectedParts =
        pattern("```[\\s\\S]*?```|`[^`\\n]*`|\\]\\([^)]*\\)|https?://\\S+|<[^>]+>", false);
    // A text that is not valid UTF-16 matches no pattern at all; the scanner would protect
    // parts of it, so it keeps the pattern's reading.
    const char16_t* units = reinterpret_cast<const char16_t*>(markdown.constData());
    if (hasSurrogate(units, markdown.size()) && !QStringView(markdown).isValidUtf16()) {
        QRegularExpressionMatchIterator it = protectedParts.globalMatch(markdown);
        auto next = [&](qsizetype) {
            if (!it.hasNext())
                return Span{};
            const QRegularExpressionMatch match = it.next();
            return Span{match.capturedStart(), match.capturedEnd()};
        };
        outsideProtected(out, markdown, next, appendNbspSegment);
        return;
    }
    NbspProtectedParts parts(markdown);
    outsideProtected(
        out, markdown, [&](qsizetype from) { return parts.next(from); }, appendNbspSegment);
}

bool exportNBSP()
{
    return environment().noBreakSpaces();
}

} // namespace TextTools
