/*
 * Builds replaced text in one pass over the matches. The template overload of replace() hands each
 * match to expand() through a lambda, while the function overload copies the gaps between matches
 * and puts the results in between. The two escaping functions prepare literal text beforehand, one
 * for use in a pattern, the other for a template that expand() turns back into the same text.
 */
#include "text/RegexTemplate.h"

namespace RegexTemplate {

QString expand(const QString& templ, const QRegularExpressionMatch& match)
{
    if (!templ.contains(QLatin1Char('$')) && !templ.contains(QLatin1Char('\\')))
        return templ;

    // A reference reads as many digits as the largest group number can have, so "$10" with
    // three groups is group 1 followed by "0"; a group that does not exist or did not take
    // part in the match gives nothing.
    const int groupCount = match.regularExpression().captureCount() + 1;
    // Ten groups make groupCount 11, so two digits are read; nine make it 10, where one is enough.
    int maxDigits = 1;
    for (int magnitude = 10; magnitude < groupCount && maxDigits < 20; magnitude *= 10)
        ++maxDigits;

    QString result;
    result.reserve(templ.size());
    const int n = templ.size();
    int i = 0;
    while (i < n) {
        const QChar c = templ.at(i);
        if (c == QLatin1Char('\\')) {
            // A backslash at the very end has nothing to take and is dropped.
            if (i + 1 < n)
                result += templ.at(i + 1);
            i += 2;
            continue;
        }
        if (c == QLatin1Char('$')) {
            int j = i + 1;
            int group = -1;
            // isDigit() also accepts digits of other scripts, for which subtracting '0' would give
            // a wrong number.
            while (j < n && j < i + 1 + maxDigits && templ.at(j).isDigit() && templ.at(j).unicode() < 128) {
                group = (group < 0 ? 0 : group * 10) + (templ.at(j).unicode() - '0');
                ++j;
            }
            if (group >= 0) {
                if (group < groupCount)
                    result += match.captured(group);
                i = j;
                continue;
            }
        }
        // A "$" with no digit after it also lands here and stays as it is.
        result += c;
        ++i;
    }
    return result;
}

QString replace(const QString& text, const QRegularExpression& pattern,
                const std::function<QString(const QRegularExpressionMatch&)>& replacement)
{
    auto it = pattern.globalMatch(text);
    if (!it.hasNext())
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype last = 0;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        result += QStringView(text).mid(last, m.capturedStart() - last);
        result += replacement(m);
        // An empty match starts and ends at the same place, so its replacement is inserted and no
        // text is lost.
        last = m.capturedEnd();
    }
    result += QStringView(text).mid(last);
    return result;
}

QString replace(const QString& text, const QRegularExpression& pattern, const QString& templ)
{
    return replace(text, pattern, [&](const QRegularExpressionMatch& m) { return expand(templ, m); });
}

QString escapedPattern(const QString& literal)
{
    static const QString special = QStringLiteral("*?+[(){}^$|\\./");
    QString result;
    result.reserve(literal.size() + 8);
    for (const QChar c : literal) {
        if (special.contains(c))
            result += QLatin1Char('\\');
        result += c;
    }
    return result;
}

QString escapedTemplate(const QString& literal)
{
    QString result;
    result.reserve(literal.size() + 4);
    for (const QChar c : literal) {
        // "costs $5" becomes "costs \$5", so expand() does not read a group there.
        if (c == QLatin1Char('\\') || c == QLatin1Char('$'))
            result += QLatin1Char('\\');
        result += c;
    }
    return result;
}

} // namespace RegexTemplate
