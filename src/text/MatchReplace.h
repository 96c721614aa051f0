#pragma once

#include <QRegularExpression>
#include <QString>

namespace TextTools {

// White space as the patterns' "\s" reads it: tab to carriage return and the separators.
inline bool isPatternSpace(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u == ' ' || (u >= '\t' && u <= '\r');
    const QChar::Category category = c.category();
    return category == QChar::Separator_Space || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
}

// Replaces every non-overlapping match, left to right, by what `replacement` builds from it.
// Returns the text itself (shared, not copied) when nothing matches.
template <typename Replacement>
QString replaceMatches(const QString& text, const QRegularExpression& pattern, Replacement&& replacement)
{
    QRegularExpressionMatchIterator it = pattern.globalMatch(text);
    if (!it.hasNext())
        return text;
    QString out;
    out.reserve(text.size() + text.size() / 8);
    qsizetype last = 0;
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).mid(last, match.capturedStart() - last);
        out += replacement(match);
        last = match.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

} // namespace TextTools
