#include "text/TextTools.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <utility>

#include "text/CodePoints.h"
#include "text/FrontMatter.h"
#include "text/PlainDocument.h"
#include "text/RegexTemplate.h"
#include "text/TextEnvironment.h"
#include "text/UnitSearch.h"
#include "text/WikiLinks.h"

namespace TextTools {

namespace {

using RE = QRegularExpression;

RE pattern(const char* source, bool multiline = false)
{
    RE::PatternOptions options = RE::UseUnicodePropertiesOption;
    if (multiline)
        options |= RE::MultilineOption;
    return RE(QString::fromUtf8(source), options);
}

// The patterns shared by several functions, compiled once.
struct SharedPatterns {
    // A comment takes one space or tab before it along.
    RE spacedComment = pattern(R"([ \t]?\{>>[\s\S]*?<<\})");
    RE comment = pattern(R"(\{>>[\s\S]*?<<\})");
    // A footnote marker, or the marker with the colon that opens a footnote definition.
    RE footnoteMarker = pattern(R"(\[\^[^\]\s]+\])");
    RE footnoteDefinition = pattern(R"(\[\^[^\]\s]+\]:?)");
    RE headingMark = pattern(R"(^#{1,6}\s+)", true);
};

const SharedPatterns& shared()
{
    static const SharedPatterns patterns;
    return patterns;
}

bool isHorizontalSpace(QChar c)
{
    const char16_t u = c.unicode();
    // In ASCII only the space is a space separator.
    if (u < 0x80)
        return u == u' ' || u == u'\t';
    return c.category() == QChar::Separator_Space;
}

// A unit that always forms a user-perceived character of its own: nothing before it joins it
// and it joins nothing after it. Most Czech text consists of such units only, which spares
// the boundary finder.
bool standsAlone(char16_t u)
{
    if (u < 0x300)
        return u != u'\r';
    return u >= 0x2010 && u <= 0x2027; // dashes, quotes, bullets, ellipsis
}

// Calls visit(first scalar) once for every user-perceived character. A line feed is a
// boundary on both sides, so the text is walked line by line and only lines with complex
// characters go through the boundary finder.
template <typename Visit> void forEachCharacter(QStringView text, Visit visit)
{
    const qsizetype n = text.size();
    qsizetype lineStart = 0;
    bool simple = true;
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && text.at(i) != QLatin1Char('\n')) {
            simple = simple && standsAlone(text.at(i).unicode());
            continue;
        }
        const QStringView line = text.mid(lineStart, i - lineStart);
        if (simple) {
            for (QChar c : line)
                visit(char32_t(c.unicode()));
        } else {
            QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line);
            for (qsizetype start = 0; start >= 0 && start < line.size(); start = finder.toNextBoundary())
                visit(codePointAt(line, start));
        }
        if (i < n)
            visit(U'\n');
        lineStart = i + 1;
        simple = true;
    }
}

QString deleted(const QString& text, const RE& re)
{
    return QString(text).remove(re);
}

QString replaced(const QString& text, const RE& re, const QString& replacement)
{
    return QString(text).replace(re, replacement);
}

// The non-blank lines among the first 4000 characters.
QStringList leadingLines(const QString& text)
{
    QStringList lines;
    const QString head = leftCharacters(text, 4000);
    for (const QString& line : head.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!trimmedSpaces(line).isEmpty())
            lines << line;
    }
    return lines;
}

// The first of leadingLines(text), without splitting the rest: a line that ends within the
// first 4000 units lies within the first 4000 characters.
QString firstLine(const QString& text)
{
    constexpr qsizetype within = 4000;
    const QStringView view(text);
    for (qsizetype start = 0; start < view.size();) {
        qsizetype end = view.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = view.size();
        if (end > within)
            break;
        const QStringView line = view.mid(start, end - start);
        if (!std::all_of(line.begin(), line.end(), isHorizontalSpace))
            return line.toString();
        start = end + 1;
    }
    const QStringList lines = leadingLines(text);
    return lines.isEmpty() ? QString() : lines.first();
}

// A key written with nothing after it reads back as the empty list "[]" (the template's
// "description: " line does); shown as a title or preview that would be nonsense, so it
// counts as no value here.
std::optional<QString> displayValue(const FrontMatter& block, const QString& key)
{
    auto value = block.string(key);
    if (value == QLatin1String("[]"))
        return std::nullopt;
    return value;
}

QString previewOfLines(const QStringList& lines, bool skipTitleLine)
{
    static const RE imagePattern = pattern(R"(!\[[^\]]*\]\([^)]*\))");
    static const RE linkPattern = pattern(R"(\[([^\]]*)\]\([^)]*\))");
    static const RE signPattern = pattern(R"([#*_`>\[\]])");
    static const RE spacePattern = pattern(R"(\s+)");

    QString s = lines.mid(skipTitleLine ? 1 : 0, 12).join(QLatin1Char(' '));
    s = deleted(s, shared().spacedComment);
    s = WikiLinks::plain(s);
    s = replaced(s, imagePattern, QStringLiteral(" "));
    s = RegexTemplate::replace(s, linkPattern, QStringLiteral("$1"));
    s = deleted(s, signPattern);
    s = replaced(s, spacePattern, QStringLiteral(" "));
    return leftCharacters(trimmedSpaces(s), 160);
}

} // namespace

// ---- Characters and lines

QString withoutFormatCharacters(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const char32_t scalar = codePointAt(text, i);
        const qsizetype width = codePointWidth(scalar);
        const auto category = QChar::category(scalar);
        const bool drop = category == QChar::Other_Format ||
                          (category == QChar::Other_Control && scalar != U'\n' && scalar != U'\t');
        if (!drop)
            kept += QStringView(text).mid(i, width);
        i += width;
    }
    return kept;
}

QString searchFolded(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString result;
    result.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            result.append(c);
    }
    return result.toCaseFolded();
}

QString trimmedSpaces(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isHorizontalSpace(text.at(start)))
        ++start;
    while (end > start && isHorizontalSpace(text.at(end - 1)))
        --end;
    return text.mid(start, end - start).toString();
}

int characterCount(const QString& text)
{
    int count = 0;
    forEachCharacter(text, [&](char32_t) { ++count; });
    return count;
}

QString leftCharacters(const QString& text, int count)
{
    if (count <= 0)
        return QString();
    if (text.size() <= count)
        return text;
    // Fast path: every unit up to the cut stands alone, and so does the one after it.
    bool simple = true;
    for (int i = 0; i <= count && simple; ++i)
        simple = standsAlone(text.at(i).unicode()) || text.at(i) == QLatin1Char('\n');
    if (simple)
        return text.left(count);

    // A boundary depends only on what precedes it and on the unit right after it, so a
    // boundary found inside a prefix (not at its end) is a boundary of the whole text.
    qsizetype window = qsizetype(count) * 2 + 16;
    for (;;) {
        const bool whole = window >= text.size();
        const QStringView prefix = QStringView(text).left(std::min(window, text.size()));
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, prefix);
        int found = 0;
        qsizetype position = 0;
        while (found < count) {
            position = finder.toNextBoundary();
            if (position < 0)
                break;
            ++found;
        }
        if (found == count && (whole || position < prefix.size()))
            return text.left(position);
        if (whole)
            return text;
        window *= 2;
    }
}

QString normalizeLineEndings(const QString& text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QString result = text;
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

// ---- Statistics and plain text

// The word rule is the pattern [\p{L}\p{N}]+(?:[-'’][\p{L}\p{N}]+)* counted without overlap;
// it runs over every sheet on load and save, so it is walked by hand rather than matched.
int countWords(const QString& plainText)
{
    // Decomposed text (pasted or imported in NFD) carries its accents as combining marks, which
    // are no letters: counted on the composed form, "e" with a combining acute is one letter as
    // "é" is. Nothing else is mapped, and text without marks is not copied.
    const bool decomposed = std::any_of(plainText.begin(), plainText.end(),
                                        [](QChar c) { return c.unicode() >= 0x300 && c.isMark(); });
    const QString composed = decomposed ? plainText.normalized(QString::NormalizationForm_C) : plainText;
    const QStringView text(composed);
    const qsizetype n = text.size();
    auto isWordScalar = [](char32_t scalar) {
        if (scalar < 128)
            return (scalar >= 'a' && scalar <= 'z') || (scalar >= 'A' && scalar <= 'Z') ||
                   (scalar >= '0' && scalar <= '9');
        const QChar::Category category = QChar::category(scalar);
        return (category >= QChar::Number_DecimalDigit && category <= QChar::Number_Other) ||
               (category >= QChar::Letter_Uppercase && category <= QChar::Letter_Other);
    };
    auto wordScalarAt = [&](qsizetype i) -> int { // its width, or 0 when it is no letter or digit
        const char32_t scalar = codePointAt(text, i);
        return isWordScalar(scalar) ? int(codePointWidth(scalar)) : 0;
    };
    auto endOfRun = [&](qsizetype i) {
        while (i < n) {
            const int width = wordScalarAt(i);
            if (width == 0)
                break;
            i += width;
        }
        return i;
    };
    auto isJoiner = [](QChar c) {
        return c == QLatin1Char('-') || c == QLatin1Char('\'') || c == QChar(0x2019);
    };

    int count = 0;
    qsizetype i = 0;
    while (i < n) {
        const char32_t scalar = codePointAt(text, i);
        if (!isWordScalar(scalar)) {
            i += codePointWidth(scalar);
            continue;
        }
        ++count;
        i = endOfRun(i);
        while (i + 1 < n && isJoiner(text.at(i)) && wordScalarAt(i + 1) > 0)
            i = endOfRun(i + 1);
    }
    return count;
}

int wordCount(const QString& markdown)
{
    QString s = FrontMatter::body(markdown);
    if (s.contains(QLatin1String("{>>")))
        s = deleted(s, shared().spacedComment);
    s = WikiLinks::plain(s);
    if (s.contains(QLatin1String("[^")))
        s = deleted(s, shared().footnoteDefinition);
    return countWords(s);
}

namespace {

// `plain` of a text without front matter. For a `document` (which holds no fenced code), list
// marks are read within their line and before heading marks, so that what follows a heading's
// "#" is its text whatever it looks like, and no blank line goes with a mark.
QString plainOfBody(QString s, bool document = false)
{
    static const RE fencePattern = pattern(R"(```[\s\S]*?```)");
    static const RE separatorRowPattern =
        pattern(R"(^\s*\|?\s*:?-{1,}:?\s*(\|\s*:?-{1,}:?\s*)+\|?\s*$)", true);
    static const RE bulletPattern = pattern(R"(^\s*[-*+]\s+)", true);
    static const RE numberedPattern = pattern(R"(^\s*\d+\.\s+)", true);
    // Within their line: the statistics' patterns above may take the blank lines before an item.
    static const RE bulletInLine = pattern(R"(^[ \t]*[-*+][ \t]+)", true);
    static const RE numberedInLine = pattern(R"(^[ \t]*\d+\.[ \t]+)", true);
    static const RE quotePattern = pattern(R"(^>\s?)", true);
    static const RE linkPattern = pattern(R"(!?\[([^\]]*)\]\([^)]*\))");
    static const RE emphasisPattern = pattern(R"([*_~`])");

    if (s.contains(QLatin1String("{>>")))
        s = deleted(s, shared().spacedComment);
    if (!document && s.contains(QLatin1String("```")))
        s = replaced(s, fencePattern, QStringLiteral(" "));
    s = WikiLinks::plain(s);
    if (s.contains(QLatin1Char('|'))) {
        s = deleted(s, separatorRowPattern);
        s.replace(QLatin1Char('|'), QLatin1Char(' '));
    }
    if (s.contains(QLatin1String("[^")))
        s = deleted(s, shared().footnoteDefinition);
    // Each pattern below needs a mark that most paragraphs lack; one look at the text spares
    // the copies of the passes that cannot match. The passes only remove marks, so a mark
    // missing now stays missing.
    bool hash = false, bullet = false, dot = false, quote = false, bracket = false, emphasis = false;
    for (QChar c : std::as_const(s)) {
        switch (c.unicode()) {
        case u'#':
            hash = true;
            break;
        case u'-':
        case u'+':
            bullet = true;
            break;
        case u'*':
            bullet = emphasis = true;
            break;
        case u'.':
            dot = true;
            break;
        case u'>':
            quote = true;
            break;
        case u'[':
            bracket = true;
            break;
        case u'_':
        case u'~':
        case u'`':
            emphasis = true;
            break;
        default:
            break;
        }
    }
    if (hash && !document)
        s = deleted(s, shared().headingMark);
    if (bullet)
        s = deleted(s, document ? bulletInLine : bulletPattern);
    if (dot)
        s = deleted(s, document ? numberedInLine : numberedPattern);
    if (hash && document)
        s = deleted(s, shared().headingMark);
    if (quote)
        s = deleted(s, quotePattern);
    if (bracket)
        s = RegexTemplate::replace(s, linkPattern, QStringLiteral("$1"));
    return emphasis ? deleted(s, emphasisPattern) : s;
}

// Adds the figures of one piece of plain text; `afterBreak` for a piece that follows a blank
// line of the text.
void addStats(TextStats& result, const QString& p, bool afterBreak)
{
    result.words += countWords(p);
    result.chars += characterCount(QString(p).remove(QLatin1Char('\n')));

    forEachCharacter(p, [&](char32_t first) {
        if (!QChar::isSpace(first))
            ++result.charsNoSpaces;
    });

    // Matches of [^.!?…]+[.!?…]+: every sentence sign that follows another character.
    auto endsSentence = [](QChar c) {
        return c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?') || c == QChar(0x2026);
    };
    for (qsizetype i = afterBreak ? 0 : 1; i < p.size(); ++i) {
        if (endsSentence(p.at(i)) && (i == 0 || !endsSentence(p.at(i - 1))))
            ++result.sentences;
    }
    for (QStringView paragraph : QStringView(p).split(u"\n\n")) {
        if (!paragraph.trimmed().isEmpty())
            ++result.paragraphs;
    }
}

// Whether a unit may join the character before it, or the one after it, into one character:
// a cut between them would count two where the whole text counts one.
bool mayJoin(char16_t u)
{
    const QChar c(u);
    return c.isMark() || c.isSurrogate() || c.category() == QChar::Other_Format ||
           (u >= 0x1160 && u <= 0x11FF) || (u >= 0xD7B0 && u <= 0xD7FF);
}

// A long text in pieces of about `pieceSize` units, each cut at a blank line that every pass of
// `plain` reads alike in the whole text and in the two pieces, so that the figures of the
// pieces add up to those of the whole: the stretch's copies are small where the whole text's
// would be as large again, several times over. A short text is one piece.
//
// A blank line is no cut inside a code fence or a comment, nor where a pass could match across
// it: the marks of list items and separator rows may begin with white space that runs over
// blank lines ("^\s*"), the mark of a heading or item that ends a line takes the line breaks
// after it ("\s+"), and a link's text and target may hold blank lines. So the line before the
// cut must not end in white space, a bare mark or an open link, and the line after must not
// begin with white space or a mark.
QList<QStringView> pieces(QStringView text)
{
    constexpr qsizetype pieceSize = 1 << 20;
    QList<QStringView> result;
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    // Where the next fence, comment opening and comment closing stand: each is looked for again
    // only once it is passed, so a long fence or comment costs one walk, not one per blank line.
    qsizetype nextFence = text.indexOf(u"```");
    qsizetype nextOpen = text.indexOf(u"{>>");
    qsizetype nextClose = text.indexOf(u"<<}");
    bool inFence = false;
    bool inComment = false;
    // A "[" with no "]" after it yet, and a "](" with no ")" after it yet: a link may still
    // close after the cut.
    bool openText = false;
    bool openTarget = false;
    qsizetype walked = 0;

    // The end of a wiki link "[[title]]" or "[[title|shown]]", or of a note mark "[^id]",
    // starting at `i`, or -1: those go before the link pass and leave no bracket behind. A note
    // mark with a "|" is not one once the table pipes become spaces.
    const auto markEnd = [&](qsizetype i, qsizetype to) -> qsizetype {
        if (i + 2 >= to)
            return -1;
        if (s[i + 1] == u'[') {
            qsizetype bar = -1;
            for (qsizetype k = i + 2; k + 1 < to; ++k) {
                const char16_t u = s[k];
                if (u == u']')
                    return s[k + 1] == u']' && k > i + 2 && bar != i + 2 && bar != k - 1 ? k + 2 : -1;
                if (u == u'[' || u == u'\n')
                    return -1;
                if (u == u'|' && bar < 0)
                    bar = k;
            }
            return -1;
        }
        if (s[i + 1] == u'^') {
            for (qsizetype k = i + 2; k < to; ++k) {
                const char16_t u = s[k];
                if (u == u']')
                    return k > i + 2 ? k + 1 : -1;
                if (u == u'|' || QChar::isSpace(u))
                    return -1;
            }
        }
        return -1;
    };
    // The brackets of a stretch outside fences and comments. A "]" ends every link text open
    // before it, unless it is one of "]]", which a wiki link may take away.
    const auto readBrackets = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = nextOf<u'[', u']', u')'>(s, from, to); i < to;
             i = nextOf<u'[', u']', u')'>(s, i + 1, to)) {
            if (s[i] == u'[') {
                const qsizetype end = markEnd(i, to);
                if (end >= 0)
                    i = end - 1;
                else
                    openText = true;
            } else if (s[i] == u']') {
                if ((i + 1 < n && s[i + 1] == u']') || (i > 0 && s[i - 1] == u']'))
                    continue;
                openText = false;
                openTarget = openTarget || (i + 1 < n && s[i + 1] == u'(');
            } else {
                openTarget = false;
            }
        }
    };
    const auto walkTo = [&](qsizetype cut) {
        while (walked < cut) {
            const qsizetype comment = inComment ? nextClose : nextOpen;
            qsizetype mark = cut;
            if (nextFence >= 0 && nextFence < mark)
                mark = nextFence;
            if (comment >= 0 && comment < mark)
                mark = comment;
            if (!inFence && !inComment)
                readBrackets(walked, mark);
            if (mark == cut) {
                walked = cut;
                return;
            }
            if (mark == nextFence) {
                inFence = !inFence;
                nextFence = text.indexOf(u"```", mark + 3);
            } else {
                inComment = !inComment;
                const qsizetype after = mark + 3;
                if (nextOpen >= 0 && nextOpen < after)
                    nextOpen = text.indexOf(u"{>>", after);
                if (nextClose >= 0 && nextClose < after)
                    nextClose = text.indexOf(u"<<}", after);
            }
            walked = mark + 3;
        }
    };
    // The line before the blank line at `cut`: no white space at its end, and neither a mark
    // alone nor one a following item could continue.
    const auto endsPlainly = [&](qsizetype cut) {
        const char16_t u = s[cut - 1];
        if (QChar::isSpace(u) || mayJoin(u) || QStringView(u"#-*+|:>").contains(QChar(u)))
            return false;
        if (u != u'.')
            return true;
        // "12." alone on its line is a numbered item's mark.
        qsizetype i = cut - 2;
        while (i >= 0 && s[i] >= u'0' && s[i] <= u'9')
            --i;
        if (i == cut - 2)
            return true;
        while (i >= 0 && s[i] != u'\n' && QChar::isSpace(s[i]))
            --i;
        return i >= 0 && s[i] != u'\n';
    };
    // The line after it: no white space at its start, no mark of an item or a separator row.
    const auto startsPlainly = [&](qsizetype start) {
        if (start >= n)
            return true;
        const char16_t u = s[start];
        if (QChar::isSpace(u) || mayJoin(u) || QStringView(u"-*+|:").contains(QChar(u)))
            return false;
        qsizetype i = start;
        while (i < n && s[i] >= u'0' && s[i] <= u'9')
            ++i;
        return i == start || i == n || s[i] != u'.';
    };

    qsizetype start = 0;
    qsizetype from = pieceSize;
    while (from < n) {
        const qsizetype cut = text.indexOf(u"\n\n", from);
        if (cut < 0)
            break;
        walkTo(cut);
        if (inFence || inComment || openText || openTarget || !endsPlainly(cut) || !startsPlainly(cut + 2)) {
            from = cut + 1;
            continue;
        }
        result.append(text.mid(start, cut - start));
        start = cut + 2;
        from = start + pieceSize;
    }
    result.append(text.mid(start));
    return result;
}

} // namespace

QString plain(const QString& markdown)
{
    return plainOfBody(FrontMatter::body(markdown));
}

QString plainDocument(const QString& markdown)
{
    // Fenced code as the renderer reads it: from a line that starts with three backticks to
    // the next such line (or the end). Its lines are the writer's text as it stands.
    const QString body = FrontMatter::body(markdown);
    static const QLatin1String fence("```");
    QString out;
    QString prose;
    bool inCode = false;
    for (qsizetype start = 0; start < body.size();) {
        qsizetype end = body.indexOf(QLatin1Char('\n'), start);
        end = end < 0 ? body.size() : end + 1;
        const QStringView line = QStringView(body).mid(start, end - start);
        if (line.startsWith(fence)) {
            if (!inCode)
                out += plainOfBody(std::exchange(prose, QString()), true);
            inCode = !inCode;
        } else if (inCode) {
            out += line;
        } else {
            prose += line;
        }
        start = end;
    }
    return out + plainOfBody(prose, true);
}

TextStats stats(const QString& markdown)
{
    const QString body = FrontMatter::body(markdown);
    TextStats result;
    const QList<QStringView> parts = pieces(body);
    if (parts.size() == 1) {
        addStats(result, plainOfBody(body), false);
    } else {
        for (qsizetype i = 0; i < parts.size(); ++i)
            addStats(result, plainOfBody(parts[i].toString()), i > 0);
    }
    if (result.words > 0)
        result.readingMinutes = std::max(1, int(std::lround(result.words / 200.0)));
    result.pages = std::round(result.chars * 10.0 / 1800.0) / 10.0;
    return result;
}

// ---- Titles, previews and file names

QString untitled()
{
    // A name written into the library (titles and file names): the same in every interface language.
    return QStringLiteral("Bez názvu");
}

QString shownTitle(const QString& title)
{
    return title == untitled() ? QCoreApplication::translate("TextTools", "Bez názvu") : title;
}

QString title(const QString& markdown)
{
    if (markdown.startsWith(QLatin1String("---"))) {
        if (const auto block = FrontMatter::parse(markdown)) {
            if (const auto value = displayValue(*block, QStringLiteral("title")))
                return *value;
            return title(FrontMatter::body(markdown));
        }
    }
    QString s = firstLine(markdown);
    s = deleted(s, shared().comment);
    s = WikiLinks::plain(s);
    s = deleted(s, shared().footnoteMarker);
    s = deleted(s, shared().headingMark);
    s.remove(QLatin1Char('*')).remove(QLatin1Char('_')).remove(QLatin1Char('`'));
    s = trimmedSpaces(s);
    return s.isEmpty() ? untitled() : s;
}

QString preview(const QString& markdown)
{
    if (markdown.startsWith(QLatin1String("---"))) {
        if (const auto block = FrontMatter::parse(markdown)) {
            for (const char* key : {"description", "excerpt", "summary"}) {
                if (const auto value = displayValue(*block, QLatin1String(key)))
                    return leftCharacters(*value, 160);
            }
            // The title lives in the front matter, so the body's first line is text.
            if (displayValue(*block, QStringLiteral("title")))
                return previewOfLines(leadingLines(FrontMatter::body(markdown)), false);
            return preview(FrontMatter::body(markdown));
        }
    }
    return previewOfLines(leadingLines(markdown), true);
}

QString safeFilename(const QString& name)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    QString kept;
    kept.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char32_t scalar = codePointAt(name, i);
        const qsizetype width = codePointWidth(scalar);
        const auto category = QChar::category(scalar);
        const bool drop = (width == 1 && forbidden.contains(name.at(i))) ||
                          category == QChar::Other_Control || category == QChar::Other_Format;
        if (!drop)
            kept += QStringView(name).mid(i, width);
        i += width - 1;
    }

    QString s = leftCharacters(kept, 80);
    s.replace(QChar(0x00A0), QLatin1Char(' '));
    auto isDotOrSpace = [](QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(' '); };
    qsizetype start = 0;
    while (start < s.size() && isDotOrSpace(s.at(start)))
        ++start;
    s = trimmedSpaces(QStringView(s).mid(start));
    while (!s.isEmpty() && isDotOrSpace(s.back()))
        s.chop(1);
    return s.isEmpty() ? untitled() : s;
}

// ---- Interface language, numbers, plural forms, dates

QString uiLanguage(const QStringList& preferredLanguages)
{
    for (const QString& entry : preferredLanguages) {
        const QString language = entry.section(QRegularExpression(QStringLiteral("[-_.@]")), 0, 0).toLower();
        if (language == QLatin1String("cs") || language == QLatin1String("sk") ||
            language == QLatin1String("en"))
            return language;
    }
    return QStringLiteral("cs");
}

const QLocale& cz()
{
    static const QLocale locale(QLocale::Czech, QLocale::Czechia);
    return locale;
}

QLocale uiLocale(const QString& language, QLocale::Territory userRegion)
{
    if (language == QLatin1String("en"))
        return QLocale(QLocale::English,
                       userRegion == QLocale::UnitedKingdom ? QLocale::UnitedKingdom : QLocale::UnitedStates);
    if (language == QLatin1String("sk"))
        return QLocale(QLocale::Slovak, QLocale::Slovakia);
    return cz();
}

QLocale uiLocale()
{
    return uiLocale(environment().language(), QLocale::system().territory());
}

QString num(qint64 n)
{
    return uiLocale().toString(n);
}

QString plural(qint64 n, const PluralForms& cs, const PluralForms& sk, const EnglishPluralForms& en)
{
    return plural(n, environment().language(), cs, sk, en);
}

QString plural(qint64 n, const QString& language, const PluralForms& cs, const PluralForms& sk,
               const EnglishPluralForms& en)
{
    if (language == QLatin1String("en"))
        return QString::fromUtf8(n == 1 ? en.one : en.other);
    const PluralForms& forms = language == QLatin1String("sk") ? sk : cs;
    if (n == 1)
        return QString::fromUtf8(forms.one);
    return QString::fromUtf8(n >= 2 && n <= 4 ? forms.few : forms.many);
}

QString words(qint64 n)
{
    return plural(n, {"slovo", "slova", "slov"}, {"slovo", "slová", "slov"}, {"word", "words"});
}

QString wordsGenitive(qint64 n)
{
    return plural(n, {"slova", "slov", "slov"}, {"slova", "slov", "slov"}, {"word", "words"});
}

QString sheets(qint64 n)
{
    return plural(n, {"list", "listy", "listů"}, {"list", "listy", "listov"}, {"sheet", "sheets"});
}

QString days(qint64 n)
{
    return plural(n, {"den", "dny", "dní"}, {"deň", "dni", "dní"}, {"day", "days"});
}

QString occurrences(qint64 n)
{
    return plural(n, {"výskyt", "výskyty", "výskytů"}, {"výskyt", "výskyty", "výskytov"},
                  {"occurrence", "occurrences"});
}

QString inSheets(qint64 n)
{
    const QString language = environment().language();
    QString preposition;
    QString noun;
    if (language == QLatin1String("en")) {
        preposition = QStringLiteral("in");
        noun = n == 1 ? QStringLiteral("sheet") : QStringLiteral("sheets");
    } else if (language == QLatin1String("sk")) {
        preposition = QStringLiteral("v");
        noun = n == 1 ? QStringLiteral("liste") : QStringLiteral("listoch");
    } else {
        preposition = n >= 2 && n <= 4 ? QStringLiteral("ve") : QStringLiteral("v");
        noun = n == 1 ? QStringLiteral("listu") : QStringLiteral("listech");
    }
    return preposition + QLatin1Char(' ') + num(n) + QLatin1Char(' ') + noun;
}

QString relativeDate(const QDateTime& date)
{
    const QLocale locale = uiLocale();
    const QDateTime local = date.toLocalTime();
    const QDate today = environment().now().toLocalTime().date();
    const QString time = locale.toString(local.time(), QLocale::ShortFormat);

    if (local.date() == today)
        return QCoreApplication::translate("TextTools", "Dnes %1").arg(time);
    if (local.date() == today.addDays(-1))
        return QCoreApplication::translate("TextTools", "Včera %1").arg(time);
    if (local.date().isValid() && local.date().daysTo(today) < 7)
        return locale.dayName(local.date().dayOfWeek(), QLocale::LongFormat);

    // The numeric form with the full year, as each language writes it.
    QString format;
    if (locale.language() == QLocale::English)
        format = locale.territory() == QLocale::UnitedKingdom ? QStringLiteral("dd/MM/yyyy")
                                                              : QStringLiteral("M/d/yyyy");
    else
        format = QStringLiteral("d. M. yyyy");
    return locale.toString(local.date(), format);
}

QStringList weekdaysFromMonday()
{
    const QLocale locale = uiLocale();
    QStringList heads;
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
        const QString name = leftCharacters(locale.standaloneDayName(day, QLocale::ShortFormat), 2);
        if (name.isEmpty())
            return {QCoreApplication::translate("TextTools", "Po"),
                    QCoreApplication::translate("TextTools", "Út"),
                    QCoreApplication::translate("TextTools", "St"),
                    QCoreApplication::translate("TextTools", "Čt"),
                    QCoreApplication::translate("TextTools", "Pá"),
                    QCoreApplication::translate("TextTools", "So"),
                    QCoreApplication::translate("TextTools", "Ne")};
        const QString first = leftCharacters(name, 1);
        heads << locale.toUpper(first) + locale.toLower(name.mid(first.size()));
    }
    return heads;
}

// ---- Inline comments

QList<Comment> comments(const QString& text)
{
    QList<Comment> result;
    if (!text.contains(QLatin1String("{>>")))
        return result;
    auto it = shared().comment.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QStringView inner = m.capturedView().mid(3, m.capturedLength() - 6);
        result.append({QUuid::createUuid(),
                       inner.trimmed().toString(),
                       {int(m.capturedStart()), int(m.capturedLength())}});
    }
    return result;
}

Comment::Parts Comment::split(const QString& commentText)
{
    const int colon = commentText.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return {std::nullopt, commentText};

    const QString candidate = trimmedSpaces(QStringView(commentText).left(colon));
    auto accepted = [&] {
        if (candidate.isEmpty() || characterCount(candidate) > 40)
            return false;
        if (QChar::category(codePointAt(candidate, 0)) != QChar::Letter_Uppercase)
            return false;
        bool afterLetter = false;
        for (qsizetype i = 0; i < candidate.size(); ++i) {
            const char32_t scalar = codePointAt(candidate, i);
            i += codePointWidth(scalar) - 1;
            if (QChar::isLetter(scalar))
                afterLetter = true;
            else if (QChar::isMark(scalar) && afterLetter)
                continue; // an accent composed onto a letter
            else if (scalar == U' ' || scalar == U'.' || scalar == U'-')
                afterLetter = false;
            else
                return false;
        }
        return candidate.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() <= 4;
    };
    if (!accepted())
        return {std::nullopt, commentText};
    return {candidate, trimmedSpaces(QStringView(commentText).mid(colon + 1))};
}

QString accountFullName()
{
    return environment().accountFullName();
}

std::optional<QString> commentSignature()
{
    return environment().commentSignature();
}

} // namespace TextTools
