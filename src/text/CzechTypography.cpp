#include "text/CzechTypography.h"

#include <QRegularExpression>

#include "text/MatchReplace.h"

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

// Group 1, group 2 and a no-break space: a one-letter word glued to what follows.
QString oneLetterWord(const QRegularExpressionMatch& match)
{
    return match.captured(1) + match.captured(2) + kNbsp;
}

// Group 1 and then the given text in place of the rest of the match.
auto keepFirstThen(const QString& tail)
{
    return [tail](const QRegularExpressionMatch& match) { return match.captured(1) + tail; };
}

QString withNbspAfterFirst(const QRegularExpressionMatch& match)
{
    return match.captured(1) + kNbsp;
}

const QRegularExpression& oneLetterPattern()
{
    static const QRegularExpression re = pattern("(^|[\\s(„‚\u00A0])([kKsSvVzZoOuUaAiI]) +");
    return re;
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
    s = replaceMatches(s, openingDouble, keepFirstThen(QStringLiteral("„")));
    s.replace(QLatin1Char('"'), QStringLiteral("“"));
    s = replaceMatches(s, openingSingle, keepFirstThen(QStringLiteral("‚")));
    s = replaceMatches(s, apostrophe, keepFirstThen(QStringLiteral("’")));
    s.replace(QLatin1Char('\''), QStringLiteral("‘"));
    s = replaceMatches(s, spacedDash, [](const QRegularExpressionMatch&) { return QStringLiteral(" – "); });
    s = replaceMatches(s, doubleHyphen, [](const QRegularExpressionMatch&) { return QStringLiteral("–"); });
    // Twice: a match consumes the space in front of the next one-letter word ("a v lese").
    s = replaceMatches(s, oneLetterPattern(), oneLetterWord);
    s = replaceMatches(s, oneLetterPattern(), oneLetterWord);
    s = replaceMatches(s, units, joinedByNbsp);
    return s;
}

QString nbspSegment(const QString& segment)
{
    static const QRegularExpression units =
        pattern("(\\d) (%|‰|Kč|€|\\$|km|kg|cm|mm|m|g|l|ml|h|min|s|°C|°|ks|let|roků|dní|tis\\.|mil\\.|mld\\.)"
                "(?=[\\s.,;:!?)]|$)");
    static const QRegularExpression digitGroups = pattern("(\\d) (?=\\d{3}(?!\\d))");
    static const QRegularExpression dayMonth = pattern("(\\b\\d{1,2}\\.) (?=\\d)");
    static const QRegularExpression abbreviations =
        pattern("(?<![\\p{L}])(č\\.|s\\.|str\\.|tel\\.|odst\\.|písm\\.|obr\\.|tab\\.|kap\\.|§|sv\\.|p\\.|pí|"
                "Ing\\.|Mgr\\.|Bc\\.|MUDr\\.|JUDr\\.|PhDr\\.|RNDr\\.|Dr\\.|doc\\.|prof\\.) (?=\\S)");
    static const QRegularExpression initials = pattern("(?<![\\p{L}])(\\p{Lu}\\.) (?=\\p{Lu})");
    static const QRegularExpression sro = pattern("(s\\.)[ \u00A0](r\\.)[ \u00A0](o\\.)");
    static const QRegularExpression as = pattern("(?<![\\p{L}])(a\\.)[ \u00A0](s\\.)");

    QString s = replaceMatches(segment, oneLetterPattern(), oneLetterWord);
    s = replaceMatches(s, oneLetterPattern(), oneLetterWord);
    s = replaceMatches(s, units, joinedByNbsp);
    s = replaceMatches(s, digitGroups, withNbspAfterFirst);
    s = replaceMatches(s, dayMonth, withNbspAfterFirst);
    s = replaceMatches(s, abbreviations, withNbspAfterFirst);
    s = replaceMatches(s, initials, withNbspAfterFirst);
    s = replaceMatches(s, sro, joinedByNbsp);
    s = replaceMatches(s, as, joinedByNbsp);
    return s;
}

// Runs the rules over every stretch between the protected parts and copies those unchanged.
template <typename Rules>
QString outsideProtected(const QString& text, const QRegularExpression& protectedParts, Rules rules)
{
    QString out;
    out.reserve(text.size() + text.size() / 16);
    qsizetype last = 0;
    QRegularExpressionMatchIterator it = protectedParts.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += rules(text.mid(last, match.capturedStart() - last));
        out += match.capturedView();
        last = match.capturedEnd();
    }
    out += rules(last == 0 ? text : text.mid(last));
    return out;
}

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
                "|<!--(?:[\\s\\S]*?-->)?"
                "|\\]\\([^)]*\\)"
                "|https?://[^\\s\"<>]+"
                "|</?[A-Za-z][^<>]*>"
                "|^[ \\t]*(?=[^\\n]*\\|)\\|?[ \\t]*:?-+:?[ \\t]*(?:\\|[ \\t]*:?-+:?[ \\t]*)*\\|?[ \\t]*$"
                "|^[ \\t]*(?:-[ \\t]*){3,}$");
    return outsideProtected(markdown, protectedParts, typoSegment);
}

QString czechNBSP(const QString& markdown)
{
    static const QRegularExpression protectedParts =
        pattern("```[\\s\\S]*?```|`[^`\\n]*`|\\]\\([^)]*\\)|https?://\\S+|<[^>]+>", false);
    return outsideProtected(markdown, protectedParts, nbspSegment);
}

} // namespace TextTools
