#include "text/MarkdownHtml.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <string_view>
#include <type_traits>
#include <vector>

#include "text/CodePoints.h"
#include "text/CzechTypography.h"
#include "text/FrontMatter.h"
#include "text/MarkdownTable.h"
#include "text/PatternSpace.h"
#include "text/RegexTemplate.h"
#include "text/TextEnvironment.h"
#include "text/UnitSearch.h"
#include "text/WikiLinks.h"

namespace TextTools {

const QString& inlineHtmlInBuffer(const QString& text, QString& plain);

namespace {

void appendEscaped(QString& out, QStringView text);

constexpr QChar kMarkOpen(0x2045);  // ⁅ opens an internal footnote marker
constexpr QChar kMarkClose(0x2046); // ⁆ closes it
const QLatin1String kFence("```");
// Quotes nest by rendering their content again; a line of thousands of ">" would otherwise
// exhaust the stack. Deeper marks stay as text.
constexpr int kMaxQuoteDepth = 32;
// Lists nest as deep as quotes; an item indented deeper still joins the deepest list.
constexpr qsizetype kMaxListDepth = kMaxQuoteDepth;

QRegularExpression pattern(const char* source, QRegularExpression::PatternOptions extra = {})
{
    QRegularExpression re(QString::fromUtf8(source), QRegularExpression::UseUnicodePropertiesOption | extra);
    Q_ASSERT_X(re.isValid(), "MarkdownHtml", qPrintable(re.errorString()));
    re.optimize();
    return re;
}

// "^(#{1,6})\s+(.+)$" on a trimmed line.
bool matchHeading(QStringView line, int& level, QStringView& content)
{
    qsizetype hashes = 0;
    while (hashes < line.size() && line[hashes] == QLatin1Char('#'))
        ++hashes;
    if (hashes < 1 || hashes > 6)
        return false;
    qsizetype i = hashes;
    while (i < line.size() && isPatternSpace(line[i]))
        ++i;
    if (i == hashes || i == line.size())
        return false;
    level = int(hashes);
    content = line.mid(i);
    return true;
}

// "^(-{3,}|\*{3,}|_{3,})$" on a trimmed line.
bool isRule(QStringView line)
{
    if (line.size() < 3)
        return false;
    const QChar mark = line[0];
    if (mark != QLatin1Char('-') && mark != QLatin1Char('*') && mark != QLatin1Char('_'))
        return false;
    for (QChar c : line) {
        if (c != mark)
            return false;
    }
    return true;
}

// The item text after the marker and its white space, or false when `from` is not followed by
// white space.
bool itemContent(QStringView line, qsizetype from, QStringView& content)
{
    qsizetype i = from;
    while (i < line.size() && isPatternSpace(line[i]))
        ++i;
    if (i == from)
        return false;
    content = line.mid(i);
    return true;
}

// "^[-*+]\s+(.*)$"
bool matchUnorderedItem(QStringView line, QStringView& content)
{
    if (line.isEmpty())
        return false;
    const QChar mark = line[0];
    if (mark != QLatin1Char('-') && mark != QLatin1Char('*') && mark != QLatin1Char('+'))
        return false;
    return itemContent(line, 1, content);
}

// "^\d+\.\s+(.*)$"
bool matchOrderedItem(QStringView line, QStringView& content)
{
    qsizetype digits = 0;
    while (digits < line.size() && line[digits].isDigit())
        ++digits;
    if (digits == 0 || digits >= line.size() || line[digits] != QLatin1Char('.'))
        return false;
    return itemContent(line, digits + 1, content);
}

QString renderBlocks(const QString& text, int depth = 0);

// The column a stretch of white space ends at, from a given column: a tab runs to the next
// multiple of four, every other character takes one column.
qsizetype columnAfter(QStringView space, qsizetype column = 0)
{
    for (QChar c : space)
        column = c == QLatin1Char('\t') ? (column / 4 + 1) * 4 : column + 1;
    return column;
}

// The first `unit` at or after `from`, or -1: a search that costs no call, for the passes that
// look for the next mark every few words.
qsizetype unitAt(QStringView s, char16_t unit, qsizetype from)
{
    const qsizetype at = nextUnit(s.utf16(), std::max<qsizetype>(from, 0), s.size(), unit);
    return at < s.size() ? at : -1;
}

// The first "ab" at or after `from`, or -1.
qsizetype indexOfPair(QStringView s, QChar a, QChar b, qsizetype from = 0)
{
    const qsizetype at =
        nextPair(s.utf16(), std::max<qsizetype>(from, 0), s.size(), a.unicode(), b.unicode());
    return at < s.size() ? at : -1;
}

bool containsPair(QStringView s, QChar a, QChar b)
{
    return indexOfPair(s, a, b) >= 0;
}

QString wrapped(QLatin1String open, QStringView content, QLatin1String close)
{
    QString out;
    out.reserve(open.size() + content.size() + close.size());
    out += open;
    out += content;
    out += close;
    return out;
}

// Empties a buffer for new text of about `size` characters, keeping its memory when no other
// string shares it.
void reuse(QString& buffer, qsizetype size)
{
    if (buffer.isDetached())
        buffer.resize(0);
    else
        buffer = QString();
    buffer.reserve(size);
}

// Appends one of the renderer's own short tags: the library's conversion of Latin-1 costs more
// to call, and to branch on, than the few units take to write.
void appendTag(QString& out, QLatin1String tag)
{
    const qsizetype at = out.size();
    out.resize(at + tag.size());
    char16_t* to = reinterpret_cast<char16_t*>(out.data()) + at;
    for (char c : tag)
        *to++ = char16_t(uchar(c));
}

// Appends a stretch of another string: the library's append costs a call and a check of the
// room besides the copy, and the passes append a piece every few words. `text` never lies in
// `out`, whose memory the growth may move.
void appendView(QString& out, QStringView text)
{
    const qsizetype n = text.size();
    if (n == 0)
        return;
    const qsizetype at = out.size();
    out.resize(at + n);
    std::memcpy(reinterpret_cast<char16_t*>(out.data()) + at, text.utf16(),
                std::size_t(n) * sizeof(char16_t));
}

// A copy of a text with stretches replaced, left to right, written into a buffer the caller
// keeps, so that the passes over one paragraph after another reuse its memory; nothing is
// written when nothing is replaced. The hand-written forms of the simple inline patterns below
// use it: they run on every paragraph, and each finds exactly the matches its pattern finds.
class Rewriter {
public:
    Rewriter(const QString& text, QString& out) : m_text(text), m_out(out) {}

    // The stretch replaced by the pieces given, one after another.
    template <typename... Pieces> void replace(qsizetype start, qsizetype end, const Pieces&... pieces)
    {
        copyUpTo(start);
        (m_out.append(pieces), ...);
        m_copied = end;
    }

    // The stretch replaced by `content` between two tags, written straight into the copy.
    void wrap(qsizetype start, qsizetype end, QLatin1String open, QStringView content, QLatin1String close)
    {
        copyUpTo(start);
        appendTag(m_out, open);
        appendView(m_out, content);
        appendTag(m_out, close);
        m_copied = end;
    }

    // Whether anything was replaced; the whole new text is then in the buffer.
    bool finish()
    {
        if (!m_started)
            return false;
        appendView(m_out, QStringView(m_text).mid(m_copied));
        return true;
    }

private:
    void copyUpTo(qsizetype start)
    {
        if (!m_started) {
            m_started = true;
            reuse(m_out, m_text.size() + m_text.size() / 8 + 32);
        }
        appendView(m_out, QStringView(m_text).mid(m_copied, start - m_copied));
    }

    const QString& m_text;
    QString& m_out;
    qsizetype m_copied = 0;
    bool m_started = false;
};

// The patterns' "\w": letters, numbers and the underscore.
bool isWordCharacter(char32_t c)
{
    return c == U'_' || QChar::isLetterOrNumber(c);
}

// The first position at or after a given one where a test passes, or -1; the test only ever
// passes where the text holds a given unit, so only those positions are tried. Asked for
// positions that never go back, it reads every position at most once: an answer stands until
// the position asked for passes it.
template <typename Test> class NextWhere {
public:
    NextWhere(const QString& text, char16_t unit, Test test)
        : m_units(reinterpret_cast<const char16_t*>(text.constData())), m_size(text.size()), m_unit(unit),
          m_test(test)
    {
    }

    qsizetype operator[](qsizetype from)
    {
        if (from < m_from || (m_found >= 0 && from > m_found)) {
            m_from = from;
            m_found = -1;
            for (qsizetype q = nextUnit(m_units, from, m_size, m_unit); q < m_size;
                 q = nextUnit(m_units, q + 1, m_size, m_unit)) {
                if (m_test(q)) {
                    m_found = q;
                    break;
                }
            }
        }
        return m_found;
    }

private:
    const char16_t* m_units;
    qsizetype m_size;
    char16_t m_unit;
    Test m_test;
    qsizetype m_from = std::numeric_limits<qsizetype>::max();
    qsizetype m_found = -1;
};

// The element each position of a pass's text stands in. The passes pair their marks over text
// that already holds the tags of the passes before them (links, code, strong, emphasis); a pair
// whose marks stand in different elements would cross those tags ("__a *b__ c*", or "______",
// which strong reads as "<strong>_</strong>_"), which no XML reader takes and browsers mend each
// their own way. Such a pair is not made: its marks stay as text. The tags each pass writes are
// nested, so two positions stand in the same element exactly when the innermost element open at
// each is the same one. Found in one walk, and only when the text holds a tag at all.
class Elements {
public:
    // `opensAt(i)`: whether the atom at `i` (InlineAtoms::kMarker and two more units) opens an
    // element that a "</a>" later closes.
    Elements(const QString& s, const std::function<bool(qsizetype)>& opensAt)
    {
        if (unitAt(s, u'<', 0) < 0 && !(opensAt && s.contains(QChar(kAtomMarker))))
            return;
        m_ids.resize(std::size_t(s.size()) + 1);
        QVarLengthArray<int, 16> open = {0};
        int lastId = 0;
        const qsizetype n = s.size();
        for (qsizetype i = 0; i < n;) {
            const char16_t c = s[i].unicode();
            if (c == u'<') {
                const qsizetype end = unitAt(s, u'>', i);
                const qsizetype stop = end < 0 ? n : end + 1;
                for (qsizetype k = i; k < stop; ++k)
                    m_ids[std::size_t(k)] = open.back();
                if (i + 1 < n && s[i + 1] == u'/') {
                    if (open.size() > 1)
                        open.pop_back();
                } else {
                    open.append(++lastId);
                }
                i = stop;
                continue;
            }
            if (c == kAtomMarker && opensAt && i + 2 < n && opensAt(i)) {
                for (qsizetype k = i; k < i + 3; ++k)
                    m_ids[std::size_t(k)] = open.back();
                open.append(++lastId);
                i += 3;
                continue;
            }
            m_ids[std::size_t(i)] = open.back();
            ++i;
        }
        m_ids[std::size_t(n)] = open.back();
    }

    bool same(qsizetype a, qsizetype b) const
    {
        return m_ids.empty() || m_ids[std::size_t(a)] == m_ids[std::size_t(b)];
    }

    // InlineAtoms::kMarker, which is defined further down.
    static constexpr char16_t kAtomMarker = 0xE000;

private:
    std::vector<int> m_ids;
};

// Strong and emphasis, written out by hand: with the patterns' lazy search for the closing
// mark, a long paragraph with many marks and no closing ones costs time with the square of its
// length. Here the openings are taken left to right and the next closing mark of each kind is
// remembered until an opening passes it, so the text is read once; the matches are those the
// patterns find.
class MarkedSpans {
public:
    // `lineFeeds`: whether the text may hold a line feed (a paragraph's lines are joined by
    // spaces, so most hold none, and none is then looked for).
    MarkedSpans(const QString& s, bool lineFeeds, const Elements& elements)
        : m_s(s), m_elements(elements), m_lineFeedFrom(lineFeeds ? std::numeric_limits<qsizetype>::max() : 0),
          m_lineFeed(lineFeeds ? 0 : s.size())
    {
    }

    // "(\*\*|__)(?=\S)(.+?)(?<=\S)\1" → "<strong>$2</strong>"
    bool strong(QString& out)
    {
        const qsizetype n = m_s.size();
        auto closes = [&](QChar mark) {
            return nextWhere(mark, [&, mark](qsizetype q) {
                return q >= 1 && q + 1 < n && m_s[q] == mark && m_s[q + 1] == mark &&
                       !isPatternSpace(m_s[q - 1]);
            });
        };
        auto stars = closes(QLatin1Char('*'));
        auto lows = closes(QLatin1Char('_'));
        Rewriter rewriter(m_s, out);
        const char16_t* units = reinterpret_cast<const char16_t*>(m_s.constData());
        // Only a mark can open a span, so the walk goes from mark to mark.
        for (qsizetype p = nextOf<u'*', u'_'>(units, 0, n); p + 2 < n; p = nextOf<u'*', u'_'>(units, p, n)) {
            const QChar mark = m_s[p];
            if ((mark == QLatin1Char('*') || mark == QLatin1Char('_')) && m_s[p + 1] == mark &&
                !isPatternSpace(m_s[p + 2])) {
                const qsizetype q = mark == QLatin1Char('*') ? stars[p + 3] : lows[p + 3];
                if (q >= 0 && lineFeedFrom(p + 2) >= q && m_elements.same(p, q)) {
                    rewriter.wrap(p, q + 2, QLatin1String("<strong>"), QStringView(m_s).mid(p + 2, q - p - 2),
                                  QLatin1String("</strong>"));
                    p = q + 2;
                    continue;
                }
            }
            ++p;
        }
        return rewriter.finish();
    }

    // "(?<![\*\w])([\*_])(?=[^\s\*])(.+?)(?<=[^\s\*])\1(?![\*\w])" → "<em>$2</em>"
    bool emphasis(QString& out)
    {
        const qsizetype n = m_s.size();
        auto freeAfter = [&](qsizetype i) {
            return i >= n || (m_s[i] != QLatin1Char('*') && !isWordCharacter(codePointAt(m_s, i)));
        };
        auto closes = [&](QChar mark) {
            return nextWhere(mark, [&, mark](qsizetype q) {
                return q >= 1 && m_s[q] == mark && !isPatternSpace(m_s[q - 1]) &&
                       m_s[q - 1] != QLatin1Char('*') && freeAfter(q + 1);
            });
        };
        auto stars = closes(QLatin1Char('*'));
        auto lows = closes(QLatin1Char('_'));
        Rewriter rewriter(m_s, out);
        const char16_t* units = reinterpret_cast<const char16_t*>(m_s.constData());
        for (qsizetype p = nextOf<u'*', u'_'>(units, 0, n); p + 2 < n; p = nextOf<u'*', u'_'>(units, p, n)) {
            const QChar mark = m_s[p];
            const bool opens =
                (mark == QLatin1Char('*') || mark == QLatin1Char('_')) &&
                (p == 0 || (m_s[p - 1] != QLatin1Char('*') && !isWordCharacter(codePointBefore(m_s, p)))) &&
                !isPatternSpace(m_s[p + 1]) && m_s[p + 1] != QLatin1Char('*');
            if (opens) {
                const qsizetype q = mark == QLatin1Char('*') ? stars[p + 2] : lows[p + 2];
                if (q >= 0 && lineFeedFrom(p + 1) >= q && m_elements.same(p, q)) {
                    rewriter.wrap(p, q + 1, QLatin1String("<em>"), QStringView(m_s).mid(p + 1, q - p - 1),
                                  QLatin1String("</em>"));
                    p = q + 1;
                    continue;
                }
            }
            ++p;
        }
        return rewriter.finish();
    }

private:
    template <typename Test> NextWhere<Test> nextWhere(QChar unit, Test test) const
    {
        return {m_s, unit.unicode(), test};
    }

    // The first line feed at or after a position, or the end of the text; the one found stands
    // until a position past it is asked for.
    qsizetype lineFeedFrom(qsizetype from)
    {
        if (from < m_lineFeedFrom || (m_lineFeed < m_s.size() && from > m_lineFeed)) {
            m_lineFeedFrom = from;
            m_lineFeed = unitAt(m_s, u'\n', from);
            if (m_lineFeed < 0)
                m_lineFeed = m_s.size();
        }
        return m_lineFeed;
    }

    const QString& m_s;
    const Elements& m_elements;
    qsizetype m_lineFeedFrom;
    qsizetype m_lineFeed;
};

// "`([^`]+)`" → "<code>$1</code>", where both backticks stand in one element.
bool codeSpans(const QString& s, const Elements& elements, QString& out)
{
    Rewriter rewriter(s, out);
    qsizetype from = 0;
    while (true) {
        const qsizetype open = unitAt(s, u'`', from);
        const qsizetype close = open < 0 ? -1 : unitAt(s, u'`', open + 1);
        if (close < 0)
            break;
        if (close == open + 1 || !elements.same(open, close)) {
            from = open + 1;
            continue;
        }
        rewriter.wrap(open, close + 1, QLatin1String("<code>"),
                      QStringView(s).mid(open + 1, close - open - 1), QLatin1String("</code>"));
        from = close + 1;
    }
    return rewriter.finish();
}

// Link targets and image sources that must never become live: a browser would run them. The
// value is read as a browser would after decoding our attribute, and once more after decoding
// the character references a later reader might resolve again; white space and control
// characters anywhere are dropped, as URL parsers drop or ignore them around and inside the
// scheme. An image may carry an embedded picture ("data:image/…").
bool isScriptTarget(const QString& target, bool image)
{
    // A target that opens with a printable ASCII character that begins none of the schemes
    // (a path, a page, "https:") is safe: that character comes first however the rest is read,
    // as decoding leaves everything before the first ampersand as it is.
    if (!target.isEmpty()) {
        const char16_t first = target[0].unicode();
        const char16_t lower = first >= u'A' && first <= u'Z' ? char16_t(first + 0x20) : first;
        if (first > 0x20 && first < 0x7F && first != u'&' && lower != u'j' && lower != u'v' && lower != u'd')
            return false;
    }
    auto decoded = [](const QString& s) {
        QString out;
        out.reserve(s.size());
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (s[i] != QLatin1Char('&')) {
                out += s[i];
                continue;
            }
            qsizetype end = i + 1;
            while (end < s.size() && end - i < 40 && s[end] != QLatin1Char(';') && s[end] != QLatin1Char('&'))
                ++end;
            // Browsers also accept a numeric reference without its semicolon.
            const qsizetype stop = end < s.size() && s[end] == QLatin1Char(';') ? end : -1;
            QStringView name = QStringView(s).mid(i + 1, (stop >= 0 ? stop : end) - i - 1);
            char32_t value = 0;
            bool ok = false;
            if (name.startsWith(QLatin1Char('#'))) {
                const bool hex =
                    name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X'));
                auto isDigit = [hex](QChar c) {
                    const char16_t u = c.unicode();
                    return (u >= '0' && u <= '9') ||
                           (hex && ((u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')));
                };
                const qsizetype digitsStart = hex ? 2 : 1;
                qsizetype digitsEnd = digitsStart;
                while (digitsEnd < name.size() && isDigit(name[digitsEnd]))
                    ++digitsEnd;
                const QStringView digits = name.mid(digitsStart, digitsEnd - digitsStart);
                const qulonglong number = digits.size() <= 8 ? digits.toULongLong(&ok, hex ? 16 : 10) : 0;
                ok = ok && number > 0 && number <= 0x10FFFF;
                value = char32_t(number);
                name = name.left(digitsEnd);
            } else {
                static const struct {
                    const char* name;
                    char32_t value;
                } named[] = {{"colon", U':'}, {"tab", U'\t'}, {"newline", U'\n'}, {"amp", U'&'},
                             {"lt", U'<'},    {"gt", U'>'},   {"quot", U'"'},     {"apos", U'\''},
                             {"sol", U'/'},   {"nbsp", 0xA0}, {"lpar", U'('},     {"rpar", U')'}};
                for (const auto& entry : named) {
                    if (stop >= 0 && name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) {
                        value = entry.value;
                        ok = true;
                    }
                }
            }
            if (!ok) {
                out += s[i];
                continue;
            }
            out += QString::fromUcs4(&value, 1);
            i += name.size() + (stop >= 0 && i + 1 + name.size() == stop ? 1 : 0);
        }
        return out;
    };
    // Only the first sixteen characters that count are compared; `read` is where the last of
    // them stands (or the end of the value).
    auto dangerous = [image](const QString& value, qsizetype* read = nullptr) {
        char16_t kept[16];
        qsizetype size = 0;
        qsizetype i = 0;
        for (; i < value.size() && size < 16; ++i) {
            const QChar c = value[i];
            const char16_t u = c.unicode();
            if (u < 0x80) {
                // ASCII: white space and controls all lie up to the space, or are DEL.
                if (u <= 0x20 || u == 0x7F)
                    continue;
                kept[size++] = u >= u'A' && u <= u'Z' ? char16_t(u + 0x20) : u;
                continue;
            }
            const QChar::Category category = c.category();
            if (c.isSpace() || category == QChar::Other_Control || category == QChar::Other_Format)
                continue;
            kept[size++] = c.toLower().unicode();
        }
        if (read)
            *read = i;
        const QStringView squeezed(kept, size);
        if (squeezed.startsWith(QLatin1String("javascript:")) ||
            squeezed.startsWith(QLatin1String("vbscript:")))
            return true;
        return squeezed.startsWith(QLatin1String("data:")) &&
               !(image && squeezed.startsWith(QLatin1String("data:image/")));
    };
    // Decoding leaves everything before the first ampersand as it is: when the characters
    // compared all come before it, no round can change the answer.
    qsizetype read = 0;
    if (dangerous(target, &read))
        return true;
    const qsizetype ampersand = unitAt(target, u'&', 0);
    if (ampersand < 0 || ampersand >= read)
        return false;
    QString value = target;
    for (int round = 0; round < 4; ++round) {
        if (dangerous(value))
            return true;
        // Without an ampersand there is nothing to decode.
        if (!value.contains(QLatin1Char('&')))
            break;
        const QString next = decoded(value);
        if (next == value)
            break;
        value = next;
    }
    return false;
}

// "&amp;", "&lt;", "&gt;" and "&quot;" back to their characters: the inverse of escapeHtml.
// The runs between ampersands are copied whole.
QString unescapedHtml(QStringView text)
{
    qsizetype at = unitAt(text, u'&', 0);
    if (at < 0)
        return text.toString();
    QString out;
    out.reserve(text.size());
    qsizetype copied = 0;
    for (; at >= 0; at = unitAt(text, u'&', at + 1)) {
        const QStringView rest = text.mid(at);
        QChar character;
        qsizetype length = 0;
        if (rest.startsWith(QLatin1String("&amp;"))) {
            character = QLatin1Char('&');
            length = 5;
        } else if (rest.startsWith(QLatin1String("&lt;"))) {
            character = QLatin1Char('<');
            length = 4;
        } else if (rest.startsWith(QLatin1String("&gt;"))) {
            character = QLatin1Char('>');
            length = 4;
        } else if (rest.startsWith(QLatin1String("&quot;"))) {
            character = QLatin1Char('"');
            length = 6;
        } else {
            continue;
        }
        out += text.mid(copied, at - copied);
        out += character;
        copied = at + length;
        at = copied - 1;
    }
    out += text.mid(copied);
    return out;
}

// What one look over a text finds of the characters the inline passes react to.
struct InlineMarks {
    bool doubleBracket = false; // "[[": a wiki link
    bool escapes = false;       // "&", "<", ">" or the double quote
    bool reserved = false;      // a character of the atoms' range
    bool backtick = false;
    bool asterisk = false;
    bool underscore = false;
    bool tilde = false;
    bool linkTarget = false; // "]("
    bool imageOpen = false;  // "!["
    bool strongPair = false; // "**" or "__"
    bool tildePair = false;  // "~~"
    bool lineFeed = false;

    static InlineMarks of(QStringView text);

    bool any() const
    {
        return escapes || reserved || backtick || asterisk || underscore || tilde || linkTarget ||
               doubleBracket;
    }
};

namespace MarkBits {
constexpr unsigned doubleBracket = 1u << 0;
constexpr unsigned escapes = 1u << 1;
constexpr unsigned reserved = 1u << 2;
constexpr unsigned backtick = 1u << 3;
constexpr unsigned asterisk = 1u << 4;
constexpr unsigned underscore = 1u << 5;
constexpr unsigned tilde = 1u << 6;
constexpr unsigned linkTarget = 1u << 7;
constexpr unsigned imageOpen = 1u << 8;
constexpr unsigned strongPair = 1u << 9;
constexpr unsigned tildePair = 1u << 10;
constexpr unsigned lineFeed = 1u << 11;
} // namespace MarkBits

// The marks of one unit and the unit after it (0 past the end), as bits.
inline unsigned marksAt(char16_t u, char16_t next)
{
    namespace m = MarkBits;
    switch (u) {
    case u'[':
        return next == u'[' ? m::doubleBracket : 0;
    case u'&':
    case u'<':
    case u'>':
    case u'"':
        return m::escapes;
    case u'`':
        return m::backtick;
    case u'*':
        return m::asterisk | (next == u'*' ? m::strongPair : 0);
    case u'_':
        return m::underscore | (next == u'_' ? m::strongPair : 0);
    case u'~':
        return m::tilde | (next == u'~' ? m::tildePair : 0);
    case u']':
        return next == u'(' ? m::linkTarget : 0;
    case u'!':
        return next == u'[' ? m::imageOpen : 0;
    case u'\n':
        return m::lineFeed;
    default:
        return u >= 0xE000 && u <= 0xF0FF ? m::reserved : 0;
    }
}

#ifdef __SSE2__
// The marks of the sixteen units from `at` on, each with the unit after it, gathered into two
// bytes of bits: `singles` (escapes, backtick, asterisk, underscore, tilde, line feed in bits 0
// to 5) and `pairs` (double bracket, link target, image opening, strong pair, tilde pair in bits
// 0 to 4), and the private use units into `reserved`. The units are narrowed to bytes first:
// every mark is ASCII, and a unit past U+00FF narrows to 0xFF, which is none.
inline void gatherMarks(const char16_t* at, __m128i& singles, __m128i& pairs, __m128i& reserved)
{
    auto load = [](const char16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    const __m128i v0 = load(at);
    const __m128i v1 = load(at + 8);
    const __m128i b = _mm_packus_epi16(v0, v1);
    const __m128i c = _mm_packus_epi16(load(at + 1), load(at + 9));
    auto is = [](__m128i x, char u) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(u)); };
    auto bit = [](int k) { return _mm_set1_epi8(char(1 << k)); };
    const __m128i reservedStart = _mm_set1_epi16(short(0xE000));
    const __m128i reservedSpan = _mm_set1_epi16(short(0xF0FF - 0xE000));
    const __m128i zero = _mm_setzero_si128();
    reserved = _mm_or_si128(
        reserved,
        _mm_or_si128(_mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(v0, reservedStart), reservedSpan), zero),
                     _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(v1, reservedStart), reservedSpan), zero)));
    const __m128i star = is(b, '*');
    const __m128i low = is(b, '_');
    const __m128i wave = is(b, '~');
    const __m128i escape =
        _mm_or_si128(_mm_or_si128(is(b, '&'), is(b, '<')), _mm_or_si128(is(b, '>'), is(b, '"')));
    singles = _mm_or_si128(
        singles,
        _mm_or_si128(
            _mm_or_si128(_mm_and_si128(escape, bit(0)), _mm_and_si128(is(b, '`'), bit(1))),
            _mm_or_si128(_mm_or_si128(_mm_and_si128(star, bit(2)), _mm_and_si128(low, bit(3))),
                         _mm_or_si128(_mm_and_si128(wave, bit(4)), _mm_and_si128(is(b, '\n'), bit(5))))));
    const __m128i bracket = is(c, '[');
    pairs = _mm_or_si128(
        pairs,
        _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_and_si128(is(b, '['), bracket), bit(0)),
                                  _mm_and_si128(_mm_and_si128(is(b, ']'), is(c, '(')), bit(1))),
                     _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_and_si128(is(b, '!'), bracket), bit(2)),
                                               _mm_and_si128(_mm_or_si128(_mm_and_si128(star, is(c, '*')),
                                                                          _mm_and_si128(low, is(c, '_'))),
                                                             bit(3))),
                                  _mm_and_si128(_mm_and_si128(wave, is(c, '~')), bit(4)))));
}

// Whether any of the sixteen units from `at` on may be a mark: most stretches of prose hold
// none, and this look costs less than gathering. Narrowed, the private use units (and every
// unit from U+8000 on) become 0.
inline bool mayHoldMarks(const char16_t* at)
{
    const __m128i b = _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)),
                                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 8)));
    auto is = [&b](char u) { return _mm_cmpeq_epi8(b, _mm_set1_epi8(u)); };
    const __m128i any = _mm_or_si128(
        _mm_or_si128(_mm_or_si128(_mm_or_si128(is('['), is(']')), _mm_or_si128(is('&'), is('<'))),
                     _mm_or_si128(_mm_or_si128(is('>'), is('"')), _mm_or_si128(is('`'), is('*')))),
        _mm_or_si128(_mm_or_si128(_mm_or_si128(is('_'), is('~')), _mm_or_si128(is('!'), is('\n'))),
                     is('\0')));
    return _mm_movemask_epi8(any) != 0;
}

// The bits of all sixteen bytes of a gathered vector.
inline unsigned orOfBytes(__m128i x)
{
    x = _mm_or_si128(x, _mm_srli_si128(x, 8));
    x = _mm_or_si128(x, _mm_srli_si128(x, 4));
    x = _mm_or_si128(x, _mm_srli_si128(x, 2));
    x = _mm_or_si128(x, _mm_srli_si128(x, 1));
    return unsigned(_mm_cvtsi128_si32(x)) & 0xFFu;
}
#endif

// The marks are gathered without a branch on any unit: a paragraph of prose holds a mark every
// few words, and a branch on each would be mispredicted as often as not.
InlineMarks InlineMarks::of(QStringView text)
{
    namespace m = MarkBits;
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    unsigned bits = 0;
    qsizetype i = 0;
#ifdef __SSE2__
    // Each step reads the unit after its sixteen as well. Marks are only ever gathered, so the
    // last step may take units again: it ends one unit before the end, and the last unit, which
    // has none after it, is read alone.
    if (n >= 17) {
        __m128i singles = _mm_setzero_si128();
        __m128i pairs = _mm_setzero_si128();
        __m128i reserved = _mm_setzero_si128();
        for (; i + 17 <= n; i += 16) {
            if (mayHoldMarks(s + i))
                gatherMarks(s + i, singles, pairs, reserved);
        }
        if (i < n - 1)
            gatherMarks(s + n - 17, singles, pairs, reserved);
        i = n - 1;
        const unsigned one = orOfBytes(singles);
        const unsigned two = orOfBytes(pairs);
        const unsigned fromSingles[] = {m::escapes,    m::backtick, m::asterisk,
                                        m::underscore, m::tilde,    m::lineFeed};
        const unsigned fromPairs[] = {m::doubleBracket, m::linkTarget, m::imageOpen, m::strongPair,
                                      m::tildePair};
        for (int k = 0; k < 6; ++k)
            bits |= (one >> k & 1u) ? fromSingles[k] : 0u;
        for (int k = 0; k < 5; ++k)
            bits |= (two >> k & 1u) ? fromPairs[k] : 0u;
        if (_mm_movemask_epi8(reserved))
            bits |= m::reserved;
    }
#endif
    for (; i < n; ++i)
        bits |= marksAt(s[i], i + 1 < n ? s[i + 1] : u'\0');
    InlineMarks marks;
    marks.doubleBracket = bits & m::doubleBracket;
    marks.escapes = bits & m::escapes;
    marks.reserved = bits & m::reserved;
    marks.backtick = bits & m::backtick;
    marks.asterisk = bits & m::asterisk;
    marks.underscore = bits & m::underscore;
    marks.tilde = bits & m::tilde;
    marks.linkTarget = bits & m::linkTarget;
    marks.imageOpen = bits & m::imageOpen;
    marks.strongPair = bits & m::strongPair;
    marks.tildePair = bits & m::tildePair;
    marks.lineFeed = bits & m::lineFeed;
    return marks;
}

// Images and link openings are recognised before the other inline passes, and each is held as
// an opaque atom until the very end: no later pass can read into a tag, and every attribute
// value is escaped once, when the atom is written out. An atom in the text is a marker followed
// by two digits, all from the private use area; a character of that range written in the sheet
// becomes an atom of its own, so the sheet cannot forge one.
class InlineAtoms {
public:
    static constexpr char16_t kMarker = 0xE000;
    static constexpr char16_t kDigitBase = 0xE100;
    static constexpr char16_t kLast = 0xF0FF;
    static constexpr qsizetype kWidth = 3;

    // The text with every reserved character made an atom.
    QString guarded(const QString& s)
    {
        if (!std::any_of(s.begin(), s.end(), isReserved))
            return s;
        QString out;
        out.reserve(s.size() + 8);
        for (QChar c : s) {
            if (isReserved(c))
                out += add({Kind::literal, QString(c), {}, {}});
            else
                out += c;
        }
        return out;
    }

    // "!\[([^\]]*)\]\((target)\)" when `image`, else "\[([^\]]+)\]\((target)\)", where the target
    // may hold balanced parentheses (else it ends at the first closing one).
    bool bracketLinks(const QString& s, bool image, QString& out)
    {
        Rewriter rewriter(s, out);
        const QLatin1String opener = image ? QLatin1String("![") : QLatin1String("[");
        ParenthesisPairs parentheses;
        qsizetype from = 0;
        while (true) {
            const qsizetype open =
                image ? indexOfPair(s, QLatin1Char('!'), QLatin1Char('['), from) : unitAt(s, u'[', from);
            if (open < 0)
                break;
            const qsizetype textStart = open + opener.size();
            const qsizetype close = unitAt(s, u']', textStart);
            if (close < 0)
                break;
            if (!image && close == textStart) {
                from = open + 1;
                continue;
            }
            // Every opening bracket before `close` meets the same closing one, so when what
            // follows it does not fit, none of them can match.
            if (close + 1 >= s.size() || s[close + 1] != QLatin1Char('(')) {
                from = close + 1;
                continue;
            }
            qsizetype end = parentheses.closing(s, close + 1);
            if (end < 0)
                end = unitAt(s, u')', close + 2);
            if (end < 0)
                break;
            if (end == close + 2) {
                from = close + 1;
                continue;
            }
            const QStringView source = QStringView(s).mid(open, end + 1 - open);
            const QStringView text = QStringView(s).mid(textStart, close - textStart);
            const QString target = attributeValue(QStringView(s).mid(close + 2, end - close - 2));
            const bool live = !isScriptTarget(target, image);
            if (image) {
                const QString alt = attributeValue(text);
                rewriter.replace(open, end + 1,
                                 live ? add({Kind::image, source.toString(), alt, target})
                                      : add({Kind::plain, source.toString(), alt, {}}));
            } else if (live) {
                // A link opening is never read back as the text it stood for: only this pass
                // makes them, and it reads no text it has written.
                rewriter.replace(open, end + 1, add({Kind::linkOpen, {}, target, {}}), text,
                                 QLatin1String("</a>"));
            } else {
                rewriter.replace(open, end + 1, text);
                m_droppedLinks = true;
            }
            from = end + 1;
        }
        return rewriter.finish();
    }

    // Whether a link was dropped for its text, which may bring two marks together.
    bool droppedLinks() const { return m_droppedLinks; }

    bool holdsAny() const { return !m_atoms.empty(); }

    // Whether the atom at `i` of a pass's text opens a link, whose "</a>" the text holds.
    bool opensElement(QStringView s, qsizetype i) const
    {
        return m_atoms[indexAt(s, i)].kind == Kind::linkOpen;
    }

    // Whether the text holds atoms; if so, it is written into `out` with every atom written out.
    bool expanded(const QString& s, QString& out) const
    {
        if (m_atoms.empty())
            return false;
        reuse(out, s.size() + qsizetype(m_atoms.size()) * 24);
        qsizetype copied = 0;
        for (qsizetype i = unitAt(s, kMarker, 0); i >= 0 && i + 2 < s.size(); i = unitAt(s, kMarker, i)) {
            appendView(out, QStringView(s).mid(copied, i - copied));
            const Atom& atom = m_atoms[indexAt(s, i)];
            i += kWidth;
            copied = i;
            switch (atom.kind) {
            case Kind::literal:
                out += atom.source;
                break;
            case Kind::plain:
                appendEscaped(out, atom.first);
                break;
            case Kind::image:
                out += QLatin1String("<img alt=\"");
                appendEscaped(out, atom.first);
                out += QLatin1String("\" src=\"");
                appendEscaped(out, atom.second);
                out += QLatin1String("\">");
                break;
            case Kind::linkOpen:
                out += QLatin1String("<a href=\"");
                appendEscaped(out, atom.first);
                out += QLatin1String("\">");
                break;
            }
        }
        appendView(out, QStringView(s).mid(copied));
        return true;
    }

private:
    enum class Kind { literal, plain, image, linkOpen };
    struct Atom {
        Kind kind;
        // The escaped text the atom stands for.
        QString source;
        // Unescaped: the alt text, plain text or link target; the image source.
        QString first;
        QString second;
    };

    static bool isReserved(QChar c) { return c.unicode() >= kMarker && c.unicode() <= kLast; }

    static std::size_t indexAt(QStringView s, qsizetype i)
    {
        return (std::size_t(s[i + 1].unicode() - kDigitBase) << 12) |
               std::size_t(s[i + 2].unicode() - kDigitBase);
    }

    // The units an atom is written as.
    struct Code {
        char16_t units[kWidth];
        operator QStringView() const { return QStringView(units, kWidth); }
    };

    Code add(Atom atom)
    {
        const std::size_t index = m_atoms.size();
        if (m_atoms.empty())
            m_atoms.reserve(8);
        m_atoms.push_back(std::move(atom));
        return {{kMarker, char16_t(kDigitBase + ((index >> 12) & 0xFFF)),
                 char16_t(kDigitBase + (index & 0xFFF))}};
    }

    // A stretch of the escaped text as the characters it means, atoms back to what they stood
    // for.
    QString attributeValue(QStringView stretch) const
    {
        if (!stretch.contains(QChar(kMarker)))
            return unescapedHtml(stretch);
        QString source;
        for (qsizetype i = 0; i < stretch.size(); ++i) {
            if (stretch[i].unicode() == kMarker && i + 2 < stretch.size()) {
                source += m_atoms[indexAt(stretch, i)].source;
                i += kWidth - 1;
            } else {
                source += stretch[i];
            }
        }
        return source.contains(QLatin1Char('&')) ? unescapedHtml(source) : source;
    }

    // Every "(" of a text with the ")" that closes it (-1: none), found in one walk when first
    // asked for and then looked up for positions that never go back. The lists live in buffers
    // of this thread, as a paragraph with a link comes every few lines.
    class ParenthesisPairs {
    public:
        // The ")" that closes the "(" at `open`, or -1.
        qsizetype closing(const QString& s, qsizetype open)
        {
            if (!m_built)
                build(s);
            while (m_next < m_pairs.size() && m_pairs[m_next].open < open)
                ++m_next;
            return m_next < m_pairs.size() && m_pairs[m_next].open == open ? m_pairs[m_next].close : -1;
        }

    private:
        struct Pair {
            qsizetype open;
            qsizetype close;
        };

        void build(const QString& s)
        {
            m_built = true;
            std::vector<std::size_t>& unclosed = stack();
            unclosed.clear();
            m_pairs.clear();
            const char16_t* units = reinterpret_cast<const char16_t*>(s.constData());
            const qsizetype n = s.size();
            for (qsizetype i = nextOf<u'(', u')'>(units, 0, n); i < n;
                 i = nextOf<u'(', u')'>(units, i + 1, n)) {
                if (units[i] == u'(') {
                    unclosed.push_back(m_pairs.size());
                    m_pairs.push_back({i, -1});
                } else if (!unclosed.empty()) {
                    m_pairs[unclosed.back()].close = i;
                    unclosed.pop_back();
                }
            }
        }

        static std::vector<Pair>& pairs()
        {
            thread_local std::vector<Pair> list;
            return list;
        }

        static std::vector<std::size_t>& stack()
        {
            thread_local std::vector<std::size_t> list;
            return list;
        }

        std::vector<Pair>& m_pairs = pairs();
        std::size_t m_next = 0;
        bool m_built = false;
    };

    std::vector<Atom> m_atoms;
    bool m_droppedLinks = false;
};

static_assert(InlineAtoms::kMarker == Elements::kAtomMarker);

struct MarkerReading {
    FootnoteStyle style = FootnoteStyle::linked;
    QString prefix;
    qsizetype noteCount = 0;
    // Whether the text holds a marker at all (a reference or a doubled literal bracket): without
    // one, the blocks are written as they are.
    bool markers = true;
    // The notes whose first reference has been written, with the id the note's back link leads
    // to; a later reference to the same note carries none, as an id may stand once in a page.
    mutable QSet<qlonglong> anchored = {};

    bool firstReference(qlonglong number) const
    {
        if (anchored.contains(number))
            return false;
        anchored.insert(number);
        return true;
    }
};

// A number in decimal, written at the end of a buffer of the caller's.
QStringView numeral(qlonglong number, char16_t (&digits)[24])
{
    char16_t* const end = digits + 24;
    char16_t* at = end;
    qulonglong value = number < 0 ? 0 - qulonglong(number) : qulonglong(number);
    do {
        *--at = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value);
    if (number < 0)
        *--at = u'-';
    return QStringView(at, end - at);
}

// A number in decimal, appended without a string of its own.
void appendNumber(QString& out, qlonglong number)
{
    char16_t digits[24];
    out += numeral(number, digits);
}

// Writes ASCII text at `to`; the end of what was written.
template <std::size_t N> char16_t* putAscii(char16_t* to, const char (&text)[N])
{
    for (std::size_t k = 0; k + 1 < N; ++k)
        to[k] = char16_t(text[k]);
    return to + N - 1;
}

char16_t* putUnits(char16_t* to, QStringView text)
{
    for (QChar c : text)
        *to++ = c.unicode();
    return to;
}

// A note's reference, written in one piece: a book of notes has one every few lines. Only the
// first reference to a note carries the id (`withId`).
void appendLinkedReference(QString& out, qlonglong number, const QString& prefix, bool withId)
{
    char16_t digits[24];
    const QStringView number10 = numeral(number, digits);
    static constexpr char kOpen[] = "<sup class=\"fnref\"><a href=\"#";
    static constexpr char kId[] = "\" id=\"";
    static constexpr char kClose[] = "</a></sup>";
    const qsizetype at = out.size();
    const qsizetype id = withId ? qsizetype(sizeof kId - 1 + 6) + prefix.size() + number10.size() : 0;
    const qsizetype size =
        qsizetype(sizeof kOpen - 1 + 3 + 2 + sizeof kClose - 1) + prefix.size() + 2 * number10.size() + id;
    out.resize(at + size);
    char16_t* to = reinterpret_cast<char16_t*>(out.data()) + at;
    to = putAscii(to, kOpen);
    to = putUnits(to, prefix);
    to = putAscii(to, "fn-");
    to = putUnits(to, number10);
    if (withId) {
        to = putAscii(to, kId);
        to = putUnits(to, prefix);
        to = putAscii(to, "fnref-");
        to = putUnits(to, number10);
    }
    to = putAscii(to, "\">");
    to = putUnits(to, number10);
    putAscii(to, kClose);
}

// Appends the HTML with the internal markers the footnote extraction made replaced. A literal
// "⁅" of the sheet was doubled before the extraction, so "⁅⁅" is one literal character again and
// only a single "⁅FN<n>⁆" with a number of an existing note is a reference. Inside a tag (a link
// target) a marker stays text: a reference put there would break out of the attribute. Every
// tag lies whole inside one piece of the output, so the pieces can be read one by one.
void appendResolved(QString& out, QStringView html, const MarkerReading& reading)
{
    const qsizetype size = html.size();
    qsizetype i = 0;
    qsizetype at = unitAt(html, kMarkOpen.unicode(), 0);
    if (at < 0) {
        appendView(out, html);
        return;
    }
    qsizetype tag = unitAt(html, u'<', 0);
    // The first marker at or after `i`, kept while `i` has not passed it: searching afresh after
    // every tag would read on to the next marker once for each tag in between.
    while (i < size) {
        if (at < i)
            at = unitAt(html, kMarkOpen.unicode(), i);
        if (at < 0) {
            appendView(out, html.mid(i));
            break;
        }
        if (tag >= 0 && tag < at) {
            // Tags hold no raw ">" in their values, as every value is escaped.
            qsizetype end = unitAt(html, u'>', tag);
            end = end < 0 ? size : end + 1;
            if (at >= end) {
                appendView(out, html.mid(i, end - i));
                i = end;
                tag = unitAt(html, u'<', i);
                continue;
            }
            appendView(out, html.mid(i, tag - i));
            for (qsizetype k = tag; k < end; ++k) {
                out += html[k];
                if (html[k] == kMarkOpen && k + 1 < end && html[k + 1] == kMarkOpen)
                    ++k;
            }
            i = end;
            tag = unitAt(html, u'<', i);
            continue;
        }
        appendView(out, html.mid(i, at - i));
        if (at + 1 < size && html[at + 1] == kMarkOpen) {
            out += kMarkOpen;
            i = at + 2;
            continue;
        }
        qsizetype digitsEnd = at + 3;
        const bool hasPrefix = html.mid(at + 1, 2) == QLatin1String("FN");
        while (hasPrefix && digitsEnd < size && html[digitsEnd] >= QLatin1Char('0') &&
               html[digitsEnd] <= QLatin1Char('9'))
            ++digitsEnd;
        // The digits read by hand: more than can stand for a note are no reference.
        const qsizetype digitCount = digitsEnd - at - 3;
        const bool ok = hasPrefix && digitsEnd < size && html[digitsEnd] == kMarkClose && digitCount > 0 &&
                        digitCount <= 18;
        qlonglong number = 0;
        for (qsizetype k = at + 3; ok && k < digitsEnd; ++k)
            number = number * 10 + (html[k].unicode() - u'0');
        if (!ok || number < 1 || number > reading.noteCount) {
            out += kMarkOpen;
            i = at + 1;
            continue;
        }
        if (reading.style == FootnoteStyle::markers) {
            out += QStringLiteral("⟦FN");
            appendNumber(out, number);
            out += QStringLiteral("⟧");
        } else {
            appendLinkedReference(out, number, reading.prefix, reading.firstReference(number));
        }
        i = digitsEnd + 1;
    }
}

// A stretch of the text being rendered as a string, read in place: the text outlives every
// block made of it.
QString unowned(QStringView stretch)
{
    return QString::fromRawData(stretch.data(), stretch.size());
}

// One pass of the block grammar over the lines of a text.
class BlockRenderer {
public:
    // At depth 0 the footnote markers are resolved as the blocks are written, when `reading` is
    // given; quotes nested inside leave theirs to the block that holds them.
    // The blocks go into `out` when given (emptied first, its memory kept), else into a string
    // of the renderer's own.
    BlockRenderer(const QString& text, int depth, const MarkerReading* reading = nullptr,
                  QString* out = nullptr)
        : m_text(text), m_depth(depth), m_reading(reading), m_out(out ? *out : m_own)
    {
    }

    QString render()
    {
        renderInto();
        return m_out;
    }

    void renderInto()
    {
        // The output is about a half longer than the text (tags, entities, note references);
        // growing it step by step would copy it again and again.
        reuse(m_out, m_text.size() + m_text.size() / 2 + 64);
        m_written = false;
        const std::vector<QStringView> lines = splitLines(m_text);
        const qsizetype count = qsizetype(lines.size());
        // A quote's lines come with the indentation that only lists read; every other rule reads
        // them trimmed.
        auto rawAt = [&](qsizetype k) {
            return m_depth > 0 ? MarkdownTable::trimmedView(lines[std::size_t(k)]) : lines[std::size_t(k)];
        };
        for (qsizetype i = 0; i < count; ++i) {
            const QStringView indented = lines[std::size_t(i)];
            const QStringView raw = rawAt(i);
            if (m_inFence) {
                if (raw.startsWith(kFence)) {
                    flushCode();
                    m_inFence = false;
                } else {
                    m_code.append(raw);
                }
                continue;
            }
            const QStringView line = MarkdownTable::trimmedView(raw);
            if (line.startsWith(QLatin1Char('|')) && i + 1 < count &&
                MarkdownTable::isSeparator(rawAt(i + 1))) {
                closeAll();
                m_rows.clear();
                m_rows.append(raw);
                m_rows.append(rawAt(i + 1));
                qsizetype next = i + 2;
                while (next < count &&
                       MarkdownTable::trimmedView(lines[std::size_t(next)]).startsWith(QLatin1Char('|')))
                    m_rows.append(rawAt(next++));
                // The table is written into a buffer kept from table to table, then output whole.
                reuse(m_table, 0);
                MarkdownTable::appendHtml(m_table, m_rows, [](QString& out, const QString& cell) {
                    QString plain;
                    appendView(out, inlineHtmlInBuffer(cell, plain));
                });
                output(m_table);
                i = next - 1;
                continue;
            }
            if (raw.startsWith(kFence)) {
                closeAll();
                m_inFence = true;
                continue;
            }
            if (line.startsWith(QLatin1Char('>')) && m_depth < kMaxQuoteDepth) {
                flushParagraph();
                closeList();
                // The quote's lines keep their indentation after the mark and one space, so
                // that lists nest inside quotes as well; the quote's renderer trims them.
                QStringView quoted = line.mid(1);
                if (quoted.startsWith(QLatin1Char(' ')))
                    quoted = quoted.mid(1);
                m_quote.append(quoted);
                continue;
            }
            flushQuote();
            blockLine(indented, line);
        }
        if (m_inFence)
            flushCode();
        closeAll();
    }

private:
    // The lines of a text without their line feeds; a text that ends in one ends in an empty
    // line.
    static std::vector<QStringView> splitLines(const QString& text)
    {
        const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
        const qsizetype n = text.size();
        std::vector<QStringView> lines;
        lines.reserve(std::size_t(n / 48 + 1));
        for (qsizetype start = 0;;) {
            const qsizetype end = nextOf<u'\n'>(units, start, n);
            lines.emplace_back(units + start, end - start);
            if (end == n)
                return lines;
            start = end + 1;
        }
    }

    // `raw` is the line with its indentation, `line` the line trimmed.
    void blockLine(QStringView raw, QStringView line)
    {
        int level = 0;
        QStringView content;
        if (line.isEmpty()) {
            flushParagraph();
            closeList();
        } else if (matchHeading(line, level, content)) {
            flushParagraph();
            closeList();
            static constexpr const char* opening[] = {"<h1>", "<h2>", "<h3>", "<h4>", "<h5>", "<h6>"};
            static constexpr const char* closing[] = {"</h1>", "</h2>", "</h3>", "</h4>", "</h5>", "</h6>"};
            QString plain;
            output(QLatin1String(opening[level - 1]), inlineHtmlInBuffer(unowned(content), plain),
                   QLatin1String(closing[level - 1]));
        } else if (isRule(line)) {
            flushParagraph();
            closeList();
            output(QStringLiteral("<hr>"));
        } else if (matchUnorderedItem(line, content)) {
            listItem(QLatin1String("ul"), raw, line, content);
        } else if (matchOrderedItem(line, content)) {
            listItem(QLatin1String("ol"), raw, line, content);
        } else {
            closeList();
            m_paragraph.append(line);
        }
    }

    // Lists nest by indentation: an item indented at least as far as the text of the open
    // item above it starts a list inside that item; one indented less belongs to the list of
    // the first item whose text it does not reach. Each item's "</li>" waits until it is known
    // whether a list follows inside it.
    void listItem(QLatin1String tag, QStringView raw, QStringView line, QStringView content)
    {
        flushParagraph();
        const qsizetype indent = columnAfter(raw.left(line.data() - raw.data()));
        qsizetype textColumn = columnAfter(line.mid(0, content.data() - line.data()), indent);
        // Past four columns of space after the marker, the text counts from one space after it.
        qsizetype markerWidth = 0;
        while (!isPatternSpace(line[markerWidth]))
            ++markerWidth;
        if (textColumn - (indent + markerWidth) > 4)
            textColumn = indent + markerWidth + 1;
        // The levels whose open item holds this line.
        qsizetype level = 0;
        while (level < qsizetype(m_lists.size()) && indent >= m_lists[std::size_t(level)].textColumn)
            ++level;
        level = std::min(level, kMaxListDepth - 1);
        while (qsizetype(m_lists.size()) > level + 1)
            closeLevel();
        if (qsizetype(m_lists.size()) == level + 1) {
            if (m_lists.back().tag == tag)
                closeItem();
            else
                closeLevel();
        }
        if (qsizetype(m_lists.size()) == level) {
            if (!m_lists.empty())
                m_lists.back().nested = true;
            output(QLatin1Char('<') + tag + QLatin1Char('>'));
            m_lists.push_back({tag, textColumn, false});
        }
        m_lists.back().textColumn = textColumn;
        QString plain;
        output(QLatin1String("<li>"), inlineHtmlInBuffer(unowned(content), plain), QLatin1String());
    }

    // Ends the open item of the innermost list: on its own line after a list inside it, else
    // on the item's line.
    void closeItem()
    {
        ListLevel& open = m_lists.back();
        if (open.nested)
            output(QStringLiteral("</li>"));
        else
            m_out += QLatin1String("</li>");
        open.nested = false;
    }

    void closeLevel()
    {
        closeItem();
        const QLatin1String tag = m_lists.back().tag;
        m_lists.pop_back();
        output(QStringLiteral("</") + tag + QLatin1Char('>'));
    }

    void output(QStringView block) { output(block, QStringView(), QStringView()); }

    // One block, given in pieces so that nothing is joined twice.
    template <typename Mark> void output(Mark open, QStringView content, Mark close)
    {
        if (m_written)
            m_out += QLatin1Char('\n');
        m_written = true;
        if (m_reading && m_reading->markers) {
            // Our own tags (Latin-1 or built) hold no marker; a whole block given as text may.
            if constexpr (std::is_convertible_v<Mark, QStringView>) {
                appendResolved(m_out, open, *m_reading);
                appendResolved(m_out, content, *m_reading);
                appendResolved(m_out, close, *m_reading);
            } else {
                appendTag(m_out, open);
                appendResolved(m_out, content, *m_reading);
                appendTag(m_out, close);
            }
        } else if constexpr (std::is_convertible_v<Mark, QStringView>) {
            m_out += open;
            m_out += content;
            m_out += close;
        } else {
            appendTag(m_out, open);
            appendView(m_out, content);
            appendTag(m_out, close);
        }
    }

    template <typename Parts> static QString joined(const Parts& parts, QChar separator)
    {
        qsizetype size = parts.size();
        for (QStringView part : parts)
            size += part.size();
        QString out;
        out.reserve(size);
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i)
                out += separator;
            out += parts[i];
        }
        return out;
    }

    void flushParagraph()
    {
        if (m_paragraph.isEmpty())
            return;
        QString plain;
        if (m_paragraph.size() == 1) {
            output(QLatin1String("<p>"), inlineHtmlInBuffer(unowned(m_paragraph[0]), plain),
                   QLatin1String("</p>"));
            m_paragraph.clear();
            return;
        }
        // The joined lines go into a buffer kept from paragraph to paragraph.
        reuse(m_joined, 0);
        for (qsizetype i = 0; i < m_paragraph.size(); ++i) {
            if (i)
                m_joined += QLatin1Char(' ');
            m_joined += m_paragraph[i];
        }
        output(QLatin1String("<p>"), inlineHtmlInBuffer(m_joined, plain), QLatin1String("</p>"));
        m_paragraph.clear();
    }

    void closeList()
    {
        while (!m_lists.empty())
            closeLevel();
    }

    void flushQuote()
    {
        if (m_quote.isEmpty())
            return;
        const QString inner = renderBlocks(joined(m_quote, QLatin1Char('\n')), m_depth + 1);
        m_quote.clear();
        output(QLatin1String("<blockquote>"), inner, QLatin1String("</blockquote>"));
    }

    void flushCode()
    {
        output(QLatin1String("<pre><code>"), escapeHtml(joined(m_code, QLatin1Char('\n'))),
               QLatin1String("</code></pre>"));
        m_code.clear();
    }

    void closeAll()
    {
        flushParagraph();
        closeList();
        flushQuote();
    }

    const QString& m_text;
    const int m_depth;
    const MarkerReading* m_reading;
    QString m_own;
    QString& m_out;
    // Whether a block was written: the next one goes on a line of its own.
    bool m_written = false;
    QString m_joined;
    QString m_table;
    QList<QStringView> m_rows;
    // A paragraph, quote or code block has a few lines: they are kept without a trip to the heap.
    QVarLengthArray<QStringView, 16> m_paragraph;
    QVarLengthArray<QStringView, 16> m_quote;
    QVarLengthArray<QStringView, 16> m_code;
    bool m_inFence = false;
    struct ListLevel {
        QLatin1String tag;
        // The column the text of the level's open item starts at.
        qsizetype textColumn;
        // Whether a list was opened inside that item.
        bool nested;
    };
    std::vector<ListLevel> m_lists;
};

QString renderBlocks(const QString& text, int depth)
{
    return BlockRenderer(text, depth).render();
}

QString notesSection(const QStringList& notes, const QString& prefix)
{
    QString out;
    // Each note's text and about ninety characters of tags around it.
    qsizetype size = 64;
    for (const QString& note : notes)
        size += note.size() + 2 * prefix.size() + 96;
    out.reserve(size);
    out += QLatin1String("\n<section class=\"footnotes\"><hr><ol>\n");
    const MarkerReading reading{FootnoteStyle::linked, prefix, 0};
    QString plain;
    for (qsizetype i = 0; i < notes.size(); ++i) {
        out += QLatin1String("<li id=\"");
        out += prefix;
        out += QLatin1String("fn-");
        appendNumber(out, i + 1);
        out += QLatin1String("\">");
        appendResolved(out, inlineHtmlInBuffer(notes[i], plain), reading);
        out += QLatin1String(" <a href=\"#");
        out += prefix;
        out += QLatin1String("fnref-");
        appendNumber(out, i + 1);
        out += u"\">↩</a></li>\n";
    }
    out += QStringLiteral("</ol></section>");
    return out;
}

} // namespace

namespace {

// Appends a text with "&", "<", ">" and the double quote as entities; the runs between them are
// copied whole, straight into the string's memory.
void appendEscaped(QString& out, QStringView text)
{
    const char16_t* units = text.utf16();
    const qsizetype n = text.size();
    const qsizetype base = out.size();
    // Room for an entity every few words; more is made when the text holds more.
    qsizetype room = n + n / 8 + 16;
    out.resize(base + room);
    char16_t* d = reinterpret_cast<char16_t*>(out.data()) + base;
    char16_t* end = d + room;
    qsizetype copied = 0;
    for (qsizetype at = nextOf<u'&', u'<', u'>', u'"'>(units, 0, n); at < n;
         at = nextOf<u'&', u'<', u'>', u'"'>(units, at + 1, n)) {
        // The run, the entity (six units at most) and the rest of the text unescaped.
        if (end - d < (at - copied) + 6 + (n - at)) {
            const qsizetype written = d - (reinterpret_cast<char16_t*>(out.data()) + base);
            room = 2 * room + 6 + (n - at);
            out.resize(base + room);
            d = reinterpret_cast<char16_t*>(out.data()) + base + written;
            end = reinterpret_cast<char16_t*>(out.data()) + base + room;
        }
        std::copy(units + copied, units + at, d);
        d += at - copied;
        auto put = [&d](std::u16string_view entity) {
            std::copy(entity.begin(), entity.end(), d);
            d += entity.size();
        };
        switch (units[at]) {
        case u'&':
            put(u"&amp;");
            break;
        case u'<':
            put(u"&lt;");
            break;
        case u'>':
            put(u"&gt;");
            break;
        default:
            put(u"&quot;");
            break;
        }
        copied = at + 1;
    }
    // The loop leaves room for the rest.
    std::copy(units + copied, units + n, d);
    d += n - copied;
    out.truncate(d - reinterpret_cast<char16_t*>(out.data()));
}

} // namespace

QString escapeHtml(const QString& text)
{
    const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    if (nextOf<u'&', u'<', u'>', u'"'>(units, 0, n) == n)
        return text;
    // Room for an entity every few words, so that the string is not grown as it is written.
    QString out;
    out.reserve(n + n / 8 + 16);
    appendEscaped(out, text);
    return out;
}

// The inline HTML of a text: the text itself, or one of two buffers of this thread that the
// passes write into by turns and the next call reuses.
const QString& inlineHtmlInBuffer(const QString& text, QString& plain)
{
    static const QRegularExpression strike = pattern("~~(.+?)~~");

    InlineAtoms atoms;
    thread_local QString buffers[2];
    // One look at the text tells which passes have anything to do; the escaping and the atoms
    // add no mark. Wiki links are rare and rewrite the text, which is then looked at again.
    InlineMarks marks = InlineMarks::of(text);
    if (!marks.any()) {
        // Plain words (a table's numbers, many headings and items): nothing to do.
        plain = text;
        return plain;
    }
    if (marks.doubleBracket) {
        plain = atoms.guarded(escapeHtml(WikiLinks::plain(text)));
        marks = InlineMarks::of(plain);
    } else if (marks.escapes) {
        // Escaped into a buffer kept from paragraph to paragraph.
        thread_local QString escaped;
        reuse(escaped, text.size() + text.size() / 8 + 16);
        appendEscaped(escaped, text);
        plain = marks.reserved ? atoms.guarded(escaped) : escaped;
    } else {
        plain = marks.reserved ? atoms.guarded(text) : text;
    }
    const QString* current = &plain;
    // Runs one pass from the current text into the buffer that does not hold it.
    auto step = [&](auto pass) {
        QString& out = current == &buffers[0] ? buffers[1] : buffers[0];
        if (pass(*current, out))
            current = &out;
    };
    // Each step runs only when its mark occurs at all, which keeps plain text cheap. The steps
    // only ever remove marks, so one look before the first of them is enough; only a link
    // that is dropped for its text can bring two marks together.
    // Links and images first: their targets are attribute values, which no mark may reach.
    if (marks.linkTarget) {
        if (marks.imageOpen)
            step([&](const QString& in, QString& out) { return atoms.bracketLinks(in, true, out); });
        step([&](const QString& in, QString& out) { return atoms.bracketLinks(in, false, out); });
    }
    const bool joined = atoms.droppedLinks();
    // The elements of the text a pass reads, so that no pass pairs marks across a tag.
    auto elementsOf = [&atoms](const QString& in) {
        if (!atoms.holdsAny())
            return Elements(in, {});
        return Elements(in, [&atoms, &in](qsizetype i) { return atoms.opensElement(in, i); });
    };
    if (marks.backtick)
        step([&](const QString& in, QString& out) { return codeSpans(in, elementsOf(in), out); });
    const bool strongPair =
        joined ? (marks.asterisk && containsPair(*current, QLatin1Char('*'), QLatin1Char('*'))) ||
                     (marks.underscore && containsPair(*current, QLatin1Char('_'), QLatin1Char('_')))
               : marks.strongPair;
    if (strongPair)
        step([&](const QString& in, QString& out) {
            const Elements elements = elementsOf(in);
            return MarkedSpans(in, marks.lineFeed, elements).strong(out);
        });
    if (marks.asterisk || marks.underscore)
        step([&](const QString& in, QString& out) {
            const Elements elements = elementsOf(in);
            return MarkedSpans(in, marks.lineFeed, elements).emphasis(out);
        });
    if (marks.tilde &&
        (joined ? containsPair(*current, QLatin1Char('~'), QLatin1Char('~')) : marks.tildePair)) {
        step([&](const QString& in, QString& out) {
            const Elements elements = elementsOf(in);
            out = RegexTemplate::replace(in, strike, [&elements](const QRegularExpressionMatch& m) {
                if (!elements.same(m.capturedStart(), m.capturedEnd() - 1))
                    return m.captured();
                return wrapped(QLatin1String("<del>"), m.capturedView(1), QLatin1String("</del>"));
            });
            return true;
        });
    }
    step([&](const QString& in, QString& out) { return atoms.expanded(in, out); });
    return *current;
}

QString inlineHtml(const QString& text)
{
    QString plain;
    return inlineHtmlInBuffer(text, plain);
}

namespace {

// Note ids and what belongs to them: a sheet has a handful of notes, which a short list finds
// at less cost than a hash; a book's hundreds go into a hash.
template <typename Value> class NoteIds {
public:
    Value* find(QStringView id)
    {
        if (!m_hashed.isEmpty()) {
            const auto it = m_hashed.find(id);
            return it == m_hashed.end() ? nullptr : &it.value();
        }
        for (auto& [key, value] : m_listed) {
            if (key == id)
                return &value;
        }
        return nullptr;
    }

    // The value of an id, made (value-initialised) when the id is new: one look-up for both.
    Value& slot(QStringView id)
    {
        if (!m_hashed.isEmpty())
            return m_hashed[id];
        for (auto& [key, value] : m_listed) {
            if (key == id)
                return value;
        }
        if (m_listed.size() < kListed) {
            m_listed.append({id, Value()});
            return m_listed.back().second;
        }
        for (const auto& [key, listed] : std::as_const(m_listed))
            m_hashed.insert(key, listed);
        return m_hashed[id];
    }

private:
    static constexpr qsizetype kListed = 16;
    QVarLengthArray<std::pair<QStringView, Value>, kListed> m_listed;
    QHash<QStringView, Value> m_hashed;
};

// The extraction written into `out` (emptied first, its buffer filled again) when the text
// holds a reference or definition.
ExtractedFootnotes extractFootnotes(const QString& text, QString& out)
{
    if (!containsPair(text, QLatin1Char('['), QLatin1Char('^')))
        return {text, {}};

    // One walk over the lines. Definitions are whole lines "^\[\^([^\]\s]+)\]:[ \t]*(.*)$", each
    // removed with its line feed; a later definition of an id replaces an earlier one. References
    // "\[\^([^\]\s]+)\]" hold no white space, so none reaches over a line feed: each line's are
    // numbered in turn, a new id getting the next number, as in the text without definitions.
    // Ids and note texts are read in place: the text outlives the walk.
    NoteIds<QStringView> definitions;
    NoteIds<int> numbers;
    QVarLengthArray<QStringView, 16> order;
    out.resize(0);
    bool started = false;
    qsizetype copied = 0;
    auto copyUpTo = [&](qsizetype position) {
        if (!started)
            out.reserve(text.size() + text.size() / 16 + 32);
        started = true;
        out += QStringView(text).mid(copied, position - copied);
    };
    const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    for (qsizetype start = 0; start < size;) {
        const qsizetype end = nextOf<u'\n'>(units, start, size);
        const qsizetype next = end < size ? end + 1 : size;
        if (text.at(start) == QLatin1Char('[') && start + 1 < end && text.at(start + 1) == QLatin1Char('^')) {
            qsizetype id = start + 2;
            while (id < end && text.at(id) != QLatin1Char(']') && !isPatternSpace(text.at(id)))
                ++id;
            if (id > start + 2 && id + 1 < end && text.at(id) == QLatin1Char(']') &&
                text.at(id + 1) == QLatin1Char(':')) {
                qsizetype body = id + 2;
                while (body < end &&
                       (text.at(body) == QLatin1Char(' ') || text.at(body) == QLatin1Char('\t')))
                    ++body;
                definitions.slot(QStringView(text).mid(start + 2, id - start - 2)) =
                    QStringView(text).mid(body, end - body);
                copyUpTo(start);
                copied = next;
                start = next;
                continue;
            }
        }
        qsizetype from = start;
        while (true) {
            // The next "[^" of the line.
            qsizetype open = nextOf<u'['>(units, from, end);
            while (open + 1 < end && units[open + 1] != u'^')
                open = nextOf<u'['>(units, open + 1, end);
            if (open + 1 >= end)
                break;
            qsizetype close = open + 2;
            while (close < end && text[close] != QLatin1Char(']') && !isPatternSpace(text[close]))
                ++close;
            if (close >= end || text[close] != QLatin1Char(']')) {
                // Every "[^" before `close` runs into the same space or line end.
                from = close;
                continue;
            }
            if (close == open + 2) {
                from = open + 1;
                continue;
            }
            const QStringView id = QStringView(text).mid(open + 2, close - open - 2);
            int& number = numbers.slot(id);
            if (number == 0) {
                order.append(id);
                number = int(order.size());
            }
            copyUpTo(open);
            out += kMarkOpen;
            out += QLatin1String("FN");
            appendNumber(out, number);
            out += kMarkClose;
            copied = close + 1;
            from = close + 1;
        }
        start = next;
    }
    QString marked;
    if (copied == 0) {
        marked = text;
    } else {
        copyUpTo(text.size());
        marked = out;
    }
    QStringList notes;
    notes.reserve(order.size());
    for (QStringView id : std::as_const(order)) {
        const QStringView* definition = definitions.find(id);
        notes.append(definition ? definition->toString() : QString());
    }
    return {marked, notes};
}

} // namespace

ExtractedFootnotes extractFootnotes(const QString& text)
{
    QString out;
    return extractFootnotes(text, out);
}

namespace {

// The fragment of a text written into `page` (emptied first, its memory kept), or with `bytes`
// appended to `bytes` as UTF-8 (`page` then serves as a buffer).
void renderHtml(const QString& markdown, FootnoteStyle footnotes, const QString& idPrefix, QString& page)
{
    static const QRegularExpression comment = pattern("[ \\t]?\\{>>[\\s\\S]*?<<\\}");

    // The text with no-break spaces and the text without its notes are as long as the sheet;
    // their buffers are kept from one rendering to the next (the preview renders the same sheet
    // again and again), so the pages are not taken fresh from the system every time. Nothing
    // that outlives this call shares them.
    thread_local QString spaced;
    thread_local QString withoutNotes;
    QString text = markdown;
    const bool noBreakSpaces = exportNBSP();
    if (noBreakSpaces) {
        czechNBSP(markdown, spaced);
        text = spaced;
    }
    text = FrontMatter::body(text);
    // One look for what the comments and the marker brackets below need.
    bool commentOpen = false;
    bool markOpen = false;
    {
        const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
        const qsizetype n = text.size();
        for (qsizetype i = nextOf<u'{', kMarkOpen.unicode()>(units, 0, n);
             i < n && !(commentOpen && markOpen); i = nextOf<u'{', kMarkOpen.unicode()>(units, i + 1, n)) {
            if (units[i] == kMarkOpen.unicode())
                markOpen = true;
            else if (i + 1 < n && units[i + 1] == u'>')
                commentOpen = true;
        }
    }
    if (commentOpen && text.contains(QLatin1String("{>>"))) {
        text =
            RegexTemplate::replace(text, comment, [](const QRegularExpressionMatch&) { return QString(); });
        markOpen = text.contains(kMarkOpen);
    }
    // Literal marker brackets are doubled so that only the extraction's markers are read back.
    if (markOpen)
        text.replace(kMarkOpen, QString(2, kMarkOpen));
    const ExtractedFootnotes extracted = extractFootnotes(text, withoutNotes);
    const MarkerReading reading{footnotes, idPrefix, extracted.notes.size(),
                                markOpen || !extracted.notes.isEmpty()};
    BlockRenderer(extracted.text, 0, &reading, &page).renderInto();
    if (footnotes == FootnoteStyle::linked && !extracted.notes.isEmpty())
        page += notesSection(extracted.notes, idPrefix);
}

} // namespace

QString html(const QString& markdown, FootnoteStyle footnotes, const QString& idPrefix)
{
    QString page;
    renderHtml(markdown, footnotes, idPrefix, page);
    return page;
}

QString htmlDocument(const QString& title, const QString& body, const QString& language)
{
    return QStringLiteral("<!doctype html>\n<html lang=\"") + escapeHtml(language) +
           QStringLiteral("\"><head><meta charset=\"utf-8\"><title>") + escapeHtml(title) +
           QStringLiteral("</title>\n<style>\n") + environment().styleSheet() +
           QStringLiteral("\n</style></head><body>\n") + body + QStringLiteral("\n</body></html>");
}

} // namespace TextTools
