#include "text/TextDiff.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <cstring>
#include <deque>
#include <optional>
#include <vector>

#include "text/CodePoints.h"
#include "text/TextTools.h"

namespace TextDiff {

namespace {

using TextTools::codePointAt;

enum class TokenClass { word, space, other };

TokenClass classAt(QStringView text, qsizetype pos)
{
    const char32_t cp = codePointAt(text, pos);
    if (QChar::isLetterOrNumber(cp))
        return TokenClass::word;
    if (QChar::isSpace(cp))
        return TokenClass::space;
    return TokenClass::other;
}

struct Token {
    qsizetype start = 0;
    qsizetype length = 0;
    int id = 0;
};

// Below U+0300 every text is already in composed form.
bool needsNormalizing(QStringView token)
{
    for (QChar c : token) {
        if (c.unicode() >= 0x300)
            return true;
    }
    return false;
}

// Gives canonically equivalent tokens the same number, so the search compares integers.
class TokenTable {
public:
    int idOf(QStringView token)
    {
        QStringView key = token;
        if (needsNormalizing(token)) {
            m_normalized.push_back(token.toString().normalized(QString::NormalizationForm_C));
            key = m_normalized.back();
        }
        const auto it = m_ids.constFind(key);
        if (it != m_ids.constEnd()) {
            if (key.data() != token.data())
                m_normalized.pop_back();
            return *it;
        }
        const int id = int(m_ids.size());
        m_ids.insert(key, id);
        return id;
    }

private:
    QHash<QStringView, int> m_ids;
    std::deque<QString> m_normalized;
};

// Walks the user-perceived characters of a text. Between two code units below U+0300 there is
// always a boundary (except inside "\r\n"), which covers plain Czech text without the full
// boundary finder; other stretches go through the finder, one window at a time.
class GraphemeWalker {
public:
    explicit GraphemeWalker(const QString& text) : m_text(text) {}

    qsizetype next(qsizetype pos)
    {
        const qsizetype n = m_text.size();
        if (pos + 1 >= n)
            return n;
        if (pos < m_windowStart || pos >= m_windowEnd) {
            if (isPlainPair(pos))
                return isLineBreakPair(pos) ? pos + 2 : pos + 1;
            qsizetype end = pos + 1;
            // The window ends where a boundary is certain.
            while (end < n && !(isPlainPair(end - 1) && !isLineBreakPair(end - 1)))
                ++end;
            m_windowStart = pos;
            m_windowEnd = end;
            m_finder =
                QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, m_text.constData() + pos, end - pos);
        }
        m_finder.setPosition(pos - m_windowStart);
        const qsizetype end = m_finder.toNextBoundary();
        return end > 0 ? m_windowStart + end : m_windowEnd;
    }

private:
    bool isLineBreakPair(qsizetype pos) const
    {
        return m_text[pos] == QLatin1Char('\r') && m_text[pos + 1] == QLatin1Char('\n');
    }

    bool isPlainPair(qsizetype pos) const
    {
        return pos + 1 < m_text.size() && m_text[pos].unicode() < 0x300 && m_text[pos + 1].unicode() < 0x300;
    }

    const QString& m_text;
    qsizetype m_windowStart = -1;
    qsizetype m_windowEnd = -1;
    QTextBoundaryFinder m_finder;
};

std::vector<Token> tokenize(const QString& text)
{
    std::vector<Token> result;
    if (text.isEmpty())
        return result;
    GraphemeWalker walker(text);
    qsizetype start = 0;
    qsizetype runStart = 0;
    TokenClass runClass = classAt(text, 0);
    while (start < text.size()) {
        const qsizetype end = walker.next(start);
        const TokenClass cls = classAt(text, start);
        if (start > runStart && (cls != runClass || cls == TokenClass::other)) {
            result.push_back(Token{runStart, start - runStart, 0});
            runStart = start;
        }
        if (start == runStart)
            runClass = cls;
        start = end;
    }
    result.push_back(Token{runStart, text.size() - runStart, 0});
    return result;
}

// An operation while it is being built. A change carries its text; an equal stretch is kept as
// its place in both whole texts (the two spellings may differ in length), so that the long
// unchanged stretches of a small edit are never copied.
struct Piece {
    Kind kind;
    QString oldText;
    QString newText;
    qsizetype oldStart = 0;
    qsizetype oldLength = 0;
    qsizetype newStart = 0;
    qsizetype newLength = 0;

    static Piece equal(qsizetype oldStart, qsizetype oldLength, qsizetype newStart, qsizetype newLength)
    {
        return Piece{Kind::equal, {}, {}, oldStart, oldLength, newStart, newLength};
    }

    bool isEmpty() const { return kind == Kind::equal ? oldLength == 0 : own().isEmpty(); }
    const QString& own() const { return kind == Kind::insert ? newText : oldText; }
    QString& own() { return kind == Kind::insert ? newText : oldText; }
};

// The two whole texts the pieces point into.
struct Whole {
    const QString& oldText;
    const QString& newText;

    QStringView oldOf(const Piece& p) const { return QStringView(oldText).mid(p.oldStart, p.oldLength); }
    QStringView newOf(const Piece& p) const { return QStringView(newText).mid(p.newStart, p.newLength); }
};

struct Sides {
    const QString& oldText;
    const QString& newText;
    const std::vector<Token>& a;
    const std::vector<Token>& b;
    // Where oldText and newText begin in the whole texts.
    qsizetype oldOffset = 0;
    qsizetype newOffset = 0;

    QStringView oldToken(std::size_t i) const { return QStringView(oldText).mid(a[i].start, a[i].length); }
    QStringView newToken(std::size_t i) const { return QStringView(newText).mid(b[i].start, b[i].length); }
    bool sameToken(std::size_t i, std::size_t j) const
    {
        const QStringView x = oldToken(i);
        const QStringView y = newToken(j);
        if (x == y)
            return true;
        if (!needsNormalizing(x) && !needsNormalizing(y))
            return false;
        return x.toString().normalized(QString::NormalizationForm_C) ==
               y.toString().normalized(QString::NormalizationForm_C);
    }

    QString oldJoined(std::size_t from, std::size_t to) const { return joined(oldText, a, from, to); }
    QString newJoined(std::size_t from, std::size_t to) const { return joined(newText, b, from, to); }

    static QString joined(const QString& text, const std::vector<Token>& tokens, std::size_t from,
                          std::size_t to)
    {
        if (from >= to)
            return {};
        const qsizetype start = tokens[from].start;
        return text.mid(start, tokens[to - 1].start + tokens[to - 1].length - start);
    }

    // The equal piece of old tokens [from, to) and new tokens [newFrom, newTo).
    Piece equal(std::size_t from, std::size_t to, std::size_t newFrom, std::size_t newTo) const
    {
        const qsizetype oldStart = a[from].start;
        const qsizetype newStart = b[newFrom].start;
        return Piece::equal(oldOffset + oldStart, a[to - 1].start + a[to - 1].length - oldStart,
                            newOffset + newStart, b[newTo - 1].start + b[newTo - 1].length - newStart);
    }
};

// Myers' greedy O(ND) search over a[a0, a1) and b[b0, b1), one piece per token, or the whole
// middle replaced when more than kMaxEdits edits would be needed.
std::vector<Piece> myers(const Sides& s, std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1)
{
    const int n = int(a1 - a0);
    const int m = int(b1 - b0);
    if (n == 0) {
        if (m == 0)
            return {};
        return {Piece{Kind::insert, {}, s.newJoined(b0, b1)}};
    }
    if (m == 0)
        return {Piece{Kind::remove, s.oldJoined(a0, a1), {}}};

    auto aId = [&](int x) { return s.a[a0 + x].id; };
    auto bId = [&](int y) { return s.b[b0 + y].id; };

    const int max = n + m;
    std::vector<int> v(2 * std::size_t(max) + 3, 0);
    const int offset = max + 1;
    // The frontier after pass d, on the diagonals -d, -d+2, …, d only: memory grows with the
    // square of the edits, not with the length of the texts.
    std::vector<std::vector<int>> trace;
    int found = -1;
    for (int d = 0; d <= std::min(max, kMaxEdits) && found < 0; ++d) {
        for (int k = -d; k <= d; k += 2) {
            int x = (k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1])) ? v[offset + k + 1]
                                                                                   : v[offset + k - 1] + 1;
            int y = x - k;
            while (x < n && y < m && aId(x) == bId(y)) {
                ++x;
                ++y;
            }
            v[offset + k] = x;
            if (x >= n && y >= m) {
                found = d;
                break;
            }
        }
        std::vector<int> slice(std::size_t(d) + 1);
        for (int k = -d, i = 0; k <= d; k += 2, ++i)
            slice[i] = v[offset + k];
        trace.push_back(std::move(slice));
    }
    if (found < 0) {
        return {Piece{Kind::remove, s.oldJoined(a0, a1), {}}, Piece{Kind::insert, {}, s.newJoined(b0, b1)}};
    }

    auto tokenOld = [&](int x) {
        const Token& t = s.a[a0 + x];
        return s.oldText.mid(t.start, t.length);
    };
    auto tokenNew = [&](int y) {
        const Token& t = s.b[b0 + y];
        return s.newText.mid(t.start, t.length);
    };
    std::vector<Piece> reversed;
    int x = n;
    int y = m;
    for (int d = found; d >= 0; --d) {
        int previousX = 0;
        int previousY = 0;
        if (d > 0) {
            const std::vector<int>& before = trace[std::size_t(d) - 1];
            auto at = [&](int diagonal) { return before[std::size_t((diagonal + d - 1) / 2)]; };
            const int k = x - y;
            const int previousK = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? k + 1 : k - 1;
            previousX = at(previousK);
            previousY = previousX - previousK;
        }
        while (x > previousX && y > previousY) {
            --x;
            --y;
            reversed.push_back(s.equal(a0 + x, a0 + x + 1, b0 + y, b0 + y + 1));
        }
        if (d == 0)
            break;
        if (x == previousX) {
            reversed.push_back(Piece{Kind::insert, {}, tokenNew(y - 1)});
        } else {
            reversed.push_back(Piece{Kind::remove, tokenOld(x - 1), {}});
        }
        x = previousX;
        y = previousY;
    }
    return {reversed.rbegin(), reversed.rend()};
}

// Whether a user-perceived character certainly ends between `pos - 1` and `pos`: two code units
// below U+0300 always part, except the two of "\r\n".
bool isCertainBreak(QStringView text, qsizetype pos)
{
    return text[pos - 1].unicode() < 0x300 && text[pos].unicode() < 0x300 &&
           !(text[pos - 1] == QLatin1Char('\r') && text[pos] == QLatin1Char('\n'));
}

// The length of the first user-perceived character. Only the stretch up to the first certain
// break is given to the boundary finder, which would otherwise read the whole text.
qsizetype firstCharacterLength(QStringView text)
{
    const qsizetype n = text.size();
    if (n <= 1)
        return n;
    if (isCertainBreak(text, 1))
        return 1;
    qsizetype window = 2;
    while (window < n && !isCertainBreak(text, window))
        ++window;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), window);
    const qsizetype end = finder.toNextBoundary();
    return end > 0 ? end : window;
}

bool isSingleWhiteSpace(QStringView text)
{
    return !text.isEmpty() && firstCharacterLength(text) == text.size() &&
           classAt(text, 0) == TokenClass::space;
}

// Moves a change that sits between two equal stretches right past the punctuation and white
// space it begins with and that also follows it. Consumed characters are counted, not cut off
// one by one, so a long run costs time with its length only.
void slideChange(Piece& before, Piece& change, Piece& after, const Whole& whole)
{
    const bool removal = change.kind == Kind::remove;
    const QString original = change.own();
    const QStringView own = removal ? whole.oldOf(after) : whole.newOf(after);
    const QStringView other = removal ? whole.newOf(after) : whole.oldOf(after);
    const qsizetype length = original.size();
    // The change after sliding `shift` units: its own tail, then what it took from `own`.
    auto changeView = [&](qsizetype shift, qsizetype count) {
        QString out;
        if (shift < length)
            out += QStringView(original).mid(shift, std::min(count, length - shift));
        const qsizetype from = std::max<qsizetype>(0, shift - length);
        out += own.mid(from, std::min(count - out.size(), shift - from));
        return out;
    };
    qsizetype shift = 0;
    qsizetype otherShift = 0;
    while (length > 0 && shift < own.size()) {
        // The first character of the change, read from a window that grows only when a
        // character fills it.
        qsizetype window = std::min<qsizetype>(length, 16);
        QString head = changeView(shift, window);
        qsizetype first = firstCharacterLength(head);
        while (first == head.size() && window < length) {
            window = std::min(length, window * 4);
            head = changeView(shift, window);
            first = firstCharacterLength(head);
        }
        const QStringView next = own.mid(shift);
        const qsizetype nextLength = firstCharacterLength(next);
        if (QStringView(head).left(first) != next.left(nextLength) ||
            QChar::isLetterOrNumber(codePointAt(head, 0)))
            break;
        shift += first;
        otherShift += firstCharacterLength(other.mid(otherShift));
    }
    if (shift == 0)
        return;
    change.own() = changeView(shift, length);
    // The moved characters follow the equal stretch before in both texts: on the change's side
    // they were the change's beginning, on the other side the beginning of the stretch after.
    const qsizetype oldShift = removal ? shift : otherShift;
    const qsizetype newShift = removal ? otherShift : shift;
    before.oldLength += oldShift;
    before.newLength += newShift;
    after.oldStart += oldShift;
    after.oldLength -= oldShift;
    after.newStart += newShift;
    after.newLength -= newShift;
}

std::vector<Piece> merge(std::vector<Piece> pieces, const Whole& whole)
{
    // 1. No empty pieces; neighbours of one kind joined.
    std::vector<Piece> joined;
    for (Piece& piece : pieces) {
        if (piece.isEmpty())
            continue;
        if (!joined.empty() && joined.back().kind == piece.kind) {
            // Neighbouring equal stretches are neighbours in both texts.
            joined.back().oldText += piece.oldText;
            joined.back().newText += piece.newText;
            joined.back().oldLength += piece.oldLength;
            joined.back().newLength += piece.newLength;
        } else {
            joined.push_back(std::move(piece));
        }
    }

    // 2. Every run of changes becomes one deletion and one insertion; a single white space
    // character between two changes is folded into both.
    std::vector<Piece> runs;
    for (std::size_t i = 0; i < joined.size();) {
        if (joined[i].kind == Kind::equal) {
            runs.push_back(std::move(joined[i++]));
            continue;
        }
        QString removed;
        QString inserted;
        while (i < joined.size()) {
            Piece& piece = joined[i];
            if (piece.kind == Kind::remove) {
                removed += piece.oldText;
            } else if (piece.kind == Kind::insert) {
                inserted += piece.newText;
            } else if (i + 1 < joined.size() && isSingleWhiteSpace(whole.oldOf(piece))) {
                removed += whole.oldOf(piece);
                inserted += whole.newOf(piece);
            } else {
                break;
            }
            ++i;
        }
        if (!removed.isEmpty())
            runs.push_back(Piece{Kind::remove, removed, {}});
        if (!inserted.isEmpty())
            runs.push_back(Piece{Kind::insert, {}, inserted});
    }

    // 3. A change between two equal stretches slides right past punctuation and white space
    // that it begins with and that also follows it, so that the change ends on the same mark.
    if (runs.size() >= 3) {
        for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
            if (runs[i].kind == Kind::equal || runs[i - 1].kind != Kind::equal ||
                runs[i + 1].kind != Kind::equal)
                continue;
            slideChange(runs[i - 1], runs[i], runs[i + 1], whole);
            if (runs[i + 1].oldLength == 0)
                runs.erase(runs.begin() + std::ptrdiff_t(i) + 1);
        }
    }
    return runs;
}

// The unmerged pieces of two texts: the common tokens at both ends equal, Myers between. When
// the common beginning took every token of one side but not of the other, `next` is the
// other side's token after it.
std::vector<Piece> tokenPieces(const QString& oldText, const QString& newText, qsizetype oldOffset,
                               qsizetype newOffset, QString& next)
{
    std::vector<Token> a = tokenize(oldText);
    std::vector<Token> b = tokenize(newText);
    const Sides sides{oldText, newText, a, b, oldOffset, newOffset};

    std::size_t prefix = 0;
    const std::size_t shorter = std::min(a.size(), b.size());
    while (prefix < shorter && sides.sameToken(prefix, prefix))
        ++prefix;
    if (prefix == shorter && a.size() != b.size())
        next = a.size() > prefix ? sides.oldToken(prefix).toString() : sides.newToken(prefix).toString();
    std::size_t suffix = 0;
    if (prefix < a.size()) {
        while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
               sides.sameToken(a.size() - 1 - suffix, b.size() - 1 - suffix))
            ++suffix;
    }
    // Only the middle is searched, so only its tokens need numbers.
    TokenTable table;
    for (std::size_t i = prefix; i < a.size() - suffix; ++i)
        a[i].id = table.idOf(sides.oldToken(i));
    for (std::size_t i = prefix; i < b.size() - suffix; ++i)
        b[i].id = table.idOf(sides.newToken(i));

    std::vector<Piece> result;
    if (prefix > 0)
        result.push_back(sides.equal(0, prefix, 0, prefix));
    std::vector<Piece> middle = myers(sides, prefix, a.size() - suffix, prefix, b.size() - suffix);
    std::move(middle.begin(), middle.end(), std::back_inserter(result));
    if (suffix > 0) {
        result.push_back(sides.equal(a.size() - suffix, a.size(), b.size() - suffix, b.size()));
    }
    return result;
}

// The length of the common run of two texts read from `a` and `b` forwards (step 1) or backwards
// (step -1), at most `limit` units; whole blocks are compared at memory speed first.
qsizetype commonLength(const QChar* a, const QChar* b, qsizetype limit, int step)
{
    qsizetype n = 0;
    for (const qsizetype block : {qsizetype(4096), qsizetype(64)}) {
        while (n + block <= limit) {
            const QChar* x = step > 0 ? a + n : a - n - block + 1;
            const QChar* y = step > 0 ? b + n : b - n - block + 1;
            if (std::memcmp(x, y, std::size_t(block) * sizeof(QChar)) != 0)
                break;
            n += block;
        }
    }
    while (n < limit && a[step * n] == b[step * n])
        ++n;
    return n;
}

// Whether a token certainly begins at `pos` in a text cut into tokens: a certain character
// break where the class changes or either side is a single other character.
bool isCertainTokenStart(const QString& text, qsizetype pos)
{
    if (pos == 0 || pos == text.size())
        return true;
    if (!isCertainBreak(text, pos))
        return false;
    const TokenClass before = classAt(text, pos - 1);
    const TokenClass after = classAt(text, pos);
    return before != after || after == TokenClass::other;
}

std::vector<Piece> pieces(const QString& oldText, const QString& newText)
{
    // An edit usually touches a small part of a long text: the identical beginning and end are
    // cut off first, at places where both texts certainly start a token, so only the middle is
    // cut into tokens and searched. The result is the one the whole texts give.
    const Whole whole{oldText, newText};
    const qsizetype oldSize = oldText.size();
    const qsizetype newSize = newText.size();
    const qsizetype shorter = std::min(oldSize, newSize);
    qsizetype head = commonLength(oldText.constData(), newText.constData(), shorter, 1);
    // The common beginning also tells equal texts apart, so they are read only once.
    if (head == shorter && oldSize == newSize) {
        if (oldSize == 0)
            return {};
        return {Piece::equal(0, oldSize, 0, newSize)};
    }
    while (head > 0 && !(isCertainTokenStart(oldText, head) && isCertainTokenStart(newText, head)))
        --head;
    qsizetype tail = commonLength(oldText.constData() + oldSize - 1, newText.constData() + newSize - 1,
                                  shorter - head, -1);
    while (tail > 0 &&
           !(isCertainTokenStart(oldText, oldSize - tail) && isCertainTokenStart(newText, newSize - tail)))
        --tail;

    QString next;
    if (head == 0 && tail == 0)
        return merge(tokenPieces(oldText, newText, 0, 0, next), whole);
    const QString oldMiddle = oldText.mid(head, oldSize - head - tail);
    const QString newMiddle = newText.mid(head, newSize - head - tail);
    std::vector<Piece> middle = tokenPieces(oldMiddle, newMiddle, head, head, next);
    if (!next.isEmpty() && tail > 0) {
        // The whole texts' common beginning would go on to compare that token with the first
        // token of the cut-off end; where the two are the same, the texts are diffed whole.
        // The first token ends at the first place where a token certainly starts.
        const qsizetype endStart = oldSize - tail;
        qsizetype firstEnd = endStart + 1;
        while (firstEnd < oldSize && !isCertainTokenStart(oldText, firstEnd))
            ++firstEnd;
        const QString window = oldText.mid(endStart, firstEnd - endStart);
        const std::vector<Token> first = tokenize(window);
        const QStringView token = QStringView(window).left(first.front().length);
        const bool same = token == next || ((needsNormalizing(token) || needsNormalizing(next)) &&
                                            token.toString().normalized(QString::NormalizationForm_C) ==
                                                next.normalized(QString::NormalizationForm_C));
        if (same)
            return merge(tokenPieces(oldText, newText, 0, 0, next), whole);
    }
    std::vector<Piece> result;
    if (head > 0)
        result.push_back(Piece::equal(0, head, 0, head));
    std::move(middle.begin(), middle.end(), std::back_inserter(result));
    if (tail > 0)
        result.push_back(Piece::equal(oldSize - tail, tail, newSize - tail, tail));
    return merge(std::move(result), whole);
}

} // namespace

QList<QString> tokens(const QString& text)
{
    QList<QString> result;
    for (const Token& token : tokenize(text))
        result.append(text.mid(token.start, token.length));
    return result;
}

QList<Op> diff(const QString& oldText, const QString& newText)
{
    QList<Op> ops;
    for (Piece& piece : pieces(oldText, newText)) {
        switch (piece.kind) {
        case Kind::equal:
            ops.append(Op{Kind::equal, oldText.mid(piece.oldStart, piece.oldLength),
                          newText.mid(piece.newStart, piece.newLength)});
            break;
        case Kind::remove:
            ops.append(Op{Kind::remove, piece.oldText, {}});
            break;
        case Kind::insert:
            ops.append(Op{Kind::insert, piece.newText, {}});
            break;
        }
    }
    return ops;
}

QList<Hunk> hunks(const QString& oldText, const QString& newText)
{
    QList<Hunk> result;
    int oldPosition = 0;
    int newPosition = 0;
    std::optional<Hunk> open;
    auto ensureOpen = [&] {
        if (!open)
            open = Hunk{{oldPosition, 0}, {newPosition, 0}, {}, {}};
    };
    for (const Piece& piece : pieces(oldText, newText)) {
        switch (piece.kind) {
        case Kind::equal:
            if (open) {
                result.append(*open);
                open.reset();
            }
            // Each side advances by its own spelling: canonically equal stretches may differ
            // in length.
            oldPosition += int(piece.oldLength);
            newPosition += int(piece.newLength);
            break;
        case Kind::remove:
            ensureOpen();
            open->oldText += piece.oldText;
            open->oldRange.length += int(piece.oldText.size());
            oldPosition += int(piece.oldText.size());
            break;
        case Kind::insert:
            ensureOpen();
            open->newText += piece.newText;
            open->newRange.length += int(piece.newText.size());
            newPosition += int(piece.newText.size());
            break;
        }
    }
    if (open)
        result.append(*open);
    return result;
}

WordStats wordStats(const QList<Hunk>& hunks)
{
    WordStats stats;
    for (const Hunk& hunk : hunks) {
        stats.added += TextTools::wordCount(hunk.newText);
        stats.removed += TextTools::wordCount(hunk.oldText);
    }
    return stats;
}

} // namespace TextDiff
