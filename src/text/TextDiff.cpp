#include "text/TextDiff.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <deque>
#include <optional>
#include <vector>

#include "text/TextTools.h"

namespace TextDiff {

namespace {

enum class TokenClass { word, space, other };

char32_t codePointAt(const QString& text, qsizetype pos)
{
    const QChar c = text[pos];
    if (c.isHighSurrogate() && pos + 1 < text.size() && text[pos + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[pos + 1]);
    return c.unicode();
}

TokenClass classAt(const QString& text, qsizetype pos)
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

// An operation while it is being built: both spellings of an equal stretch are kept.
struct Piece {
    Kind kind;
    QString oldText;
    QString newText;

    const QString& own() const { return kind == Kind::insert ? newText : oldText; }
    QString& own() { return kind == Kind::insert ? newText : oldText; }
};

struct Sides {
    const QString& oldText;
    const QString& newText;
    const std::vector<Token>& a;
    const std::vector<Token>& b;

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
            reversed.push_back(Piece{Kind::equal, tokenOld(x), tokenNew(y)});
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

qsizetype firstCharacterLength(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = finder.toNextBoundary();
    return end > 0 ? end : text.size();
}

bool isSingleWhiteSpace(const QString& text)
{
    return !text.isEmpty() && firstCharacterLength(text) == text.size() &&
           classAt(text, 0) == TokenClass::space;
}

std::vector<Piece> merge(std::vector<Piece> pieces)
{
    // 1. No empty pieces; neighbours of one kind joined.
    std::vector<Piece> joined;
    for (Piece& piece : pieces) {
        if (piece.own().isEmpty())
            continue;
        if (!joined.empty() && joined.back().kind == piece.kind) {
            joined.back().oldText += piece.oldText;
            joined.back().newText += piece.newText;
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
            } else if (i + 1 < joined.size() && isSingleWhiteSpace(piece.oldText)) {
                removed += piece.oldText;
                inserted += piece.newText;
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
            Piece& before = runs[i - 1];
            Piece& change = runs[i];
            Piece& after = runs[i + 1];
            const bool removal = change.kind == Kind::remove;
            while (true) {
                QString& text = change.own();
                const QString& next = removal ? after.oldText : after.newText;
                if (text.isEmpty() || next.isEmpty())
                    break;
                const qsizetype length = firstCharacterLength(text);
                const qsizetype nextLength = firstCharacterLength(next);
                const QStringView first = QStringView(text).left(length);
                if (first != QStringView(next).left(nextLength) ||
                    QChar::isLetterOrNumber(codePointAt(text, 0)))
                    break;
                const qsizetype oldLength = firstCharacterLength(after.oldText);
                const qsizetype newLength = firstCharacterLength(after.newText);
                before.oldText += removal ? first : QStringView(after.oldText).left(oldLength);
                before.newText += removal ? QStringView(after.newText).left(newLength) : first;
                text = text.mid(length) +
                       (removal ? after.oldText.left(oldLength) : after.newText.left(newLength));
                after.oldText.remove(0, oldLength);
                after.newText.remove(0, newLength);
            }
            if (after.oldText.isEmpty())
                runs.erase(runs.begin() + std::ptrdiff_t(i) + 1);
        }
    }
    return runs;
}

std::vector<Piece> pieces(const QString& oldText, const QString& newText)
{
    if (oldText == newText) {
        if (oldText.isEmpty())
            return {};
        return {Piece{Kind::equal, oldText, newText}};
    }
    std::vector<Token> a = tokenize(oldText);
    std::vector<Token> b = tokenize(newText);
    const Sides sides{oldText, newText, a, b};

    std::size_t prefix = 0;
    const std::size_t shorter = std::min(a.size(), b.size());
    while (prefix < shorter && sides.sameToken(prefix, prefix))
        ++prefix;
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
        result.push_back(Piece{Kind::equal, sides.oldJoined(0, prefix), sides.newJoined(0, prefix)});
    std::vector<Piece> middle = myers(sides, prefix, a.size() - suffix, prefix, b.size() - suffix);
    std::move(middle.begin(), middle.end(), std::back_inserter(result));
    if (suffix > 0) {
        result.push_back(Piece{Kind::equal, sides.oldJoined(a.size() - suffix, a.size()),
                               sides.newJoined(b.size() - suffix, b.size())});
    }
    return merge(std::move(result));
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
            ops.append(Op{Kind::equal, piece.oldText, piece.newText});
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
            oldPosition += int(piece.oldText.size());
            newPosition += int(piece.newText.size());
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
